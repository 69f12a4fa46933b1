/*
 * Exercises the operator login dialog TFrmOperLogin as a user would: it types into the name combo
 * box and the password field, then presses OK. Each test then checks the dialog's result and
 * visibility, the messages caught by MessageRecorder, the session's current operator, the
 * CurOperName config entry and the rows written to LogREC. Before each test the fixture clears the
 * current operator and inserts operators straight into OperList with hashed passwords, next to the
 * admin that logs in with an empty password. Names are expected to match trimmed and regardless of
 * letter case, while passwords must match exactly. Only wrong passwords of a known, enabled
 * operator count toward the limit.
 */
#include "admin/Login.h"
#include "admin/uFrmOperLogin.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Passwords.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace hotel::test {
namespace {

// Message expected after each of the first three wrong passwords of a known operator.
const QString kWrong = QStringLiteral("用户名或密码不正确，请重新输入！");
// Message expected for a name with no matching operator, and also for a disabled one.
const QString kUnknown = QStringLiteral("此操作员并不存在，请重新选择操作员！");

class LoginTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        dm().session().currentOperator.clear(); // nobody is logged in before the start-up login
    }

    // Inserts the row directly, bypassing saveOperator's checks. disabled sets F_Flag to 1, which
    // the login treats like an unknown operator. The cache is static and keyed by password alone,
    // so it lives across all tests; sharing one hash between operators is harmless because
    // hashPassword is given no name.
    void addOperator(const QString &name, const QString &password, bool disabled = false)
    {
        // Argon2id is slow on purpose; the few passwords of these tests are hashed once.
        static QHash<QString, QString> hashes;
        if (!hashes.contains(password))
            hashes.insert(password, hashPassword(password));
        // A failed ASSERT in this void helper ends only the helper, not the calling test.
        ASSERT_TRUE(runStatement(
            db(),
            QStringLiteral("insert into OperList(F_Name,F_Password,F_mem,F_Flag,F_clFlag,F_carS) "
                           "values(:n,:p,'',:f,0,'')"),
            {{QStringLiteral(":n"), name}, {QStringLiteral(":p"), hashes.value(password)}, {QStringLiteral(":f"), disabled ? 1 : 0}}));
    }

    // Ordered by F_ID, so last() is the newest log row.
    QStringList logTexts()
    {
        QStringList texts;
        SqlQuery q(db(), QStringLiteral("select F_OperType from LogREC order by F_ID"));
        EXPECT_TRUE(q.exec());
        while (q.next())
            texts << q.text(0);
        return texts;
    }

    // One press of OK with the given name and password.
    static void attempt(TFrmOperLogin &dialog, const QString &name, const QString &password)
    {
        // setCurrentText lets any text be typed, including padded names and names of unknown
        // operators; click() runs the same handler as a real press.
        dialog.findChild<QComboBox *>(QStringLiteral("cbbOperName"))->setCurrentText(name);
        dialog.findChild<QLineEdit *>(QStringLiteral("edtPassWord"))->setText(password);
        dialog.findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    }
};

TEST_P(LoginTest, AdministratorAndOperatorsLogInWhateverTheLetterCase)
{
    addOperator(QStringLiteral("Clerk"), QStringLiteral("pw"));
    // Sets the last KeyValue row to 3, the value that the final check of totalFormat against
    // decimalFormat(3, 3) is expected to reflect, showing that login loads the run's settings.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update KeyValue set F_Value = '3' where F_ID = (select max(F_ID) from KeyValue)")));
    struct Case {
        QString typed;
        QString password;
        QString loggedInAs;
    };
    // Admin with an empty password in three spellings, and an operator stored as "Clerk". The
    // session, config and log must get the stored spelling, not what was typed.
    const Case cases[] = {
        {QStringLiteral("admin"), QString(), QStringLiteral("admin")},
        {QStringLiteral("  ADMIN "), QString(), QStringLiteral("admin")},
        {QStringLiteral("Admin"), QString(), QStringLiteral("admin")},
        {QStringLiteral(" cLERK"), QStringLiteral("pw"), QStringLiteral("Clerk")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each case starts logged out with a fresh dialog, so no failure count or accepted state
        // carries over.
        dm().session().currentOperator.clear();
        MessageRecorder messages;
        TFrmOperLogin dialog(dm(), LoginMode::Startup);
        dialog.show();
        attempt(dialog, c.typed, c.password);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
        EXPECT_EQ(dm().session().currentOperator, c.loggedInAs);
        EXPECT_EQ(dm().config().readString(QStringLiteral("Config"), QStringLiteral("CurOperName")), c.loggedInAs);
        // The newest success row must name the stored operator in F_EmpName.
        EXPECT_EQ(readValue(db(), QStringLiteral("select F_EmpName from LogREC where F_OperType = :t order by F_ID desc"),
                            {{QStringLiteral(":t"), QStringLiteral("操作员登录成功！")}})
                      .value.toString(),
                  c.loggedInAs);
        // The run's settings come with the login.
        EXPECT_EQ(dm().session().hotelName, QStringLiteral("Velmora宾馆"));
        EXPECT_TRUE(dm().session().autoEmployeeCode);
        EXPECT_EQ(dm().session().totalFormat, decimalFormat(3, 3));
    }
}

// Each of the first three wrong passwords shows kWrong and leaves the dialog open without a
// failure log. The fourth closes it as Rejected, with an error message and a log row that depend
// on the mode, and the session's operator stays what it was.
TEST_P(LoginTest, FourthWrongPasswordEndsTheAttempt)
{
    addOperator(QStringLiteral("clerk"), QStringLiteral("pw"));
    struct Case {
        LoginMode mode;
        QString finalMessage;
        QString logText;
    };
    const Case cases[] = {
        {LoginMode::Startup, QStringLiteral("非法操作员!"), QStringLiteral("登录失败！")},
        {LoginMode::ChangeOperator, QStringLiteral("更换操作员失败!"), QStringLiteral("更换操作员失败！")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.logText.toStdString());
        // Startup begins with nobody logged in and ChangeOperator with admin. Comparing with
        // before therefore checks that a failure neither sets nor clears the operator.
        dm().session().currentOperator = c.mode == LoginMode::Startup ? QString() : QStringLiteral("admin");
        const QString before = dm().session().currentOperator;
        MessageRecorder messages;
        TFrmOperLogin dialog(dm(), c.mode);
        dialog.show();
        // Passwords are compared exactly: letter case and blanks count.
        for (const QString &password : {QStringLiteral("PW"), QStringLiteral(" pw"), QStringLiteral("x")}) {
            attempt(dialog, QStringLiteral("clerk"), password);
            EXPECT_TRUE(dialog.isVisible());
        }
        EXPECT_EQ(messages.texts(), QStringList({kWrong, kWrong, kWrong}));
        // No failure row is written before the limit is reached.
        EXPECT_FALSE(logTexts().contains(c.logText));

        // "pw " differs from the stored "pw" only by a trailing blank, yet counts as the fourth
        // wrong password, although names are trimmed.
        attempt(dialog, QStringLiteral("clerk"), QStringLiteral("pw "));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(messages.last(), c.finalMessage);
        EXPECT_EQ(messages.kinds().last(), MessKind::Error);
        EXPECT_EQ(logTexts().last(), c.logText);
        EXPECT_EQ(dm().session().currentOperator, before);
    }
}

// An empty or unknown name gets its own message and leaves failures() at 3. One more wrong
// password would end the dialog, but a correct one still logs in.
TEST_P(LoginTest, EmptyAndUnknownNamesAreNotCountedAsAttempts)
{
    addOperator(QStringLiteral("clerk"), QStringLiteral("pw"));
    MessageRecorder messages;
    TFrmOperLogin dialog(dm(), LoginMode::Startup);
    dialog.show();
    for (int i = 0; i < 3; ++i)
        attempt(dialog, QStringLiteral("clerk"), QStringLiteral("bad"));
    // Drops the three kWrong messages so only the two below are compared.
    messages.clear();
    // A name of blanks only is treated as empty.
    attempt(dialog, QStringLiteral("   "), QString());
    attempt(dialog, QStringLiteral("nobody"), QStringLiteral("bad"));
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("请选择用户！"), kUnknown}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.failures(), 3);

    attempt(dialog, QStringLiteral("clerk"), QStringLiteral("pw"));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dm().session().currentOperator, QStringLiteral("clerk"));
}

// The password is right but the operator is flagged disabled. The result is the unknown-name
// message, no failure counted, nobody logged in and no success row.
TEST_P(LoginTest, DisabledOperatorIsRefusedLikeAnUnknownOne)
{
    addOperator(QStringLiteral("gone"), QStringLiteral("pw"), true);
    MessageRecorder messages;
    TFrmOperLogin dialog(dm(), LoginMode::Startup);
    dialog.show();
    attempt(dialog, QStringLiteral("gone"), QStringLiteral("pw"));
    EXPECT_EQ(messages.texts(), QStringList({kUnknown}));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.failures(), 0);
    EXPECT_TRUE(dm().session().currentOperator.isEmpty());
    EXPECT_FALSE(logTexts().contains(QStringLiteral("操作员登录成功！")));
}

// The dialog is built before OperList is renamed, so its name list loads and only the later
// password check meets the absent table. That check must fail as a failed Read, not as a wrong
// password: the dialog stays open with the connection message, nothing is counted and the current
// operator is kept.
TEST_P(LoginTest, DatabaseErrorNeverLogsAnyoneIn)
{
    MessageRecorder messages;
    TFrmOperLogin dialog(dm(), LoginMode::ChangeOperator);
    dialog.show();
    dm().session().currentOperator = QStringLiteral("clerk");
    ASSERT_TRUE(db().exec(QStringLiteral("alter table OperList rename to OperListGone")));

    EXPECT_TRUE(checkOperatorPassword(db(), QStringLiteral("admin"), QString()).failed());
    attempt(dialog, QStringLiteral("admin"), QString());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("操作失败，请检查数据连接... ")}));
    EXPECT_EQ(dialog.failures(), 0);
    EXPECT_EQ(dm().session().currentOperator, QStringLiteral("clerk"));

    // The rights lookup fails closed too.
    ASSERT_TRUE(db().exec(QStringLiteral("alter table OperLimit rename to OperLimitGone")));
    // With OperLimit gone the rights lookup yields an empty set marked failed, so a caller that
    // ignores failed() still grants nothing.
    const Read<QSet<QString>> rights = usableRights(db(), QStringLiteral("clerk"), {QStringLiteral("101")});
    EXPECT_TRUE(rights->isEmpty());
    EXPECT_TRUE(rights.failed());
}

// The first dialog is never shown, which attempt does not need. It stores "clerk" as the last
// operator although "CLERK" was typed, and the block destroys it before the second dialog reads
// that setting.
TEST_P(LoginTest, NameListHoldsEveryOperatorAndPresetsTheLastOne)
{
    addOperator(QStringLiteral("clerk"), QStringLiteral("pw"));
    addOperator(QStringLiteral("gone"), QStringLiteral("pw"), true);
    {
        MessageRecorder messages;
        TFrmOperLogin first(dm(), LoginMode::Startup);
        attempt(first, QStringLiteral("CLERK"), QStringLiteral("pw"));
        ASSERT_EQ(first.result(), QDialog::Accepted);
    }
    TFrmOperLogin dialog(dm(), LoginMode::ChangeOperator);
    auto *names = dialog.findChild<QComboBox *>(QStringLiteral("cbbOperName"));
    QStringList entries;
    for (int i = 0; i < names->count(); ++i)
        entries << names->itemText(i);
    // The list starts with an empty entry and holds disabled operators too.
    EXPECT_EQ(entries, QStringList({QString(), QStringLiteral("admin"), QStringLiteral("clerk"), QStringLiteral("gone")}));
    // The preset uses the stored spelling, and focus goes to the password because the name is
    // already filled.
    EXPECT_EQ(names->currentText(), QStringLiteral("clerk"));
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QLineEdit *>(QStringLiteral("edtPassWord")));
    EXPECT_EQ(dialog.findChild<QLineEdit *>(QStringLiteral("edtPassWord"))->echoMode(), QLineEdit::Password);
}

// Return in the name box moves focus to the password field, and Return there moves it to OK
// without pressing it, so the dialog stays up and no message appears.
TEST_P(LoginTest, EnterMovesToTheNextControlWithoutConfirming)
{
    MessageRecorder messages;
    TFrmOperLogin dialog(dm(), LoginMode::Startup);
    dialog.show();
    auto *names = dialog.findChild<QComboBox *>(QStringLiteral("cbbOperName"));
    auto *password = dialog.findChild<QLineEdit *>(QStringLiteral("edtPassWord"));
    EXPECT_EQ(dialog.focusWidget(), names); // nobody preset yet
    auto pressEnter = [](QWidget *target) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // sendEvent delivers the key at once, so focus can be checked right after.
        QCoreApplication::sendEvent(target, &press);
    };
    names->setCurrentText(QStringLiteral("admin"));
    pressEnter(names->lineEdit());
    EXPECT_EQ(dialog.focusWidget(), password);
    pressEnter(password);
    EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QPushButton *>(QStringLiteral("btnOk")));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(messages.count(), 0);
}

// Cancel in change mode rejects without touching the operator or writing a log row.
TEST_P(LoginTest, CancelInChangeModeKeepsTheOperator)
{
    dm().session().currentOperator = QStringLiteral("admin");
    MessageRecorder messages;
    TFrmOperLogin dialog(dm(), LoginMode::ChangeOperator);
    dialog.show();
    dialog.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dm().session().currentOperator, QStringLiteral("admin"));
    EXPECT_TRUE(logTexts().isEmpty());
    // The window manager cannot close it.
    TFrmOperLogin other(dm(), LoginMode::Startup);
    other.show();
    // close() returns false because the close request is refused, so the dialog stays visible.
    EXPECT_FALSE(other.close());
    EXPECT_TRUE(other.isVisible());
}

// Runs every LoginTest case under each parameter the macro instantiates.
HOTEL_INSTANTIATE_DB_TEST(LoginTest);

} // namespace
} // namespace hotel::test
