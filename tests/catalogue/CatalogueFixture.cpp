/*
 * Test helpers that empty the catalogue tables before each CatalogueTest and insert goods,
 * goods-type tree nodes, employees and code entries through bound statements. An insert that fails
 * fails the running test. addGoods and addEmployee read the new row's id back by its code, so each
 * code used in a test must be unique.
 */
#include "CatalogueFixture.h"

#include "data/SqlQuery.h"

namespace hotel::test {

namespace {

// ASSERT_TRUE returns only from this helper, so the calling helper carries on after a failed
// statement.
void run(Database &db, const QString &sql, const Params &params)
{
    const Result done = runStatement(db, sql, params);
    ASSERT_TRUE(done.ok) << done.detail.toStdString();
}

} // namespace

void clearCatalogue(Database &db)
{
    for (const char *table : {"t_code", "t_treecode", "t_goods", "t_GoodJHrec", "t_employee"})
        run(db, QStringLiteral("delete from ") + QString::fromLatin1(table), {});
}

// The base SetUp runs first so that db() is open before the tables are emptied.
void CatalogueTest::SetUp()
{
    DbTest::SetUp();
    clearCatalogue(db());
}

qint64 addGoods(Database &db, const QString &code, const QString &name, const QString &type, double amount, double salePrice,
                double purchasePrice)
{
    run(db,
        QStringLiteral("insert into t_goods(F_code, F_name, F_type, F_amount, F_price1, F_price2) "
                       "values(:c, :n, :t, :a, :p1, :p2)"),
        {{QStringLiteral(":c"), code},
         {QStringLiteral(":n"), name},
         {QStringLiteral(":t"), type},
         {QStringLiteral(":a"), amount},
         {QStringLiteral(":p1"), salePrice},
         {QStringLiteral(":p2"), purchasePrice}});
    return valueOf(db, QStringLiteral("select F_ID from t_goods where F_code = :v"), code).toLongLong();
}

void addTreeNode(Database &db, const QString &code, const QString &name, const QString &path)
{
    run(db, QStringLiteral("insert into t_treecode(F_code, F_name, F_likecode, F_flag) values(:c, :n, :p, 'goodtype')"),
        {{QStringLiteral(":c"), code}, {QStringLiteral(":n"), name}, {QStringLiteral(":p"), path}});
}

qint64 addEmployee(Database &db, const QString &code, const QString &name, const QString &sex, bool inactive)
{
    // inactive is stored in F_Flag as 1, active as 0.
    run(db, QStringLiteral("insert into t_employee(F_Code, F_Name, F_Sex, F_Flag) values(:c, :n, :s, :f)"),
        {{QStringLiteral(":c"), code}, {QStringLiteral(":n"), name}, {QStringLiteral(":s"), sex}, {QStringLiteral(":f"), inactive ? 1 : 0}});
    return valueOf(db, QStringLiteral("select F_ID from t_employee where F_Code = :v"), code).toLongLong();
}

// Each code entry gets its type, such as "banci" for shift names, and its name.
void addCodeEntry(Database &db, const QString &type, const QString &name)
{
    run(db, QStringLiteral("insert into t_code(F_type, F_name) values(:t, :n)"),
        {{QStringLiteral(":t"), type}, {QStringLiteral(":n"), name}});
}

} // namespace hotel::test
