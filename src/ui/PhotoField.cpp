/*
 * Holds a record's photo as its stored bytes and its file name without the folder, and shows it
 * scaled in a framed label. New pictures come only through the viewer callback, which the button,
 * a double-click on the label and its pop-up menu all reach through edit(). takeFile() checks the
 * name's format, reads the file and converts the bytes to that format. takeFile() and clear() emit
 * changed(), while setPhoto() fills the field from a record without emitting.
 */
#include "ui/PhotoField.h"

#include "data/Formats.h"
#include "data/Messages.h"
#include "ui/FieldKit.h"

#include <QBuffer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

// The bytes in the format the file name calls for (a misnamed file is converted); empty when the
// bytes are no picture.
QByteArray bytesAs(const QByteArray &bytes, const QString &format)
{
    const QByteArray name = format.toLatin1();
    // Bytes that already decode as the named format are kept as they are. Other bytes are decoded
    // by content and saved again: a PNG named a.jpg comes back as JPEG bytes.
    if (!QImage::fromData(bytes, name.constData()).isNull())
        return bytes;
    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return {};
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // If saving fails, out stays empty and takeFile refuses the file as not a picture.
    image.save(&buffer, name.constData());
    return out;
}

} // namespace

PhotoField::PhotoField(const QSize &pictureSize, QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setFixedSize(pictureSize);
    m_picture->setFrameShape(QFrame::Box);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter catches double-clicks on the label, which open the viewer like the button does.
    m_picture->installEventFilter(this);
    column->addWidget(m_picture);
    m_load = makeButton(this, "btnLoadImage", QStringLiteral("载入图片"));
    // The button stays off until setViewer() gives it a non-empty viewer.
    m_load->setEnabled(false);
    QPushButton *clearButton = makeButton(this, "btnClearImage", QStringLiteral("清空显示"));
    column->addWidget(m_load);
    column->addWidget(clearButton);
    column->addStretch(1);

    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("载入图片"), this, &PhotoField::edit);
    menu->addAction(QStringLiteral("清空显示"), this, &PhotoField::clear);
    connect(m_picture, &QLabel::customContextMenuRequested, this,
            [this, menu](const QPoint &pos) { menu->exec(m_picture->mapToGlobal(pos)); });
    connect(m_load, &QPushButton::clicked, this, &PhotoField::edit);
    connect(clearButton, &QPushButton::clicked, this, &PhotoField::clear);
}

void PhotoField::setViewer(Viewer viewer)
{
    m_viewer = std::move(viewer);
    // An empty viewer disables the button again. edit() also returns early for the menu and
    // double-click.
    m_load->setEnabled(static_cast<bool>(m_viewer));
}

void PhotoField::setPhoto(const QString &fileName, const QByteArray &bytes)
{
    // A stored name of another kind gives no picture, and the name is forgotten with it.
    const bool kept = !storedPhotoFormat(fileName).isEmpty() && !bytes.isEmpty();
    // Loading a record emits no changed(), so showing a record does not mark it modified.
    m_fileName = kept ? QFileInfo(fileName).fileName() : QString();
    m_bytes = kept ? bytes : QByteArray();
    showPicture();
}

bool PhotoField::takeFile(const QString &path)
{
    const QString format = storedPhotoFormat(path);
    if (format.isEmpty()) {
        ShowMess(QStringLiteral("相片只能保存BMP或JPEG格式的图片，请重新选择！"), MessKind::Warning);
        return false;
    }
    QFile file(path);
    const QString unreadable = QStringLiteral("读取文件：") + path + QStringLiteral("时发生错误！");
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMess(unreadable, MessKind::Error);
        return false;
    }
    const QByteArray bytes = bytesAs(file.readAll(), format);
    if (bytes.isEmpty()) {
        // The read-error text is followed by the reason on a second line after a carriage return.
        ShowMess(unreadable + QLatin1Char('\r') + QStringLiteral("该文件不是标准格式的文件，或者该文件已经被损坏！"), MessKind::Error);
        return false;
    }
    m_bytes = bytes;
    m_fileName = QFileInfo(path).fileName();
    showPicture();
    emit changed();
    return true;
}

void PhotoField::clear()
{
    m_bytes.clear();
    m_fileName.clear();
    showPicture();
    emit changed();
}

void PhotoField::edit()
{
    if (!m_viewer)
        return;
    const std::optional<QString> chosen = m_viewer(window(), m_bytes, m_fileName);
    // If the viewer is cancelled or hands back the current name, nothing is reloaded, even if the
    // file on disk has changed.
    if (!chosen || *chosen == m_fileName)
        return;
    if (chosen->isEmpty())
        clear();
    else
        takeFile(*chosen);
}

bool PhotoField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonDblClick) {
        edit();
        // Consuming the double-click keeps the label from handling it again.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PhotoField::showPicture()
{
    // Empty or undecodable bytes decode to a null image, which blanks the label.
    const QImage image = QImage::fromData(m_bytes);
    if (image.isNull())
        m_picture->clear();
    else
        m_picture->setPixmap(QPixmap::fromImage(image.scaled(m_picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

} // namespace hotel
