#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

class QAbstractItemModel;

namespace hotel {

struct GridData;

// One data set a report template lists with {{#rows}}...{{/rows}}: rows of field name -> value.
// Field names are matched without regard to letter case, as database records are.
struct ReportDataset {
    QString name = QStringLiteral("rows");
    QList<QVariantMap> rows;
    // Field order and titles for exports (optional; without them the fields of the rows in name order).
    QStringList fields;
    QStringList titles;
    // Display formats per field ("0.00##", "yyyy-mm-dd", or a value map "0=空房|1=将到|*=其他").
    QHash<QString, QString> displayFormats;

    bool isEmpty() const { return rows.isEmpty(); }
    QStringList fieldNames() const;
};

// The custom report variables by name (sCurKHname, memoDate, and what each window adds).
using ReportVariables = QMap<QString, QString>;

// sCurKHname = the hotel name, memoDate = the period caption, memoCaption empty.
ReportVariables standardReportVariables(const QString &hotelName, const QString &memoDate = {});

// The rows of a model. Field names come from the SQL record when the model is (or sits on) a
// QSqlQueryModel, otherwise from the column titles; values are the edit-role (raw) values.
ReportDataset datasetFromModel(const QAbstractItemModel *model, const QString &name = QStringLiteral("rows"));

// The rows of a grid by the columns' field names (hidden columns included), with their display formats.
ReportDataset datasetFromGrid(const GridData &grid, const QString &name = QStringLiteral("rows"));

// A value as a report shows it: empty for null and for dates before 1901-08-14 (the empty-date
// marker), a value map when the format is "code=text|...|*=default", otherwise the display format.
QString formatReportValue(const QVariant &value, const QString &format);

// True for a value map format ("0=否|1=是").
bool isValueMapFormat(const QString &format);

} // namespace hotel
