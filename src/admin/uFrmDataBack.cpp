#include "admin/uFrmDataBack.h"

#include "admin/BackupRestore.h"
#include "admin/DataCleanup.h"
#include "data/Backup.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/FieldKit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace hotel {

namespace {

// The hourglass while a long copy runs.
struct BusyCursor {
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// Leaves every event loop at once (quit() would ask the main window whether to close) and starts the
// program again once this one has left its loop.
void restartApplication()
{
    QObject::connect(
        qApp, &QCoreApplication::aboutToQuit, qApp,
        [] { QProcess::startDetached(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1)); },
        Qt::SingleShotConnection);
    QCoreApplication::exit(0);
}

// A date box that takes a whole date typed in one go ("2026-11-01"): typing over the whole text, or from
// its start or end, begins at the year, and the "-" typed after a full section, which has already moved
// on by itself, does not skip the next section.
class TypedDateEdit : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString typed = event->text();
        QLineEdit *edit = lineEdit();
        if (typed.size() == 1 && typed[0].isPrint() && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
            const QString text = edit->text();
            const bool selected = edit->hasSelectedText();
            const int at = selected ? edit->selectionStart() : edit->cursorPosition();
            const bool whole = selected && edit->selectedText() == text;
            const bool atEdge = !selected && (at == 0 || (at == text.size() && text.size() == displayFormat().size()));
            if (typed[0].isDigit() && (whole || atEdge)) {
                setCurrentSectionIndex(0);
                setSelectedSection(sectionAt(0));
            } else if (!typed[0].isDigit() && at > 0 && text.at(at - 1) == typed[0]) {
                event->accept();
                return;
            }
        }
        QDateEdit::keyPressEvent(event);
    }
};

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

    bool ok = true;
    m_edtBackPath->setText(storedBackupFolder(dm.db(), &ok));
    if (!ok)
        ShowMess(kOperationFailedText, MessKind::Error);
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
    const QString start = QFileInfo(given).isDir() ? given : m_dm.backupFolder();
    const QString chosen = chooseFolder(start);
    if (!chosen.isEmpty() && chosen != given)
        m_edtBackPath->setText(QDir::toNativeSeparators(chosen));
}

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
    if (!showResult(this, saveBackupFolder(m_dm.db(), folder)))
        return;
    m_dm.session().autoBackupMode = m_mode->checkedId() < 0 ? 0 : m_mode->checkedId();
    m_dm.config().writeInt(QStringLiteral("config"), QString::fromLatin1(cfg::kBackupMode), m_dm.session().autoBackupMode);
    m_dm.config().sync();
}

void TFrmDataBack::BackDataClick()
{
    const QString folder = usableFolder(QStringLiteral(" 创建失败,请检测路径是否合法!"));
    if (folder.isEmpty())
        return;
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
    if (ShowMess(QStringLiteral("是否需要压缩当前数据库！"), MessKind::Question) == kAnswerYes) {
        BusyCursor busy;
        m_dm.CompactDatabase();
    }
    ShowMess(QStringLiteral("数据备份成功！"), MessKind::Information);
}

void TFrmDataBack::RecoverDataClick()
{
    QString typed;
    if (!askRestorePassword(typed))
        return;
    if (!restorePasswordMatches(m_dm.config(), typed)) {
        ShowMess(QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！"), MessKind::Error);
        return;
    }
    const QString caption = windowTitle();
    m_recover->setEnabled(false);
    setWindowTitle(QStringLiteral("正在恢复数据...."));
    restore();
    m_recover->setEnabled(true);
    setWindowTitle(caption);
}

void TFrmDataBack::restore()
{
    const QString typedFolder = m_edtBackPath->text().trimmed();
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
    QDir().mkpath(folder);
    Result r;
    {
        BusyCursor busy;
        r = restoreBackup(m_dm.db(), file, safetyCopyPath(folder, QDateTime::currentDateTime()), workFolder);
    }
    if (!r.ok) {
        if (r.message == kDatabaseInUseText)
            ShowMess(kDatabaseInUseText, MessKind::Warning);
        ShowMess(kRestoreFailedText, MessKind::Error);
        return;
    }
    m_dm.WriteLog(QStringLiteral("数据恢复成功！"));
    if (ShowMess(QStringLiteral("数据恢复成功,重新启动当前程序吗？"), MessKind::Question) == kAnswerYes) {
        restartProgram();
        return;
    }
    // The restored hotel settings hold from now on.
    if (!m_dm.connected() || !m_dm.loadSessionSettings())
        ShowMess(QStringLiteral("恢复失败,数据文件已破坏，请联系技术人员处理..."), MessKind::Error);
}

TFrmDataClear::TFrmDataClear(TdmData &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmDataClear"));
    setWindowTitle(QStringLiteral("数据清理"));
    auto *text = new QLabel(QStringLiteral("    清理掉不需要的数据，及测试数据，数据被清理将不能恢复，请做好备份"), this);
    text->setWordWrap(true);

    auto *grid = new QGridLayout;
    const std::vector<CleanupChoice> &choices = cleanupChoices();
    for (int i = 0; i < static_cast<int>(choices.size()); ++i) {
        auto *box = new QCheckBox(QString::fromUtf8(choices[static_cast<size_t>(i)].caption), this);
        box->setObjectName(QStringLiteral("cb%1").arg(i + 1));
        grid->addWidget(box, i / 2, i % 2);
        m_boxes << box;
    }
    m_date = new TypedDateEdit(QDate::currentDate().addYears(-1), this);
    m_date->setObjectName(QStringLiteral("dtpDate"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    m_time = new QTimeEdit(QTime(0, 0), this);
    m_time->setObjectName(QStringLiteral("dtpTime"));
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *limitRow = new QHBoxLayout;
    limitRow->addWidget(new QLabel(QStringLiteral("清理此时间以前的历史资料"), this));
    limitRow->addWidget(m_date);
    limitRow->addWidget(m_time);
    limitRow->addStretch();
    QCheckBox *history = m_boxes[kHistoryChoice];
    auto enableLimit = [this, history] {
        m_date->setEnabled(history->isChecked());
        m_time->setEnabled(history->isChecked());
    };
    connect(history, &QCheckBox::toggled, this, enableLimit);
    enableLimit();

    auto *btnAll = makeButton(this, "btnAll", QStringLiteral("全选"));
    auto *btnNone = makeButton(this, "btnNone", QStringLiteral("不选"));
    auto *btnOk = makeButton(this, "btnOk", QStringLiteral("确定"));
    auto *btnClose = makeButton(this, "btnClose", QStringLiteral("关闭"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(grid);
    layout->addLayout(limitRow);
    layout->addLayout(buttonRow({btnAll, btnNone, btnOk, btnClose}));
    setMinimumWidth(440);

    connect(btnAll, &QPushButton::clicked, this, [this] {
        for (QCheckBox *b : m_boxes)
            b->setChecked(true);
    });
    connect(btnNone, &QPushButton::clicked, this, [this] {
        for (QCheckBox *b : m_boxes)
            b->setChecked(false);
    });
    connect(btnOk, &QPushButton::clicked, this, &TFrmDataClear::btnOkClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmDataClear::btnOkClick()
{
    if (ShowMess(
            QStringLiteral("数据清理，将删除所有列表框所选中的所有数据表的数据，\n建议您在清理之前，备份当前数据，真的要清除当前数据吗？"),
            MessKind::Question)
        != kAnswerYes)
        return;
    std::vector<int> chosen;
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->isChecked())
            chosen.push_back(i);
    Result r;
    {
        BusyCursor busy;
        r = cleanupData(m_dm.db(), chosen, QDateTime(m_date->date(), m_time->time()));
    }
    showResult(this, r);
}

} // namespace hotel
