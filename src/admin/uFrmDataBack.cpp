/*
 * Backup and restore dialog. It covers a backup folder stored in the database, an automatic backup
 * mode 0–3 kept in the config file and the session, a manual backup to a dated file, and a
 * password-guarded restore. Every file or folder picker, the password prompt and the restart are
 * reached through public std::function members set in the constructor, so each can be replaced. OK
 * and Backup both resolve their folder through usableFolder. Restore checks the chosen file before
 * asking for confirmation, and the long database calls run under BusyCursor.
 */
#include "admin/uFrmDataBack.h"

#include "admin/BackupRestore.h"
#include "data/Backup.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/FieldKit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hotel {

// Sets the wait cursor for the object's lifetime. The destructor restores it when the scope ends,
// including on an early return. Copying is deleted so each construction is paired with exactly one
// restore.
BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}

namespace {

// Leaves every event loop at once (quit() would ask the main window whether to close) and starts the
// program again once this one has left its loop.
void restartApplication()
{
    // The lambda runs once the loop has ended, before the process leaves. SingleShotConnection
    // disconnects it after that one call, so only one new copy is started. Argument 0, the program
    // path, is dropped because startDetached receives the path separately.
    QObject::connect(
        qApp, &QCoreApplication::aboutToQuit, qApp,
        [] { QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1)); },
        Qt::SingleShotConnection);
    QCoreApplication::exit(0);
}

} // namespace

TFrmDataBack::TFrmDataBack(TdmData &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmDataBack"));
    setWindowTitle(QStringLiteral("系统备份及恢复"));

    m_edtBackPath = new QLineEdit(this);
    m_edtBackPath->setObjectName(QStringLiteral("edtBackPath"));
    auto *btnFolder = makeButton(this, "btnFolder", QStringLiteral("..."));
    btnFolder->setFixedWidth(32);

    auto *group = new QGroupBox(QStringLiteral("自动备份"), this);
    group->setObjectName(QStringLiteral("RadioGroup1"));
    auto *groupLayout = new QVBoxLayout(group);
    m_mode = new QButtonGroup(this);
    const QStringList modes = {QStringLiteral("不备份"), QStringLiteral("每次系统启动备份"), QStringLiteral("每周星期一备份"),
                               QStringLiteral("每月一号备份")};
    for (int i = 0; i < modes.size(); ++i) {
        auto *radio = new QRadioButton(modes[i], group);
        radio->setObjectName(QStringLiteral("rbMode%1").arg(i));
        m_mode->addButton(radio, i);
        groupLayout->addWidget(radio);
    }

    auto *hint = new QLabel(QStringLiteral("注意：路径指的是数据库所在机器上的目录"), this);
    auto *backData = makeButton(this, "BackData", QStringLiteral("备份"));
    m_recover = makeButton(this, "RecoverData", QStringLiteral("恢复"));
    auto *btnOk = makeButton(this, "btnOk", QStringLiteral("确定"));
    auto *btnClose = makeButton(this, "btnClose", QStringLiteral("关闭"));

    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("备份路径"), this));
    folderRow->addWidget(m_edtBackPath, 1);
    folderRow->addWidget(btnFolder);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addWidget(group);
    layout->addWidget(hint);
    layout->addLayout(buttonRow({backData, m_recover, btnOk, btnClose}));
    resize(460, 260);

    // A failed read is reported, but the box is still filled from the Read's value afterwards.
    const Read<QString> folder = storedBackupFolder(dm.db());
    showResult(this, folder);
    m_edtBackPath->setText(*folder);
    // When the config holds no mode, the session's autoBackupMode is used. The value is clamped to
    // 0–3, so a stray stored number still checks one radio button; for example, 7 checks the
    // monthly button (id 3).
    const int mode = dm.config().readInt(QStringLiteral("config"), QString::fromLatin1(cfg::kBackupMode), dm.session().autoBackupMode);
    if (QAbstractButton *checked = m_mode->button(std::clamp(mode, 0, 3)))
        checked->setChecked(true);

    chooseBackupFile = [this](const QString &folder) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("恢复"), folder, QStringLiteral("备份文件 (*.back);;所有文件 (*.*)"));
    };
    askRestorePassword = [this](QString &typed) {
        bool accepted = false;
        typed = QInputDialog::getText(this, QStringLiteral("密码提示"), QStringLiteral("请输入恢复密码"), QLineEdit::Password, {}, &accepted);
        return accepted;
    };
    chooseFolder = [this](const QString &start) { return QFileDialog::getExistingDirectory(this, QStringLiteral("选择文件路径"), start); };
    restartProgram = [] { restartApplication(); };

    connect(btnFolder, &QPushButton::clicked, this, &TFrmDataBack::btnFolderClick);
    connect(btnOk, &QPushButton::clicked, this, &TFrmDataBack::btnOkClick);
    connect(backData, &QPushButton::clicked, this, &TFrmDataBack::BackDataClick);
    connect(m_recover, &QPushButton::clicked, this, &TFrmDataBack::RecoverDataClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmDataBack::btnFolderClick()
{
    const QString given = m_edtBackPath->text().trimmed();
    // The picker starts in the typed folder only when it exists; otherwise it starts in the data
    // module's backup folder.
    const QString start = QFileInfo(given).isDir() ? given : m_dm.backupFolder();
    const QString chosen = chooseFolder(start);
    // Choosing the folder already typed leaves the text untouched, so it is not rewritten with
    // native separators.
    if (!chosen.isEmpty() && chosen != given)
        m_edtBackPath->setText(QDir::toNativeSeparators(chosen));
}

// Has three outcomes: the existing folder, a newly created folder, or empty. Empty comes when the
// picker is cancelled, the user declines to create the folder, or mkpath fails. failureText is
// appended right after the folder name in the error. For example, with an empty box and a
// cancelled picker, it returns empty and puts focus back on the box.
QString TFrmDataBack::usableFolder(const QString &failureText)
{
    QString folder = m_edtBackPath->text().trimmed();
    if (folder.isEmpty()) {
        // No folder to create: the folder picker asks for one.
        folder = QDir::toNativeSeparators(chooseFolder(m_dm.backupFolder()).trimmed());
        if (folder.isEmpty()) {
            m_edtBackPath->setFocus();
            return {};
        }
        m_edtBackPath->setText(folder);
    }
    if (QFileInfo(folder).isDir())
        return folder;
    if (ShowMess(QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"), MessKind::Question) != kAnswerYes) {
        m_edtBackPath->setFocus();
        return {};
    }
    if (!QDir().mkpath(folder)) {
        ShowMess(QStringLiteral("目录") + folder + failureText, MessKind::Error);
        return {};
    }
    return folder;
}

void TFrmDataBack::btnOkClick()
{
    const QString folder = usableFolder(QStringLiteral("创建失败,请检测路径是否合法!"));
    if (folder.isEmpty())
        return;
    // The folder must be saved to the database first. The mode is stored only when that save
    // succeeds.
    if (!showResult(this, saveBackupFolder(m_dm.db(), folder)))
        return;
    // checkedId is -1 when no radio button is checked, and that case is stored as mode 0.
    m_dm.session().autoBackupMode = m_mode->checkedId() < 0 ? 0 : m_mode->checkedId();
    m_dm.config().writeInt(QStringLiteral("config"), QString::fromLatin1(cfg::kBackupMode), m_dm.session().autoBackupMode);
    m_dm.config().sync();
}

void TFrmDataBack::BackDataClick()
{
    const QString folder = usableFolder(QStringLiteral(" 创建失败,请检测路径是否合法!"));
    if (folder.isEmpty())
        return;
    // The target depends only on the folder and today's date, so a second backup on the same day
    // finds the file and asks before overwriting it.
    const QString target = dailyBackupPath(folder, QDate::currentDate());
    if (QFileInfo::exists(target)
        && ShowMess(QStringLiteral("备份文件 \"") + QDir::toNativeSeparators(target) + QStringLiteral("\" 已经存在，\n真的要复盖当前备份吗？"),
                    MessKind::Question)
            != kAnswerYes)
        return;
    Result written;
    {
        BusyCursor busy;
        written = writeBackup(m_dm.db(), target);
    }
    if (!showResult(this, written))
        return;
    // Compacting is offered only after a successful backup. The success message follows whatever
    // the answer.
    if (ShowMess(QStringLiteral("是否需要压缩当前数据库！"), MessKind::Question) == kAnswerYes) {
        BusyCursor busy;
        m_dm.CompactDatabase();
    }
    ShowMess(QStringLiteral("数据备份成功！"), MessKind::Information);
}

void TFrmDataBack::RecoverDataClick()
{
    QString typed;
    // A cancelled prompt ends quietly; a wrong password shows an error and nothing is restored.
    if (!askRestorePassword(typed))
        return;
    if (!restorePasswordMatches(m_dm.config(), typed)) {
        ShowMess(QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！"), MessKind::Error);
        return;
    }
    const QString caption = windowTitle();
    // The Recover button stays disabled and the title changed for the whole of restore(). Both are
    // put back afterwards, whichever way restore() returns.
    m_recover->setEnabled(false);
    setWindowTitle(QStringLiteral("正在恢复数据...."));
    restore();
    m_recover->setEnabled(true);
    setWindowTitle(caption);
}

void TFrmDataBack::restore()
{
    const QString typedFolder = m_edtBackPath->text().trimmed();
    // Same fallback as the folder picker: the typed folder only if it exists, else the data
    // module's backup folder.
    const QString folder = QFileInfo(typedFolder).isDir() ? typedFolder : m_dm.backupFolder();
    const QString file = chooseBackupFile(folder);
    if (file.isEmpty())
        return;
    // A file that is not a whole backup of this program is refused before anything is touched.
    const QString workFolder = restoreWorkFolder(m_dm);
    if (!showResult(this, checkBackupFile(file, workFolder)))
        return;
    if (ShowMess(QStringLiteral("此操作将使上次备份以来的所有数据丢失，是否继续？"), MessKind::Question) != kAnswerYes)
        return;
    // The folder is created because restoreBackup receives a time-stamped path inside it. The
    // return value of mkpath is not checked.
    QDir().mkpath(folder);
    Result r;
    {
        BusyCursor busy;
        r = restoreBackup(m_dm.db(), file, safetyCopyPath(folder, QDateTime::currentDateTime()), workFolder);
    }
    if (!r.ok) {
        // An in-use failure shows its own warning first. Every failure then ends with the general
        // restore-failed error.
        if (r.message == kDatabaseInUseText)
            ShowMess(kDatabaseInUseText, MessKind::Warning);
        ShowMess(kRestoreFailedText, MessKind::Error);
        return;
    }
    m_dm.WriteLog(QStringLiteral("数据恢复成功！"));
    if (ShowMess(QStringLiteral("数据恢复成功,重新启动当前程序吗？"), MessKind::Question) == kAnswerYes) {
        // Returns right away; restartApplication leaves the event loop, and the settings reload
        // below is skipped.
        restartProgram();
        return;
    }
    // The restored hotel settings hold from now on.
    if (!m_dm.connected() || !m_dm.loadSessionSettings())
        ShowMess(QStringLiteral("恢复失败,数据文件已破坏，请联系技术人员处理..."), MessKind::Error);
}

} // namespace hotel
