#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace hotel {

// A record's photo (member, employee): the picture with "载入图片" (button, double-click, pop-up menu)
// and "清空显示". It keeps what the record stores: the picture's bytes in the format its file name
// calls for, and the file name without its folder. Only BMP and JPEG are kept.
class PhotoField : public QWidget {
    Q_OBJECT
public:
    // The image window on the photo: the file name it hands back (empty: no picture), or nothing when
    // it was cancelled.
    using Viewer = std::function<std::optional<QString>(QWidget *parent, const QByteArray &photo, const QString &fileName)>;

    PhotoField(const QSize &pictureSize, QWidget *parent = nullptr);

    // Without a viewer "载入图片" is disabled.
    void setViewer(Viewer viewer);
    void setPhoto(const QString &fileName, const QByteArray &bytes);
    const QString &fileName() const { return m_fileName; }
    const QByteArray &bytes() const { return m_bytes; }
    QLabel *picture() const { return m_picture; }

    // Takes a picture file; a format the record cannot keep, or a file that cannot be read, is refused
    // with a message.
    bool takeFile(const QString &path);
    void clear();
    // Opens the image window; a different file name handed back is loaded, an empty one clears.
    void edit();

signals:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPicture();

    Viewer m_viewer;
    QString m_fileName;
    QByteArray m_bytes;
    QLabel *m_picture;
    QPushButton *m_load;
};

} // namespace hotel
