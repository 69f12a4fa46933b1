// The handover dialog and the reminders window driven as the front desk drives them.
#include "BillingFixtures.h"
#include "CashDeskFixtures.h"

#include "billing/BillingWindows.h"
#include "billing/ShiftHandover.h"
#include "billing/udlgJiaoBanEdit.h"
#include "billing/ufrmAwokeMan.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Session.h"
#include "support/MessageRecorder.h"
#include "support/HotelBuilder.h"
#include "support/TestDatabase.h"
#include "support/WindowDriver.h"
#include "ui/CommandRegistry.h"
#include "ui/DataGrid.h"
#include "ui/FormHelpers.h"
#include "ui/Openers.h"
#include "ui/print/PrintJob.h"
#include "ui/print/Printing.h"
#include "ui/print/ReportTemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace hotel::test {
namespace {

QDateTime at(const char *text)
{
    return parseStoredTime(QString::fromLatin1(text));
}

// Parameterised with TEST_P, so every test runs once for each database the fixture is instantiated
// with.
class CashDeskWindowTest : public DbTest {
protected:
    int handovers() { return valueOf(db(), QStringLiteral("select count(*) from JiaoBanR")).toInt(); }

    // The dialog gets a login callback that only counts its calls and reports success, plus a
    // clock fixed at now. The end of the period shown and stored is therefore that given time.
    // Waiting for activation makes sure focus and clicks reach the dialog.
    std::unique_ptr<TdlgJiaoBanEdit> openHandoverWindow(const char *now = "2024-05-01 12:00:00")
    {
        auto w = std::make_unique<TdlgJiaoBanEdit>(
            dm(), nullptr,
            [this](TdmData &, QWidget *) {
                ++m_logins;
                return true;
            },
            [now] { return at(now); });
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        return w;
    }

    static double box(QWidget *w, const char *name) { return control<NumberBox>(w, name)->value(); }

    int m_logins = 0;
};

// The last handover ended at 08:00 with 1000, so the period runs from 08:00 to 12:00 and begins at
// 1000. Entered 500 is the deposit 300 plus the settlement 200, both booked after that handover,
// so the end is 1500. With 1200 typed in ceSJprice and 50 in ceBCprice, the end becomes 1500 −
// 1200 + 50 = 350.
TEST_P(CashDeskWindowTest, HandoverShowsThePeriodAndStoresOneRowThenChangesOperator)
{
    dm().session().currentOperator = QStringLiteral("小王");
    addHandover(db(), QStringLiteral("2024-04-30 20:00:00"), QStringLiteral("2024-05-01 08:00:00"), 1000);
    addCashStay(db(), QStringLiteral("RZ1"), QStringLiteral("101"), 180, 0, 300, QStringLiteral("2024-05-01 09:15:00"));
    addPaidSettlement(db(), QStringLiteral("JZ1"), QStringLiteral("2024-05-01 10:30:00"), 200);
    MessageRecorder messages;

    auto w = openHandoverWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("员工交班管理"));
    EXPECT_EQ(control<QLabel>(w.get(), "lblFromDate")->text(), QStringLiteral("2024-05-01 08:00:00"));
    EXPECT_EQ(control<QLabel>(w.get(), "lblToDate")->text(), QStringLiteral("2024-05-01 12:00:00"));
    EXPECT_EQ(control<QLineEdit>(w.get(), "edtJBemp")->text(), QStringLiteral("小王"));
    EXPECT_EQ(box(w.get(), "ceBeginPrice"), 1000);
    EXPECT_EQ(box(w.get(), "ceEnterPrice"), 500);
    EXPECT_EQ(box(w.get(), "ceEndPrice"), 1500);
    EXPECT_TRUE(control<NumberBox>(w.get(), "ceEnterPrice")->isReadOnly());

    typeInto(control<NumberBox>(w.get(), "ceSJprice"), QStringLiteral("1200"));
    typeInto(control<NumberBox>(w.get(), "ceBCprice"), QStringLiteral("50"));
    EXPECT_EQ(box(w.get(), "ceEndPrice"), 350);

    // No shift name: told, nothing stored, no login.
    click(w.get(), "btnOK");
    EXPECT_EQ(messages.last(), kEmptyShiftNameText);
    EXPECT_EQ(handovers(), 1);
    EXPECT_EQ(m_logins, 0);
    EXPECT_TRUE(w->isVisible());

    auto *shift = control<QComboBox>(w.get(), "cbbBanCI");
    shift->setFocus();
    EXPECT_GE(shift->findText(QStringLiteral("早班")), 0); // the code list, filled on entry
    shift->setCurrentText(QStringLiteral("早班"));
    click(w.get(), "btnOK");
    EXPECT_EQ(handovers(), 2);
    // The stored row ends at the fixed clock time and carries the computed 350.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_endPrice from JiaoBanR where F_toDate = '2024-05-01 12:00:00'")).toDouble(), 350);
    EXPECT_EQ(m_logins, 1);
    EXPECT_EQ(w->result(), QDialog::Accepted);
}

// Money is kept to 4 decimals: the boxes show and take them, and the row stores them.
TEST_P(CashDeskWindowTest, HandoverBoxesKeepFourDecimals)
{
    // With no earlier handover, the only money entered is this settlement: 169.575 − 100.1234 =
    // 69.4516 at the end.
    addPaidSettlement(db(), QStringLiteral("JZ1"), QStringLiteral("2024-05-01 10:30:00"), 169.575);
    MessageRecorder messages;
    auto w = openHandoverWindow();
    EXPECT_EQ(box(w.get(), "ceEnterPrice"), 169.575);
    // The text shows 169.575 as it is, not padded out to four places.
    EXPECT_EQ(control<QLineEdit>(w.get(), "ceEnterPrice")->text(), QStringLiteral("169.575"));
    typeInto(control<NumberBox>(w.get(), "ceSJprice"), QStringLiteral("100.1234"));
    EXPECT_EQ(box(w.get(), "ceSJprice"), 100.1234);
    EXPECT_DOUBLE_EQ(box(w.get(), "ceEndPrice"), 69.4516);
    // Picking the entry with the mouse must set the shift name just as typing does.
    ASSERT_TRUE(pickEntry(control<QComboBox>(w.get(), "cbbBanCI"), QStringLiteral("中班"), PickBy::Mouse));
    click(w.get(), "btnOK");
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_banCI from JiaoBanR")).toString(), QStringLiteral("中班"));
    EXPECT_DOUBLE_EQ(valueOf(db(), QStringLiteral("select F_SJprice from JiaoBanR")).toDouble(), 100.1234);
    EXPECT_DOUBLE_EQ(valueOf(db(), QStringLiteral("select F_endPrice from JiaoBanR")).toDouble(), 69.4516);
}

// Cancelling rejects the dialog even with a shift chosen, so no row is stored and no login opens.
TEST_P(CashDeskWindowTest, CancelStoresNothingAndOpensNoLogin)
{
    auto w = openHandoverWindow();
    control<QComboBox>(w.get(), "cbbBanCI")->setCurrentText(QStringLiteral("早班"));
    click(w.get(), "btnCancel");
    EXPECT_EQ(w->result(), QDialog::Rejected);
    EXPECT_EQ(handovers(), 0);
    EXPECT_EQ(m_logins, 0);
}

TEST_P(CashDeskWindowTest, UnreadableOpeningKeepsConfirmDisabled)
{
    // The last to-date does not parse, so the opening period cannot be read: a message is shown,
    // confirm stays disabled, the state label shows and the begin box stays empty.
    addHandover(db(), QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("坏数据"), 100);
    MessageRecorder messages;
    auto w = openHandoverWindow();
    EXPECT_TRUE(messages.contains(kHandoverOpenFailedText));
    EXPECT_FALSE(control<QPushButton>(w.get(), "btnOK")->isEnabled());
    EXPECT_TRUE(control<QLabel>(w.get(), "lblState")->isVisible());
    EXPECT_TRUE(control<NumberBox>(w.get(), "ceBeginPrice")->text().isEmpty());
}

// This dialog opens at 12:00:05 on the period from 08:00, and then a second connection records a
// handover ending at 12:00:00. Confirming finds the period taken, so nothing is stored and no
// login opens. The dialog then reloads from the new row: from 12:00:00 with a begin of 120, the
// 100 carried in plus their 20. A second confirm stores the row for the new period and logs in.
TEST_P(CashDeskWindowTest, SecondDeskIsToldAndSeesTheNewPeriod)
{
    addHandover(db(), QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("2024-05-01 08:00:00"), 100);
    MessageRecorder messages;
    auto w = openHandoverWindow("2024-05-01 12:00:05");
    control<QComboBox>(w.get(), "cbbBanCI")->setCurrentText(QStringLiteral("中班"));

    // Another desk hands over first.
    std::unique_ptr<Database> other = fresh().openSecondConnection();
    HandoverEntry theirs;
    theirs.shiftName = QStringLiteral("早班");
    theirs.added = 20;
    ASSERT_TRUE(recordHandover(*other, openHandover(*other, at("2024-05-01 12:00:00")), theirs).result.ok);

    click(w.get(), "btnOK");
    EXPECT_EQ(messages.last(), kHandoverTakenText);
    EXPECT_EQ(m_logins, 0);
    EXPECT_EQ(handovers(), 2);
    EXPECT_EQ(control<QLabel>(w.get(), "lblFromDate")->text(), QStringLiteral("2024-05-01 12:00:00"));
    EXPECT_EQ(box(w.get(), "ceBeginPrice"), 120);

    click(w.get(), "btnOK");
    EXPECT_EQ(handovers(), 3);
    EXPECT_EQ(m_logins, 1);
}

// Three stays are in house at 05-03 11:30. 101 is the worked example with F_zaoCan and F_jiaoXing
// set, 102 has the same charges but a 600 deposit, and 103 arrived in April.
TEST_P(CashDeskWindowTest, RemindersListWishesAndShortfallsAndKeepTheirSetting)
{
    addWorkedExampleStay(db()); // arrived 2024-05-01 14:00, deposit 300, lines 85.5
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_RuZhuD set F_zaoCan = 1, F_jiaoXing = 1"), {}));
    addCashStay(db(), QStringLiteral("RZ202405002"), QStringLiteral("102"), 180, 30, 600, QStringLiteral("2024-05-01 14:00:00"));
    addGoodsLine(db(), QStringLiteral("RZ202405002"), QStringLiteral("102"), {QStringLiteral("G01"), QStringLiteral("果盘"), 85.5, 1});
    addCashStay(db(), QStringLiteral("RZ202404001"), QStringLiteral("103"), 100, 0, 0, QStringLiteral("2024-04-20 14:00:00"));
    dm().session().currentOperator = QStringLiteral("小王");
    MessageRecorder messages;

    TfrmAwokeMan w(dm(), nullptr, at("2024-05-03 11:30:00"));
    w.show();
    auto *grid1 = control<DataGrid>(&w, "DBGridEh1");
    // This month's arrivals.
    EXPECT_EQ(grid1->rowCount(), 2);
    // Unticking the from-date filter and querying again brings in the April stay.
    control<QCheckBox>(&w, "cbFromDate")->setChecked(false);
    click(&w, "btnQuery1");
    EXPECT_EQ(grid1->rowCount(), 3);
    // The cbZaoCan filter keeps only the stay whose F_zaoCan is set.
    control<QCheckBox>(&w, "cbZaoCan")->click();
    EXPECT_EQ(grid1->rowCount(), 1);
    EXPECT_EQ(grid1->value(0, QStringLiteral("F_RZcode")).toString(), QStringLiteral("RZ202405001"));
    // btnSet stays hidden for this operator.
    EXPECT_FALSE(control<QPushButton>(&w, "btnSet")->isVisible());

    control<QTabWidget>(&w, "pcAwoke")->setCurrentIndex(1);
    auto *grid2 = control<DataGrid>(&w, "DBGridEh2");
    // F_MLprice here is charges less deposit: 2 × 210 + 85.5 − 300 = 205.5 for 101, and the same
    // charges less 600 give −94.5 for 102, with F_SZnum holding the 2 days.
    ASSERT_EQ(grid2->rowCount(), 3);
    EXPECT_EQ(grid2->value(0, QStringLiteral("F_MLprice")).toDouble(), 205.5); // rows in stored order
    EXPECT_EQ(grid2->value(1, QStringLiteral("F_MLprice")).toDouble(), -94.5);
    EXPECT_EQ(grid2->value(0, QStringLiteral("F_SZnum")).toInt(), 2);
    EXPECT_EQ(grid2->footerText(grid2->columnPosition(QStringLiteral("F_RZcode"))), QStringLiteral("合  计"));
    EXPECT_TRUE(messages.texts().isEmpty());

    // The ticked box is written to set/awokeflag in the config when the window closes.
    control<QCheckBox>(&w, "cbAwoke")->setChecked(true);
    click(&w, "btnClose");
    EXPECT_TRUE(dm().config().readBool(QStringLiteral("set"), QStringLiteral("awokeflag")));
}

TEST_P(CashDeskWindowTest, RemindersPrintAndDesignTheListOfTheTabShown)
{
    setReportTemplateDir(QStringLiteral(HOTEL_QR_SOURCE_DIR));
    addWorkedExampleStay(db());
    dm().session().hotelName = QStringLiteral("测试宾馆");
    QStringList printed;
    // The print hook records each job's name and plain text and reports success, and the design
    // hook records the report name and the row count of the first dataset. btnPrint prints the
    // list on the tab shown, and btnSet designs it.
    const PrintInterceptor previousPrint = setPrintInterceptor([&](const PrintJob &job, const PrintOptions &) {
        printed << job.name + QLatin1Char('\n') + job.plainText();
        return Printed::of(QString());
    });
    QStringList designed;
    const DesignInterceptor previousDesign = setDesignInterceptor(
        [&](const QString &name, const ReportVariables &, const QList<ReportDataset> &datasets) {
            designed << name + QLatin1Char(' ') + QString::number(datasets.value(0).rows.size());
            return false;
        });

    TfrmAwokeMan w(dm(), nullptr, at("2024-05-03 11:30:00"));
    w.show();
    click(&w, "btnPrint");
    control<QTabWidget>(&w, "pcAwoke")->setCurrentIndex(1);
    click(&w, "btnPrint");
    click(&w, "btnSet");
    // Restored before any ASSERT, so a failing assertion cannot leave the hooks installed for
    // later tests.
    setPrintInterceptor(previousPrint);
    setDesignInterceptor(previousDesign);
    setReportTemplateDir(QString());

    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].startsWith(QStringLiteral("frAwokeMan1")));
    EXPECT_TRUE(printed[0].contains(QStringLiteral("测试宾馆")));
    EXPECT_TRUE(printed[0].contains(QStringLiteral("RZ202405001")));
    EXPECT_TRUE(printed[1].startsWith(QStringLiteral("frAwokeMan2")));
    // The printed shortfall of 205.5 appears with two decimals.
    EXPECT_TRUE(printed[1].contains(QStringLiteral("205.50"))) << printed[1].toStdString();
    EXPECT_EQ(designed, QStringList{QStringLiteral("frAwokeMan2 1")});
}

// With the flag unset nothing opens, even for admin. Once the flag is set the window opens modal,
// the handler closes it, and the call reports that it was shown.
TEST_P(CashDeskWindowTest, RemindersOpenAtStartOnlyWhenSetAndAllowed)
{
    dm().session().currentOperator = QStringLiteral("admin");
    EXPECT_FALSE(openRemindersAtStart(dm(), nullptr));

    dm().config().writeBool(QStringLiteral("set"), QStringLiteral("awokeflag"), true);
    // The handler runs when the modal frmAwokeMan appears, because openRemindersAtStart blocks
    // until that window closes.
    onModal(QStringLiteral("frmAwokeMan"), [](QWidget *window) {
        EXPECT_TRUE(control<QPushButton>(window, "btnSet")->isVisible()); // the administrator designs reports
        click(window, "btnClose");
    });
    EXPECT_TRUE(openRemindersAtStart(dm(), nullptr));

    // An operator without the right is not shown them.
    dm().session().currentOperator = QStringLiteral("小王");
    EXPECT_FALSE(openRemindersAtStart(dm(), nullptr));
}

// Both command codes must be registered, and each must build a window from the data module.
TEST_P(CashDeskWindowTest, CommandsOpenTheirWindows)
{
    CommandRegistry registry;
    Openers openers;
    registerBilling(registry, openers);
    for (const char *code : {"112", "411"}) {
        const CommandRegistry::Entry *entry = registry.find(QString::fromLatin1(code));
        ASSERT_NE(entry, nullptr) << code;
        std::unique_ptr<QWidget> window(entry->make(dm(), nullptr));
        EXPECT_NE(window, nullptr) << code;
    }
}

// Instantiates the fixture over its database parameters.
HOTEL_INSTANTIATE_DB_TEST(CashDeskWindowTest);

} // namespace
} // namespace hotel::test
