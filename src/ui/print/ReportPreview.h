#pragma once

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace hotel {

struct PrintJob;

// The print preview of a job (print, page set-up, zoom, pages) with "保存PDF" and "导出" (HTML, text,
// ODF, CSV, pictures) added to its tool bar. The printer must outlive the dialog; the caller owns both.
QPrintPreviewDialog *createReportPreview(const PrintJob &job, QPrinter *printer, QWidget *parent = nullptr);

// Shows the preview modally.
void showReportPreview(const PrintJob &job, QWidget *parent = nullptr);

} // namespace hotel
