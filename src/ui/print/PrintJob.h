#pragma once

#include "data/Result.h"
#include "ui/print/ReportData.h"

#include <QList>
#include <QPageSize>
#include <QString>

class QImage;
class QPageLayout;
class QPagedPaintDevice;

namespace hotel {

// Paper of a print-out. Templates choose theirs with <meta name="paper" content="A5">,
// <meta name="orientation" content="landscape"> and <meta name="margin" content="10"> (millimetres).
struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::A4;
    bool landscape = false;
    double marginMm = 12.0;

    QPageLayout pageLayout() const;
};

// What goes to the preview, the printer or a PDF: a filled HTML document laid out by QTextDocument,
// with an optional running header (top left) and footer (bottom right) on every page.
struct PrintJob {
    enum class Kind { Report, Grid };
    Kind kind = Kind::Report;
    QString name; // template name or grid title: names the preview and the PDF file
    QString html;
    bool templateFound = true; // false: the template file was missing and the report is empty
    PageSetup page;
    QString headerLeft;
    QString footerRight;
    QList<ReportDataset> datasets; // the filled data, for the CSV export of the preview

    // The document's text without markup (what a reader of the print-out sees).
    QString plainText() const;
};

// Lays the job out on the device's page and paints every page. Returns the number of pages painted
// (0 when the painter could not start).
int paintJob(const PrintJob &job, QPagedPaintDevice *device);
int pageCountOf(const PrintJob &job, const QPageLayout &layout);

// Writes the job as a PDF file (folders created as needed).
Result writeJobPdf(const PrintJob &job, const QString &path);
// Each page as a white image at the given resolution.
QList<QImage> renderJobPages(const PrintJob &job, int dpi = 96);

// Exports of the preview. The format follows the file suffix: .htm/.html, .txt, .odt, .csv (the
// first data set, ";" between fields), .png/.jpg/.bmp (one file per page: name_1.png, name_2.png ...).
// A failure is refused with the reason to show.
Result exportJob(const PrintJob &job, const QString &path);

// A file name made safe for every file system from a report name.
QString safeFileName(const QString &name);

} // namespace hotel
