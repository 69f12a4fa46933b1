/*
 * Fills the sample hotel at a fixed clock and checks that the totals of the report queries agree
 * with sums taken straight from the tables. Settled money is the paid rows in t_jieZ plus live
 * stays charged to account (F_JZstatus 2). Deposits come from both the live and the archived stay
 * tables. Each money summary must equal settled plus deposits, and the goods summary must equal
 * all charge lines. Every comparison allows 0.005 for floating-point rounding of the sums.
 */
#include "ReportFixtures.h"

#include "reports/ReportQueries.h"
#include "sample/SampleHotel.h"

namespace hotel::test {
namespace {

// The figures of the sample hotel a new user first sees agree with its settlements.
class SampleHotelReportTest : public DbTest { };

TEST_P(SampleHotelReportTest, ReportsAgreeWithTheSettlementsOfTheSampleHotel)
{
    SampleOptions options;
    options.now = QDateTime(QDate(2024, 5, 31), QTime(18, 0));
    // A false result carries a message, which the assertion prints before stopping.
    const Read<SampleSummary> filled = fillSampleHotel(db(), options);
    ASSERT_TRUE(filled) << filled.message.toStdString();
    const SampleSummary &summary = *filled;
    ASSERT_GT(summary.settledStays, 0);

    // Settled amounts: the paid ones in t_jieZ, and those charged to account, which stay live.
    ASSERT_GT(summary.accountStays, 0);
    const double settled = valueOf(db(), QStringLiteral("select sum(F_YSprice) from t_jieZ")).toDouble()
        + valueOf(db(), QStringLiteral("select coalesce(sum(F_YSprice),0) from t_RuZhuD where F_JZstatus = 2")).toDouble();
    const double deposits = valueOf(db(),
                                    QStringLiteral("select sum(F_YJKprice) from (select F_YJKprice from t_RuZhuD union all "
                                                   "select F_YJKprice from t_RuZhuDold) s"))
                                .toDouble();
    ReportFilter all;
    all.includeOpen = true;
    const RowSet detail = rowsOf(db(), dailyDetailQuery(all));
    double settlementRows = 0;
    // Rows with a settlement code are settlements. The rest are deposit rows, so the whole column
    // must add up to settled plus deposits.
    for (int i = 0; i < detail.size(); ++i)
        if (!detail.value(i, QStringLiteral("F_JZcode")).toString().isEmpty())
            settlementRows += detail.value(i, QStringLiteral("F_YSprice")).toDouble();
    EXPECT_NEAR(settlementRows, settled, 0.005);
    EXPECT_NEAR(columnTotal(detail, QStringLiteral("F_YSprice")), settled + deposits, 0.005);
    EXPECT_NEAR(columnTotal(rowsOf(db(), dailySummaryQuery(all)), QStringLiteral("F_XFtotal")), settled + deposits, 0.005);
    EXPECT_NEAR(columnTotal(rowsOf(db(), roomSummaryQuery(all)), QStringLiteral("F_XFtotal")), settled + deposits, 0.005);
    EXPECT_NEAR(columnTotal(rowsOf(db(), staffSummaryQuery(all)), QStringLiteral("F_XFtotal")), settled + deposits, 0.005);

    // Goods: every charge line, live and archived.
    const double lines = valueOf(db(),
                                 QStringLiteral("select sum(F_totalPrice) from (select F_totalPrice from t_RuZhuDetail "
                                                "union all select F_totalPrice from t_RuZhuDetailold) l"))
                             .toDouble();
    EXPECT_NEAR(columnTotal(rowsOf(db(), goodsSummaryQuery(all)), QStringLiteral("F_totalPrice")), lines, 0.005);

    // One month of the summary equals that month's deposits and settlements.
    ReportFilter may;
    // The report filter names whole days. The direct sums use "< '2024-06-01'" so that times later
    // on 31 May still count.
    may.fromDate = QDate(2024, 5, 1);
    may.toDate = QDate(2024, 5, 31);
    const double maySettled = valueOf(db(),
                                      QStringLiteral("select sum(F_YSprice) from t_jieZ where F_JZdate >= '2024-05-01' "
                                                     "and F_JZdate < '2024-06-01'"))
                                  .toDouble()
        + valueOf(db(),
                  QStringLiteral("select coalesce(sum(F_YSprice),0) from t_RuZhuD where F_JZstatus = 2 "
                                 "and F_JZtime >= '2024-05-01' and F_JZtime < '2024-06-01'"))
              .toDouble();
    // The archived table is unioned in before filtering, so deposits of stays already archived in
    // May are included.
    const double mayDeposits = valueOf(db(),
                                       QStringLiteral("select sum(F_YJKprice) from (select F_YJKprice, F_RZtime from t_RuZhuD union all "
                                                      "select F_YJKprice, F_RZtime from t_RuZhuDold) s where F_RZtime >= '2024-05-01' "
                                                      "and F_RZtime < '2024-06-01'"))
                                   .toDouble();
    EXPECT_NEAR(columnTotal(rowsOf(db(), dailySummaryQuery(may)), QStringLiteral("F_XFtotal")), maySettled + mayDeposits, 0.005);
}

HOTEL_INSTANTIATE_DB_TEST(SampleHotelReportTest);

} // namespace
} // namespace hotel::test
