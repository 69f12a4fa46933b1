/*
 * A modal picture viewer that keeps each picture in two forms: its original file bytes with the
 * format detected from them, and a decoded QImage drawn scaled into a label inside a scroll area.
 * setPicture and loadFile replace the bytes, format, image and file name together and reset the
 * zoom. clearPicture empties all four. Every change ends in redraw, which sizes the label from the
 * zoom step and refreshes the tool buttons and status bar. pictureBytes and exportPicture use the
 * remembered format to decide whether the source bytes can be passed on unchanged or the image
 * must be re-encoded. view runs the dialog and returns the file name only when the user saves.
 */
#include "catalogue/uFrmImageView.h"

#include "catalogue/ImageZoom.h"
#include "data/Messages.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace hotel {

namespace {

// Detects the format from the bytes' content, not from any file name, and lower-cases it so it
// matches the "jpeg", "bmp" and "gif" checks elsewhere; bytes Qt cannot identify give an empty
// result.
QByteArray formatOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer).toLower();
}

// Forces the extension while keeping the folder and the full base name. For example, "out/a.b.png"
// with "jpg" becomes "out/a.b.jpg", "out/a" becomes "out/a.jpg", and "out/a.JPG" is returned
// unchanged because the comparison ignores case.
QString withSuffix(const QString &path, const QString &suffix)
{
    const QFileInfo info(path);
    if (info.suffix().compare(suffix, Qt::CaseInsensitive) == 0)
        return path;
    return info.dir().filePath(info.completeBaseName() + QLatin1Char('.') + suffix);
}

} // namespace

TfrmImageView::TfrmImageView(QWidget *parent) : QDialog(parent), m_zoom(kNaturalZoom)
{
    setObjectName(QStringLiteral("frmImageView"));
    setWindowTitle(QStringLiteral("图片浏览"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The tool bar and status bar are members because full-screen mode hides and shows them again.
    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    auto *tools = new QHBoxLayout(m_toolBar);
    tools->setContentsMargins(4, 2, 4, 2);
    auto tool = [this, tools](const char *name, const QString &text) {
        auto *b = new QToolButton(m_toolBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        // Tool buttons never take focus, so arrow and page keys keep reaching keyPressEvent for
        // scrolling.
        b->setFocusPolicy(Qt::NoFocus);
        tools->addWidget(b);
        return b;
    };
    connect(tool("tbLoad", QStringLiteral("载入")), &QToolButton::clicked, this, &TfrmImageView::chooseFile);
    m_zoomIn = tool("tbZoomIn", QStringLiteral("放大"));
    m_zoomOut = tool("tbZoomOut", QStringLiteral("缩小"));
    connect(m_zoomIn, &QToolButton::clicked, this, &TfrmImageView::zoomIn);
    connect(m_zoomOut, &QToolButton::clicked, this, &TfrmImageView::zoomOut);
    connect(tool("tbOriginal", QStringLiteral("原始尺寸")), &QToolButton::clicked, this, &TfrmImageView::naturalSize);
    connect(tool("tbFullScreen", QStringLiteral("全屏")), &QToolButton::clicked, this, [this] { setFullScreen(true); });
    connect(tool("tbExport", QStringLiteral("输出")), &QToolButton::clicked, this, &TfrmImageView::chooseExport);
    connect(tool("tbClear", QStringLiteral("清空")), &QToolButton::clicked, this, &TfrmImageView::clearPicture);
    tools->addStretch(1);
    connect(tool("tbSave", QStringLiteral("保存")), &QToolButton::clicked, this, &QDialog::accept);
    connect(tool("tbCancel", QStringLiteral("取消")), &QToolButton::clicked, this, &QDialog::reject);
    layout->addWidget(m_toolBar);

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("ScrollBox1"));
    m_area->setAlignment(Qt::AlignCenter);
    m_area->setBackgroundRole(QPalette::Dark);
    m_panel = new QLabel;
    m_panel->setObjectName(QStringLiteral("Image1"));
    // The pixmap is stretched to whatever size redraw gives the label, so zooming is done by
    // resizing the label alone.
    m_panel->setScaledContents(true);
    m_area->setWidget(m_panel);
    layout->addWidget(m_area, 1);

    m_status = new QStatusBar(this);
    m_fileLabel = new QLabel(m_status);
    m_fileLabel->setObjectName(QStringLiteral("lblFile"));
    m_sizeLabel = new QLabel(m_status);
    m_sizeLabel->setObjectName(QStringLiteral("lblSize"));
    m_zoomLabel = new QLabel(m_status);
    m_zoomLabel->setObjectName(QStringLiteral("lblZoom"));
    m_status->addWidget(m_fileLabel, 1);
    m_status->addWidget(m_sizeLabel);
    m_status->addWidget(m_zoomLabel);
    layout->addWidget(m_status);

    resize(760, 560);
    // The first redraw runs before any picture exists, so it sets the empty labels and the zoom
    // buttons' initial enabled state.
    redraw();
}

void TfrmImageView::setPicture(const QByteArray &bytes, const QString &fileName)
{
    m_bytes = bytes;
    m_format = formatOf(bytes);
    m_image = QImage::fromData(bytes);
    // A file name is kept only when the bytes decode. Undecodable bytes leave the name empty,
    // which view then returns as "no picture".
    m_fileName = m_image.isNull() ? QString() : fileName;
    m_zoom = kNaturalZoom;
    redraw();
}

bool TfrmImageView::loadFile(const QString &path)
{
    QFile file(path);
    QByteArray bytes;
    // If the file cannot be opened, bytes stays empty and the error branch below reports it like a
    // corrupt file.
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    const QString ext = QFileInfo(path).suffix().toLower();
    // A .jpg or .jpeg file is read as JPEG whatever the letter case of its name.
    const QByteArray hint = (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) ? QByteArray("JPEG") : QByteArray();
    const QImage image = QImage::fromData(bytes, hint.isEmpty() ? nullptr : hint.constData());
    // On failure nothing is assigned, so the picture already shown stays intact.
    if (bytes.isEmpty() || image.isNull()) {
        ShowMess(QStringLiteral("读取文件：") + path + QStringLiteral("时发生错误！") + QLatin1Char('\r')
                     + QStringLiteral("该文件不是标准格式的文件，或者该文件已经被损坏！"),
                 MessKind::Error);
        return false;
    }
    m_bytes = bytes;
    // A JPEG hint comes from the extension, so the format is recorded as "jpeg" directly;
    // otherwise it is detected from the content.
    m_format = hint.isEmpty() ? formatOf(bytes) : QByteArray("jpeg");
    m_image = image;
    m_fileName = path;
    m_zoom = kNaturalZoom;
    redraw();
    return true;
}

void TfrmImageView::clearPicture()
{
    m_image = QImage();
    m_bytes.clear();
    m_format.clear();
    m_fileName.clear();
    redraw();
}

void TfrmImageView::zoomIn()
{
    m_zoom = hotel::zoomIn(m_zoom);
    redraw();
}

void TfrmImageView::zoomOut()
{
    m_zoom = hotel::zoomOut(m_zoom);
    redraw();
}

void TfrmImageView::naturalSize()
{
    m_zoom = kNaturalZoom;
    redraw();
}

void TfrmImageView::redraw()
{
    // The factor is read even without a picture, so the zoom label still shows a percentage then.
    const double factor = zoomFactor(m_zoom);
    if (m_image.isNull()) {
        m_panel->clear();
        m_panel->resize(0, 0);
    } else {
        m_panel->setPixmap(QPixmap::fromImage(m_image));
        // The label size is the image size times the factor, rounded. For example, 400x300 at a
        // factor of 1.5 becomes 600x450, and the zoom label reads 150%.
        m_panel->resize(static_cast<int>(std::lround(m_image.width() * factor)), static_cast<int>(std::lround(m_image.height() * factor)));
    }
    m_zoomIn->setEnabled(canZoomIn(m_zoom));
    m_zoomOut->setEnabled(canZoomOut(m_zoom));
    m_fileLabel->setText(m_fileName);
    m_sizeLabel->setText(m_image.isNull() ? QString() : QStringLiteral("%1x%2").arg(m_image.width()).arg(m_image.height()));
    m_zoomLabel->setText(QString::number(std::lround(factor * 100)) + QLatin1Char('%'));
}

void TfrmImageView::setFullScreen(bool on)
{
    // Returning early on an unchanged state keeps a repeated call from showing the window again or
    // resetting the zoom.
    if (on == m_fullScreen)
        return;
    m_fullScreen = on;
    m_toolBar->setVisible(!on);
    m_status->setVisible(!on);
    m_area->setFrameShape(on ? QFrame::NoFrame : QFrame::StyledPanel);
    m_area->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    if (on) {
        // Entering full screen always resets the zoom before the window is maximised; leaving it
        // keeps whatever zoom was in use.
        m_zoom = kNaturalZoom;
        redraw();
        showFullScreen();
    } else {
        showNormal();
    }
}

bool TfrmImageView::sourceIsGif() const
{
    return m_format == "gif";
}

QByteArray TfrmImageView::pictureBytes() const
{
    if (m_image.isNull())
        return {};
    // JPEG and BMP sources are passed on byte for byte. Any other format, such as GIF or PNG, is
    // re-encoded as JPEG at quality 90.
    if (m_format == "jpeg" || m_format == "bmp")
        return m_bytes;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    m_image.save(&buffer, "JPEG", 90);
    return out;
}

bool TfrmImageView::exportPicture(const QString &path, int type, QString *written) const
{
    if (m_image.isNull() || path.isEmpty())
        return false;
    QString target;
    bool ok = false;
    switch (type) {
    case 1:
        target = withSuffix(path, QStringLiteral("jpg"));
        // A JPEG source is copied as it is, so exporting does not re-compress it; any other source
        // is encoded at quality 90.
        if (m_format == "jpeg") {
            QFile file(target);
            // A short write counts as failure, not just a failed open.
            ok = file.open(QIODevice::WriteOnly) && file.write(m_bytes) == m_bytes.size();
        } else {
            ok = m_image.save(target, "JPEG", 90);
        }
        break;
    case 2:
        target = withSuffix(path, QStringLiteral("bmp"));
        ok = m_image.save(target, "BMP");
        break;
    case 3: {
        // Type 3 copies raw bytes, so it only makes sense when those bytes are a GIF.
        if (!sourceIsGif())
            return false;
        target = withSuffix(path, QStringLiteral("gif"));
        QFile file(target);
        ok = file.open(QIODevice::WriteOnly) && file.write(m_bytes) == m_bytes.size();
        break;
    }
    default: return false;
    }
    if (ok && written)
        *written = target;
    return ok;
}

void TfrmImageView::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("载入"), QFileInfo(m_fileName).absolutePath(),
        QStringLiteral("Image Files (*.bmp *.jpg *.jpeg);;Bitmap Files (*.jpg *.jpeg);;Bitmap Files (*.bmp)"));
    // An empty path means the dialog was cancelled; the existence check stops a typed-in name that
    // does not exist from reaching loadFile.
    if (!path.isEmpty() && QFileInfo::exists(path))
        loadFile(path);
}

void TfrmImageView::chooseExport()
{
    if (m_image.isNull())
        return;
    QStringList filters = {QStringLiteral("Bitmap Files (*.jpg *.jpeg)"), QStringLiteral("Bitmap Files (*.bmp)")};
    if (sourceIsGif())
        filters << QStringLiteral("Bitmap Files (*.gif)");
    QString chosen;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("输出"), QString(), filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty())
        return;
    // The filter's position plus one gives the export type: the first filter gives 1 (JPEG), the
    // second 2 (BMP), the third 3 (GIF). An unmatched filter gives -1 + 1 = 0, which falls back to
    // JPEG.
    const int type = static_cast<int>(filters.indexOf(chosen)) + 1;
    if (!exportPicture(path, type > 0 ? type : 1))
        ShowMess(QStringLiteral("图片输出失败，请检查文件路径！"), MessKind::Error);
}

void TfrmImageView::keyPressEvent(QKeyEvent *event)
{
    QScrollBar *v = m_area->verticalScrollBar();
    QScrollBar *h = m_area->horizontalScrollBar();
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape first leaves full screen; only a second Escape closes the dialog as cancelled.
        if (m_fullScreen)
            setFullScreen(false);
        else
            reject();
        return;
    case Qt::Key_PageUp: v->triggerAction(QAbstractSlider::SliderPageStepSub); return;
    case Qt::Key_PageDown: v->triggerAction(QAbstractSlider::SliderPageStepAdd); return;
    case Qt::Key_Up: v->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Down: v->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_Left: h->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Right: h->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_Space:
    // Space and Backspace both restore the natural zoom, the same as the 原始尺寸 button.
    case Qt::Key_Backspace: naturalSize(); return;
    default: QDialog::keyPressEvent(event);
    }
}

std::optional<QString> TfrmImageView::view(QWidget *parent, const QByteArray &bytes, const QString &fileName)
{
    // The dialog lives on the stack, so everything it holds is released when view returns.
    TfrmImageView viewer(parent);
    viewer.setPicture(bytes, fileName);
    if (viewer.exec() != QDialog::Accepted)
        return std::nullopt;
    return viewer.fileName();
}

} // namespace hotel
