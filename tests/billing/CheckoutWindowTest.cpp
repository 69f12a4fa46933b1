// The checkout window driven as a cashier drives it: the bill's chain of amounts, payment, the bill.
#include "BillingFixtures.h"
#include "data/Formats.h"
#include "support/WindowDriver.h"

#include "billing/BillingWindows.h"
#include "billing/Settlement.h"
#include "billing/uFrmFKman.h"
#include "billing/ufrmRoomJieZhangEdit.h"
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Numbering.h"
#include "data/Session.h"
#include "data/SqlQuery.h"
#include "print/PdfText.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "ui/CommandRegistry.h"
#include "ui/DataGrid.h"
#include "ui/FormHelpers.h"
#include "ui/Openers.h"
#include "ui/print/PrintCapture.h"
#include "ui/print/ReportTemplate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>

namespace hotel::test {
namespace {

// Drives the room checkout window and its payment window through their widgets, as a cashier
// would. The window is checked against a test database, and each TEST_P runs once per database
// that HOTEL_INSTANTIATE_DB_TEST sets up. Each test seeds a stay with the billing fixtures and
// opens the window with open() at a fixed checkout time. It then types, clicks and answers modal
// dialogs through ModalAnswer or onModal. Finally it checks the amount boxes, the messages
// MessageRecorder caught, the rows written, and the bills caught by a print interceptor or
// PrintCapture. Tests that install an interceptor keep the previous one and put it back, and
// TearDown clears the template directory and the PDF-only flag.
const QString kStay = QStringLiteral("RZ202405001");
const QString kRoom = QStringLiteral("101");

// Each test starts from the database DbTest prepares, with bill templates read from the source
// tree and a known hotel name that the printed bill must show.
class CheckoutWindowTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The bill templates are looked up here, so a test that prints finds frJieZhangBill;
        // TearDown empties the setting again so later suites are unaffected.
        setReportTemplateDir(QStringLiteral(HOTEL_QR_SOURCE_DIR));
        dm().session().hotelName = QStringLiteral("测试宾馆");
    }
    void TearDown() override
    {
        // Both print settings are process-wide, so they are reset before DbTest::TearDown,
        // whatever the test changed.
        setReportTemplateDir(QString());
        setPrintToPdfOnly(false);
        DbTest::TearDown();
    }

    Openers openers; // no member picker unless a test offers one

    // The checkout of room 101 as opened at the worked example's checkout time.
    std::unique_ptr<TfrmRoomJieZhangEdit> open(const char *at = "2024-05-03 11:30:00", const QString &room = kRoom)
    {
        // The checkout time is passed in rather than taken from the clock, so the day count and
        // every amount derived from it are the same on every run.
        auto w = std::make_unique<TfrmRoomJieZhangEdit>(dm(), openers, room, nullptr, parseStoredTime(QString::fromLatin1(at)));
        EXPECT_TRUE(w->isLoaded());
        w->show();
        w->activateWindow();
        // Typing and focus-driven list refreshes only reach a window that is active, so the test
        // waits for activation before any input.
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    // Reads the numeric value, not the formatted text, so a check such as 505.5 is unaffected by
    // thousands separators or trailing zeros.
    static double box(QWidget *w, const char *name) { return control<NumberBox>(w, name)->value(); }
    // One name may belong to a combo box, a label or a line edit, so this tries them in that order
    // and fails through control<QLineEdit> only when it is none of them.
    static QString text(QWidget *w, const char *name)
    {
        if (auto *combo = w->findChild<QComboBox *>(QString::fromLatin1(name)))
            return combo->currentText();
        if (auto *label = w->findChild<QLabel *>(QString::fromLatin1(name)))
            return label->text();
        return control<QLineEdit>(w, name)->text();
    }

    // Reads one column of the row for the worked example's stay kStay from any table keyed by
    // F_RZcode, live or archived.
    QVariant stayValue(const char *table, const char *column)
    {
        return valueOf(db(),
                       QStringLiteral("select %1 from %2 where F_RZcode = :v").arg(QString::fromLatin1(column), QString::fromLatin1(table)),
                       kStay);
    }
    // Counts every settlement row, including those written by a second connection, so tests can
    // prove that nothing new was stored.
    int settlements() { return valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(); }
    // Room 101 is the worked example's room; its status shows whether checkout freed it.
    int roomStatus() { return valueOf(db(), QStringLiteral("select F_status from t_KFinfo where F_KFcode = '101'")).toInt(); }
};

TEST_P(CheckoutWindowTest, WorkedExamplePaidArchivesTheStayAndPrintsTheBillAfterTheCommit)
{
    // Worked example: checked in 2024-05-01 14:00 and out 2024-05-03 11:30 gives 2 days and 420
    // room charge, plus 85.5 of other spending, for 505.5. Less the 300 deposit, 205.5 is due.
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    addWorkedExampleStay(db(), QStringLiteral("M001"));
    MessageRecorder messages;
    struct Print {
        QString text;
        PrintOptions options;
        // Stays -1 unless the interceptor runs, and is set from settlements() at print time, so it
        // shows whether the settlement row existed before the bill was printed.
        int settlementsStored = -1;
    };
    QList<Print> prints;
    // Every print job is captured as its name plus plain text, and no printer is touched.
    const PrintInterceptor previous = setPrintInterceptor([&](const PrintJob &job, const PrintOptions &options) {
        prints << Print{job.name + QLatin1Char('\n') + job.plainText(), options, settlements()};
        return Printed::of(QString());
    });

    auto w = open();
    // The number the window shows on opening must be the number finally stored, checked at the end
    // through storedNumber().
    const QString shownNumber = peekDocumentNumber(db(), DocKind::Settlement, QDate::currentDate()).value;
    EXPECT_EQ(text(w.get(), "lblJZcode"), shownNumber);
    // Opening on the second tab, the one for other spending, is part of what is checked here.
    EXPECT_EQ(control<QTabWidget>(w.get(), "pcJieZhang")->currentIndex(), 1);
    EXPECT_EQ(control<QTabWidget>(w.get(), "pcJieZhang")->tabText(1), QStringLiteral(" 其他消费 "));
    EXPECT_EQ(control<DataGrid>(w.get(), "DBGridEh1")->rowCount(), 2);
    EXPECT_EQ(text(w.get(), "edtRZtime"), QStringLiteral("2024-05-01 14:00:00"));
    EXPECT_EQ(text(w.get(), "edtOperEmp"), QStringLiteral("admin"));
    EXPECT_EQ(text(w.get(), "cbbSKtype"), QStringLiteral("现金"));
    EXPECT_EQ(text(w.get(), "cbeHYcode"), QStringLiteral("M001"));
    EXPECT_EQ(text(w.get(), "edtName"), QStringLiteral("会员甲"));
    EXPECT_EQ(box(w.get(), "rceSZnum"), 2);
    EXPECT_EQ(box(w.get(), "ceJKFprice"), 420);
    EXPECT_EQ(box(w.get(), "ceJQTprice"), 85.5);
    EXPECT_EQ(box(w.get(), "ceXFtotal"), 505.5);
    EXPECT_EQ(box(w.get(), "ceSYJprice"), 300);
    EXPECT_EQ(box(w.get(), "ceYSprice"), 205.5);
    EXPECT_EQ(control<QLineEdit>(w.get(), "ceXFtotal")->text(), QStringLiteral("505.50"));

    // Waiving 5.5 lowers only the amount due: 505.5 - 300 - 5.5 = 200.
    typeInto(control<QWidget>(w.get(), "ceMLprice"), QStringLiteral("5.5"));
    EXPECT_EQ(box(w.get(), "ceYSprice"), 200);
    // The spend-per-point box takes digits only, never a leading "0".
    typeInto(control<QWidget>(w.get(), "cbbXFtype"), QStringLiteral("01x0"));
    EXPECT_EQ(text(w.get(), "cbbXFtype"), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(box(w.get(), "rceAddJF"), 50.55);
    typeInto(control<QWidget>(w.get(), "cbbSKemp"), QStringLiteral("王收银"));
    control<QPlainTextEdit>(w.get(), "Memo2")->setPlainText(QStringLiteral("发票已开"));

    QStringList payment;
    // The payment window is modal, so its answer is set up before the click that opens it. It
    // records the title label, the amount label and the due text, then hands over 250 and records
    // the change.
    ModalAnswer pay([&](QWidget *dialog) {
        payment << text(dialog, "lblTitle") << text(dialog, "lblKHZFprice") << control<QLineEdit>(dialog, "ceXFtotal")->text();
        typeInto(control<QWidget>(dialog, "ceKHZFprice"), QStringLiteral("250"));
        payment << control<QLineEdit>(dialog, "ceZLprice")->text();
        click(dialog, "btnOK");
    });
    click(w.get(), "bbJieZ");
    ASSERT_TRUE(pay.opened());
    EXPECT_EQ(pay.title(), QStringLiteral("收费窗口"));
    // 200 is due after the waiver; 250 handed over gives 250 - 200 = 50.00 change.
    EXPECT_EQ(payment,
              (QStringList{QStringLiteral("现金支付窗口"), QStringLiteral("客户付款："), QStringLiteral("200.00"), QStringLiteral("50.00")}));
    // Any message box here would mean the settlement was refused, so the last one is printed to
    // help find the cause.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->storedNumber(), shownNumber);

    // Stored: the settlement row, the archived stay and lines, the room, the member's totals.
    EXPECT_EQ(settlements(), 1);
    EXPECT_EQ(stayValue("t_jieZ", "F_JZcode").toString(), shownNumber);
    EXPECT_EQ(stayValue("t_jieZ", "F_YSprice").toDouble(), 200);
    EXPECT_DOUBLE_EQ(stayValue("t_jieZ", "F_AddJF").toDouble(), 50.55);
    EXPECT_EQ(stayValue("t_jieZ", "F_KHZFprice").toDouble(), 250);
    EXPECT_EQ(stayValue("t_jieZ", "F_ZLprice").toDouble(), 50);
    EXPECT_EQ(stayValue("t_jieZ", "F_SKemp").toString(), QStringLiteral("王收银"));
    EXPECT_EQ(stayValue("t_jieZ", "F_memo1").toString(), QStringLiteral("发票已开"));
    EXPECT_EQ(stayValue("t_jieZ", "F_operEmp").toString(), QStringLiteral("admin"));
    // The checkout time stored is the one open() passed in, not the time the test ran.
    EXPECT_EQ(stayValue("t_jieZ", "F_JZdate").toString(), QStringLiteral("2024-05-03 11:30:00"));
    // Paying moves the stay and its two spending lines out of the live tables into the archived
    // ones.
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuD"), kStay), 0);
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDetail"), kStay), 0);
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDetailold"), kStay), 2);
    EXPECT_EQ(stayValue("t_RuZhuDold", "F_SZnum").toInt(), 2);
    EXPECT_EQ(stayValue("t_RuZhuDold", "F_JKFprice").toDouble(), 420);
    // The archived stay keeps the spend-per-point typed in, "10", and marks the stay as paid.
    EXPECT_EQ(stayValue("t_RuZhuDold", "F_XFtype").toString(), QStringLiteral("10"));
    EXPECT_EQ(stayValue("t_RuZhuDold", "F_JZstatus").toInt(), 1);
    EXPECT_EQ(roomStatus(), RoomStatus::CheckedOut);
    // What the stay cost the guest (505.5 less 5.5 waived) is added to the card.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_hyXF from t_member where F_hycode = 'M001'")).toDouble(), 9999 + 500);

    // One bill, printed once the settlement was stored, with its variables filled in.
    ASSERT_EQ(prints.size(), 1);
    // 1 here shows the settlement was already stored when the bill printed.
    EXPECT_EQ(prints[0].settlementsStored, 1);
    EXPECT_EQ(prints[0].options.mode, PrintMode::Print);
    // The bill must name its template and hotel, and show the room, stay, guest and phone, both
    // goods lines, each amount, the payment kind and the cashier.
    for (const char *part : {"frJieZhangBill", "测试宾馆", "101", "RZ202405001", "张三", "13800000001", "果盘", "洗衣", "420.00", "85.50",
                             "300.00", "5.50", "200.00", "现金", "王收银"})
        EXPECT_TRUE(prints[0].text.contains(QString::fromUtf8(part))) << part;
    EXPECT_TRUE(prints[0].text.contains(shownNumber));
    setPrintInterceptor(previous);
}

// Runs without a database: the payment window is built straight from an amount due.
TEST(PaymentWindow, ChangeFollowsTheAmountHandedOver)
{
    struct Case {
        double amountDue;
        const char *handedOver;
        const char *label;
        const char *change;
    };
    // Change is the amount handed over less the amount due. 250 - 200 = 50.00, an empty box counts
    // as 0 so 0 - 200 = -200.00, and 300 - 266.6666 keeps four decimals at 33.3334. A negative
    // amount due switches the label to the refund label, and 100 - (-500) = 600.00.
    const Case cases[] = {
        {200, "250", "客户付款：", "50.00"},        {0, "0", "客户付款：", "0.00"}, // nothing due is still a payment, not a refund
        {266.6666, "300", "客户付款：", "33.3334"}, {200, "", "客户付款：", "-200.00"},
        {-500, "0", "退客户款：", "500.00"},        {-500, "100", "退客户款：", "600.00"},
    };
    for (const Case &c : cases) {
        TFrmFKman w(c.amountDue);
        w.show();
        typeInto(control<QWidget>(&w, "ceKHZFprice"), QString::fromLatin1(c.handedOver));
        EXPECT_EQ(control<QLabel>(&w, "lblKHZFprice")->text(), QString::fromUtf8(c.label)) << c.amountDue;
        EXPECT_EQ(control<QLineEdit>(&w, "ceZLprice")->text(), QString::fromLatin1(c.change)) << c.handedOver;
        // The amount due is shown but can never be typed over.
        EXPECT_TRUE(control<QLineEdit>(&w, "ceXFtotal")->isReadOnly());
    }
    // "关闭" cancels the checkout.
    ModalAnswer close([](QWidget *dialog) { click(dialog, "btnClose"); });
    // collect() opens the window modally; closing it leaves confirmed false, which is what lets
    // the checkout be abandoned.
    EXPECT_FALSE(TFrmFKman::collect(200).confirmed);
    EXPECT_TRUE(close.opened());
}

TEST_P(CheckoutWindowTest, AmountsFollowTheCheckoutTimeAndOvertypedBoxes)
{
    // With no member code passed, the stay has no card, which governs which controls open enabled.
    addWorkedExampleStay(db());
    MessageRecorder messages;
    auto w = open();
    // A non-member stay: no points, no charge to account, no payment kind yet.
    EXPECT_FALSE(control<QWidget>(w.get(), "cbbXFtype")->isEnabled());
    EXPECT_FALSE(control<QWidget>(w.get(), "rgJZstatus")->isEnabled());
    EXPECT_EQ(text(w.get(), "cbbSKtype"), QString());
    EXPECT_FALSE(control<QWidget>(w.get(), "dtpJZdate")->isEnabled());

    struct Step {
        const char *what;
        std::function<void()> edit;
        // Each step applies its edit on top of the previous steps, so the expected amounts build
        // on one another and the order matters.
        double days, roomCharge, total, depositDeducted, amountDue;
    };
    // Date and time are looked up once and shared by several steps below.
    auto *date = control<QDateEdit>(w.get(), "dtpJZdate");
    auto *time = control<QTimeEdit>(w.get(), "dtpJZtime");
    // Opening: 2 days and 420 room charge, so 420 + 85.5 = 505.5 and 505.5 - 300 = 205.5 due.
    const Step steps[] = {
        {"opening", [] {}, 2, 420, 505.5, 300, 205.5},
        {"one day later",
         [&] {
             // The date box was disabled when the window opened, so cbJZ is ticked before the date
             // is moved.
             control<QCheckBox>(w.get(), "cbJZ")->setChecked(true);
             date->setDate(QDate(2024, 5, 4));
         },
         3, 630, 715.5, 300, 415.5},
        {"same day",
         [&] {
             date->setDate(QDate(2024, 5, 1));
             // Back to the check-in day at 20:00 gives 0 days and no room charge. Due becomes 85.5
             // - 300 = -214.5, so the deposit exceeds the bill.
             time->setTime(QTime(20, 0));
         },
         0, 0, 85.5, 300, -214.5},
        {"back to the 3rd", [&] { date->setDate(QDate(2024, 5, 3)); }, 2, 420, 505.5, 300, 205.5},
        {"extra bed 50",
         [&] {
             // The extra bed box sits on the first tab, so that tab is shown before typing.
             control<QTabWidget>(w.get(), "pcJieZhang")->setCurrentIndex(0);
             typeInto(control<QWidget>(w.get(), "ceJiaCprice"), QStringLiteral("50"));
         },
         2, 460, 545.5, 300, 245.5},
        {"deposit 100", [&] { typeInto(control<QWidget>(w.get(), "ceYJKprice"), QStringLiteral("100")); }, 2, 460, 545.5, 100, 445.5},
        {"room charge typed", [&] { typeInto(control<QWidget>(w.get(), "ceJKFprice"), QStringLiteral("400")); }, 2, 400, 485.5, 100, 385.5},
    };
    for (const Step &s : steps) {
        // Tags each failure with its step's name, since the step's expectations depend on
        // everything before it.
        SCOPED_TRACE(s.what);
        s.edit();
        EXPECT_EQ(box(w.get(), "rceSZnum"), s.days);
        EXPECT_EQ(box(w.get(), "ceJKFprice"), s.roomCharge);
        EXPECT_EQ(box(w.get(), "ceXFtotal"), s.total);
        EXPECT_EQ(box(w.get(), "ceSYJprice"), s.depositDeducted);
        EXPECT_EQ(box(w.get(), "ceYSprice"), s.amountDue);
    }

    // Paid without a payment kind stops before the payment window.
    ModalAnswer noPayment([](QWidget *dialog) { dialog->close(); }, 300);
    click(w.get(), "bbJieZ");
    QTest::qWait(350);
    EXPECT_FALSE(noPayment.opened());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("收款方式不能为空！")});
    EXPECT_EQ(settlements(), 0);
    // The stay is still unsettled, so the refused click changed nothing stored.
    EXPECT_EQ(stayValue("t_RuZhuD", "F_status").toInt(), 0);

    // A room without a stay in house opens no checkout.
    messages.clear();
    // run() checks for a stay in house before opening a window, and reports the room it could not
    // find.
    EXPECT_FALSE(TfrmRoomJieZhangEdit::run(dm(), openers, nullptr, QStringLiteral("999")));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("客房 \"999\" 没有在住的入住单，不能结帐！")});
}

TEST_P(CheckoutWindowTest, MemberCardIsLookedUpOrPickedAndTheFlagGovernsThePaymentChoice)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    // M002 is added with its final flag set; the lookup below must refuse that card.
    addMemberCard(db(), QStringLiteral("M002"), 0, 0, true);
    addWorkedExampleStay(db());
    MessageRecorder messages;
    auto w = open();
    auto *flag = control<QCheckBox>(w.get(), "cbIFhuiY");
    auto *code = control<QLineEdit>(w.get(), "cbeHYcode");
    // The member code box starts read-only because the stay has no card.
    EXPECT_TRUE(code->isReadOnly());

    // Ticking the member flag unlocks the code, points and settlement choice, and fills in cash as
    // the payment kind.
    flag->setChecked(true);
    EXPECT_FALSE(code->isReadOnly());
    EXPECT_TRUE(control<QWidget>(w.get(), "cbbXFtype")->isEnabled());
    EXPECT_TRUE(control<QWidget>(w.get(), "rgJZstatus")->isEnabled());
    EXPECT_EQ(text(w.get(), "cbbSKtype"), QStringLiteral("现金"));
    // openers holds no pickMember, so the picker button stays disabled.
    EXPECT_FALSE(control<QWidget>(w.get(), "btnHYcode")->isEnabled()); // the test offers no member picker

    // Charging to account takes no payment now, so the payment kind and cashier are disabled and
    // the kind is emptied.
    click(w.get(), "rbJZstatus1");
    EXPECT_FALSE(control<QWidget>(w.get(), "cbbSKtype")->isEnabled());
    EXPECT_FALSE(control<QWidget>(w.get(), "cbbSKemp")->isEnabled());
    EXPECT_EQ(text(w.get(), "cbbSKtype"), QString());

    // The third argument to typeInto ends the typing with Enter, which runs the lookup.
    typeInto(code, QStringLiteral("M002"), true);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("会员编号 \"M002\"不可用，请检查输入？")});
    EXPECT_EQ(text(w.get(), "edtName"), QString());
    typeInto(code, QStringLiteral("M001"), true);
    // The count stays at 1: the valid M001 lookup adds no message on top of M002's.
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(text(w.get(), "edtName"), QStringLiteral("会员甲"));
    EXPECT_EQ(box(w.get(), "ceBeginJE"), 500);
    // A valid lookup moves focus on to the spend-per-point box. Focus may land on that combo's
    // inner editor, hence the check of the parent too.
    QWidget *focus = QApplication::focusWidget();
    EXPECT_TRUE(focus
                && (focus->objectName() == QLatin1String("cbbXFtype") || focus->parentWidget()->objectName() == QLatin1String("cbbXFtype")));

    // Unticking sets the choice back to paid in cash.
    flag->setChecked(false);
    EXPECT_TRUE(control<QRadioButton>(w.get(), "rbJZstatus0")->isChecked());
    EXPECT_FALSE(control<QWidget>(w.get(), "rgJZstatus")->isEnabled());
    EXPECT_EQ(text(w.get(), "cbbSKtype"), QStringLiteral("现金"));
    EXPECT_EQ(code->text(), QString());
    EXPECT_TRUE(code->isReadOnly());

    // With a member picker, the button and Enter in an empty box open it.
    openers.pickMember = [](TdmData &, QWidget *) { return QStringLiteral("M001"); };
    flag->setChecked(true);
    EXPECT_TRUE(control<QWidget>(w.get(), "btnHYcode")->isEnabled());
    // Enter in an empty code box opens the picker, and the code it returns is looked up as if
    // typed.
    typeInto(code, QString(), true);
    EXPECT_EQ(code->text(), QStringLiteral("M001"));
    EXPECT_EQ(text(w.get(), "edtJibie"), QStringLiteral("金卡"));
}

// The lists are read again each time their box is entered; an entry picked from them, with the
// mouse or the keyboard, stays in the box and is what the settlement stores.
TEST_P(CheckoutWindowTest, EntriesPickedFromTheListsStayAndAreStored)
{
    addWorkedExampleStay(db());
    // Two cashier names go into the employee table for the cashier list to offer.
    for (const char *name : {"小李", "小张"})
        ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_employee(F_Code,F_Name,F_Flag) values(:n,:n,0)"),
                                 {{QStringLiteral(":n"), QString::fromUtf8(name)}}));
    MessageRecorder messages;
    // This test only needs printing kept away from a real printer; the bill's content is not
    // checked.
    const PrintInterceptor previous = setPrintInterceptor([](const PrintJob &, const PrintOptions &) { return Printed::of(QString()); });
    auto w = open();
    auto *kind = control<QComboBox>(w.get(), "cbbSKtype");
    auto *cashier = control<QComboBox>(w.get(), "cbbSKemp");
    EXPECT_EQ(kind->currentText(), QString()); // a non-member stay opens without a payment kind
    // The two boxes alternate and each is picked twice, once by mouse and once by keyboard. A
    // later pick must survive the other box's list being reloaded.
    const struct {
        QComboBox *box;
        const char *entry;
        PickBy by;
    } picks[] = {{kind, "银行卡", PickBy::Mouse},
                 {cashier, "小张", PickBy::Keyboard},
                 {kind, "支票", PickBy::Keyboard},
                 {cashier, "小李", PickBy::Mouse}};
    for (const auto &pick : picks) {
        SCOPED_TRACE(pick.entry);
        ASSERT_TRUE(pickEntry(pick.box, QString::fromUtf8(pick.entry), pick.by));
        EXPECT_EQ(pick.box->currentText(), QString::fromUtf8(pick.entry));
    }
    // Entering the boxes again (and a list grown meanwhile) keeps both.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_code(F_type,F_name) values('sktype','挂单')")));
    // Tab focus is what triggers the reload; both boxes are entered so that both lists are read
    // again.
    kind->setFocus(Qt::TabFocusReason);
    cashier->setFocus(Qt::TabFocusReason);
    EXPECT_GE(kind->findText(QStringLiteral("挂单")), 0);
    EXPECT_EQ(kind->currentText(), QStringLiteral("支票"));
    EXPECT_EQ(cashier->currentText(), QStringLiteral("小李"));

    // The payment window is confirmed without typing, since only the stored kind and cashier
    // matter here.
    ModalAnswer pay([](QWidget *dialog) { click(dialog, "btnOK"); });
    click(w.get(), "bbJieZ");
    ASSERT_TRUE(pay.opened());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(stayValue("t_jieZ", "F_SKtype").toString(), QStringLiteral("支票"));
    EXPECT_EQ(stayValue("t_jieZ", "F_SKemp").toString(), QStringLiteral("小李"));
    setPrintInterceptor(previous);
}

TEST_P(CheckoutWindowTest, ALostCardIsRefusedAtTheDesk)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    addWorkedExampleStay(db(), QStringLiteral("M001"));
    // Reported lost after the guest checked in.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_member set F_HYstatus = '不可用' where F_hycode = 'M001'")));
    MessageRecorder messages;
    auto w = open();
    // An unusable card leaves the member fields empty on opening.
    EXPECT_EQ(text(w.get(), "edtName"), QString()); // the card's discount and balance are not offered
    typeInto(control<QWidget>(w.get(), "cbeHYcode"), QStringLiteral("M001"), true);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("会员编号 \"M001\"不可用，请检查输入？")});

    messages.clear();
    // The settle button looks the card up again and refuses it before any payment window opens.
    ModalAnswer noPayment([](QWidget *dialog) { dialog->close(); }, 300);
    click(w.get(), "bbJieZ");
    QTest::qWait(350);
    EXPECT_FALSE(noPayment.opened());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("会员编号 \"M001\"不可用，请检查输入？")});
    EXPECT_EQ(settlements(), 0);
}

TEST_P(CheckoutWindowTest, AStoredValueCardPaysWithoutCashChangingHands)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    // F_IFnew = 1 makes the card a stored-value card that the settlement pays from.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_member set F_IFnew = 1 where F_hycode = 'M001'")));
    addWorkedExampleStay(db(), QStringLiteral("M001"));
    MessageRecorder messages;
    QString bill;
    const PrintInterceptor previous = setPrintInterceptor([&](const PrintJob &job, const PrintOptions &) {
        bill = job.plainText();
        return Printed::of(QString());
    });
    auto w = open();
    typeInto(control<QWidget>(w.get(), "ceMLprice"), QStringLiteral("5.5"));
    // kCardPaymentKind selects paying from the card, which skips the payment window and its
    // change.
    typeInto(control<QWidget>(w.get(), "cbbSKtype"), kCardPaymentKind);
    ModalAnswer noPayment([](QWidget *dialog) { dialog->close(); }, 300);
    click(w.get(), "bbJieZ");
    // The interceptor is restored right after the wait, before any expectation can end the test
    // early.
    QTest::qWait(350);
    setPrintInterceptor(previous);
    EXPECT_FALSE(noPayment.opened());
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // The bill shows the card that paid and what is left on it.
    for (const char *part : {"储值卡", "会员卡号：", "M001", "卡内余额：", "300.00"})
        EXPECT_TRUE(bill.contains(QString::fromUtf8(part))) << part;
    // 500 on the card, 200 due: 300 left, nothing handed over in cash.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_beginJE from t_member where F_hycode = 'M001'")).toDouble(), 300);
    // The whole 200 due is recorded as handed over, and no change is given.
    EXPECT_EQ(stayValue("t_jieZ", "F_KHZFprice").toDouble(), 200);
    EXPECT_EQ(stayValue("t_jieZ", "F_ZLprice").toDouble(), 0);
}

TEST_P(CheckoutWindowTest, AStoredValueCardShortOfTheAmountDueIsRefused)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    // A balance of 100 can't cover the 205.5 due, since no waiver is typed in this test.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_member set F_IFnew = 1, F_beginJE = 100 where F_hycode = 'M001'")));
    addWorkedExampleStay(db(), QStringLiteral("M001"));
    MessageRecorder messages;
    auto w = open();
    typeInto(control<QWidget>(w.get(), "cbbSKtype"), kCardPaymentKind);
    click(w.get(), "bbJieZ");
    // The refusal comes straight from the click, with no modal, so no wait is needed here.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last(), cardBalanceShortText(100, 205.5));
    EXPECT_EQ(settlements(), 0);
    // A refused card payment leaves the balance untouched.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_beginJE from t_member where F_hycode = 'M001'")).toDouble(), 100);
}

TEST_P(CheckoutWindowTest, MoneyBoxesRefuseAmountsNobodyMeans)
{
    addWorkedExampleStay(db());
    auto w = open();
    auto *waived = control<NumberBox>(w.get(), "ceMLprice");
    // Typing far more digits than the box allows must leave a value the box can hold.
    typeInto(waived, QStringLiteral("9999999999999999999999"));
    // The keys past the largest amount were refused: the box shows what it holds.
    EXPECT_EQ(waived->value(), 999999999);
    // Grouping commas are removed before comparing, so the test doesn't depend on how the box
    // formats thousands.
    EXPECT_EQ(waived->text().remove(QLatin1Char(',')), QStringLiteral("999999999"));
    // The capped waiver still feeds the amount due: 505.5 - 300 - 999999999.
    EXPECT_EQ(box(w.get(), "ceYSprice"), 505.5 - 300 - 999999999);
}

TEST_P(CheckoutWindowTest, ChargedToAccountNeedsNoPaymentAndWithoutPrinterTheBillIsAPdf)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    addWorkedExampleStay(db(), QStringLiteral("M001"));
    MessageRecorder messages;
    // With PDF-only printing on, the bill must be written to a file instead of sent to a printer.
    setPrintToPdfOnly(true);
    auto w = open();
    // Charging to account is allowed here because the stay carries member M001.
    click(w.get(), "rbJZstatus1");
    ModalAnswer noPayment([](QWidget *dialog) { dialog->close(); }, 300);
    click(w.get(), "bbJieZ");
    // Charging to account takes no payment, so the window closes on the click itself.
    EXPECT_EQ(w->result(), QDialog::Accepted);
    QTest::qWait(350);
    EXPECT_FALSE(noPayment.opened());

    // Charging to account keeps the stay and its lines in the live tables, marks it settled, and
    // stores no settlement row. The room is still freed.
    EXPECT_EQ(stayValue("t_RuZhuD", "F_status").toInt(), 1);
    EXPECT_EQ(stayValue("t_RuZhuD", "F_JZstatus").toInt(), 2);
    EXPECT_EQ(stayValue("t_RuZhuD", "F_OperEmp").toString(), QStringLiteral("admin"));
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDetail"), kStay), 2);
    EXPECT_EQ(settlements(), 0);
    EXPECT_EQ(roomStatus(), RoomStatus::CheckedOut);
    // Nothing is added to the card's spending: it stays at the 9999 it started with.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_hyXF from t_member where F_hycode = 'M001'")).toDouble(), 9999);

    // The bill went to a PDF in "bills" beside the program, and the cashier was told where.
    ASSERT_EQ(messages.count(), 1);
    const QString prefix = QStringLiteral("没有可用的打印机，已保存为 PDF 文件：\n");
    ASSERT_TRUE(messages.last().startsWith(prefix)) << messages.last().toStdString();
    // The message ends with the file path, which is cut off after the fixed prefix and given
    // forward slashes before its folder is compared.
    const QString path = QDir::fromNativeSeparators(messages.last().mid(prefix.size()));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dm().programDir()).filePath(QStringLiteral("bills")));
    ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    // pdfText may return nothing, in which case only the file's existence and place are checked.
    if (const std::optional<QString> pdf = pdfText(path)) {
        for (const char *part : {"101", "420.00", "85.50", "300.00", "205.50"})
            EXPECT_TRUE(pdf->contains(QString::fromLatin1(part))) << part;
    }
}

TEST_P(CheckoutWindowTest, RefusedOrFailedSettlementPrintsNothingAndKeepsTheWindowOpen)
{
    addWorkedExampleStay(db());
    // Room 102 and its stay, with one 12.5 goods line, let the second and third cases settle a
    // stay other than 101.
    addBillingRoom(db(), QStringLiteral("102"), RoomStatus::Occupied);
    StayTerms second;
    second.stay.number = QStringLiteral("RZ202405002");
    second.stay.room = QStringLiteral("102");
    addStayWithTerms(db(), second);
    addGoodsLine(db(), second.stay.number, second.stay.room, {QStringLiteral("G01"), QStringLiteral("果盘"), 12.5, 1});

    struct Case {
        const char *what;
        QString room;
        std::function<void()> meanwhile;
        QString message;
    };
    // In each case another connection or a failure gets in between opening the window and
    // confirming payment. The check made at save time must catch it.
    const Case cases[] = {
        {"another desk settled the stay", kRoom,
         [this] {
             // A second connection settles room 101 with the amounts the window opened with, as
             // another desk would.
             auto otherDesk = fresh().openSecondConnection();
             const CheckoutData data = loadCheckout(*otherDesk, kRoom);
             Settlement s;
             s.stayCode = data.stay.stayCode;
             s.checkoutAt = parseStoredTime(QStringLiteral("2024-05-03 11:30:00"));
             s.amounts = openingBill(data, s.checkoutAt);
             s.paymentKind = kCashPaymentText;
             s.operatorName = QStringLiteral("desk2");
             ASSERT_TRUE(settleStay(*otherDesk, s).result.ok);
         },
         QStringLiteral("入住单 \"RZ202405001\" 已经结帐，不能重复结帐！")},
        {"another desk charged a line to the stay", QStringLiteral("102"),
         [this] {
             auto otherDesk = fresh().openSecondConnection();
             // A line added from elsewhere changes the stay's spending after the window loaded it,
             // so the save refuses the stale bill.
             addGoodsLine(*otherDesk, QStringLiteral("RZ202405002"), QStringLiteral("102"),
                          {QStringLiteral("G03"), QStringLiteral("啤酒"), 10, 1});
         },
         QStringLiteral("入住单 \"RZ202405002\" 的消费项目已被修改，请重新打开结帐窗口！")},
        {"the database fails", QStringLiteral("102"), [this] { ASSERT_TRUE(db().exec(QStringLiteral("drop table t_RuZhuDetailold"))); },
         QStringLiteral("保存失败，请检测数据库连接！")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder messages;
        PrintCapture capture;
        // Each case opens its own window and records its own messages and prints, so cases don't
        // see one another's output.
        auto w = open("2024-05-03 11:30:00", c.room);
        typeInto(control<QWidget>(w.get(), "cbbSKtype"), QStringLiteral("微信"));
        // The interruption happens only after the window has loaded and the payment kind is set.
        c.meanwhile();
        ModalAnswer pay([](QWidget *dialog) {
            typeInto(control<QWidget>(dialog, "ceKHZFprice"), QStringLiteral("300"));
            click(dialog, "btnOK");
        });
        click(w.get(), "bbJieZ");
        EXPECT_TRUE(pay.opened());
        EXPECT_EQ(messages.texts(), QStringList{c.message});
        // The window stays open with no number stored and nothing printed, so the cashier can try
        // again.
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(capture.printed().isEmpty());
        EXPECT_EQ(w->storedNumber(), QString());
        // The first case's settlement, written from the other desk, stays in the table through all
        // later cases.
        EXPECT_EQ(settlements(), 1); // only the other desk's
    }
    // After the failed saves, room 102's stay is still live and the room still occupied.
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuD"), QStringLiteral("RZ202405002")), 1);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_status from t_KFinfo where F_KFcode = '102'")).toInt(), RoomStatus::Occupied);
}

TEST_P(CheckoutWindowTest, CardDeactivatedSinceCheckInIsRefusedBeforeThePaymentWindow)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    addWorkedExampleStay(db(), QStringLiteral("M001"));
    MessageRecorder messages;
    auto w = open();
    EXPECT_EQ(text(w.get(), "edtName"), QStringLiteral("会员甲"));
    // The card is reported lost at another desk while the cashier works on the bill.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_member set F_useFlag = 1 where F_hycode = 'M001'"), {}));

    ModalAnswer noPayment([](QWidget *dialog) { dialog->close(); }, 300);
    click(w.get(), "bbJieZ");
    QTest::qWait(350);
    EXPECT_FALSE(noPayment.opened());
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("会员编号 \"M001\"不可用，请检查输入？")});
    // Focus goes back to the member code so the cashier can correct it.
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(w.get(), "cbeHYcode"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(settlements(), 0);
    // The stay is still in house after the refusal.
    EXPECT_EQ(stayValue("t_RuZhuD", "F_status").toInt(), StayStatus::InHouse);

    // Charging to account takes no money and leaves the card alone, so it goes through.
    click(w.get(), "rbJZstatus1");
    click(w.get(), "bbJieZ");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(stayValue("t_RuZhuD", "F_JZstatus").toInt(), static_cast<int>(SettlementKind::ChargedToAccount));
}

TEST_P(CheckoutWindowTest, PriceBoxesTakeFourDecimalsAndTheBillKeepsThem)
{
    addWorkedExampleStay(db());
    MessageRecorder messages;
    auto w = open();
    control<QTabWidget>(w.get(), "pcJieZhang")->setCurrentIndex(0);
    // Four decimals typed in a price box are kept. With the extra bed at 0, the room charge is
    // 133.3333 × 2 days = 266.6666.
    typeInto(control<QWidget>(w.get(), "ceRZprice"), QStringLiteral("133.3333"));
    typeInto(control<QWidget>(w.get(), "ceJiaCprice"), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(box(w.get(), "ceRZprice"), 133.3333);
    EXPECT_DOUBLE_EQ(box(w.get(), "ceJKFprice"), 266.6666);
    EXPECT_EQ(control<QLineEdit>(w.get(), "ceJKFprice")->text(), QStringLiteral("266.6666"));
    // 266.6666 + 85.5 = 352.1666, and 352.1666 - 300 - 0.1666 = 52.
    EXPECT_DOUBLE_EQ(box(w.get(), "ceXFtotal"), 352.1666);
    typeInto(control<QWidget>(w.get(), "ceMLprice"), QStringLiteral("0.1666"));
    EXPECT_DOUBLE_EQ(box(w.get(), "ceYSprice"), 52);

    // The stay has no card, so the member flag is ticked only to enable charging to account.
    control<QCheckBox>(w.get(), "cbIFhuiY")->setChecked(true); // opens the choice of charging to account
    click(w.get(), "rbJZstatus1");
    click(w.get(), "bbJieZ");
    EXPECT_EQ(w->result(), QDialog::Accepted);
    // The stored stay keeps all four decimals of each amount.
    EXPECT_DOUBLE_EQ(stayValue("t_RuZhuD", "F_JKFprice").toDouble(), 266.6666);
    EXPECT_DOUBLE_EQ(stayValue("t_RuZhuD", "F_XFtotal").toDouble(), 352.1666);
    EXPECT_DOUBLE_EQ(stayValue("t_RuZhuD", "F_MLprice").toDouble(), 0.1666);
    EXPECT_DOUBLE_EQ(stayValue("t_RuZhuD", "F_YSprice").toDouble(), 52);
}

TEST_P(CheckoutWindowTest, TheRegisteredOpenerReachesAMemberPickerOfferedLater)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    addWorkedExampleStay(db());
    // registerBilling fills program.checkout; pickMember is set only afterwards, and the checkout
    // must still find the picker.
    CommandRegistry registry;
    Openers program;
    registerBilling(registry, program);
    program.pickMember = [](TdmData &, QWidget *) { return QStringLiteral("M001"); };
    QString picked;
    // onModal answers the checkout window by name: it ticks the member flag, uses the picker,
    // records the name it filled in, and leaves without settling.
    onModal(QStringLiteral("frmRoomJieZhangEdit"), [&](QWidget *w) {
        control<QCheckBox>(w, "cbIFhuiY")->setChecked(true);
        click(w, "btnHYcode");
        picked = text(w, "edtName");
        click(w, "bbExit");
    });
    ASSERT_TRUE(program.checkout);
    // Leaving through bbExit makes the registered checkout return false, while the picked member's
    // name is still seen.
    EXPECT_FALSE(program.checkout(dm(), nullptr, kRoom));
    EXPECT_EQ(picked, QStringLiteral("会员甲"));
}

// Runs every TEST_P in this suite against each database the macro sets up.
HOTEL_INSTANTIATE_DB_TEST(CheckoutWindowTest);

} // namespace
} // namespace hotel::test
