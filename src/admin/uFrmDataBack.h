#pragma once

#include <QDialog>
#include <functional>

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace hotel {

class TdmData;

// The hourglass while a long copy runs.
struct BusyCursor {
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// "系统备份及恢复": backup folder, automatic backup mode, manual backup and restore.
class TFrmDataBack : public QDialog {
    Q_OBJECT
public:
    TFrmDataBack(TdmData &dm, QWidget *parent = nullptr);

    // Asks for the file to restore; tests replace it.
    std::function<QString(const QString &folder)> chooseBackupFile;
    // Asks for the restore password (masked); empty optional when cancelled. Tests replace it.
    std::function<bool(QString &typed)> askRestorePassword;
    // Asks for the backup folder when none is given; empty when cancelled. Tests replace it.
    std::function<QString(const QString &start)> chooseFolder;
    // Starts the program again after a restore when the user wants it. Tests replace it.
    std::function<void()> restartProgram;

private slots:
    void btnFolderClick();
    void btnOkClick();
    void BackDataClick();
    void RecoverDataClick();

private:
    // The folder box's folder, asked for when empty and created after asking when missing; empty when not.
    QString usableFolder(const QString &failureText);
    void restore();

    TdmData &m_dm;
    QLineEdit *m_edtBackPath;
    QButtonGroup *m_mode;
    QPushButton *m_recover;
};

} // namespace hotel
