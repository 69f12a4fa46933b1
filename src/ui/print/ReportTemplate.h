#pragma once

#include "ui/print/PrintJob.h"
#include "ui/print/ReportData.h"

#include <QHash>
#include <QList>
#include <QString>

namespace hotel {

// Report templates are files <dir>/<name>.html, <dir> being the folder "Qr" beside the program.
QString reportTemplateDir();
// Tests and portable set-ups point the templates elsewhere; an empty folder restores the default.
void setReportTemplateDir(const QString &dir);
// The file of a template (an existing file whose name differs only in letter case counts),
// or an empty text for a name that cannot be a plain file name.
QString reportTemplatePath(const QString &templateName);

struct TemplateText {
    bool found = false;
    QString path;
    QString text;
};
TemplateText loadReportTemplate(const QString &templateName);
// Writes the template (UTF-8), creating the folder when missing; refused with the reason to show.
Result saveReportTemplate(const QString &templateName, const QString &text);

// The template filled with the variables and data sets (mustache: {{name}} escapes HTML, {{{name}}}
// does not; names ignore letter case). Besides the variables and {{#rows}}...{{/rows}} (the first
// data set, also under its own name) a template can use:
//   {{rowNo}} inside rows, {{count}}, {{sum.F_field}} (formatted like the field), {{printDate}},
//   {{printTime}}; and for every data set N: {{N_count}}, {{N_sum.F_field}}.
// An empty value counts as false in sections, so {{#F_memo1}}备注：{{F_memo1}}{{/F_memo1}} works.
// Field formats come from <meta name="format:F_field" content="0.00##"> in the template,
// else from the data set.
struct FilledReport {
    bool ok = true;
    QString html;
    QString error;
    PageSetup page;
};
FilledReport fillReportTemplate(const QString &templateText, const ReportVariables &variables, const QList<ReportDataset> &datasets);

// Page set-up and field formats declared by <meta> tags of a template (format keys in lower case).
PageSetup templatePageSetup(const QString &templateText);
QHash<QString, QString> templateFieldFormats(const QString &templateText);

// A plain starting template for a report that has none: title, period and a table of every field.
QString starterTemplate(const QString &title, const QList<ReportDataset> &datasets);

} // namespace hotel
