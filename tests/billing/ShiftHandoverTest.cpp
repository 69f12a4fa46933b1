// The chain of shift handovers on both engines: periods, income, the amount handed on, two desks,
// and every yuan counted in the shift in which it was stored.
#include "BillingFixtures.h"
#include "CashDeskFixtures.h"

#include "billing/Settlement.h"
#include "billing/ShiftHandover.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"
#include "data/States.h"
#include "frontdesk/CheckIn.h"
#include "frontdesk/StayRegister.h"
#include "support/HotelBuilder.h"
#include "support/TestDatabase.h"

#include <atomic>
#include <thread>

namespace hotel::test {
namespace {

// Parses the fixed clock text with the same parser used for stored times, so the opening's
// fromText and toText come back in the same text form the tests compare against.
QDateTime at(const char *text)
{
    return parseStoredTime(QString::fromLatin1(text));
}

// Builds what a clerk types into the handover form. The note is padded with spaces on purpose, and
// the worked example checks that it is stored trimmed as "无".
HandoverEntry entry(double paidIn = 0, double added = 0, const QString &shift = QStringLiteral("早班"))
{
    HandoverEntry e;
    e.paidIn = paidIn;
    e.added = added;
    e.shiftName = shift;
    e.employee = QStringLiteral("小王");
    e.note = QStringLiteral(" 无 ");
    return e;
}

// handovers() counts every JiaoBanR row, seeded ones included. openAt only expects success and
// prints the detail on failure, then returns the opening anyway, so a broken opening shows up in
// the later checks as well.
class ShiftHandoverTest : public DbTest {
protected:
    int handovers() { return valueOf(db(), QStringLiteral("select count(*) from JiaoBanR")).toInt(); }

    HandoverOpening openAt(const char *now)
    {
        HandoverOpening o = openHandover(db(), at(now));
        EXPECT_TRUE(o.result.ok) << o.result.detail.toStdString();
        return o;
    }
};

// With no earlier handover the period starts at the fixed floor "2000-01-01 00:00:01" with a begin
// price of 0. Every deposit stored so far counts, however old its date: 100 from the live stay
// plus 200 from the archived one makes 300. The 50 settlement is added, for a total of 350.
TEST_P(ShiftHandoverTest, FirstHandoverCountsEverythingStoredSoFar)
{
    addCashStay(db(), QStringLiteral("RZ1"), QStringLiteral("101"), 180, 0, 100, QStringLiteral("2023-12-31 23:00:00"));
    addArchivedStay(db(), QStringLiteral("RZ0"), QStringLiteral("2001-03-01 10:00:00"), 200);
    addPaidSettlement(db(), QStringLiteral("JZ1"), QStringLiteral("2001-03-02 10:00:00"), 50);

    const HandoverOpening o = openAt("2024-05-01 08:00:00");
    EXPECT_EQ(o.lastHandoverId, 0);
    EXPECT_EQ(o.fromText, QStringLiteral("2000-01-01 00:00:01"));
    EXPECT_EQ(o.toText, QStringLiteral("2024-05-01 08:00:00"));
    EXPECT_EQ(o.beginPrice, 0);
    EXPECT_EQ(o.income.deposits, 300);
    EXPECT_EQ(o.income.settledAmounts, 50);
    EXPECT_EQ(o.income.total(), 350);
}

// The stored handover ends at 08:00 with 1000. JZ0 was stored before that handover, so it stays
// out. Income is the 300 deposit plus the 200 settlement, which is 500. Then 1000 + 500 - 1200
// paid in + 50 added = 350 handed on.
TEST_P(ShiftHandoverTest, WorkedExampleHandsOnBeginPlusIncomeMinusPaidInPlusAdded)
{
    // The previous shift's money went with its handover.
    addPaidSettlement(db(), QStringLiteral("JZ0"), QStringLiteral("2024-05-01 07:59:59"), 999);
    addHandover(db(), QStringLiteral("2024-04-30 20:00:00"), QStringLiteral("2024-05-01 08:00:00"), 1000);
    addCashStay(db(), QStringLiteral("RZ1"), QStringLiteral("101"), 180, 0, 300, QStringLiteral("2024-05-01 09:15:00"));
    addPaidSettlement(db(), QStringLiteral("JZ1"), QStringLiteral("2024-05-01 10:30:00"), 200);

    const HandoverOpening o = openAt("2024-05-01 12:00:00");
    EXPECT_EQ(o.fromText, QStringLiteral("2024-05-01 08:00:00"));
    EXPECT_EQ(o.beginPrice, 1000);
    EXPECT_EQ(o.income.total(), 500);
    EXPECT_EQ(handoverEndAmount(o.beginPrice, o.income.total(), 1200, 50), 350);

    // The shift name is padded to show that it is trimmed before it is stored.
    const HandoverRecord r = recordHandover(db(), o, entry(1200, 50, QStringLiteral("  早班 ")));
    ASSERT_TRUE(r.result.ok) << r.result.detail.toStdString();
    SqlQuery q(db(),
               QStringLiteral("select F_fromDate,F_toDate,F_beginPrice,F_enterPrice,F_SJprice,F_BCprice,"
                              "F_endPrice,F_banCI,F_JBemp,F_memo1 from JiaoBanR where F_ID = :id"));
    q.bind(QStringLiteral(":id"), r.result.id);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.text(0), QStringLiteral("2024-05-01 08:00:00"));
    EXPECT_EQ(q.text(1), QStringLiteral("2024-05-01 12:00:00"));
    EXPECT_EQ(q.number(2), 1000);
    EXPECT_EQ(q.number(3), 500);
    EXPECT_EQ(q.number(4), 1200);
    EXPECT_EQ(q.number(5), 50);
    EXPECT_EQ(q.number(6), 350);
    EXPECT_EQ(q.text(7), QStringLiteral("早班"));
    EXPECT_EQ(q.text(8), QStringLiteral("小王"));
    EXPECT_EQ(q.text(9), QStringLiteral("无"));
    // Exactly one log line of the handover type, under the employee's name, is written with the
    // row.
    EXPECT_EQ(
        valueOf(db(), QStringLiteral("select count(*) from LogREC where F_OperType = :v and F_EmpName = '小王'"), kHandoverLogText).toInt(),
        1);

    // The chain goes on where this one ended, with its amount as the next opening balance, and with
    // the money stored after it, dated however it was.
    addPaidSettlement(db(), QStringLiteral("JZ2"), QStringLiteral("2024-05-01 11:00:00"), 888);
    // JZ2 is dated 11:00, inside the finished period, but it was stored after that handover, so
    // its 888 counts here and nowhere else.
    const HandoverOpening next = openAt("2024-05-01 20:00:00");
    EXPECT_EQ(next.lastHandoverId, r.result.id);
    EXPECT_EQ(next.fromText, QStringLiteral("2024-05-01 12:00:00"));
    EXPECT_EQ(next.beginPrice, 350);
    EXPECT_EQ(next.income.total(), 888);
}

// With a begin price of 0: 169.575 - 100.1234 + 0.0001 = 69.4517. Each figure must survive the
// round trip through the table without rounding.
TEST_P(ShiftHandoverTest, MoneyKeepsFourDecimals)
{
    addPaidSettlement(db(), QStringLiteral("JZ1"), QStringLiteral("2024-05-01 10:30:00"), 169.575);
    const HandoverOpening o = openAt("2024-05-01 12:00:00");
    EXPECT_DOUBLE_EQ(o.income.total(), 169.575);
    const HandoverRecord r = recordHandover(db(), o, entry(100.1234, 0.0001));
    ASSERT_TRUE(r.result.ok) << r.result.detail.toStdString();
    SqlQuery q(db(), QStringLiteral("select F_enterPrice,F_SJprice,F_BCprice,F_endPrice from JiaoBanR"));
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_DOUBLE_EQ(q.number(0), 169.575);
    EXPECT_DOUBLE_EQ(q.number(1), 100.1234);
    EXPECT_DOUBLE_EQ(q.number(2), 0.0001);
    EXPECT_DOUBLE_EQ(q.number(3), 69.4517);
}

// A successful record moves the save trace by {1, 1}. When the commit that inserts into JiaoBanR
// is made to fail, neither counter moves and only the first row remains. The handover row and its
// log line are therefore never stored apart.
TEST_P(ShiftHandoverTest, AHandoverIsOneCommitWithItsLogLine)
{
    SaveTrace before = saveTrace(db());
    ASSERT_TRUE(recordHandover(db(), openAt("2024-05-01 08:00:00"), entry()).result.ok);
    EXPECT_EQ(saveTrace(db()) - before, (SaveTrace{1, 1}));

    failCommitsInserting(db(), QStringLiteral("JiaoBanR"));
    before = saveTrace(db());
    EXPECT_FALSE(recordHandover(db(), openAt("2024-05-01 20:00:00"), entry()).result.ok);
    EXPECT_EQ(saveTrace(db()) - before, (SaveTrace{0, 0}));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from JiaoBanR")), 1);
}

// Deposits count from both tables: the paid stay has moved to t_RuZhuDold, while the
// charged-to-account one is still in t_RuZhuD. That gives 300 + 150 = 450. Only the paid stay's
// amount due of 205.5 counts, so the charged one brings in nothing beyond its deposit, and the
// total is 655.5.
TEST_P(ShiftHandoverTest, SettledStayCountsDepositAndAmountDueChargedToAccountOnlyItsDeposit)
{
    addHandover(db(), QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("2024-05-01 08:00:00"), 0);
    addFloorAndType(db());
    addBillingRoom(db(), QStringLiteral("101"), RoomStatus::Occupied);
    addBillingRoom(db(), QStringLiteral("102"), RoomStatus::Occupied);
    addCashStay(db(), QStringLiteral("RZ202405001"), QStringLiteral("101"), 180, 30, 300, QStringLiteral("2024-05-01 09:00:00"));
    addCashStay(db(), QStringLiteral("RZ202405002"), QStringLiteral("102"), 180, 0, 150, QStringLiteral("2024-05-01 09:30:00"));

    // Both settled later the same day by the checkout itself: one paid, one charged to account.
    for (const auto &[stay, kind] : {std::pair{QStringLiteral("RZ202405001"), SettlementKind::Paid},
                                     std::pair{QStringLiteral("RZ202405002"), SettlementKind::ChargedToAccount}}) {
        Settlement s;
        s.stayCode = stay;
        s.kind = kind;
        s.checkoutAt = at("2024-05-01 11:00:00");
        s.confirmedAt = s.checkoutAt;
        s.amounts.total = 505.5;
        s.amounts.deposit = s.amounts.depositDeducted = 300;
        s.amounts.amountDue = 205.5;
        s.paymentKind = kCashPaymentText;
        s.operatorName = QStringLiteral("小王");
        const Result r = settleStay(db(), s).result;
        ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();
    }
    ASSERT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDold"), QStringLiteral("RZ202405001")), 1);
    ASSERT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuD"), QStringLiteral("RZ202405002")), 1);

    const HandoverOpening o = openAt("2024-05-01 12:00:00");
    EXPECT_EQ(o.income.deposits, 450);
    EXPECT_EQ(o.income.settledAmounts, 205.5);
    EXPECT_EQ(o.income.total(), 655.5);
}

// Hands over everything stored so far at the given moment and returns the handover's income.
double handOver(Database &db, const char *now)
{
    // Records with the default entry and returns the opening's income even when recording fails,
    // since the failure is only reported through EXPECT.
    const HandoverOpening o = openHandover(db, at(now));
    const HandoverRecord r = recordHandover(db, o, entry());
    EXPECT_TRUE(r.result.ok) << r.result.message.toStdString() << r.result.detail.toStdString();
    return o.income.total();
}

// A checkout stored after a handover, its checkout time set back before it, counts in the next shift.
TEST_P(ShiftHandoverTest, BackDatedCheckoutCountsInTheShiftItWasStoredIn)
{
    addFloorAndType(db());
    addBillingRoom(db(), QStringLiteral("101"), RoomStatus::Occupied);
    addCashStay(db(), QStringLiteral("RZ202405001"), QStringLiteral("101"), 180, 0, 300, QStringLiteral("2024-05-01 09:00:00"));
    EXPECT_EQ(handOver(db(), "2024-05-01 12:00:00"), 300);

    Settlement s;
    s.stayCode = QStringLiteral("RZ202405001");
    s.checkoutAt = at("2024-05-01 11:00:00"); // "更改结帐时间": before the handover
    s.confirmedAt = at("2024-05-01 12:30:00");
    s.amounts.total = 400;
    s.amounts.deposit = s.amounts.depositDeducted = 300;
    s.amounts.amountDue = 100;
    s.paymentKind = kCashPaymentText;
    const Result r = settleStay(db(), s).result;
    ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();

    const HandoverOpening next = openAt("2024-05-01 20:00:00");
    EXPECT_EQ(next.income.settledAmounts, 100);
    EXPECT_EQ(next.income.deposits, 0); // the deposit went with the first shift
}

// Check-ins saved in the very second of a handover, and deposits changed or given back later through
// the stay register: each counts once, in the shift after the handover.
TEST_P(ShiftHandoverTest, DepositsAndTheirChangesCountInTheShiftTheyWereStoredIn)
{
    addFloorAndType(db());
    addBillingRoom(db(), QStringLiteral("101"), RoomStatus::Vacant);
    addBillingRoom(db(), QStringLiteral("102"), RoomStatus::Vacant);
    // Returns the saved stay's id, which loadStayForm and deleteStay take later.
    const auto checkIn = [&](const char *room, double deposit, const char *when) {
        StayForm form;
        form.number = QStringLiteral("RZ202405001");
        form.room = QString::fromLatin1(room);
        form.roomType = QStringLiteral("标准间");
        form.roomPrice = form.stayPrice = 180;
        form.deposit = deposit;
        form.guestName = QStringLiteral("张三");
        const Result r = saveCheckIn(db(), form, CheckInMode::BoardVacant, {QStringLiteral("小王"), false, at(when)});
        EXPECT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();
        return r.id;
    };
    const qint64 first = checkIn("101", 300, "2024-05-01 11:59:59");
    EXPECT_EQ(handOver(db(), "2024-05-01 12:00:00"), 300);
    // Saved in the same second the first handover ended, yet it must land in the following shift,
    // not the first.
    const qint64 second = checkIn("102", 77, "2024-05-01 12:00:00"); // the handover's own second

    // The first stay's deposit raised from 300 to 500 in the second shift.
    StayForm form = *loadStayForm(db(), first);
    ASSERT_EQ(form.id, first);
    form.deposit = 500;
    ASSERT_TRUE(saveCheckIn(db(), form, CheckInMode::Edit, {QStringLiteral("小王"), false, at("2024-05-01 13:00:00")}).ok);
    EXPECT_EQ(handOver(db(), "2024-05-01 20:00:00"), 77 + 200);

    // Lowered to 450, and the second stay deleted: its deposit leaves the drawer.
    form = *loadStayForm(db(), first);
    ASSERT_EQ(form.id, first);
    form.deposit = 450;
    ASSERT_TRUE(saveCheckIn(db(), form, CheckInMode::Edit, {QStringLiteral("小王"), false, at("2024-05-01 21:00:00")}).ok);
    ASSERT_TRUE(deleteStay(db(), second).ok);
    EXPECT_EQ(handOver(db(), "2024-05-02 08:00:00"), -50 - 77);

    // Over the chain every deposit still held counts exactly once.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select sum(F_enterPrice) from JiaoBanR")).toDouble(), 450);
    // Nothing was stored after the last handover, so a new opening finds no income.
    EXPECT_EQ(openAt("2024-05-02 09:00:00").income.total(), 0);
}

// A database from before the cash book: its next handover counts what came after the last one.
TEST_P(ShiftHandoverTest, UpgradeBooksTheIncomeSinceTheLastHandover)
{
    // RZ0 at 07:00 and JZ0 at exactly 08:00 fall on or before the last handover's end, so they
    // must stay out. RZ1 at 08:00:01 and JZ1 fall after it and must count.
    addArchivedStay(db(), QStringLiteral("RZ0"), QStringLiteral("2024-05-01 07:00:00"), 200);
    addPaidSettlement(db(), QStringLiteral("JZ0"), QStringLiteral("2024-05-01 08:00:00"), 40);
    addCashStay(db(), QStringLiteral("RZ1"), QStringLiteral("101"), 180, 0, 300, QStringLiteral("2024-05-01 08:00:01"));
    addPaidSettlement(db(), QStringLiteral("JZ1"), QStringLiteral("2024-05-01 10:00:00"), 60);
    addHandover(db(), QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("2024-05-01 08:00:00"), 0);
    ASSERT_TRUE(db().exec(QStringLiteral("drop table t_SKrec")));
    ASSERT_TRUE(db().exec(QStringLiteral("update schema_version set version = 5")));

    if (const Result upgraded = upgradeSchema(db()); !upgraded)
        FAIL() << upgraded.message.toStdString() << " " << upgraded.detail.toStdString();
    // An empty list means checkSchema finds nothing left to report after the upgrade.
    EXPECT_EQ(checkSchema(db()), QStringList());
    const HandoverOpening o = openAt("2024-05-01 12:00:00");
    EXPECT_EQ(o.income.deposits, 300);
    EXPECT_EQ(o.income.settledAmounts, 60);
}

// A blank shift name is refused before anything is read again: periodChanged stays false and the
// focus goes to the shift box.
TEST_P(ShiftHandoverTest, RefusalsStoreNothing)
{
    const HandoverOpening o = openAt("2024-05-01 12:00:00");
    const HandoverRecord noShift = recordHandover(db(), o, entry(0, 0, QStringLiteral("   ")));
    EXPECT_FALSE(noShift.result.ok);
    EXPECT_EQ(noShift.result.message, kEmptyShiftNameText);
    EXPECT_EQ(noShift.result.focus, QStringLiteral("cbbBanCI"));
    EXPECT_FALSE(noShift.periodChanged);

    // Money that came in within the period while the window stood open: the figures are read again.
    addPaidSettlement(db(), QStringLiteral("JZ1"), QStringLiteral("2024-05-01 11:00:00"), 75);
    // Reusing the old opening after a settlement fell inside its period is refused with
    // periodChanged set, telling the caller to reopen. No row and no log line are written.
    const HandoverRecord changed = recordHandover(db(), o, entry());
    EXPECT_FALSE(changed.result.ok);
    EXPECT_TRUE(changed.periodChanged);
    EXPECT_EQ(changed.result.message, kIncomeChangedText);
    EXPECT_EQ(handovers(), 0);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from LogREC where F_OperType = :v"), kHandoverLogText).toInt(), 0);
}

// The last handover's end text cannot be parsed as a time, so the opening fails with a detail.
// Recording that failed opening is refused too, leaving only the seeded row.
TEST_P(ShiftHandoverTest, UnreadableOpeningIsReportedAndCannotBeRecorded)
{
    addHandover(db(), QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("昨天"), 100);
    const HandoverOpening o = openHandover(db(), at("2024-05-01 12:00:00"));
    EXPECT_FALSE(o.result.ok);
    EXPECT_EQ(o.result.message, kHandoverOpenFailedText);
    EXPECT_FALSE(o.result.detail.isEmpty());
    EXPECT_FALSE(recordHandover(db(), o, entry()).result.ok);
    EXPECT_EQ(handovers(), 1);
}

// Both desks open on the same last handover. The first records with 20 added, so it hands on 100 +
// 0 - 0 + 20 = 120. The second desk's stale opening is refused as taken, and reopening starts from
// that end time and amount.
TEST_P(ShiftHandoverTest, SecondDeskIsRefusedAndReopensOnTheNewPeriod)
{
    addHandover(db(), QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("2024-05-01 08:00:00"), 100);
    std::unique_ptr<Database> other = fresh().openSecondConnection();
    const HandoverOpening mine = openAt("2024-05-01 12:00:00");
    const HandoverOpening theirs = openHandover(*other, at("2024-05-01 12:00:05"));
    ASSERT_EQ(mine.lastHandoverId, theirs.lastHandoverId);

    ASSERT_TRUE(recordHandover(db(), mine, entry(0, 20)).result.ok);
    const HandoverRecord late = recordHandover(*other, theirs, entry());
    EXPECT_FALSE(late.result.ok);
    EXPECT_TRUE(late.periodChanged);
    EXPECT_EQ(late.result.message, kHandoverTakenText);
    EXPECT_EQ(handovers(), 2);

    const HandoverOpening again = openHandover(*other, at("2024-05-01 12:00:09"));
    EXPECT_EQ(again.fromText, QStringLiteral("2024-05-01 12:00:00"));
    EXPECT_EQ(again.beginPrice, 120);
}

// Each thread builds its own connection from the shared source. The spin on ready makes both desks
// read their opening before either records, so the two records race on the same last handover.
// Exactly one is stored, the other is refused with periodChanged, and any other outcome fails the
// test.
TEST_P(ShiftHandoverTest, TwoDesksConfirmingAtOnceStoreOneHandover)
{
    addHandover(db(), QStringLiteral("2024-05-01 00:00:00"), QStringLiteral("2024-05-01 08:00:00"), 100);
    const DataSource source = fresh().source();
    std::atomic<int> ready{0};
    std::atomic<int> stored{0};
    std::atomic<int> refused{0};
    auto desk = [&](const char *now) {
        // Each desk has its own connection, made and used on its own thread.
        Database own(source);
        QString error;
        if (!own.open(&error)) {
            ADD_FAILURE() << error.toStdString();
            return;
        }
        const HandoverOpening o = openHandover(own, at(now));
        ++ready;
        while (ready.load() < 2)
            std::this_thread::yield();
        const HandoverRecord r = recordHandover(own, o, entry());
        if (r.result.ok)
            ++stored;
        else if (r.periodChanged)
            ++refused;
        else
            ADD_FAILURE() << r.result.message.toStdString() << " " << r.result.detail.toStdString();
    };
    std::thread a(desk, "2024-05-01 12:00:00");
    std::thread b(desk, "2024-05-01 12:00:01");
    a.join();
    b.join();
    EXPECT_EQ(stored.load(), 1);
    EXPECT_EQ(refused.load(), 1);
    EXPECT_EQ(handovers(), 2);
}

// Entries keep the list's order, with the added 夜班 last, and the blank entry is left out.
TEST_P(ShiftHandoverTest, ShiftNamesComeFromTheCodeList)
{
    // The seeded list holds 早班, 中班, 晚班; a blank entry and other lists stay out.
    addCode(db(), QStringLiteral("banci"), QStringLiteral(" "));
    addCode(db(), QStringLiteral("banci"), QStringLiteral("夜班"));
    const Read<QStringList> names = shiftNameEntries(db());
    EXPECT_TRUE(names.found());
    EXPECT_EQ(*names, (QStringList{QStringLiteral("早班"), QStringLiteral("中班"), QStringLiteral("晚班"), QStringLiteral("夜班")}));
}

// Runs every test above once for each database parameter the macro supplies.
HOTEL_INSTANTIATE_DB_TEST(ShiftHandoverTest);

} // namespace
} // namespace hotel::test
