/*
 * Drives the member windows as an operator would: the settings window with its level and scheme
 * dialogs, the member register and its card commands, the picker, the record editor, and the
 * password, top-up, transfer and card-change dialogs. Each modal dialog is handled by a callback
 * queued with onModal before the click or command that opens it. The callback fills controls found
 * by object name, then clicks a button that closes the dialog. MessageRecorder captures the
 * messages shown and can answer the next question. Results are checked in the database, the grids,
 * the labels and the log table.
 */
#include "members/ufrmHYcardSet.h"
#include "members/ufrmHYcltEdit.h"
#include "members/ufrmHYcltMan.h"
#include "members/udlgMemXz.h"
#include "members/Members.h"

#include "MemberFixture.h"
#include "data/DataModule.h"
#include "data/Database.h"
#include "support/MessageRecorder.h"
#include "support/WindowDriver.h"
#include "ui/DataGrid.h"
#include "ui/FormHelpers.h"
#include "ui/Openers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include "ui/FieldKit.h"

namespace hotel::test {
namespace {

class MemberWindowsTest : public DbTest {
protected:
    // This runs after the base setup, so every window below acts as admin unless a test switches
    // the operator.
    void SetUp() override
    {
        DbTest::SetUp();
        dm().session().currentOperator = QStringLiteral("admin");
    }
    // The windows use these hooks to open other windows. One test replaces editPicture so that it
    // returns a prepared image.
    Openers openers;
};

TEST_P(MemberWindowsTest, LevelAndSchemeDialogsSaveThroughTheSettingsWindow)
{
    MessageRecorder messages;
    TfrmHYcardSet window(dm());
    window.show();
    // The callback is queued first, because the click below stays inside the modal dialog until
    // the callback closes it.
    onModal(QStringLiteral("DLGaddSet2"), [](QWidget *dialog) {
        typeInto(control<QLineEdit>(dialog, "edtCode"), "01");
        typeInto(control<QLineEdit>(dialog, "edtName"), "金卡");
        control<NumberBox>(dialog, "rceRate")->setValue(0.9);
        click(dialog, "Button1");
    });
    click(&window, "sbAddJibie");
    EXPECT_EQ(window.levels()->text("F_code"), QStringLiteral("01"));
    // The table now holds the seeded system level plus the new one.
    EXPECT_EQ(countOf(db(), "select count(*) from T_jibie"), 2);

    onModal(QStringLiteral("DLGaddSet3"), [](QWidget *dialog) {
        auto *type = control<QComboBox>(dialog, "cbbType");
        EXPECT_FALSE(type->isEditable());
        // Type index 2, with a payment of 100 and 10 uses, produces the stored memo checked below.
        type->setCurrentIndex(2);
        typeInto(control<QLineEdit>(dialog, "edtCode"), "02");
        typeInto(control<QLineEdit>(dialog, "edtName"), "十次卡");
        control<NumberBox>(dialog, "cePrice11")->setValue(100);
        control<NumberBox>(dialog, "rceRate1")->setValue(10);
        click(dialog, "Button1");
    });
    click(&window, "sbAddYouhui");
    EXPECT_EQ(valueOf(db(), "select F_memo1 from T_youhui where F_code = :v", "02").toString(), QStringLiteral("交费 100.00元，可消费 10次"));

    // The system rows refuse, before any dialog opens.
    window.levels()->locate("F_code", "0000");
    click(&window, "sbEditJibie");
    // The guard refuses because of the selected row's code, so no dialog callback is needed.
    EXPECT_EQ(messages.last(), QStringLiteral("无卡用户等级为系统默认，不能修改！"));
    window.schemes()->locate("F_code", "0000");
    click(&window, "sbDelYouhui");
    EXPECT_EQ(messages.last(), QStringLiteral("不优惠方式为系统默认，不能删除！"));
}

TEST_P(MemberWindowsTest, RegisterListsCardsAndGatesCommands)
{
    addCard(db(), {.card = "1001", .balance = 50});
    addCard(db(), {.card = "1002", .state = CardState::Lost});
    addCard(db(), {.card = "1003", .disabled = true});
    MessageRecorder messages;
    TfrmHYcltMan window(dm(), openers);
    window.show();
    // The disabled card is hidden until cbFlag is checked.
    EXPECT_EQ(window.grid()->recordCount(), 2);
    control<QCheckBox>(&window, "cbFlag")->setChecked(true);
    EXPECT_EQ(window.grid()->recordCount(), 3);
    ASSERT_TRUE(window.grid()->locate("F_hycode", "1002"));
    // The selected card is lost, so the loss command offers to cancel the loss.
    EXPECT_EQ(window.cardAction(CardCommand::Loss)->text(), QStringLiteral("取消挂失(F3)"));
    window.runCardCommand(CardCommand::TopUp);
    // The lost card is refused before any top-up dialog opens.
    EXPECT_EQ(messages.last(), QStringLiteral("会员卡不可用，不能续费！"));

    ASSERT_TRUE(window.grid()->locate("F_hycode", "1001"));
    EXPECT_EQ(control<QLabel>(&window, "lblKSYE")->text(), QStringLiteral("卡上余额：50.00元"));
    onModal(QStringLiteral("DLGhyXuFei"), [](QWidget *dialog) {
        control<NumberBox>(dialog, "cePrice")->setValue(100);
        EXPECT_EQ(control<NumberBox>(dialog, "ceAddPrice")->value(), 0); // no scheme: credits nothing
        // The credited amount is typed over by hand, so 100 is added: 50 + 100 = 150.
        control<NumberBox>(dialog, "ceAddPrice")->setValue(100);
        click(dialog, "Button1");
    });
    window.runCardCommand(CardCommand::TopUp);
    EXPECT_EQ(balanceOf(db(), "1001"), 150);
    // The history grid shows the new top-up row without a requery.
    EXPECT_EQ(window.historyGrid()->recordCount(), 1);
    EXPECT_EQ(countOf(db(), "select count(*) from LogREC where F_OperType = :v", QStringLiteral("会员卡 \"1001\" 续费！")), 1);
}

TEST_P(MemberWindowsTest, ACancelledTopUpLogsNothingAndTheAmountStaysWithinReason)
{
    addCard(db(), {.card = "1001", .balance = 50});
    TfrmHYcltMan window(dm(), openers);
    window.show();
    ASSERT_TRUE(window.grid()->locate("F_hycode", "1001"));
    onModal(QStringLiteral("DLGhyXuFei"), [](QWidget *dialog) {
        auto *paid = control<NumberBox>(dialog, "cePrice");
        // The input is far larger than the box accepts, so it keeps only what fits.
        typeInto(paid, QStringLiteral("99999999999999999999999"));
        // Keys past 999,999,999.9999 are refused, so the box holds what it shows.
        EXPECT_EQ(paid->value(), 999999999);
        EXPECT_EQ(paid->text().remove(QLatin1Char(',')).remove(QStringLiteral("￥")), QStringLiteral("999999999"));
        // Button2 cancels the dialog, so neither the balance nor the log may change.
        click(dialog, "Button2");
    });
    window.runCardCommand(CardCommand::TopUp);
    EXPECT_EQ(balanceOf(db(), "1001"), 50);
    EXPECT_EQ(countOf(db(), "select count(*) from LogREC"), 0);
    EXPECT_EQ(window.historyGrid()->recordCount(), 0);
}

TEST_P(MemberWindowsTest, CommandsWithoutTheRightAreHiddenAndTheirKeysDoNothing)
{
    addCard(db(), {.card = "2001", .balance = 50});
    runStatement(db(), "insert into OperList(F_Name,F_Password) values('小王','')");
    // The new operator gets only the rights recorded under code 512 in Limits.
    runStatement(db(), "insert into OperLimit(F_OperName,F_lmtName) select '小王', F_name from Limits where F_code = '512'");
    dm().session().currentOperator = QStringLiteral("小王");
    MessageRecorder messages;
    TfrmHYcltMan window(dm(), openers);
    window.show();
    // Without the top-up right, its action and the btnCZ button are hidden, while the loss command
    // stays visible.
    EXPECT_FALSE(window.cardAction(CardCommand::TopUp)->isVisible());
    EXPECT_TRUE(window.cardAction(CardCommand::Loss)->isVisible());
    EXPECT_FALSE(control<QWidget>(&window, "btnCZ")->isVisible());
    // Calling the command directly, as its key would, shows no message and writes no log.
    window.runCardCommand(CardCommand::TopUp);
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(countOf(db(), "select count(*) from LogREC"), 0);
}

TEST_P(MemberWindowsTest, PickerReturnsTheChosenCard)
{
    addCard(db(), {.card = "3001", .name = "甲"});
    addCard(db(), {.card = "3002", .name = "乙"});
    addCard(db(), {.card = "3003", .name = "乙乙", .disabled = true});
    onModal(QStringLiteral("dlgMemXz"), [](QWidget *dialog) {
        // The disabled 3003 also contains the typed text but is left out, so only 3002 is listed.
        typeInto(control<QLineEdit>(dialog, "edtQryCode"), "乙", true);
        auto *grid = control<DataGrid>(dialog, "DBGridEh1");
        EXPECT_EQ(grid->recordCount(), 1);
        click(dialog, "btnOK");
    });
    // pick returns the number of the card chosen with btnOK.
    EXPECT_EQ(TdlgMemXz::pick(dm(), openers, nullptr), QStringLiteral("3002"));
    onModal(QStringLiteral("dlgMemXz"), [](QWidget *dialog) { click(dialog, "btnClose"); });
    // Closing with btnClose returns an empty number.
    EXPECT_TRUE(TdlgMemXz::pick(dm(), openers, nullptr).isEmpty());
}

TEST_P(MemberWindowsTest, NewMemberThroughTheRecordWindow)
{
    addScheme(db(), "01", "存款送", 0, 1.1, 0);
    MessageRecorder messages;
    TfrmHYcltMan window(dm(), openers);
    window.show();
    onModal(QStringLiteral("frmHYcltEdit"), [](QWidget *editor) {
        control<QCheckBox>(editor, "CheckBox1")->setChecked(false);
        typeInto(control<QLineEdit>(editor, "edtname"), "王五");
        typeInto(control<QLineEdit>(editor, "edthycode"), "4001");
        auto *level = control<QComboBox>(editor, "cbbjibie");
        level->setCurrentIndex(level->findText("非会员"));
        auto *kind = control<QComboBox>(editor, "cbbIFnew");
        kind->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the signal is sent by hand to run the
        // window's handler for a kind change; the scheme below is handled the same way.
        emit kind->activated(1);
        auto *scheme = control<QComboBox>(editor, "cbbYHtype");
        scheme->setCurrentIndex(scheme->findText("存款送"));
        emit scheme->activated(scheme->currentIndex());
        EXPECT_EQ(control<QLabel>(editor, "lblYHtype")->text(), QStringLiteral("")); // memo of the fixture row
        control<NumberBox>(editor, "ceBeginJE")->setValue(1000);
        typeInto(control<QLineEdit>(editor, "edtPSword1"), "9");
        typeInto(control<QLineEdit>(editor, "edtPSword2"), "9");
        click(editor, "Button1");
    });
    click(&window, "tbNew");
    // The deposit-bonus scheme credits the opening amount: 1000 × 1.1 = 1100.
    EXPECT_EQ(balanceOf(db(), "4001"), 1100);
    // After saving, the register selects the new card and lists it.
    EXPECT_EQ(window.grid()->text("F_hycode"), QStringLiteral("4001"));
    EXPECT_EQ(window.grid()->recordCount(), 1);
}

TEST_P(MemberWindowsTest, PasswordGuardsLossEditAndTransfer)
{
    addCard(db(), {.card = "5001", .balance = 300, .password = "pw"});
    addCard(db(), {.card = "5002", .balance = 10, .password = "pw2"});
    MessageRecorder messages;
    TfrmHYcltMan window(dm(), openers);
    window.show();
    ASSERT_TRUE(window.grid()->locate("F_hycode", "5001"));

    // A wrong password keeps the prompt open; cancelling it opens nothing.
    onModal(QStringLiteral("DLGhyPSD"), [](QWidget *prompt) {
        typeInto(control<QLineEdit>(prompt, "edtPSword"), "bad");
        click(prompt, "Button1");
        // A wrong password leaves the prompt open after Button1, so Button2 then cancels it.
        click(prompt, "Button2");
    });
    click(&window, "tbEdit");
    EXPECT_EQ(messages.last(), QStringLiteral("会员卡密码错误，请重新输入！"));
    // No modal window is left open, so the record editor never opened.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The loss command uses its own password prompt, DLGhyPSD1.
    onModal(QStringLiteral("DLGhyPSD1"), [](QWidget *prompt) {
        typeInto(control<QLineEdit>(prompt, "edtPSword"), "pw");
        click(prompt, "Button1");
    });
    window.runCardCommand(CardCommand::Loss);
    EXPECT_EQ(valueOf(db(), "select F_HYstatus from t_member where F_hycode = :v", "5001").toString(), CardState::Lost);
    EXPECT_EQ(window.cardAction(CardCommand::Loss)->text(), QStringLiteral("取消挂失(F3)"));
    EXPECT_EQ(countOf(db(), "select count(*) from LogREC where F_OperType = :v", QStringLiteral("会员卡 \"5001\" 挂失！")), 1);
    runStatement(db(), "update t_member set F_HYstatus = :s", {{":s", CardState::Usable}});
    // The state was restored directly in the table, so the window reloads before the card is
    // selected again.
    window.requery();
    ASSERT_TRUE(window.grid()->locate("F_hycode", "5001"));

    // A transfer cancelled after the password writes no success log.
    onModal(QStringLiteral("DLGhyPSD"), [](QWidget *prompt) {
        typeInto(control<QLineEdit>(prompt, "edtPSword"), "pw");
        // The transfer dialog only opens after the password is accepted, so its callback is queued
        // inside the prompt callback, before Button1.
        onModal(QStringLiteral("DLGhyZhuanZ"), [](QWidget *transfer) { click(transfer, "Button2"); });
        click(prompt, "Button1");
    });
    window.runCardCommand(CardCommand::Transfer);
    EXPECT_EQ(countOf(db(), "select count(*) from LogREC where F_OperType like :v", QStringLiteral("%转帐成功%")), 0);

    onModal(QStringLiteral("DLGhyPSD"), [](QWidget *prompt) {
        typeInto(control<QLineEdit>(prompt, "edtPSword"), "pw");
        onModal(QStringLiteral("DLGhyZhuanZ"), [](QWidget *transfer) {
            // The amount starts at the whole balance of 5001.
            EXPECT_EQ(control<NumberBox>(transfer, "cePrice")->value(), 300);
            // Typing 5002 into the search box fills the target number field.
            typeInto(control<QLineEdit>(transfer, "edtQryHYcode"), "5002", true);
            EXPECT_EQ(control<QLineEdit>(transfer, "edtHYcode1")->text(), QStringLiteral("5002"));
            click(transfer, "Button1");
        });
        click(prompt, "Button1");
    });
    window.runCardCommand(CardCommand::Transfer);
    EXPECT_EQ(balanceOf(db(), "5001"), 0);
    // All 300 moved: 5001 ends at 0, and 5002 at 10 + 300 = 310.
    EXPECT_EQ(balanceOf(db(), "5002"), 310);
    EXPECT_EQ(countOf(db(), "select count(*) from LogREC where F_OperType = :v", QStringLiteral("会员卡 \"5001\" 转帐成功！")), 1);
}

TEST_P(MemberWindowsTest, CardChangeAndDeleteFromTheRegister)
{
    addCard(db(), {.card = "6001", .kind = CardKind::Discount});
    MessageRecorder messages;
    TfrmHYcltMan window(dm(), openers);
    window.show();
    onModal(QStringLiteral("DLGhyHuanKa"), [](QWidget *dialog) {
        // For a discount card the dialog needs no password, only the new number.
        typeInto(control<QLineEdit>(dialog, "edtNewHycode1"), "6009");
        click(dialog, "Button1");
    });
    window.runCardCommand(CardCommand::Change);
    EXPECT_EQ(window.grid()->text("F_hycode"), QStringLiteral("6009"));
    EXPECT_EQ(
        countOf(db(), "select count(*) from LogREC where F_OperType = :v", QStringLiteral("会员卡号 \"6001\" 改变卡号为 \"6009\" 成功！")),
        1);

    // Answers the delete question with yes before the question is asked.
    messages.answerNext(kAnswerYes);
    click(&window, "tbDel");
    EXPECT_TRUE(messages.contains(deleteMemberQuestion("6009")));
    EXPECT_EQ(messages.last(), QStringLiteral("删除会员资料成功！"));
    EXPECT_EQ(countOf(db(), "select count(*) from t_member"), 0);
}

TEST_P(MemberWindowsTest, AdvancedSearchHoldsUntilAnotherFilterRuns)
{
    addCard(db(), {.card = "7001", .name = "王一"});
    addCard(db(), {.card = "7002", .name = "李二"});
    MessageRecorder messages;
    TfrmHYcltMan window(dm(), openers);
    window.show();
    onModal(QStringLiteral("DlgEmpCX"), [](QWidget *dialog) {
        typeInto(control<QLineEdit>(dialog, "edtname"), "李");
        click(dialog, "btnQuery");
    });
    click(&window, "sbGJ");
    auto *advanced = control<QAbstractButton>(&window, "sbGJ");
    // The advanced search keeps sbGJ checked while its filter is applied.
    EXPECT_TRUE(advanced->isChecked());
    EXPECT_EQ(window.grid()->recordCount(), 1);
    EXPECT_EQ(window.recordCountLabel()->text(), QStringLiteral("会员总数：1"));
    // Typing into the quick filter Edit1 replaces the advanced search: sbGJ unchecks and both
    // cards show again.
    typeInto(control<QLineEdit>(&window, "Edit1"), "7");
    EXPECT_FALSE(advanced->isChecked());
    EXPECT_EQ(window.grid()->recordCount(), 2);
}

TEST_P(MemberWindowsTest, RecordEditLocksOpeningValuesAndConvertsConsumption)
{
    // The scheme turns each 1000 of consumption into 50 of cash.
    addScheme(db(), "01", "消费转现", 1, 0, 1000, 50);
    addCard(db(), {.card = "8001", .balance = 10, .scheme = "消费转现", .consumption = 1500});
    QTemporaryDir dir;
    const QString face = dir.filePath(QStringLiteral("face.jpg"));
    QImage image(30, 40, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(face, "JPEG"));
    // The replaced hook returns the path of the JPEG saved above instead of opening an image
    // window.
    openers.editPicture = [face](QWidget *, const QByteArray &, const QString &) { return std::optional<QString>(face); };
    MessageRecorder messages;
    TfrmHYcltMan window(dm(), openers);
    window.show();
    onModal(QStringLiteral("frmHYcltEdit"), [](QWidget *editor) {
        // On an existing record, the kind and the opening balance are locked.
        EXPECT_TRUE(isFieldLocked(control<QWidget>(editor, "cbbIFnew")));
        EXPECT_TRUE(isFieldLocked(control<QWidget>(editor, "ceBeginJE")));
        // The password fields start empty, so the stored hash is never shown.
        EXPECT_TRUE(control<QLineEdit>(editor, "edtPSword1")->text().isEmpty());
        auto *convert = control<QPushButton>(editor, "Button3");
        EXPECT_FALSE(convert->isHidden());
        // First click: 1500 reaches 1000, so consumption drops to 500 and the balance rises to 10
        // + 50 = 60. Second click: 500 is not enough, so the message appears instead.
        convert->click();
        convert->click();
        // A double-click on the picture opens the image window like 载入图片.
        QTest::mouseDClick(control<QLabel>(editor, "Image1"), Qt::LeftButton);
        EXPECT_FALSE(control<QLabel>(editor, "Image1")->pixmap().isNull());
        click(editor, "Button1");
    });
    // The card has no password, so the prompt that comes before the editor accepts an empty entry.
    onModal(QStringLiteral("DLGhyPSD"), [](QWidget *prompt) { click(prompt, "Button1"); }); // no password set
    click(&window, "tbEdit");
    EXPECT_TRUE(messages.contains(QStringLiteral("当前消费金额不够转现金！")));
    EXPECT_EQ(balanceOf(db(), "8001"), 60);
    EXPECT_EQ(valueOf(db(), "select F_hyXF from t_member where F_hycode = :v", "8001").toDouble(), 500);
    // Only the file name is stored as the path, and the image bytes go into F_empImage.
    EXPECT_EQ(valueOf(db(), "select F_imagePath from t_member where F_hycode = :v", "8001").toString(), QStringLiteral("face.jpg"));
    QFile stored(face);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(valueOf(db(), "select F_empImage from t_member where F_hycode = :v", "8001").toByteArray(), stored.readAll());
}

// The decimals of "自定义设置" show at the next opening of the record, without a new login.
TEST_P(MemberWindowsTest, RecordShowsMoneyAndPointsWithTheSettingsDecimals)
{
    // The consumption of 1867.5 and the points of 136.75 end in halves, so every precision shows
    // its rounding.
    const qint64 id = addCard(db(), {.card = "8001", .kind = 0, .consumption = 1867.5, .points = 136.75});
    const struct {
        const char *quantity;
        const char *amount;
        const char *money;
        const char *points;
    } cases[] = {{"1", "0", "1,868", "136.8"}, {"2", "2", "1,867.50", "136.75"}, {"0", "4", "1,867.50", "137"}};
    for (const auto &c : cases) {
        // The two settings rows are found by their offset from the smallest F_ID. The first sets
        // the decimals for the points fields, the second for the money fields.
        ASSERT_TRUE(runStatement(db(), QStringLiteral("update KeyValue set F_Value = :v where F_ID = (select min(F_ID) + 11 from KeyValue)"),
                                 {{QStringLiteral(":v"), QString::fromLatin1(c.quantity)}}));
        ASSERT_TRUE(runStatement(db(), QStringLiteral("update KeyValue set F_Value = :v where F_ID = (select min(F_ID) + 13 from KeyValue)"),
                                 {{QStringLiteral(":v"), QString::fromLatin1(c.amount)}}));
        // The session reloads its settings, so the record built next uses the new decimals.
        ASSERT_TRUE(dm().loadSessionSettings());
        TfrmHYcltEdit record(dm(), openers, 1, id);
        for (const char *money : {"ceBeginXF", "cehyXF"})
            EXPECT_EQ(control<QLineEdit>(&record, money)->text(), QString::fromLatin1(c.money)) << money << " " << c.amount;
        for (const char *points : {"rceBeginJF", "rceHyJF"})
            EXPECT_EQ(control<QLineEdit>(&record, points)->text(), QString::fromLatin1(c.points)) << points << " " << c.quantity;
    }
}

HOTEL_INSTANTIATE_DB_TEST(MemberWindowsTest);

} // namespace
} // namespace hotel::test
