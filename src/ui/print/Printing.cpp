/*
 * Routes every print request. PrintReport fills a report template into a PrintJob, PrintGrid
 * builds one from a grid, and both hand it to submitPrintJob. That function gives the job to an
 * installed print interceptor if there is one. Otherwise it shows a preview, writes a PDF, or
 * prints on the default printer, and falls back to a PDF in the default folder when no printer can
 * be used. The interceptors and the PDF-only switch are process-wide statics, swapped through
 * setters that return the previous value. Errors are shown to the user before they are returned.
 */
#include "ui/print/Printing.h"

#include "data/Config.h"
#include "data/Messages.h"
#include "ui/print/PrintJob.h"
#include "ui/print/ReportDesignerDialog.h"
#include "ui/print/ReportPreview.h"
#include "ui/print/ReportTemplate.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <utility>

namespace hotel {

namespace {

PrintInterceptor &printInterceptor()
{
    static PrintInterceptor interceptor;
    return interceptor;
}

DesignInterceptor &designInterceptor()
{
    static DesignInterceptor interceptor;
    return interceptor;
}

// When true, printerAvailable reports no printer, so Print mode always saves a PDF instead.
bool &pdfOnly()
{
    static bool value = false;
    return value;
}

QString dateText(const std::optional<QDate> &date)
{
    // Dereferences the optional, so the date must be set. PeriodCaption calls this only after
    // checking that it is present and valid.
    return date->toString(QStringLiteral("yyyy年MM月dd日"));
}

bool folderWritable(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    // Writability is tested by creating a temporary file, which QTemporaryFile removes again when
    // the probe goes out of scope.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral("probe_XXXXXX")));
    return probe.open();
}

// Nothing printed, for a reason the user has been told.
Printed notPrinted(const QString &reason)
{
    // The message is shown here, so callers that return this result do not show it again.
    ShowMess(reason, MessKind::Error);
    return Printed::none(reason, {}, MessKind::Error);
}

Printed savePdf(const PrintJob &job, const QString &path)
{
    const Result written = writeJobPdf(job, path);
    if (!written.ok)
        return notPrinted(written.message);
    return Printed::of(path);
}

Printed printToPrinter(const PrintJob &job, const PrintOptions &options)
{
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // Without a default printer, the first available printer is used. With none at all, the
    // printer info stays null.
    if (info.isNull())
        info = QPrinterInfo::availablePrinters().value(0);
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(job.name);
    printer.setPageLayout(job.page.pageLayout());
    // A copy count below 1 becomes 1.
    printer.setCopyCount(qMax(1, options.copies));
    if (paintJob(job, &printer) == 0)
        return notPrinted(QStringLiteral("打印失败，请检查打印机“%1”！").arg(info.printerName()));
    return Printed::of(QString());
}

} // namespace

QString PeriodCaption(const std::optional<QDate> &fromDate, const std::optional<QDate> &toDate, const QString &prefix)
{
    // With a blank prefix and neither date set, the caption reads "统计日期：自 启用系统 至 记帐最后一天".
    const QString head = prefix.trimmed().isEmpty() ? QStringLiteral("统计") : prefix;
    const QString from = fromDate && fromDate->isValid() ? dateText(fromDate) : QStringLiteral("启用系统");
    const QString to = toDate && toDate->isValid() ? dateText(toDate) : QStringLiteral("记帐最后一天");
    return head + QStringLiteral("日期：自 ") + from + QStringLiteral(" 至 ") + to;
}

QString printFooterText(const QString &footerText, const QDate &today)
{
    const QString text = footerText.trimmed();
    // Only the exact word "date", after trimming, is replaced with the print date. Any other text
    // is kept as given.
    if (text == QLatin1String("date"))
        return QStringLiteral("打印日期：") + today.toString(QStringLiteral("yyyy年MM月dd日"));
    return text;
}

bool printerAvailable()
{
    return !pdfOnly() && !QPrinterInfo::availablePrinters().isEmpty();
}

void setPrintToPdfOnly(bool value)
{
    pdfOnly() = value;
}

QString defaultPdfFolder()
{
    // Prefers a "prints" folder in the program's data folder when it can be created and written
    // to. Otherwise it uses hotel-prints under Documents, or under the temp folder when Documents
    // is unknown. That fallback is not tested for writing.
    const QString beside = QDir(runningProgramFolders().data).filePath(QStringLiteral("prints"));
    if (folderWritable(beside))
        return beside;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents.isEmpty() ? QDir::tempPath() : documents).filePath(QStringLiteral("hotel-prints"));
}

QString newPdfPath(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    const QString base = safeFileName(name) + QLatin1Char('_') + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = dir.filePath(base + QStringLiteral(".pdf"));
    // On a name clash, it tries base_2.pdf, base_3.pdf and so on until a free name is found.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2.pdf").arg(base).arg(n));
    return path;
}

PrintInterceptor setPrintInterceptor(PrintInterceptor interceptor)
{
    // Returns the interceptor it replaces so the caller can restore it later, as PrintCapture does
    // in its destructor.
    return std::exchange(printInterceptor(), std::move(interceptor));
}

DesignInterceptor setDesignInterceptor(DesignInterceptor interceptor)
{
    return std::exchange(designInterceptor(), std::move(interceptor));
}

Printed submitPrintJob(const PrintJob &job, const PrintOptions &options)
{
    // An installed interceptor takes precedence over every mode, including Preview and Pdf.
    if (printInterceptor())
        return printInterceptor()(job, options);

    switch (options.mode) {
    // A preview counts as success with an empty path, the same as a finished print.
    case PrintMode::Preview: showReportPreview(job, options.parent); return Printed::of(QString());
    case PrintMode::Pdf: {
        const QString folder = options.pdfFolder.isEmpty() ? defaultPdfFolder() : options.pdfFolder;
        // An explicit pdfPath wins. Otherwise a new, unused name is made in the chosen or default
        // folder.
        return savePdf(job, options.pdfPath.isEmpty() ? newPdfPath(folder, job.name) : options.pdfPath);
    }
    case PrintMode::Print: break;
    }
    if (printerAvailable())
        return printToPrinter(job, options);
    const QString folder = options.pdfFolder.isEmpty() ? defaultPdfFolder() : options.pdfFolder;
    const Printed result = savePdf(job, newPdfPath(folder, job.name));
    // The PDF is announced only when it was actually saved and the caller asked for the notice.
    if (result.found() && options.announcePdf)
        ShowMess(QStringLiteral("没有可用的打印机，已保存为 PDF 文件：\n") + QDir::toNativeSeparators(*result), MessKind::Information);
    return result;
}

Read<PrintJob> reportPrintJob(const QString &templateName, const ReportVariables &variables, const QList<ReportDataset> &datasets)
{
    const TemplateText source = loadReportTemplate(templateName);
    const FilledReport filled = fillReportTemplate(source.text, variables, datasets);
    // Only fill errors stop the job. A missing template still yields a job, with templateFound
    // false.
    if (!filled.ok)
        return Read<PrintJob>::none(filled.error, {}, MessKind::Error);
    PrintJob job;
    job.kind = PrintJob::Kind::Report;
    job.name = templateName;
    job.html = filled.html;
    job.templateFound = source.found;
    job.page = filled.page;
    job.datasets = datasets;
    return Read<PrintJob>::of(std::move(job));
}

Printed PrintReport(const QString &templateName, const ReportVariables &variables, const QList<ReportDataset> &datasets,
                    const PrintOptions &options)
{
    // Without evenWithoutRows, having no data sets, or an empty first one, returns an empty
    // Printed with no message shown.
    if (!options.evenWithoutRows && (datasets.isEmpty() || datasets.first().isEmpty()))
        return Printed::none();
    const Read<PrintJob> job = reportPrintJob(templateName, variables, datasets);
    // A template error is shown to the user along with the template's name.
    if (!job)
        return notPrinted(QStringLiteral("报表模板“%1”有错误：%2").arg(templateName, job.message));
    return submitPrintJob(*job, options);
}

Printed PrintReport(const QString &templateName, const ReportVariables &variables, const ReportDataset &dataset, const PrintOptions &options)
{
    return PrintReport(templateName, variables, QList<ReportDataset>{dataset}, options);
}

bool DesignReport(const QString &templateName, const ReportVariables &variables, const QList<ReportDataset> &datasets, QWidget *parent)
{
    // With an interceptor installed, its return value stands for whether the template was saved,
    // and no dialog opens.
    if (designInterceptor())
        return designInterceptor()(templateName, variables, datasets);
    ReportDesignerDialog dialog(templateName, variables, datasets, parent);
    dialog.exec();
    // Reports whether the user saved the template before closing the dialog.
    return dialog.wasSaved();
}

Printed PrintGrid(const GridData &grid, const QString &title, int fitMode, const QString &footerText, const QString &headerText,
                  const PrintOptions &options)
{
    return submitPrintJob(gridPrintJob(grid, title, fitMode, footerText, headerText), options);
}

} // namespace hotel
