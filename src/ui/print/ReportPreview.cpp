/*
 * Builds the Qt print preview for a PrintJob and adds "save PDF" and export actions to its tool
 * bar. The preview paints by calling paintJob on a shared copy of the job. Each save or export
 * first copies the job onto the paper, orientation and margin the user picked in the preview, then
 * asks for a file name and passes both to exportJob.
 */
#include "ui/print/ReportPreview.h"

#include "data/Messages.h"
#include "ui/FieldKit.h"
#include "ui/print/PrintJob.h"
#include "ui/print/Printing.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace hotel {

namespace {

// The job on the paper the user has chosen in the preview.
PrintJob onPrinterPage(const PrintJob &job, const QPrinter &printer)
{
    // The preview's paper size and orientation are copied. Only the left margin is carried over,
    // as the job's single marginMm.
    PrintJob copy = job;
    const QPageLayout layout = printer.pageLayout();
    copy.page.paper = layout.pageSize().id();
    copy.page.landscape = layout.orientation() == QPageLayout::Landscape;
    copy.page.marginMm = layout.margins(QPageLayout::Millimeter).left();
    return copy;
}

void saveAs(QWidget *parent, const PrintJob &job, const QString &caption, const QString &suffix, const QString &filter)
{
    // Proposes the job's name, made safe for a file name, in the default PDF folder. Cancelling
    // the file dialog returns an empty path and nothing is written.
    const QString proposed = QDir(defaultPdfFolder()).filePath(safeFileName(job.name) + QLatin1Char('.') + suffix);
    const QString path = QFileDialog::getSaveFileName(parent, caption, proposed, filter);
    if (path.isEmpty())
        return;
    if (showResult(parent, exportJob(job, path)))
        ShowMess(QStringLiteral("已保存到：") + QDir::toNativeSeparators(path), MessKind::Information);
}

} // namespace

QPrintPreviewDialog *createReportPreview(const PrintJob &job, QPrinter *printer, QWidget *parent)
{
    printer->setDocName(job.name);
    printer->setPageLayout(job.page.pageLayout());
    auto *dialog = new QPrintPreviewDialog(printer, parent);
    dialog->setObjectName(QStringLiteral("dlgPrintPreview"));
    dialog->setWindowTitle(QStringLiteral("打印预览 - ") + job.name);
    dialog->resize(1000, 760);
    // The lambdas below keep this one shared copy alive for as long as the dialog exists,
    // independent of the caller's job.
    auto shared = std::make_shared<PrintJob>(job);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [shared](QPrinter *target) { paintJob(*shared, target); });

    // The tool bar is the dialog's own child widget. If none is found, the preview still works,
    // just without the extra buttons.
    QToolBar *toolBar = dialog->findChild<QToolBar *>();
    if (!toolBar)
        return dialog;
    toolBar->addSeparator();
    auto *savePdf = toolBar->addAction(QStringLiteral("保存PDF"));
    savePdf->setObjectName(QStringLiteral("actSavePdf"));
    savePdf->setToolTip(QStringLiteral("保存为 PDF 文件"));
    // The printer is captured as a raw pointer, which is why it must outlive the dialog.
    QObject::connect(savePdf, &QAction::triggered, dialog, [dialog, printer, shared] {
        saveAs(dialog, onPrinterPage(*shared, *printer), QStringLiteral("保存PDF"), QStringLiteral("pdf"),
               QStringLiteral("PDF 文件 (*.pdf)"));
    });

    auto *exportButton = new QToolButton(toolBar);
    exportButton->setObjectName(QStringLiteral("tbExport"));
    exportButton->setText(QStringLiteral("导出"));
    exportButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(exportButton);
    struct Format {
        const char *caption;
        const char *suffix;
        const char *filter;
    };
    static const Format formats[] = {
        {"HTML 网页", "htm", "HTML 文件 (*.htm *.html)"}, {"文本文件", "txt", "文本文件 (*.txt)"},
        {"ODF 文档", "odt", "ODF 文档 (*.odt)"},          {"CSV 文件", "csv", "CSV 文件 (*.csv)"},
        {"PNG 图片", "png", "PNG 图片 (*.png)"},          {"JPEG 图片", "jpg", "JPEG 图片 (*.jpg)"},
        {"BMP 图片", "bmp", "BMP 图片 (*.bmp)"},
    };
    // Each menu action captures its own caption, suffix and filter strings by value. The static
    // table is built once.
    for (const Format &format : formats) {
        const QString caption = QString::fromUtf8(format.caption);
        const QString suffix = QString::fromUtf8(format.suffix);
        const QString filter = QString::fromUtf8(format.filter);
        QAction *action = menu->addAction(caption);
        QObject::connect(action, &QAction::triggered, dialog, [dialog, printer, shared, caption, suffix, filter] {
            saveAs(dialog, onPrinterPage(*shared, *printer), QStringLiteral("导出 - ") + caption, suffix, filter);
        });
    }
    exportButton->setMenu(menu);
    toolBar->addWidget(exportButton);
    return dialog;
}

void showReportPreview(const PrintJob &job, QWidget *parent)
{
    // The printer is declared before the dialog, so the unique_ptr deletes the dialog first, while
    // the printer it points at still exists.
    QPrinter printer(QPrinter::HighResolution);
    std::unique_ptr<QPrintPreviewDialog> dialog(createReportPreview(job, &printer, parent));
    dialog->exec();
}

} // namespace hotel
