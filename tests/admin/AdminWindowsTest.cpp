// The administration windows, driven through their controls.
#include "admin/AdminWindows.h"
#include "admin/BackupRestore.h"
#include "admin/Login.h"
#include "admin/SampleWorkbooks.h"
#include "admin/uFrmChangePass.h"
#include "admin/uFrmCustomSet.h"
#include "admin/uFrmDataBack.h"
#include "admin/uFrmDataClear.h"
#include "admin/uFrmExcelImport.h"
#include "admin/uFrmLimitGl.h"
#include "admin/uFrmOperEdit.h"
#include "admin/uFrmSqlExec.h"
#include "admin/uFrmSysInfo.h"
#include "data/Backup.h"
#include "data/DataModule.h"
#include "data/Passwords.h"
#include "support/HotelBuilder.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <xlsxwriter.h>

namespace hotel::test {
namespace {

// Each test starts logged in as "admin": the operator is set only after DbTest::SetUp has run, and
// a test that needs another operator overwrites currentOperator itself.
class AdminWindowsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        dm().session().currentOperator = QStringLiteral("admin");
    }

    // Adds an operator with an empty password and zeroed flags, then one OperLimit row per right
    // code. Each right's F_name is copied from Limits, so a code that Limits lacks inserts no row
    // rather than failing. ASSERT_TRUE here returns only from this helper, not from the calling
    // test.
    void addOperator(const QString &name, const QStringList &codes)
    {
        ASSERT_TRUE(runStatement(
            db(), QStringLiteral("insert into OperList(F_Name,F_Password,F_mem,F_Flag,F_clFlag,F_carS) values(:n,'','',0,0,'')"),
            {{QStringLiteral(":n"), name}}));
        for (const QString &code : codes)
            ASSERT_TRUE(runStatement(
                db(), QStringLiteral("insert into OperLimit(F_OperName,F_lmtName) select :n, F_name from Limits where F_code = :c"),
                {{QStringLiteral(":n"), name}, {QStringLiteral(":c"), code}}));
    }
};

TEST_P(AdminWindowsTest, EveryAdminCommandIsRegistered)
{
    CommandRegistry registry;
    Openers openers;
    // registerAdmin fills both the registry and the openers; only the registry is checked here.
    registerAdmin(registry, openers);
    // Streaming the code into the expectation names the missing entry when the check fails.
    for (const char *code : {"101", "102", "103", "105", "106", "107", "108", "109", kAboutCommand, kSqlConsoleCommand})
        EXPECT_TRUE(registry.contains(QString::fromLatin1(code))) << code;
}

TEST_P(AdminWindowsTest, OperatorListProtectsTheAdministratorAndAddsOperators)
{
    MessageRecorder messages;
    TFrmLimitGl list(dm());
    auto *grid = control<QTableWidget>(&list, "DBGridEh1");
    // The grid starts with a single row, the built-in administrator, which is also the selected
    // row for the next two clicks.
    ASSERT_EQ(grid->rowCount(), 1);
    // Editing and deleting that row are both refused, each with its own message.
    click(&list, "bbEdit");
    EXPECT_EQ(messages.last(), QStringLiteral("此用户为系统默认用户，不能修改和编辑！"));
    click(&list, "bbDel");
    EXPECT_EQ(messages.last(), QStringLiteral("此用户为系统默认用户，不能删除！"));

    // The handler is registered before bbNew is clicked, because the editor opens modally on that
    // click and the test can reach it only through this callback.
    onModal(QStringLiteral("FrmOperEdit"), [](QWidget *editor) {
        control<QLineEdit>(editor, "edtName")->setText(QStringLiteral("小王"));
        control<QLineEdit>(editor, "edtPassWord")->setText(QStringLiteral("pw"));
        control<QLineEdit>(editor, "edtRepPass")->setText(QStringLiteral("pw"));
        auto *rights = control<QListWidget>(editor, "clbOperLimt");
        // Checking the first two rights yields the two OperLimit rows counted after the dialog
        // closes.
        rights->item(0)->setCheckState(Qt::Checked);
        rights->item(1)->setCheckState(Qt::Checked);
        // Saving leaves the editor open, so the test can check the cleared name and then close it
        // with btnClose.
        click(editor, "btnSave");
        // A new operator leaves the editor empty for the next one.
        EXPECT_TRUE(control<QLineEdit>(editor, "edtName")->text().isEmpty());
        click(editor, "btnClose");
    });
    click(&list, "bbNew");
    // The new operator appears as a second row and becomes current (index 1), so the edit and
    // delete below act on it rather than on the administrator.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from OperLimit where F_OperName = '小王'")), 2);

    // Editing shows empty password boxes and the checked rights.
    onModal(QStringLiteral("FrmOperEdit"), [](QWidget *editor) {
        EXPECT_TRUE(control<QLineEdit>(editor, "edtPassWord")->text().isEmpty());
        EXPECT_EQ(control<QListWidget>(editor, "clbOperLimt")->item(1)->checkState(), Qt::Checked);
        click(editor, "btnClose");
    });
    // The edit opens on the current row, the operator just added.
    click(&list, "bbEdit");

    // Yes is queued for the delete confirmation, whose text is checked next.
    messages.answerNext(kAnswerYes);
    click(&list, "bbDel");
    EXPECT_EQ(messages.texts().at(messages.count() - 1), QStringLiteral("真的要删除当前操作员 \"小王\" 吗？"));
    EXPECT_EQ(grid->rowCount(), 1);
}

// "lead" holds only right 103, and the editor lets an operator grant only the rights they hold
// themselves.
TEST_P(AdminWindowsTest, EditorLocksRightsTheOperatorLacks)
{
    addOperator(QStringLiteral("lead"), {QStringLiteral("103")});
    dm().session().currentOperator = QStringLiteral("lead");
    TFrmOperEdit editor(dm(), 0, 0);
    auto *rights = control<QListWidget>(&editor, "clbOperLimt");
    int enabled = 0;
    // Exactly one list item stays enabled, the right the current operator has.
    for (int i = 0; i < rights->count(); ++i)
        enabled += (rights->item(i)->flags() & Qt::ItemIsEnabled) ? 1 : 0;
    EXPECT_EQ(enabled, 1);
    // "Select all" checks only the enabled items, so a single right ends up checked.
    click(&editor, "btnAll");
    int checked = 0;
    for (int i = 0; i < rights->count(); ++i)
        checked += rights->item(i)->checkState() == Qt::Checked ? 1 : 0;
    EXPECT_EQ(checked, 1);
}

TEST_P(AdminWindowsTest, PasswordChangeWindow)
{
    MessageRecorder messages;
    TFrmChangePass window(dm());
    // The old password is left empty, which the second attempt shows is accepted for admin in this
    // data.
    control<QLineEdit>(&window, "edtOldPass")->setText(QString());
    control<QLineEdit>(&window, "edtNewPass")->setText(QStringLiteral("a"));
    control<QLineEdit>(&window, "edtAdjustPass")->setText(QStringLiteral("b"));
    // A new password that differs from its confirmation is refused, and the new-password box is
    // cleared.
    click(&window, "btnOk");
    EXPECT_EQ(messages.last(), QStringLiteral("新口令错误，不能更改！"));
    EXPECT_TRUE(control<QLineEdit>(&window, "edtNewPass")->text().isEmpty());
    control<QLineEdit>(&window, "edtNewPass")->setText(QStringLiteral("secret"));
    control<QLineEdit>(&window, "edtAdjustPass")->setText(QStringLiteral("secret"));
    click(&window, "btnOk");
    EXPECT_EQ(messages.last(), QStringLiteral("更改口令成功！"));
    // The change is verified against the stored password, not just from the success message.
    EXPECT_TRUE(checkOperatorPassword(db(), QStringLiteral("admin"), QStringLiteral("secret")).found());
}

TEST_P(AdminWindowsTest, HotelNameReachesTheSessionAtOnce)
{
    MessageRecorder messages;
    TFrmSysInfo window(dm());
    // edtCode shows the stored hotel name, while edtName is capped at 10 characters.
    EXPECT_EQ(control<QLineEdit>(&window, "edtCode")->text(), QStringLiteral("Velmora宾馆"));
    EXPECT_EQ(control<QLineEdit>(&window, "edtName")->maxLength(), 10);
    // A name containing an apostrophe checks that quoted text survives the save.
    control<QLineEdit>(&window, "edtCode")->setText(QStringLiteral("O'Hara 大酒店"));
    click(&window, "btnSave");
    EXPECT_EQ(messages.last(), QStringLiteral("当前更改成功！"));
    // The session picks up the new name at once, without reopening the window.
    EXPECT_EQ(dm().session().hotelName, QStringLiteral("O'Hara 大酒店"));
    // btnClear only empties the box; btnEdit reloads the saved value from storage.
    click(&window, "btnClear");
    EXPECT_TRUE(control<QLineEdit>(&window, "edtCode")->text().isEmpty());
    click(&window, "btnEdit");
    EXPECT_EQ(control<QLineEdit>(&window, "edtCode")->text(), QStringLiteral("O'Hara 大酒店"));
}

TEST_P(AdminWindowsTest, CustomSettingsChangeTheRunAfterSaving)
{
    MessageRecorder messages;
    TFrmCustomSet window(dm());
    control<QLineEdit>(&window, "edtRQ3")->setText(QStringLiteral("生日"));
    control<QCheckBox>(&window, "cbYGcode")->setChecked(false);
    // rsTotal is set through its "value" property, so the test needs no knowledge of the widget's
    // class.
    window.findChild<QWidget *>(QStringLiteral("rsTotal"))->setProperty("value", 4);
    click(&window, "btnOk");
    EXPECT_EQ(messages.last(), QStringLiteral("当前软件设置更改成功！"));
    // After saving, edtRQ3 lands in customValues at key 10, rsTotal becomes amountDecimals and
    // cbYGcode becomes autoEmployeeCode.
    EXPECT_EQ(dm().session().customValues.value(10), QStringLiteral("生日"));
    EXPECT_EQ(dm().session().amountDecimals, 4);
    EXPECT_FALSE(dm().session().autoEmployeeCode);
}

TEST_P(AdminWindowsTest, SqlConsoleIsTheAdministratorsOnly)
{
    MessageRecorder messages;
    dm().session().currentOperator = QStringLiteral("clerk");
    // Any operator other than the administrator gets no console (nullptr) and a message instead.
    EXPECT_EQ(openSqlConsole(dm(), nullptr), nullptr);
    EXPECT_EQ(messages.last(), QStringLiteral("只有系统管理员才能执行SQL语句！"));

    // The upper-case spelling is accepted, so the administrator check ignores letter case.
    dm().session().currentOperator = QStringLiteral("ADMIN");
    // The console is opened without a parent, so the unique_ptr owns and deletes it.
    std::unique_ptr<QWidget> console(openSqlConsole(dm(), nullptr));
    ASSERT_NE(console, nullptr);
    // Writing one log entry ensures LogREC has a row, so the delete below has something to remove.
    dm().WriteLog(QStringLiteral("x"));
    control<QPlainTextEdit>(console.get(), "memSql")->setPlainText(QStringLiteral("delete from LogREC"));
    click(console.get(), "btnExec");
    EXPECT_EQ(control<QPlainTextEdit>(console.get(), "memResult")->toPlainText(), QStringLiteral("语句执行成功！"));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from LogREC")), 0);
}

TEST_P(AdminWindowsTest, BackupAsksBeforeOverwritingAndRestoreNeedsThePassword)
{
    QTemporaryDir folder;
    addStandardHotel(db());
    // Every question without a queued answer is answered No.
    MessageRecorder messages(kAnswerNo);
    TFrmDataBack window(dm());
    control<QLineEdit>(&window, "edtBackPath")->setText(folder.path());
    click(&window, "BackData");
    // dailyBackupPath gives the file name for a folder and day; the first backup creates it.
    const QString today = dailyBackupPath(folder.path(), QDate::currentDate());
    ASSERT_TRUE(QFile::exists(today));
    EXPECT_EQ(messages.last(), QStringLiteral("数据备份成功！"));
    const QDateTime written = QFileInfo(today).lastModified();

    messages.clear();
    // A second backup on the same day asks before overwriting. The default No leaves that question
    // as the only message and the file's modification time unchanged.
    click(&window, "BackData");
    EXPECT_TRUE(messages.texts().value(0).endsWith(QStringLiteral("真的要复盖当前备份吗？")));
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(QFileInfo(today).lastModified(), written);

    // A wrong password never gets as far as the file choice.
    bool asked = false;
    // The password prompt, file choice and restart are replaceable hooks, set here so no real
    // dialog opens and no program restarts.
    window.askRestorePassword = [](QString &typed) {
        typed = QStringLiteral("000000");
        return true;
    };
    window.chooseBackupFile = [&](const QString &) {
        asked = true;
        return today;
    };
    // With the wrong password, restore stops before chooseBackupFile, as the asked flag shows.
    click(&window, "RecoverData");
    EXPECT_EQ(messages.last(), QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！"));
    EXPECT_FALSE(asked);

    // Room 101 is deleted after the backup, so its reappearance proves the restore took effect.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("delete from t_KFinfo where F_KFcode = '101'")));
    window.askRestorePassword = [](QString &typed) {
        typed = QStringLiteral("583926");
        return true;
    };
    int restarts = 0;
    window.restartProgram = [&] { ++restarts; };
    messages.clear();
    // The two answers are used in order: the first lets the restore go on, the second declines the
    // restart.
    messages.answerNext(kAnswerYes); // go on
    messages.answerNext(kAnswerNo);  // no restart
    click(&window, "RecoverData");
    EXPECT_TRUE(asked);
    EXPECT_TRUE(messages.contains(QStringLiteral("数据恢复成功,重新启动当前程序吗？")))
        << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo where F_KFcode = '101'")), 1);
    // After a restore the window stays usable and keeps its title.
    EXPECT_TRUE(control<QPushButton>(&window, "RecoverData")->isEnabled());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("系统备份及恢复"));
    EXPECT_EQ(restarts, 0);

    // Yes to the restart starts the program again.
    messages.answerNext(kAnswerYes);
    messages.answerNext(kAnswerYes);
    click(&window, "RecoverData");
    EXPECT_EQ(restarts, 1);
}

TEST_P(AdminWindowsTest, BackupWithoutAFolderAsksForOne)
{
    QTemporaryDir folder;
    MessageRecorder messages(kAnswerNo);
    TFrmDataBack window(dm());
    auto *path = control<QLineEdit>(&window, "edtBackPath");
    // A path of spaces only counts as no folder at all.
    path->setText(QStringLiteral("   "));
    QStringList offered;
    QString answer;
    // The hook records the start folder it was offered and returns the test's answer; an empty
    // answer acts as a cancelled choice.
    window.chooseFolder = [&](const QString &start) {
        offered << start;
        return answer;
    };
    // Cancelled: nothing asked about creating a folder without a name, nothing written.
    click(&window, "BackData");
    EXPECT_EQ(offered.size(), 1);
    EXPECT_EQ(messages.count(), 0) << messages.texts().join(QLatin1Char('|')).toStdString();
    // btnOk also asks for a folder while the path is blank, giving a second offer and still no
    // message.
    click(&window, "btnOk");
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(messages.count(), 0);

    answer = folder.path();
    click(&window, "BackData");
    // The chosen folder is written back into the box with native separators before the backup
    // runs.
    EXPECT_EQ(path->text(), QDir::toNativeSeparators(folder.path()));
    EXPECT_TRUE(QFile::exists(dailyBackupPath(folder.path(), QDate::currentDate())));
    EXPECT_EQ(messages.last(), QStringLiteral("数据备份成功！"));
}

TEST_P(AdminWindowsTest, CleanupWindowHistoryLimitFollowsItsBox)
{
    MessageRecorder messages(kAnswerYes);
    addStandardHotel(db());
    TFrmDataClear window(dm());
    // cb12 is the history box, and the date limit stays disabled until it is checked.
    auto *history = control<QCheckBox>(&window, "cb12");
    EXPECT_EQ(history->text(), QStringLiteral("清理历史资料"));
    EXPECT_FALSE(control<QDateEdit>(&window, "dtpDate")->isEnabled());
    history->setChecked(true);
    EXPECT_TRUE(control<QDateEdit>(&window, "dtpDate")->isEnabled());
    // Only cb2 is chosen besides history: t_KFinfo is emptied while t_LCinfo keeps its rows.
    control<QCheckBox>(&window, "cb2")->setChecked(true);
    click(&window, "btnOk");
    EXPECT_EQ(messages.last(), QStringLiteral("数据清理成功！"));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 0);
    EXPECT_GT(countOf(db(), QStringLiteral("select count(*) from t_LCinfo")), 0);
}

// The history limit takes a date typed in one go, however the clerk got into the box.
TEST_P(AdminWindowsTest, CleanupDateBoxKeepsATypedDate)
{
    TFrmDataClear window(dm());
    // The window must be shown and active so that focus and key clicks reach the date box.
    ASSERT_TRUE(showActive(&window));
    control<QCheckBox>(&window, "cb12")->setChecked(true);
    auto *date = control<QDateEdit>(&window, "dtpDate");
    struct Case {
        const char *how;
        std::function<void()> enter;
        const char *typed;
        QDate expected;
    };
    // Every case types a whole date after entering the box a different way; the last case types a
    // month and a day without leading zeros.
    const Case cases[] = {
        {"over the whole text", [&] { QTest::keyClick(date, Qt::Key_A, Qt::ControlModifier); }, "2026-11-01", QDate(2026, 11, 1)},
        {"from the start", [&] { QTest::keyClick(date, Qt::Key_Home); }, "2026-11-01", QDate(2026, 11, 1)},
        {"from the end", [&] { QTest::keyClick(date, Qt::Key_End); }, "2024-02-29", QDate(2024, 2, 29)},
        {"short month and day", [&] { QTest::keyClick(date, Qt::Key_Home); }, "2026-3-5", QDate(2026, 3, 5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // The date is reset for each case so that no case depends on what the previous one typed.
        date->setDate(QDate(2025, 12, 13));
        date->setFocus();
        c.enter();
        QTest::keyClicks(date, QString::fromLatin1(c.typed));
        // Tab leaves the box, which commits the typed text before the date is read.
        QTest::keyClick(date, Qt::Key_Tab);
        // The dates are compared as ISO text so that a failure prints readable values.
        EXPECT_EQ(date->date().toString(Qt::ISODate), c.expected.toString(Qt::ISODate));
    }
}

TEST_P(AdminWindowsTest, ImportWizardWalksToTheRooms)
{
    MessageRecorder messages;
    TFrmExcelImport wizard(dm(), QStringLiteral("t_KFinfo"));
    // The sample workbook path is derived from the shared folder and the target table name.
    EXPECT_EQ(control<QLineEdit>(&wizard, "edtSamplePath")->text(),
              QDir::toNativeSeparators(sampleWorkbookPath(dm().sharedDir(), QStringLiteral("t_KFinfo"))));
    EXPECT_FALSE(control<QPushButton>(&wizard, "btnPrior")->isEnabled());
    // Next without a source file is refused with a message, and the wizard stays on step 0.
    click(&wizard, "btnNext");
    EXPECT_EQ(messages.last(), QStringLiteral("请选择要导入的excel源文件！"));
    EXPECT_EQ(wizard.step(), 0);

    control<QLineEdit>(&wizard, "edtXlsFileName")->setText(QStringLiteral(HOTEL_ADMIN_TEST_DATA "/workbook.xls"));
    click(&wizard, "btnNext");
    ASSERT_EQ(wizard.step(), 1);
    auto *sheets = control<QComboBox>(&wizard, "ComboBox1");
    // The workbook has three sheets; the second one holds the ten rows that are imported.
    ASSERT_EQ(sheets->count(), 3);
    sheets->setCurrentIndex(1);
    EXPECT_EQ(control<QTableWidget>(&wizard, "DBGridEh1")->rowCount(), 10);
    click(&wizard, "btnNext");
    ASSERT_EQ(wizard.step(), 2);
    click(&wizard, "btnNext");
    ASSERT_EQ(wizard.step(), 3);
    // On the last step Next is relabelled "完成" (finish), and clicking it runs the import.
    EXPECT_EQ(control<QPushButton>(&wizard, "btnNext")->text(), QStringLiteral("完成"));
    auto *preview = control<QTableWidget>(&wizard, "DBGridEh3");
    ASSERT_EQ(preview->rowCount(), 10);
    // Back to the mapping and forward again rebuilds the preview from the sheet.
    preview->removeRow(0);
    click(&wizard, "btnPrior");
    click(&wizard, "btnNext");
    EXPECT_EQ(preview->rowCount(), 10);
    click(&wizard, "btnNext");
    EXPECT_EQ(messages.last(), QStringLiteral("导入非常成功，请检查资料表核对！"));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 10);
}

TEST_P(AdminWindowsTest, ImportWizardOffersToSkipDuplicatesAndSaysWhenNothingMatched)
{
    addStandardHotel(db()); // rooms 101..106, 201, 202
    QTemporaryDir dir;
    const QString book = dir.filePath(QStringLiteral("rooms.xlsx"));
    {
        lxw_workbook *w = workbook_new(QFile::encodeName(book).constData());
        lxw_worksheet *rooms = workbook_add_worksheet(w, "客房");
        // A header row and four data rows: 101 already exists, 301 appears twice and 302 is new.
        const char *rows[][2] = {{"客房编号", "客房描述"}, {"101", "已有"}, {"301", "新房"}, {"301", "重复"}, {"302", "新房"}};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 2; ++c)
                worksheet_write_string(rooms, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), rows[r][c], nullptr);
        lxw_worksheet *other = workbook_add_worksheet(w, "其他");
        worksheet_write_string(other, 0, 0, "名称", nullptr);
        worksheet_write_string(other, 1, 0, "x", nullptr);
        // workbook_close writes the file, and it must succeed before the wizard reads the file.
        ASSERT_EQ(workbook_close(w), LXW_NO_ERROR);
    }
    MessageRecorder messages;
    TFrmExcelImport wizard(dm(), QStringLiteral("t_KFinfo"));
    control<QLineEdit>(&wizard, "edtXlsFileName")->setText(book);
    click(&wizard, "btnNext");
    click(&wizard, "btnNext");
    ASSERT_EQ(wizard.step(), 2);
    click(&wizard, "btnNext");
    ASSERT_EQ(wizard.step(), 3);
    // The preview lists all four data rows, faulty ones included.
    ASSERT_EQ(control<QTableWidget>(&wizard, "DBGridEh3")->rowCount(), 4);

    // Problem rows are numbered from the first data row: 101 is row 1, and the second 301 is row
    // 3, repeating row 2.
    const QString problems = QStringLiteral(
        "以下行不能导入（编号不能为空，也不能重复）：\n第1行：客房编号“101”已存在\n第3行：客房编号“301”与第2行重复");
    // No: nothing imported, the preview stays to be corrected.
    messages.answerNext(kAnswerNo);
    click(&wizard, "btnNext");
    EXPECT_EQ(messages.last(), problems + QStringLiteral("\n\n跳过这些行，导入其余的行吗？（选“否”则不导入任何数据）"));
    EXPECT_EQ(wizard.step(), 3);
    // Answering No leaves the eight standard rooms untouched.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 8);
    // Yes: the two good rooms, once each.
    messages.answerNext(kAnswerYes);
    click(&wizard, "btnNext");
    EXPECT_EQ(messages.last(), QStringLiteral("导入非常成功，请检查资料表核对！\n已跳过不能导入的 2 行。"));
    // Answering Yes gives 8 + 2 = 10 rooms: 302 and the first 301, whose description is the one
    // checked next.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 10);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KFmem from t_KFinfo where F_KFcode = '301'")).toString(), QStringLiteral("新房"));
    // The existing room 101 keeps its empty description instead of taking the sheet's value.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KFmem from t_KFinfo where F_KFcode = '101'")).toString(), QString());

    // A sheet whose columns match no field: said on the mapping page, which stays.
    TFrmExcelImport again(dm(), QStringLiteral("t_KFinfo"));
    control<QLineEdit>(&again, "edtXlsFileName")->setText(book);
    click(&again, "btnNext");
    control<QComboBox>(&again, "ComboBox1")->setCurrentIndex(1);
    click(&again, "btnNext");
    click(&again, "btnNext");
    EXPECT_EQ(messages.last(), kNothingMatchedText);
    // The wizard stays on the mapping page (step 2) and imports nothing.
    EXPECT_EQ(again.step(), 2);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 10);
}

// HOTEL_INSTANTIATE_DB_TEST instantiates every TEST_P case above for the fixture's parameters.
HOTEL_INSTANTIATE_DB_TEST(AdminWindowsTest);

} // namespace
} // namespace hotel::test
