/*
 * Checks the work-log and shift-handover report queries against a real database. The fixture seeds
 * LogREC and JiaoBanR rows through parameterised inserts, and each test then builds a query with
 * workLogQuery or shiftLogQuery and runs it through rowsOf. The checks look at row counts or at
 * returned fields. TEST_P together with HOTEL_INSTANTIATE_DB_TEST runs every case once for each
 * database parameter.
 */
#include "ReportFixtures.h"

#include "reports/WorkLog.h"

namespace hotel::test {
namespace {

class WorkLogTest : public DbTest {
protected:
    // Inserts one login row for `who` at `when`. An ASSERT failure inside this void helper only
    // leaves the helper, so the calling test carries on with one row fewer.
    void addLog(const QString &who, const QString &when)
    {
        ASSERT_TRUE(runStatement(db(),
                                 QStringLiteral("insert into LogREC(F_EmpName,F_OperType,F_OperDate) "
                                                "values(:e,'登录系统！',:d)"),
                                 {{QStringLiteral(":e"), who}, {QStringLiteral(":d"), when}}));
    }
    // Writes `when` as both the start and the end of the handover, so each handover covers a
    // single instant. The amount goes into F_endPrice.
    void addHandover(const QString &who, const QString &shift, const QString &when, double amount)
    {
        ASSERT_TRUE(runStatement(db(),
                                 QStringLiteral("insert into JiaoBanR(F_fromDate,F_toDate,F_endPrice,F_banCI,F_JBemp) "
                                                "values(:f,:t,:a,:b,:e)"),
                                 {{QStringLiteral(":f"), when},
                                  {QStringLiteral(":t"), when},
                                  {QStringLiteral(":a"), amount},
                                  {QStringLiteral(":b"), shift},
                                  {QStringLiteral(":e"), who}}));
    }
};

TEST_P(WorkLogTest, WorkLogBoundsHoldTheirOwnSecond)
{
    addLog(QStringLiteral("admin"), QStringLiteral("2024-05-03 00:00:00"));
    addLog(QStringLiteral("admin"), QStringLiteral("2024-05-03 00:00:01"));
    addLog(QStringLiteral("小王"), QStringLiteral("2024-05-03 23:59:59"));
    addLog(QStringLiteral("小王"), QStringLiteral("2024-05-04 00:00:00"));

    // The bounds are inclusive. Of the four rows, 00:00:00 lies one second below the lower bound
    // and 2024-05-04 00:00:00 one second above the upper bound, so only 00:00:01 and 23:59:59
    // remain, and they come back in that order.
    WorkLogFilter f{QStringLiteral("2024-05-03 00:00:01"), QStringLiteral("2024-05-03 23:59:59"), {}};
    RowSet rows = rowsOf(db(), workLogQuery(f));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("F_OperDate")).toString(), QStringLiteral("2024-05-03 00:00:01"));
    EXPECT_EQ(rows.value(1, QStringLiteral("F_OperDate")).toString(), QStringLiteral("2024-05-03 23:59:59"));

    // No bound: everything, by date; the operator matches anywhere in the name, any letter case.
    EXPECT_EQ(rowsOf(db(), workLogQuery({})).size(), 4);
    // "DMI" sits in the middle of "admin" and differs in case, yet it matches both admin rows.
    EXPECT_EQ(rowsOf(db(), workLogQuery({{}, {}, QStringLiteral("DMI")})).size(), 2);
    // A literal percent sign matches nothing, so operator text is not treated as a LIKE wildcard.
    EXPECT_EQ(rowsOf(db(), workLogQuery({{}, {}, QStringLiteral("%")})).size(), 0);

    // Clearing must report ok and leave LogREC with no rows at all.
    ASSERT_TRUE(clearWorkLog(db()).ok);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from LogREC")), 0);
}

TEST_P(WorkLogTest, ShiftLogFiltersMatchTheStartOfNames)
{
    addHandover(QStringLiteral("小王"), QStringLiteral("早班"), QStringLiteral("2024-05-03 08:00:00"), 100);
    addHandover(QStringLiteral("王五"), QStringLiteral("晚班"), QStringLiteral("2024-05-03 20:00:00"), 200);
    addHandover(QStringLiteral("小王"), QStringLiteral("早班"), QStringLiteral("2024-05-04 08:00:00"), 300);

    // The character is the second one of "小王" but the first of "王五", so a prefix match gives 1 row
    // where a substring match would give 3.
    EXPECT_EQ(rowsOf(db(), shiftLogQuery({{}, {}, QStringLiteral("王"), {}})).size(), 1);
    EXPECT_EQ(rowsOf(db(), shiftLogQuery({{}, {}, QStringLiteral("小"), {}})).size(), 2);
    // The fourth filter field is the shift, and only the 20:00 row carries that shift.
    EXPECT_EQ(rowsOf(db(), shiftLogQuery({{}, {}, {}, QStringLiteral("晚")})).size(), 1);
    // The one-day window keeps the 08:00 and 20:00 rows of May 3 and drops the May 4 row.
    EXPECT_EQ(rowsOf(db(), shiftLogQuery({QStringLiteral("2024-05-03 00:00:01"), QStringLiteral("2024-05-03 23:59:59"), {}, {}})).size(), 2);
}

HOTEL_INSTANTIATE_DB_TEST(WorkLogTest);

} // namespace
} // namespace hotel::test
