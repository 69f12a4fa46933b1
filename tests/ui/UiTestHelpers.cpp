/*
 * Test helpers that fill the room-type table with numbered rows and build grid columns for the
 * same fields, so a grid test can insert rows and then show them with roomTypeColumns.
 */
#include "UiTestHelpers.h"

#include "data/SqlQuery.h"
#include "ui/GridColumn.h"

#include <gtest/gtest.h>

namespace hotel::test {

void insertRoomTypes(Database &db, int count)
{
    for (int i = 1; i <= count; ++i) {
        // For i = 2 this inserts code "002", name "类型2", price 200.5, shared price 100,
        // overbooking count 2 and shared flag 0.
        const bool ok = runStatement(db,
                                     QStringLiteral("insert into t_KFtype(F_code, F_name, F_price, F_PFprice, F_KcYdNum, F_IFkPin) "
                                                    "values(:code, :name, :price, :pf, :n, :pin)"),
                                     {{QStringLiteral(":code"), QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))},
                                      {QStringLiteral(":name"), QStringLiteral("类型%1").arg(i)},
                                      {QStringLiteral(":price"), 100.0 * i + 0.5},
                                      {QStringLiteral(":pf"), 50.0 * i},
                                      {QStringLiteral(":n"), i % 3},
                                      {QStringLiteral(":pin"), i % 2}})
                            .ok;
        // A failed insert ends this helper at once with a fatal test failure, leaving the
        // remaining rows unwritten.
        ASSERT_TRUE(ok);
    }
}

QList<GridColumn> roomTypeColumns()
{
    // Both price columns are right-aligned with the same number format; only the price column is
    // also summed, and the shared flag, which holds 0 or 1, is shown as a check.
    return {GridColumn{"F_code", "编号", 60},
            GridColumn{"F_name", "名称", 120},
            GridColumn{"F_price", "价格", 90}.format(",0.00##;-,0.00##").right().sum(),
            GridColumn{"F_PFprice", "拼房价格", 90}.format(",0.00##;-,0.00##").right(),
            GridColumn{"F_KcYdNum", "可超预定数", 80}.right(),
            GridColumn{"F_IFkPin", "是否可拼房", 80}.check()};
}

} // namespace hotel::test
