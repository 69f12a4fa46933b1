/*
 * Seeds the room master-data tests with floors and room types. addType writes one t_KFtype row and
 * reads its F_ID back by code. addSmallHotel puts two floors and two types in place before any
 * test adds rooms that name them.
 */
#include "MasterFixture.h"

#include "data/SqlQuery.h"

#include <gtest/gtest.h>

namespace hotel::test {

// F_PFprice is always half the price, so 180 gives 90. A failed insert fails the test, but the
// lookup by code still runs and its value is returned.
qint64 addType(Database &db, const QString &code, const QString &name, double price, bool shareable)
{
    const Result done = runStatement(db,
                                     QStringLiteral("insert into t_KFtype(F_code, F_name, F_price, F_PFprice, F_KcYdNum, F_IFkPin) "
                                                    "values(:code, :name, :price, :pf, 0, :pin)"),
                                     {{QStringLiteral(":code"), code},
                                      {QStringLiteral(":name"), name},
                                      {QStringLiteral(":price"), price},
                                      {QStringLiteral(":pf"), price / 2},
                                      {QStringLiteral(":pin"), shareable ? 1 : 0}});
    EXPECT_TRUE(done.ok) << done.detail.toStdString();
    return valueOf(db, QStringLiteral("select F_ID from t_KFtype where F_code = :v"), code).toLongLong();
}

void addSmallHotel(Database &db)
{
    addFloor(db, QStringLiteral("01"), QStringLiteral("一楼"));
    addFloor(db, QStringLiteral("02"), QStringLiteral("二楼"));
    addType(db, QStringLiteral("001"), QStringLiteral("标准间"), 180);
    addType(db, QStringLiteral("002"), QStringLiteral("大床房"), 260, true);
}

} // namespace hotel::test
