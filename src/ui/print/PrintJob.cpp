/*
 * Lays out print jobs as paged text documents and sends them to printers, PDF files, page images
 * and export files. PagedDocument holds the shared layout. It converts the printable area to
 * 96-dpi layout pixels, keeps a body height that leaves room for the header and footer bands, and
 * paints one page at a time. paintJob, writeJobPdf and renderJobPages all go through it, so page
 * breaks and page counts match across printing, PDF and images. exportJob picks the output by file
 * suffix and, on failure, returns a refused Result carrying the message to show.
 */
#include "ui/print/PrintJob.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace hotel {

namespace {

// Documents are laid out at 96 dots per inch whatever the screen, so a template looks the same on
// every desk; painting scales the layout to the device.
constexpr double kLayoutDpi = 96.0;

// One static 1x1 image at 3780 dots per metre serves as the layout device for every document, so
// text metrics come from 96 dpi rather than from the screen.
QPaintDevice *layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96 dpi
        image.setDotsPerMeterY(3780);
        return image;
    }();
    return &device;
}

QFont printFont()
{
    QFont font;
    // The first family found on the system is used, so both Windows and Linux desks get a Chinese
    // serif font.
    font.setFamilies(
        {QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")});
    font.setPointSizeF(10);
    return font;
}

QFont bandFont()
{
    QFont font = printFont();
    font.setPixelSize(12); // 9 pt at the layout's 96 dpi; pixel sizes scale with the painter
    return font;
}

constexpr double kBand = 26.0; // height of the header and footer bands, layout pixels (about 7 mm)

// One job laid out on one page size.
class PagedDocument {
public:
    PagedDocument(const PrintJob &job, const QPageLayout &layout) : m_job(job)
    {
        // The printable area is given in points (1/72 inch). A4 portrait with 12 mm margins is 186
        // mm wide, about 527 pt, which becomes about 703 layout pixels.
        const QRectF paint = layout.paintRect(QPageLayout::Point);
        m_width = paint.width() * kLayoutDpi / 72.0;
        m_height = paint.height() * kLayoutDpi / 72.0;
        // The header band takes space only when there is header text. The footer band is always
        // reserved, since it holds the page numbers.
        m_top = job.headerLeft.trimmed().isEmpty() ? 0.0 : kBand;
        // The floor of 50 keeps the page size positive on tiny paper or huge margins. For A4
        // portrait with 12 mm margins, the height is about 1032 pixels, leaving a body of 980 when
        // there is a header and 1006 when there is none.
        m_bodyHeight = qMax(50.0, m_height - m_top - kBand);
        // Set before the HTML and the page size, so the document is laid out with the 96-dpi
        // metrics.
        m_doc.documentLayout()->setPaintDevice(layoutDevice());
        m_doc.setDefaultFont(printFont());
        m_doc.setDocumentMargin(0);
        m_doc.setHtml(job.html);
        // The page size covers only the body, so QTextDocument breaks pages every m_bodyHeight
        // pixels.
        m_doc.setPageSize(QSizeF(m_width, m_bodyHeight));
    }

    // An empty document still counts as one page, so a blank report prints a page with its bands.
    int pageCount() const { return qMax(1, m_doc.pageCount()); }

    // The painter's origin is the top left of the page's printable area, in device pixels.
    void paintPage(QPainter &painter, int index, const QPaintDevice &device) const
    {
        painter.save();
        // Maps layout pixels to device pixels. On the 600-dpi PDF writer, one layout pixel becomes
        // 6.25 device pixels.
        painter.scale(device.logicalDpiX() / kLayoutDpi, device.logicalDpiY() / kLayoutDpi);
        painter.setPen(Qt::black);
        painter.setFont(bandFont());
        if (m_top > 0)
            painter.drawText(QRectF(0, 0, m_width, m_top - 6), Qt::AlignLeft | Qt::AlignBottom, m_job.headerLeft.trimmed());

        painter.save();
        // Shifts the whole document up by index bodies, so this page's slice lands just under the
        // header. For index 1, with a body of 980 and a header of 26, the origin moves to 26 −
        // 980.
        painter.translate(0, m_top - index * m_bodyHeight);
        // Clip only above and below: the right border of a full-width table may reach a pixel past the edge.
        const QRectF clip(-4, index * m_bodyHeight, m_width + 8, m_bodyHeight);
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        m_doc.documentLayout()->draw(&painter, context);
        painter.restore();

        // The footer text starts 6 pixels below the top of the bottom band.
        const QRectF footer(0, m_height - kBand + 6, m_width, kBand - 6);
        const int pages = pageCount();
        // Page numbers appear only when there are two or more pages.
        if (pages > 1)
            painter.drawText(footer, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("第 %1 页 / 共 %2 页").arg(index + 1).arg(pages));
        if (!m_job.footerRight.trimmed().isEmpty())
            painter.drawText(footer, Qt::AlignRight | Qt::AlignTop, m_job.footerRight.trimmed());
        painter.restore();
    }

private:
    // A reference: the job must outlive this object. Every use here builds the object and finishes
    // with it inside one call on the caller's job.
    const PrintJob &m_job;
    QTextDocument m_doc;
    double m_width = 0, m_height = 0, m_top = 0, m_bodyHeight = 0;
};

// A file that could not be written: the user can choose another place.
Result fail(const QString &text)
{
    return Result::refused(text, {}, MessKind::Error);
}

Result makeFolderFor(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("无法创建文件夹：") + folder);
    return Result::success();
}

QString csvField(const QString &text)
{
    // A field is quoted only when it contains the ';' separator, a quote or a newline, and any
    // inner quotes are doubled: a"b becomes "a""b".
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))) {
        QString quoted = text;
        quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }
    return text;
}

Result writeText(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.commit())
        return fail(QStringLiteral("无法写入文件：") + path);
    return Result::success();
}

} // namespace

QPageLayout PageSetup::pageLayout() const
{
    // The same margin is used on all four sides, in millimetres.
    return QPageLayout(QPageSize(paper), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
}

QString PrintJob::plainText() const
{
    // The text comes from the HTML alone, without the layout device or page breaks.
    QTextDocument doc;
    doc.setHtml(html);
    QString text = doc.toPlainText();
    if (!headerLeft.trimmed().isEmpty())
        text.prepend(headerLeft.trimmed() + QLatin1Char('\n'));
    if (!footerRight.trimmed().isEmpty())
        text.append(QLatin1Char('\n') + footerRight.trimmed());
    return text;
}

int pageCountOf(const PrintJob &job, const QPageLayout &layout)
{
    // Builds a full layout just to count the pages.
    return PagedDocument(job, layout).pageCount();
}

int paintJob(const PrintJob &job, QPagedPaintDevice *device)
{
    if (!device)
        return 0;
    // The layout comes from the device's own page layout, which callers set from the job's page
    // setup beforehand.
    const PagedDocument doc(job, device->pageLayout());
    QPainter painter;
    if (!painter.begin(device))
        return 0;
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        // newPage is called only between pages, because begin already opens the first one.
        if (i > 0)
            device->newPage();
        doc.paintPage(painter, i, *device);
    }
    painter.end();
    return pages;
}

Result writeJobPdf(const PrintJob &job, const QString &path)
{
    if (const Result folder = makeFolderFor(path); !folder.ok)
        return folder;
    {
        // The inner block destroys the writer before the size check, so the file is finished on
        // disk when its size is read.
        QPdfWriter writer(path);
        writer.setCreator(QStringLiteral("hotel"));
        writer.setTitle(job.name);
        writer.setResolution(600);
        writer.setPageLayout(job.page.pageLayout());
        if (paintJob(job, &writer) == 0)
            return fail(QStringLiteral("无法写入 PDF 文件：") + path);
    }
    if (QFileInfo(path).size() <= 0)
        return fail(QStringLiteral("无法写入 PDF 文件：") + path);
    return Result::success();
}

QList<QImage> renderJobPages(const PrintJob &job, int dpi)
{
    const QPageLayout layout = job.page.pageLayout();
    const PagedDocument doc(job, layout);
    // The image covers the whole sheet, and the painter is moved to the printable area's corner so
    // the margins stay white.
    const QRect full = layout.fullRectPixels(dpi);
    const QRect paint = layout.paintRectPixels(dpi);
    QList<QImage> pages;
    for (int i = 0; i < doc.pageCount(); ++i) {
        QImage image(full.size(), QImage::Format_RGB32);
        // Dots per metre from dpi: 150 dpi gives round(150 / 0.0254) = 5906, which paintPage reads
        // back as the image's dpi to scale the layout by 1.5625.
        const int dotsPerMeter = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(paint.topLeft());
        doc.paintPage(painter, i, image);
        painter.end();
        pages << image;
    }
    return pages;
}

Result exportJob(const PrintJob &job, const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The folder is created before the suffix is checked, for every format.
    if (const Result folder = makeFolderFor(path); !folder.ok)
        return folder;
    if (suffix == QLatin1String("pdf"))
        return writeJobPdf(job, path);
    if (suffix == QLatin1String("htm") || suffix == QLatin1String("html")) {
        QString html = job.html;
        // A UTF-8 charset meta is added only when the HTML never mentions a charset, since the
        // text is written as UTF-8.
        if (!html.contains(QLatin1String("charset"), Qt::CaseInsensitive))
            html.prepend(QStringLiteral("<meta charset=\"utf-8\">\n"));
        return writeText(path, html.toUtf8());
    }
    if (suffix == QLatin1String("txt"))
        return writeText(path, job.plainText().toUtf8());
    if (suffix == QLatin1String("odt")) {
        QTextDocument doc;
        // The print font is set as the default here too, so the ODT uses the same font as the
        // print-out.
        doc.setDefaultFont(printFont());
        doc.setHtml(job.html);
        QTextDocumentWriter writer(path, "odf");
        if (!writer.write(&doc))
            return fail(QStringLiteral("无法写入文件：") + path);
        return Result::success();
    }
    if (suffix == QLatin1String("csv")) {
        if (job.datasets.isEmpty())
            return fail(QStringLiteral("没有可导出的数据。"));
        const ReportDataset &data = job.datasets.first();
        const QStringList fields = data.fieldNames();
        QStringList lines;
        QStringList head;
        for (int i = 0; i < fields.size(); ++i)
            head << csvField(data.titles.value(i).isEmpty() ? fields.at(i) : data.titles.at(i));
        lines << head.join(QLatin1Char(';'));
        QHash<QString, QString> formats;
        // Format keys are lowercased so that they match field names regardless of case.
        for (auto it = data.displayFormats.cbegin(); it != data.displayFormats.cend(); ++it)
            formats.insert(it.key().toLower(), it.value());
        for (const QVariantMap &row : data.rows) {
            QStringList cells;
            for (const QString &field : fields)
                cells << csvField(formatReportValue(row.value(field), formats.value(field.toLower())));
            lines << cells.join(QLatin1Char(';'));
        }
        // A byte order mark lets spreadsheet programs read the Chinese text as UTF-8.
        return writeText(path, "\xEF\xBB\xBF" + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }
    if (suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
        || suffix == QLatin1String("bmp")) {
        const QList<QImage> pages = renderJobPages(job, 150);
        const QFileInfo info(path);
        for (int i = 0; i < pages.size(); ++i) {
            // One page keeps the chosen path. Three pages for report.png give report_1.png,
            // report_2.png and report_3.png in the same folder.
            const QString pagePath = pages.size() == 1
                ? path
                : info.absoluteDir().filePath(QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(i + 1).arg(info.suffix()));
            // QImage picks the image format from the page path's suffix.
            if (!pages.at(i).save(pagePath))
                return fail(QStringLiteral("无法写入文件：") + pagePath);
        }
        return Result::success();
    }
    return fail(QStringLiteral("不支持的导出格式：") + suffix);
}

QString safeFileName(const QString &name)
{
    // Matches slashes, backslash, colon, wildcards, quotes, angle brackets, the pipe and control
    // characters.
    static const QRegularExpression bad(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    QString out = name.trimmed();
    out.replace(bad, QStringLiteral("_"));
    // Each ".." pair becomes one "_", so "a..b" becomes "a_b".
    out.replace(QLatin1String(".."), QLatin1String("_"));
    if (out.isEmpty())
        out = QStringLiteral("report");
    return out;
}

} // namespace hotel
