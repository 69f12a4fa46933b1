#pragma once

#include "data/Result.h"
#include "ui/print/ReportData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace hotel {

struct GridData;
struct PrintJob;

// The text naming a report's period: prefix (or "统计") + "日期：自 " + from + " 至 " + to, where an
// unticked date picker (nullopt or an invalid date) reads "启用系统" (from) or "记帐最后一天" (to).
QString PeriodCaption(const std::optional<QDate> &fromDate, const std::optional<QDate> &toDate, const QString &prefix = {});

// The page footer of a grid print-out: "date" becomes "打印日期：" + today as yyyy年MM月dd日.
QString printFooterText(const QString &footerText, const QDate &today = QDate::currentDate());

enum class PrintMode {
    Preview, // the print preview: print, save PDF, export, zoom, pages, page set-up
    Print,   // straight to the default printer, no dialog; without a printer a PDF file is saved
    Pdf,     // a PDF file only
};

struct PrintOptions {
    PrintMode mode = PrintMode::Preview;
    QString pdfPath;              // Pdf mode: the file; empty: a new file in pdfFolder
    QString pdfFolder;            // where PDFs go when there is no printer; empty: "prints" beside the program
    int copies = 1;               // Print mode
    bool evenWithoutRows = false; // a bill prints its header and amounts even without charge lines
    bool announcePdf = true;      // tell the user where a PDF printed for want of a printer went
    QWidget *parent = nullptr;
};

// What a print came to: Found when previewed, printed or saved, with the PDF file's path when it went
// to one (Pdf mode, or no printer) and an empty path otherwise; Missing when there was nothing to print
// or, with the reason (already shown to the user), when it could not be printed.
using Printed = Read<QString>;

// Fills the template Qr/<templateName>.html with the variables and data sets and previews or prints
// it. Does nothing when the first data set has no row (unless evenWithoutRows); a missing template
// gives an empty page; a template with a mustache error is reported with ShowMess (kind 3).
Printed PrintReport(const QString &templateName, const ReportVariables &variables, const QList<ReportDataset> &datasets,
                    const PrintOptions &options = {});
Printed PrintReport(const QString &templateName, const ReportVariables &variables, const ReportDataset &dataset,
                    const PrintOptions &options = {});

// The template designer (modal): edits the template's HTML with a live preview filled from the
// variables and data sets, saves it back to Qr/<templateName>.html. Returns true when it was saved.
bool DesignReport(const QString &templateName, const ReportVariables &variables, const QList<ReportDataset> &datasets,
                  QWidget *parent = nullptr);

// Prints a grid's visible columns: titles, widths, alignment, display formats and footers (sum or
// text), under the title (an empty line, the title, an empty line). Fit mode 0 fits the page width
// and sizes columns by their contents, 1 sizes them by their grid widths. The header text, when not
// blank, heads every page on the left; the footer text ends every page on the right ("date": the
// print date, see printFooterText).
Printed PrintGrid(const GridData &grid, const QString &title, int fitMode, const QString &footerText, const QString &headerText,
                  const PrintOptions &options = {});

// Building blocks of the services above.
PrintJob gridPrintJob(const GridData &grid, const QString &title, int fitMode, const QString &footerText, const QString &headerText);
// The filled report, or Missing with the error text when the template does not parse.
Read<PrintJob> reportPrintJob(const QString &templateName, const ReportVariables &variables, const QList<ReportDataset> &datasets);
// Sends a job to the preview, the printer or a PDF file as the options say.
Printed submitPrintJob(const PrintJob &job, const PrintOptions &options = {});

// Printers. Without any, "print" saves PDF files. Desks that never print on paper can ask for
// PDFs always.
bool printerAvailable();
void setPrintToPdfOnly(bool pdfOnly);
// The "prints" folder beside the program (or in the user's documents when that is not writable).
QString defaultPdfFolder();
// A new file name in the folder: <name>_yyyyMMdd_HHmmss.pdf, never an existing file.
QString newPdfPath(const QString &folder, const QString &name);

// Replaces the preview, printer and PDF output of every job while set (tests, batch runs).
// Returns the previous interceptor.
using PrintInterceptor = std::function<Printed(const PrintJob &job, const PrintOptions &options)>;
PrintInterceptor setPrintInterceptor(PrintInterceptor interceptor);
// Replaces the designer dialog while set; answers whether the template was saved.
using DesignInterceptor =
    std::function<bool(const QString &templateName, const ReportVariables &variables, const QList<ReportDataset> &datasets)>;
DesignInterceptor setDesignInterceptor(DesignInterceptor interceptor);

} // namespace hotel
