/*
 * Runs the report queries against the shared fixture data on each database the instantiation macro
 * supplies. Every test starts from DbTest's setup plus addThreeDayHotel. Tests run a query through
 * rowsOf and check its rows, order and totals. They also check date-range edges and filter
 * matching, two connections reading at once, and schema upgrades that must leave the summaries on
 * the day indexes, checked through the engine's query plan.
 */
#include "ReportFixtures.h"

#include "data/Schema.h"
#include "data/SqlQuery.h"
#include "reports/ReportQueries.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <functional>
#include <tuple>

namespace hotel::test {
namespace {

// Adds the three-day hotel to each fresh database before the test body runs.
class ReportQueriesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addThreeDayHotel(db());
    }
    // The 3rd to the 5th, both days whole.
    static ReportFilter period()
    {
        ReportFilter f;
        f.fromDate = QDate(2024, 5, 3);
        f.toDate = QDate(2024, 5, 5);
        return f;
    }
    // Deposits taken and amounts settled in the period: the paid ones from t_jieZ, those charged to
    // account from the stays that keep them.
    double takingsOfPeriod()
    {
        // Computes the expected takings in plain SQL, independent of the report queries. The
        // charge to account adds 650 (RZ003), and deposits taken from the 3rd to the 5th add 500 +
        // 300 + 200 = 1000. The t_jieZ settlements add 800 + 420.5 = 1220.5, for 2870.5 in all.
        // Each range ends at "< 2024-05-06" so the whole 5th counts.
        const double onAccount = valueOf(db(),
                                         QStringLiteral("select coalesce(sum(F_YSprice),0) from t_RuZhuD where F_JZstatus = 2 "
                                                        "and F_JZtime >= '2024-05-03' and F_JZtime < '2024-05-06'"))
                                     .toDouble();
        const double deposits = valueOf(db(),
                                        QStringLiteral("select sum(F_YJKprice) from (select F_YJKprice, F_RZtime from t_RuZhuD union all "
                                                       "select F_YJKprice, F_RZtime from t_RuZhuDold) s "
                                                       "where F_RZtime >= '2024-05-03' and F_RZtime < '2024-05-06'"))
                                    .toDouble();
        const double settled = valueOf(db(),
                                       QStringLiteral("select sum(F_YSprice) from t_jieZ where F_JZdate >= "
                                                      "'2024-05-03' and F_JZdate < '2024-05-06'"))
                                   .toDouble();
        return deposits + settled + onAccount;
    }
};

// Deposits show as 押金款 without a settlement number. RZ004's deposit on the 1st is outside the
// period, but its settlement on the 3rd is not.
TEST_P(ReportQueriesTest, DailyDetailListsDepositsAndSettlementsInDateOrder)
{
    const RowSet rows = rowsOf(db(), dailyDetailQuery(period()));
    struct Expected {
        const char *date;
        const char *settlement;
        const char *stay;
        const char *kind;
        const char *collector;
        double amount;
    };
    const Expected expected[] = {
        {"2024-05-03 09:00:00", "JZ003", "RZ004", "信用卡", "小李", 420.5},
        {"2024-05-03 10:00:00", "", "RZ001", "押金款", "小李", 500},
        {"2024-05-03 14:00:00", "", "RZ003", "押金款", "小李", 200},
        {"2024-05-04 12:00:00", "JZ002", "RZ003", "", "", 650},      // charged to account: no payment kind
        {"2024-05-04 23:59:30", "", "RZ002", "押金款", "小王", 300}, // open stay: no settlement row
        {"2024-05-05 11:00:00", "JZ001", "RZ001", "现金", "小王", 800},
    };
    ASSERT_EQ(rows.size(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows.value(i, QStringLiteral("F_JZdate")).toString(), QString::fromUtf8(expected[i].date));
        EXPECT_EQ(rows.value(i, QStringLiteral("F_JZcode")).toString(), QString::fromUtf8(expected[i].settlement));
        EXPECT_EQ(rows.value(i, QStringLiteral("F_RZcode")).toString(), QString::fromUtf8(expected[i].stay));
        EXPECT_EQ(rows.value(i, QStringLiteral("F_SKtype")).toString(), QString::fromUtf8(expected[i].kind));
        EXPECT_EQ(rows.value(i, QStringLiteral("F_SKemp")).toString(), QString::fromUtf8(expected[i].collector));
        EXPECT_DOUBLE_EQ(rows.value(i, QStringLiteral("F_YSprice")).toDouble(), expected[i].amount);
    }
}

// The 3rd sums 500 + 200 + 420.5 = 1120.5, the 4th sums 650 + 300 and the 5th 800; the period
// holds no other days.
TEST_P(ReportQueriesTest, DailySummaryGivesOneFigurePerDay)
{
    const RowSet rows = rowsOf(db(), dailySummaryQuery(period()));
    ASSERT_EQ(rows.size(), 3);
    const QStringList days{QStringLiteral("2024-05-03"), QStringLiteral("2024-05-04"), QStringLiteral("2024-05-05")};
    const double figures[] = {500 + 200 + 420.5, 650 + 300, 800};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows.value(i, QStringLiteral("F_XFdate")).toString(), days[i]);
        EXPECT_DOUBLE_EQ(rows.value(i, QStringLiteral("F_XFtotal")).toDouble(), figures[i]);
    }
}

// With open stays included, all five reports must reach the same 2870.5 as the direct SQL. Without
// a date limit the sum is 1190 in deposits plus 1870.5 settled, 3060.5 in all.
TEST_P(ReportQueriesTest, TotalsAgreeWithEachOtherAndWithTheSettlements)
{
    ReportFilter f = period();
    f.includeOpen = true;
    const double expected = takingsOfPeriod();
    EXPECT_NEAR(expected, 2870.5, 0.001);
    EXPECT_NEAR(columnTotal(rowsOf(db(), dailyDetailQuery(f)), QStringLiteral("F_YSprice")), expected, 0.005);
    EXPECT_NEAR(columnTotal(rowsOf(db(), dailySummaryQuery(f)), QStringLiteral("F_XFtotal")), expected, 0.005);
    EXPECT_NEAR(columnTotal(rowsOf(db(), staffDetailQuery(f)), QStringLiteral("F_YSprice")), expected, 0.005);
    EXPECT_NEAR(columnTotal(rowsOf(db(), staffSummaryQuery(f)), QStringLiteral("F_XFtotal")), expected, 0.005);
    EXPECT_NEAR(columnTotal(rowsOf(db(), roomSummaryQuery(f)), QStringLiteral("F_XFtotal")), expected, 0.005);

    // Without a date limit every stay ever recorded counts: RZ004's deposit and RZ005 too.
    ReportFilter all;
    all.includeOpen = true;
    const double everything = 500 + 300 + 200 + 100 + 90 + 800 + 420.5 + 650;
    EXPECT_NEAR(columnTotal(rowsOf(db(), dailySummaryQuery(all)), QStringLiteral("F_XFtotal")), everything, 0.005);
    EXPECT_NEAR(columnTotal(rowsOf(db(), staffSummaryQuery(all)), QStringLiteral("F_XFtotal")), everything, 0.005);
}

// Rows come in name order with the empty collector first; each case gives the full expected list.
TEST_P(ReportQueriesTest, StaffSummaryCreditsDepositsToServerAndSettlementsToCollector)
{
    struct Case {
        const char *name;
        bool includeOpen;
        const char *staff;
        QList<QPair<QString, double>> figures;
    };
    const Case cases[] = {
        // The charge to account has no collector: its amount stands under an empty name.
        {"open stays counted", true, "", {{QString(), 650}, {QStringLiteral("小李"), 500 + 200 + 420.5}, {QStringLiteral("小王"), 300 + 800}}},
        // RZ002 is still in house: its deposit waits for 包含未结帐.
        {"settled only", false, "", {{QString(), 650}, {QStringLiteral("小李"), 500 + 200 + 420.5}, {QStringLiteral("小王"), 800}}},
        // 小李's deposits and 小李's own collections, not the settlement 小王 took for RZ001.
        {"one member", true, "小李", {{QStringLiteral("小李"), 500 + 200 + 420.5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportFilter f = period();
        f.includeOpen = c.includeOpen;
        f.staff = QString::fromUtf8(c.staff);
        const RowSet rows = rowsOf(db(), staffSummaryQuery(f));
        ASSERT_EQ(rows.size(), c.figures.size());
        for (int i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows.value(i, QStringLiteral("F_KFcode")).toString(), c.figures[i].first);
            EXPECT_DOUBLE_EQ(rows.value(i, QStringLiteral("F_XFtotal")).toDouble(), c.figures[i].second);
        }
    }
}

// Six rows in the period, less RZ002's deposit, which waits until open stays are asked for.
TEST_P(ReportQueriesTest, StaffDetailListsDepositsOfOpenStaysOnlyWhenAsked)
{
    ReportFilter f = period();
    EXPECT_EQ(rowsOf(db(), staffDetailQuery(f)).size(), 5); // RZ002's deposit waits
    f.includeOpen = true;
    EXPECT_EQ(rowsOf(db(), staffDetailQuery(f)).size(), 6);
}

// Room 101 adds 500 deposit + 800 settled = 1300; 103 has only its settlement because its deposit
// predates the period. 104 arrives on the 6th and is absent. HY01 matches only RZ001, so one row
// of 1300 remains.
TEST_P(ReportQueriesTest, RoomSummaryAddsDepositAndSettlementOfEachRoom)
{
    ReportFilter f = period();
    f.includeOpen = true;
    RowSet rows = rowsOf(db(), roomSummaryQuery(f));
    const QList<QPair<QString, double>> expected{
        {QStringLiteral("101"), 1300}, {QStringLiteral("102"), 300}, {QStringLiteral("103"), 420.5}, {QStringLiteral("201"), 200 + 650}};
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows.value(i, QStringLiteral("F_KFcode")).toString(), expected[i].first);
        EXPECT_DOUBLE_EQ(rows.value(i, QStringLiteral("F_XFtotal")).toDouble(), expected[i].second);
    }
    // The member filter is applied.
    f.member = QStringLiteral("HY01");
    rows = rowsOf(db(), roomSummaryQuery(f));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("F_XFtotal")).toDouble(), 1300);
}

// With no filter only settled stays appear, RZ004, RZ001 and RZ003 in that order, with deposits
// 100 + 500 + 200 = 800. Open stays bring the count to 5.
TEST_P(ReportQueriesTest, RoomDetailListsSettledStaysUnlessOpenOnesAreAsked)
{
    ReportFilter f;
    RowSet rows = rowsOf(db(), roomDetailQuery(f));
    QStringList stays;
    for (int i = 0; i < rows.size(); ++i)
        stays << rows.value(i, QStringLiteral("F_RZcode")).toString();
    EXPECT_EQ(stays, (QStringList{QStringLiteral("RZ004"), QStringLiteral("RZ001"), QStringLiteral("RZ003")}));
    EXPECT_DOUBLE_EQ(columnTotal(rows, QStringLiteral("F_YJKprice")), 800);

    f.includeOpen = true;
    EXPECT_EQ(rowsOf(db(), roomDetailQuery(f)).size(), 5);

    // The checkout range: only RZ003 left on the 4th.
    f.fromDate2 = QDate(2024, 5, 4);
    f.toDate2 = QDate(2024, 5, 4);
    rows = rowsOf(db(), roomDetailQuery(f));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.value(0, QStringLiteral("F_RZcode")).toString(), QStringLiteral("RZ003"));
}

// The detail lists the 6, 24 and 96 lines and drops the 3 at midnight on the 6th. The summary
// groups by item code and unit, so beer by the bottle and by the case are separate rows.
TEST_P(ReportQueriesTest, GoodsReportsCountLiveAndArchivedLinesOfWholeDays)
{
    const RowSet lines = rowsOf(db(), goodsDetailQuery(period()));
    ASSERT_EQ(lines.size(), 3); // the line at 23:59:59 on the 5th counts, the one on the 6th not
    EXPECT_DOUBLE_EQ(columnTotal(lines, QStringLiteral("F_totalPrice")), 6 + 24 + 96);

    const RowSet items = rowsOf(db(), goodsSummaryQuery(period()));
    ASSERT_EQ(items.size(), 3); // 啤酒 sold by the bottle and by the case
    const struct {
        const char *code;
        const char *unit;
        double amount;
        double total;
    } expected[] = {{"001", "瓶", 2, 6}, {"002", "瓶", 3, 24}, {"002", "箱", 1, 96}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items.value(i, QStringLiteral("F_goodCode")).toString(), QString::fromUtf8(expected[i].code));
        EXPECT_EQ(items.value(i, QStringLiteral("F_unit")).toString(), QString::fromUtf8(expected[i].unit));
        EXPECT_DOUBLE_EQ(items.value(i, QStringLiteral("F_amount")).toDouble(), expected[i].amount);
        EXPECT_DOUBLE_EQ(items.value(i, QStringLiteral("F_totalPrice")).toDouble(), expected[i].total);
    }
}

// Each filter with its match mode: the number of rows a typed value leaves.
TEST_P(ReportQueriesTest, EveryDateRangeHoldsTheWholeLastDayAndNothingOfTheNext)
{
    // RZ006 arrives and settles at 23:59:59 on the 5th with deposit 7 and settlement 70, so each
    // report must grow by 77. Room detail sums deposits only and grows by 7. RZ007, at midnight on
    // the 6th with 9000, must add nothing.
    const struct {
        const char *report;
        BoundQuery (*query)(const ReportFilter &);
        const char *field;
        double added; // by the stay of the last second of the 5th
    } cases[] = {
        {"daily detail", dailyDetailQuery, "F_YSprice", 7 + 70},   {"daily summary", dailySummaryQuery, "F_XFtotal", 7 + 70},
        {"room summary", roomSummaryQuery, "F_XFtotal", 7 + 70},   {"staff detail", staffDetailQuery, "F_YSprice", 7 + 70},
        {"staff summary", staffSummaryQuery, "F_XFtotal", 7 + 70}, {"room detail", roomDetailQuery, "F_YJKprice", 7},
    };
    QList<double> before;
    for (const auto &c : cases)
        before << columnTotal(rowsOf(db(), c.query(period())), QString::fromLatin1(c.field));

    // Each stay is settled in the same second it arrives, with number JZ + its digits and received
    // ten times the deposit.
    for (const auto &[number, room, at, deposit] :
         {std::tuple{"RZ006", "105", "2024-05-05 23:59:59", 7.0}, std::tuple{"RZ007", "106", "2024-05-06 00:00:00", 9000.0}}) {
        ReportStay s{QString::fromLatin1(number), QString::fromLatin1(room), QString::fromLatin1(at), deposit, QStringLiteral("小王")};
        s.settlement = QStringLiteral("JZ") + s.number.mid(2);
        s.checkout = s.arrival;
        s.received = deposit * 10;
        s.collector = QStringLiteral("小李");
        addReportStay(db(), s);
    }
    // Compares each report's growth against its total taken before the two stays were added.
    for (qsizetype i = 0; i < before.size(); ++i) {
        const auto &c = cases[i];
        EXPECT_NEAR(columnTotal(rowsOf(db(), c.query(period())), QString::fromLatin1(c.field)) - before[i], c.added, 1e-6) << c.report;
    }

    // The room detail's checkout range: the same rule.
    ReportFilter checkout;
    // Checkout on the 5th: RZ001 left at 11:00 and RZ006 at 23:59:59, while RZ007's midnight
    // checkout falls on the 6th.
    checkout.fromDate2 = QDate(2024, 5, 5);
    checkout.toDate2 = QDate(2024, 5, 5);
    const RowSet rows = rowsOf(db(), roomDetailQuery(checkout));
    QStringList stays;
    for (int i = 0; i < rows.size(); ++i)
        stays << rows.value(i, QStringLiteral("F_RZcode")).toString();
    EXPECT_EQ(stays, (QStringList{QStringLiteral("RZ001"), QStringLiteral("RZ006")}));
}

// Each case sets one filter field through a pointer to member, with open stays included. "%" and
// "_" are matched as plain characters. Whether a report matches by prefix or anywhere is fixed per
// field. The lower-case "y0" and "rz00" show that matching ignores letter case.
TEST_P(ReportQueriesTest, FiltersMatchByPrefixOrAnywhereAsEachReportSays)
{
    using Query = BoundQuery (*)(const ReportFilter &);
    struct Case {
        const char *name;
        Query query;
        QString ReportFilter::*field;
        const char *value;
        int rows;
    };
    const Case cases[] = {
        {"daily staff: prefix", dailyDetailQuery, &ReportFilter::staff, "小李", 5},
        {"daily staff: not inside", dailyDetailQuery, &ReportFilter::staff, "李", 0},
        {"daily room: anywhere", dailyDetailQuery, &ReportFilter::room, "10", 6},
        {"daily room: % is a character", dailyDetailQuery, &ReportFilter::room, "%", 0},
        {"daily room type: prefix", dailyDetailQuery, &ReportFilter::roomType, "豪", 2},
        {"daily room type: not inside", dailyDetailQuery, &ReportFilter::roomType, "华", 0},
        {"daily stay: anywhere", dailyDetailQuery, &ReportFilter::stay, "Z001", 2},
        {"daily guest: anywhere", dailyDetailQuery, &ReportFilter::guest, "四", 1},
        {"daily member: anywhere", dailyDetailQuery, &ReportFilter::member, "y0", 2},
        {"room detail staff: anywhere", roomDetailQuery, &ReportFilter::staff, "王", 2},
        {"room detail stay: prefix", roomDetailQuery, &ReportFilter::stay, "Z00", 0},
        {"room detail stay: prefix matches", roomDetailQuery, &ReportFilter::stay, "rz00", 5},
        {"room detail source: anywhere", roomDetailQuery, &ReportFilter::source, "客", 1},
        {"room detail payment kind: prefix", roomDetailQuery, &ReportFilter::paymentKind, "信用", 1},
        {"room detail payment kind: not inside", roomDetailQuery, &ReportFilter::paymentKind, "卡", 0},
        {"room detail collector: prefix", roomDetailQuery, &ReportFilter::collector, "小王", 1},
        {"room detail collector: not inside", roomDetailQuery, &ReportFilter::collector, "王", 0},
        {"room summary source: prefix", roomSummaryQuery, &ReportFilter::source, "网络", 1},
        {"room summary source: not inside", roomSummaryQuery, &ReportFilter::source, "预订", 0},
        {"goods stay: prefix", goodsDetailQuery, &ReportFilter::stay, "RZ002", 2},
        {"goods stay: not inside", goodsDetailQuery, &ReportFilter::stay, "002", 0},
        {"goods item: anywhere", goodsDetailQuery, &ReportFilter::goodName, "水", 2},
        {"goods item: _ is a character", goodsDetailQuery, &ReportFilter::goodName, "_", 0},
        {"goods staff: anywhere", goodsDetailQuery, &ReportFilter::staff, "王", 2},
        {"goods member: through the stay", goodsDetailQuery, &ReportFilter::member, "HY01", 2},
        {"staff summary stay: prefix", staffSummaryQuery, &ReportFilter::stay, "RZ001", 2},
        {"staff summary stay: not inside", staffSummaryQuery, &ReportFilter::stay, "001", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportFilter f;
        f.includeOpen = true;
        // Writes the case's value into the chosen field of a fresh filter.
        f.*(c.field) = QString::fromUtf8(c.value);
        EXPECT_EQ(rowsOf(db(), c.query(f)).size(), c.rows);
    }
}

// Our query stays mid-read while a second connection runs its own report. Each must see only its
// own room: RZ001's deposit and settlement give two 101 rows, and RZ002 gives one 102 row. An
// empty tempDetail shows no shared scratch table was used.
TEST_P(ReportQueriesTest, TwoDesksRunningTheDailyReportAtOnceGetTheirOwnRows)
{
    std::unique_ptr<Database> other = fresh().openSecondConnection();
    ASSERT_TRUE(other);
    ReportFilter mine = period();
    mine.room = QStringLiteral("101");
    ReportFilter theirs = period();
    theirs.room = QStringLiteral("102");

    const BoundQuery q1 = dailyDetailQuery(mine);
    SqlQuery first(db(), q1.sql);
    for (const auto &[name, value] : q1.params)
        first.bind(name, value);
    ASSERT_TRUE(first.exec()) << first.error().toStdString();
    // The other desk runs its report while ours is still being read.
    const RowSet theirRows = rowsOf(*other, dailyDetailQuery(theirs));
    QStringList mineSeen;
    while (first.next())
        mineSeen << first.text(QStringLiteral("F_KFcode"));
    EXPECT_EQ(mineSeen, (QStringList{QStringLiteral("101"), QStringLiteral("101")}));
    ASSERT_EQ(theirRows.size(), 1);
    EXPECT_EQ(theirRows.value(0, QStringLiteral("F_KFcode")).toString(), QStringLiteral("102"));
    // Nothing was written to the old scratch tables.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from tempDetail")), 0);
}

// A database of the previous version gets the reports' date indexes in place of the old ones.
TEST_P(ReportQueriesTest, UpgradeReplacesTheStaysDateIndexes)
{
    // Rolls the database back to a version-2 layout: the current date indexes are dropped, the two
    // old archive indexes recreated and the version set to 2.
    for (const char *name : {"ix_ruzhud_arrival_stay", "ix_ruzhud_checkout_stay", "ix_ruzhudold_arrival_stay", "ix_ruzhudold_checkout_stay",
                             "ix_ruzhud_arrival_day", "ix_ruzhud_checkout_day", "ix_ruzhudold_arrival_day", "ix_ruzhudold_checkout_day"})
        ASSERT_TRUE(db().exec(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(name))));
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE INDEX ix_ruzhudold_arrival ON t_RuZhuDold(F_RZtime)")));
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE INDEX ix_ruzhudold_checkout ON t_RuZhuDold(F_JZtime)")));
    ASSERT_TRUE(db().exec(QStringLiteral("update schema_version set version = 2")));
    // checkSchema must report problems before the upgrade and none after it.
    EXPECT_FALSE(checkSchema(db()).isEmpty());
    if (const Result upgraded = upgradeSchema(db()); !upgraded)
        FAIL() << upgraded.message.toStdString() << " " << upgraded.detail.toStdString();
    EXPECT_EQ(checkSchema(db()), QStringList());
    // The old indexes are gone: their names are free again.
    EXPECT_TRUE(db().exec(QStringLiteral("CREATE INDEX ix_ruzhudold_checkout ON t_RuZhuDold(F_JZtime)")));
    EXPECT_EQ(rowsOf(db(), dailyDetailQuery(period())).size(), 6);
}

// The engine's plan of a report statement, every line of it in one text.
QString planOf(Database &db, const BoundQuery &report)
{
    // A server cannot prepare an explain: the test's own values go in as text, longest names first so
    // that :a1 does not eat the start of :a10.
    QString sql = report.sql;
    // Sorting by name length, longest first, keeps ":a1" from replacing the start of ":a10".
    // Strings are quoted; other values go in as their text.
    Params params = report.params;
    std::sort(params.begin(), params.end(), [](const auto &a, const auto &b) { return a.first.size() > b.first.size(); });
    for (const auto &[name, value] : params)
        sql.replace(name, value.typeId() == QMetaType::QString ? QStringLiteral("'%1'").arg(value.toString()) : value.toString());
    QSqlQuery q(db.connection());
    // On a tiny table a server would rather scan; forbidding that shows whether the index can serve.
    if (!db.isSqlite()) {
        EXPECT_TRUE(q.exec(QStringLiteral("SET enable_seqscan = off")));
    }
    QStringList lines;
    // SQLite needs "explain query plan" and the server form takes "explain". The last column of
    // each row holds the plan text, and the lines are joined.
    if (q.exec((db.isSqlite() ? QStringLiteral("explain query plan ") : QStringLiteral("explain ")) + sql))
        while (q.next())
            lines << q.value(q.record().count() - 1).toString();
    else
        ADD_FAILURE() << q.lastError().text().toStdString();
    if (!db.isSqlite())
        q.exec(QStringLiteral("RESET enable_seqscan"));
    return lines.join(QLatin1Char('\n'));
}

// The summaries must spell the day as the day indexes do, or every summary reads its stays one by one.
void expectSummariesOnDayIndexes(Database &db, const ReportFilter &period)
{
    // Each summary's plan must name all three day indexes; the live checkout day index is not
    // required.
    for (const BoundQuery &summary : {dailySummaryQuery(period), roomSummaryQuery(period)}) {
        const QString plan = planOf(db, summary);
        for (const char *index : {"ix_ruzhudold_arrival_day", "ix_ruzhudold_checkout_day", "ix_ruzhud_arrival_day"})
            EXPECT_TRUE(plan.contains(QString::fromLatin1(index))) << index << "\n" << plan.toStdString();
    }
}

TEST_P(ReportQueriesTest, SummariesReadTheDayIndexes)
{
    expectSummariesOnDayIndexes(db(), period());
}

// A database of the previous version gets the day indexes, and the live stays' date indexes cover the
// report conditions as the archive's do.
TEST_P(ReportQueriesTest, UpgradeAddsTheDayIndexes)
{
    // Rolls back to version 3: the new indexes are dropped and the live stays get their old date
    // indexes.
    for (const char *name : {"ix_ruzhud_arrival_stay", "ix_ruzhud_checkout_stay", "ix_ruzhud_arrival_day", "ix_ruzhud_checkout_day",
                             "ix_ruzhudold_arrival_day", "ix_ruzhudold_checkout_day"})
        ASSERT_TRUE(db().exec(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(name))));
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE INDEX ix_ruzhud_arrival_stay ON t_RuZhuD(F_RZtime, F_RZcode)")));
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE INDEX ix_ruzhud_checkout_stay ON t_RuZhuD(F_JZtime, F_RZcode)")));
    ASSERT_TRUE(db().exec(QStringLiteral("update schema_version set version = 3")));
    if (const Result upgraded = upgradeSchema(db()); !upgraded)
        FAIL() << upgraded.message.toStdString() << " " << upgraded.detail.toStdString();
    EXPECT_EQ(checkSchema(db()), QStringList());
    expectSummariesOnDayIndexes(db(), period());
    // After the upgrade the summary still returns its three days.
    EXPECT_EQ(rowsOf(db(), dailySummaryQuery(period())).size(), 3);
}

// Instantiates the parameterised tests of this fixture through the project's database-test macro.
HOTEL_INSTANTIATE_DB_TEST(ReportQueriesTest);

} // namespace
} // namespace hotel::test
