// The room-affairs reminders: the wish list's filters and the running bill against the deposit.
#include "BillingFixtures.h"
#include "CashDeskFixtures.h"

#include "billing/Reminders.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/SqlQuery.h"
#include "support/HotelBuilder.h"
#include "support/TestDatabase.h"

namespace hotel::test {
namespace {

// Parses the stored-time text used throughout this file.
QDateTime at(const char *text)
{
    return parseStoredTime(QString::fromLatin1(text));
}

// The stay arrives 2024-05-03 14:00. Seen at 05-05 10:00 or 15:00 it counts 2 days, not 3, and at
// 05-03 18:00 it counts 0. Days therefore do not simply follow elapsed 24-hour periods.
TEST(RunningBillTest, DaysAreCountedAsTheCheckoutCountsThem)
{
    const struct {
        const char *asOf;
        int days;
    } cases[] = {{"2024-05-05 10:00:00", 2}, {"2024-05-05 15:00:00", 2}, {"2024-05-03 18:00:00", 0}};
    for (const auto &c : cases) {
        // The arguments are arrival, 180 and 30 (which together give the 210 a day checked below),
        // a deposit of 0, other charges of 0, and the as-of time.
        const BillAmounts bill = runningBill(at("2024-05-03 14:00:00"), 180, 30, 0, 0, at(c.asOf));
        EXPECT_EQ(bill.days, c.days) << c.asOf;
        EXPECT_EQ(bill.roomCharge, 210.0 * c.days) << c.asOf;
    }
}

// With 2 days × 210 = 420 plus 85.5 of other charges, the total is 505.5. A deposit of 300 leaves
// 205.5 owed; a deposit of 600 gives −94.5, a negative shortfall meaning the deposit covers the
// bill.
TEST(RunningBillTest, ShortfallIsTotalLessDeposit)
{
    for (const auto &[deposit, shortfall] : {std::pair{300.0, 205.5}, std::pair{600.0, -94.5}}) {
        const BillAmounts bill = runningBill(at("2024-05-03 14:00:00"), 180, 30, deposit, 85.5, at("2024-05-05 10:00:00"));
        EXPECT_EQ(bill.roomCharge, 420);
        EXPECT_EQ(bill.otherCharges, 85.5);
        EXPECT_EQ(bill.total, 505.5);
        EXPECT_EQ(bill.amountDue, shortfall);
    }
}

class RemindersTest : public DbTest {
protected:
    // Stays with their wishes: breakfast, wake-up, secrecy, VIP.
    void addWishes(const QString &stay, const QString &arrival, bool breakfast, bool wakeUp, bool secrecy, bool vip)
    {
        // Every wish stay is in room 101 at 180 with no deposit. Only the arrival and the four
        // wish flags differ, so each filter is tested on just those.
        addCashStay(db(), stay, QStringLiteral("101"), 180, 0, 0, arrival);
        const Result updated = runStatement(db(),
                                            QStringLiteral("update t_RuZhuD set F_zaoCan = :a, F_jiaoXing = :b, "
                                                           "F_baoMi = :c, F_vip = :d where F_RZcode = :s"),
                                            {{QStringLiteral(":a"), breakfast},
                                             {QStringLiteral(":b"), wakeUp},
                                             {QStringLiteral(":c"), secrecy},
                                             {QStringLiteral(":d"), vip},
                                             {QStringLiteral(":s"), stay}});
        ASSERT_TRUE(updated) << updated.detail.toStdString();
    }

    // Runs reminderQuery(filter) through readRows and collects F_RZcode in the order the query
    // returns. The QStringList comparisons below are order-sensitive.
    QStringList listed(const ReminderFilter &filter)
    {
        const Read<RowSet> read = readRows(db(), reminderQuery(filter));
        EXPECT_TRUE(read.found()) << read.detail.toStdString();
        const RowSet &rows = read.value;
        QStringList codes;
        for (int r = 0; r < rows.size(); ++r)
            codes << rows.value(r, QStringLiteral("F_RZcode")).toString();
        return codes;
    }
};

TEST_P(RemindersTest, WishesCombineWithAndWithinTheArrivalBounds)
{
    addWishes(QStringLiteral("RZ1"), QStringLiteral("2024-05-01 10:00:00"), true, false, false, true);
    addWishes(QStringLiteral("RZ2"), QStringLiteral("2024-05-02 10:00:00"), true, true, false, false);
    addWishes(QStringLiteral("RZ3"), QStringLiteral("2024-05-03 10:00:00"), false, false, true, true);
    addWishes(QStringLiteral("RZ4"), QStringLiteral("2024-04-30 23:59:59"), true, true, true, true);

    const QStringList all = {QStringLiteral("RZ1"), QStringLiteral("RZ2"), QStringLiteral("RZ3"), QStringLiteral("RZ4")};
    // An empty filter restricts nothing and lists all four stays.
    EXPECT_EQ(listed({}), all);

    ReminderFilter f;
    f.breakfast = true;
    // Wish flags combine with AND. Breakfast alone keeps RZ1, RZ2 and RZ4; adding vip drops RZ2,
    // which has no VIP.
    EXPECT_EQ(listed(f), (QStringList{QStringLiteral("RZ1"), QStringLiteral("RZ2"), QStringLiteral("RZ4")}));
    f.vip = true;
    EXPECT_EQ(listed(f), (QStringList{QStringLiteral("RZ1"), QStringLiteral("RZ4")}));
    // A fromTime of 05-01 00:00:01 drops RZ4, which arrived at 04-30 23:59:59, and keeps RZ1.
    f.fromTime = QStringLiteral("2024-05-01 00:00:01");
    EXPECT_EQ(listed(f), QStringList{QStringLiteral("RZ1")});

    ReminderFilter range;
    range.fromTime = QStringLiteral("2024-05-01 00:00:01");
    // RZ2's arrival of exactly 05-02 10:00:00 is still listed, so toTime is an inclusive bound.
    // RZ3, arriving 05-03, falls outside.
    range.toTime = QStringLiteral("2024-05-02 10:00:00");
    EXPECT_EQ(listed(range), (QStringList{QStringLiteral("RZ1"), QStringLiteral("RZ2")}));
    range.secrecy = true;
    range.wakeUp = true;
    // Inside the range, RZ1 has neither secrecy nor wake-up and RZ2 lacks secrecy. Requiring both
    // flags therefore lists nothing.
    EXPECT_TRUE(listed(range).isEmpty());
}

TEST_P(RemindersTest, ShortfallListShowsEveryStayWithItsRunningBillAndWritesNothing)
{
    // As of 05-03 11:30, both stays that arrived 05-01 14:00 have 2 days (420 at 210 a day). They
    // differ only in deposit, 300 against 600, which gives 205.5 against −94.5.
    addWorkedExampleStay(db()); // 101: arrived 2024-05-01 14:00, 180 + 30, deposit 300, lines 85.5
    addCashStay(db(), QStringLiteral("RZ202405002"), QStringLiteral("102"), 180, 30, 600, QStringLiteral("2024-05-01 14:00:00"));
    addGoodsLine(db(), QStringLiteral("RZ202405002"), QStringLiteral("102"), {QStringLiteral("G01"), QStringLiteral("果盘"), 85.5, 1});
    // A line of an earlier stay in the same room belongs to that stay only.
    addGoodsLine(db(), QStringLiteral("RZ202404009"), QStringLiteral("102"), {QStringLiteral("G02"), QStringLiteral("洗衣"), 1000, 1});
    // Charged to account: still in house, still listed.
    addCashStay(db(), QStringLiteral("RZ202405003"), QStringLiteral("103"), 100, 0, 0, QStringLiteral("2024-05-03 09:00:00"), 1);

    const ShortfallList list = depositShortfalls(db(), at("2024-05-03 11:30:00"));
    ASSERT_TRUE(list.result.ok) << list.result.detail.toStdString();
    ASSERT_EQ(list.rows.size(), 3);
    const struct {
        const char *stay;
        int days;
        double roomCharge, other, total, shortfall;
    } expected[] = {{"RZ202405001", 2, 420, 85.5, 505.5, 205.5}, {"RZ202405002", 2, 420, 85.5, 505.5, -94.5}, {"RZ202405003", 0, 0, 0, 0, 0}};
    for (int r = 0; r < 3; ++r) {
        const auto &e = expected[r];
        EXPECT_EQ(list.rows.value(r, QStringLiteral("F_RZcode")).toString(), QString::fromLatin1(e.stay));
        EXPECT_EQ(list.rows.value(r, QStringLiteral("F_SZnum")).toInt(), e.days) << e.stay;
        EXPECT_EQ(list.rows.value(r, QStringLiteral("F_JKFprice")).toDouble(), e.roomCharge) << e.stay;
        EXPECT_EQ(list.rows.value(r, QStringLiteral("F_JQTprice")).toDouble(), e.other) << e.stay;
        EXPECT_EQ(list.rows.value(r, QStringLiteral("F_XFtotal")).toDouble(), e.total) << e.stay;
        EXPECT_EQ(list.rows.value(r, QStringLiteral("F_MLprice")).toDouble(), e.shortfall) << e.stay;
    }
    // No stay may hold a nonzero value in the running-bill columns. depositShortfalls returns its
    // figures in the rows only and leaves t_RuZhuD unchanged.
    EXPECT_EQ(valueOf(db(),
                      QStringLiteral("select count(*) from t_RuZhuD where F_SZnum <> 0 or F_JKFprice <> 0 or "
                                     "F_JQTprice <> 0 or F_XFtotal <> 0 or F_MLprice <> 0"))
                  .toInt(),
              0);
}

// A stay checked out on account weeks ago runs no more: days and charges stop at its checkout.
TEST_P(RemindersTest, StayCheckedOutOnAccountStopsAtItsCheckout)
{
    // The rate is 100 + 30 = 130 a day, with a deposit of 50 and one line of 20.
    addCashStay(db(), QStringLiteral("RZ202404001"), QStringLiteral("101"), 100, 30, 50, QStringLiteral("2024-04-01 14:00:00"), 1);
    addGoodsLine(db(), QStringLiteral("RZ202404001"), QStringLiteral("101"), {QStringLiteral("G01"), QStringLiteral("果盘"), 20, 1});
    // With no where clause, the update hits the only stay. It records a checkout on account at
    // 04-03 11:00.
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("update t_RuZhuD set F_JZcode = 'JZ202404001', "
                                            "F_JZtime = '2024-04-03 11:00:00', F_JZstatus = 2")));
    // Viewed weeks later, and viewed before its checkout (still running then).
    const struct {
        const char *asOf;
        int days;
    } cases[] = {{"2024-05-19 18:00:00", 2}, {"2024-04-02 18:00:00", 1}};
    // Seen on 05-19, days stop at the 04-03 checkout: 2 days, 260 room charge, 280 total,
    // shortfall 230. Seen on 04-02 18:00, before the checkout, the stay is still running: 1 day
    // and a shortfall of 100.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.asOf);
        const ShortfallList list = depositShortfalls(db(), at(c.asOf));
        ASSERT_TRUE(list.result.ok) << list.result.detail.toStdString();
        ASSERT_EQ(list.rows.size(), 1);
        EXPECT_EQ(list.rows.value(0, QStringLiteral("F_SZnum")).toInt(), c.days);
        EXPECT_EQ(list.rows.value(0, QStringLiteral("F_JKFprice")).toDouble(), 130.0 * c.days);
        EXPECT_EQ(list.rows.value(0, QStringLiteral("F_XFtotal")).toDouble(), 130.0 * c.days + 20);
        EXPECT_EQ(list.rows.value(0, QStringLiteral("F_MLprice")).toDouble(), 130.0 * c.days + 20 - 50);
    }
}

HOTEL_INSTANTIATE_DB_TEST(RemindersTest);

} // namespace
} // namespace hotel::test
