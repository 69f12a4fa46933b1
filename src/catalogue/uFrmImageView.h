#pragma once

#include <QByteArray>
#include <QDialog>
#include <QImage>
#include <optional>

class QLabel;
class QScrollArea;
class QStatusBar;
class QToolButton;
class QWidget;

namespace hotel {

// The image viewer: shows a picture, loads another from a file, zooms in 15 steps, shows it full
// screen, exports it, clears it, and hands the picture back to the record that opened it (保存).
class TfrmImageView : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImageView(QWidget *parent = nullptr);

    // Shows a picture given as file bytes, with its file name (may be empty).
    void setPicture(const QByteArray &bytes, const QString &fileName);
    // Loads a picture file; an unreadable one shows the message and keeps the current picture.
    bool loadFile(const QString &path);
    void clearPicture();

    void zoomIn();
    void zoomOut();
    void naturalSize();
    void setFullScreen(bool on);
    bool isFullScreenView() const { return m_fullScreen; }
    int zoomIndex() const { return m_zoom; }

    // Writes the picture: type 1 JPEG (".jpg"), 2 BMP (".bmp"), 3 the GIF file's own bytes (".gif",
    // only when the picture came from a GIF). The extension is set on path. False when not written.
    bool exportPicture(const QString &path, int type, QString *written = nullptr) const;

    const QImage &image() const { return m_image; }
    QString fileName() const { return m_fileName; }
    // The picture as stored bytes: the source file's bytes for a JPEG or BMP, otherwise encoded as
    // JPEG; empty without a picture.
    QByteArray pictureBytes() const;
    bool sourceIsGif() const;

    // The viewer on a photo: the file name it hands back when the user saved (empty: no picture), or
    // nothing when cancelled.
    static std::optional<QString> view(QWidget *parent, const QByteArray &bytes, const QString &fileName);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void redraw();
    void chooseFile();
    void chooseExport();

    QImage m_image;
    QByteArray m_bytes;
    QString m_fileName;
    QByteArray m_format; // the source's format as Qt names it ("jpeg", "bmp", "gif")
    int m_zoom;
    bool m_fullScreen = false;
    QWidget *m_toolBar;
    QScrollArea *m_area;
    QLabel *m_panel;
    QStatusBar *m_status;
    QLabel *m_fileLabel;
    QLabel *m_sizeLabel;
    QLabel *m_zoomLabel;
    QToolButton *m_zoomIn;
    QToolButton *m_zoomOut;
};

} // namespace hotel
