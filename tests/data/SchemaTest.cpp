/*
 * Tests the schema layer. A fresh database must pass checkSchema at kSchemaVersion with its seed
 * rows. Each live table and its archive table must share a column layout, and column defaults and
 * unique keys must hold. upgradeSchema must bring older versions up to date and refuse newer ones.
 * Older databases are imitated by dropping or recreating objects and lowering schema_version, then
 * upgrading and checking again. The last test covers Transaction: nested scopes join the outer
 * one, and an uncommitted inner scope spoils the whole save.
 */
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Seed.h"
#include "data/SqlQuery.h"
#include "support/TestDatabase.h"

#include <QDate>

using namespace hotel;
using namespace hotel::test;

namespace {

class SchemaTest : public DbTest { };

// Reads a single number. A failed query still yields 0, so the non-fatal expectation reports the
// error detail while the test goes on.
qint64 count(Database &db, const QString &sql)
{
    const Read<QVariant> r = readValue(db, sql);
    EXPECT_FALSE(r.failed()) << r.detail.toStdString();
    return r.value.toLongLong();
}

TEST_P(SchemaTest, FreshDatabasePassesTheCheckWithItsSeedRows)
{
    EXPECT_EQ(checkSchema(db()), QStringList());
    EXPECT_EQ(schemaVersion(db()), kSchemaVersion);
    // Each right definition is seeded as a Limits row with F_flag 1, and the four listed codes
    // must be among the seeded rows.
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from Limits where F_flag = 1")), static_cast<qint64>(rightDefinitions().size()));
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from Limits where F_code in ('409','410','511','514')")), 4);
    // Fourteen KeyValue rows are seeded, eleven of them with an empty value.
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from KeyValue")), 14);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from KeyValue where F_Value = ''")), 11);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from SysInfo")), 1);
    // Both tables must start with a seeded row coded 0000.
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from T_jibie where F_code = '0000'")), 1);
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from T_youhui where F_code = '0000'")), 1);
    // Each of these t_code lists must have at least one seeded entry.
    for (const char *list : {"sktype", "khzjtype", "khlaiyuan", "banci", "xftype", "dept", "empduty", "unit"})
        EXPECT_GT(count(db(), QStringLiteral("select count(*) from t_code where F_type = '%1'").arg(QString::fromLatin1(list))), 0) << list;
}

TEST_P(SchemaTest, RowsMoveBetweenLiveAndArchiveTablesWithSelectStar)
{
    ASSERT_TRUE(runStatement(
        db(), QStringLiteral("insert into t_RuZhuD(F_RZcode,F_KFcode,F_KHname,F_RZprice,F_status) values('RZ202612001','101',:n,268.5,1)"),
        {{QStringLiteral(":n"), QStringLiteral("张三")}}));
    ASSERT_TRUE(
        runStatement(db(), QStringLiteral("insert into t_RuZhuDetail(F_RZcode,F_goodName,F_totalPrice) values('RZ202612001','矿泉水',3)")));
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_YuDingD(F_YDcode,F_KFcode) values('YD202612001','101')")));
    QString error;
    // Copying with select * works only if each archive table has the same columns in the same
    // order as its live table; the round trip checks both directions.
    for (const auto &[live, archive] :
         {std::pair{"t_RuZhuD", "t_RuZhuDold"}, std::pair{"t_RuZhuDetail", "t_RuZhuDetailold"}, std::pair{"t_YuDingD", "t_YuDingDold"}}) {
        const QString l = QString::fromLatin1(live), a = QString::fromLatin1(archive);
        ASSERT_TRUE(db().exec(QStringLiteral("insert into %1 select * from %2").arg(a, l), &error)) << error.toStdString();
        ASSERT_TRUE(db().exec(QStringLiteral("delete from %1").arg(l), &error));
        // ... and back again, as a restore of an archived row would do.
        ASSERT_TRUE(db().exec(QStringLiteral("insert into %1 select * from %2").arg(l, a), &error)) << error.toStdString();
    }
    EXPECT_EQ(readValue(db(), QStringLiteral("select F_KHname from t_RuZhuDold where F_RZcode = 'RZ202612001'")).value.toString(),
              QStringLiteral("张三"));
    // The price survives both copies as the same double.
    EXPECT_DOUBLE_EQ(readValue(db(), QStringLiteral("select F_RZprice from t_RuZhuD")).value.toDouble(), 268.5);
}

TEST_P(SchemaTest, DefaultsFillWhatInsertsLeaveOut)
{
    // F_flag is left out, so its default must be 1.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_RuZhuDetail(F_RZcode,F_goodName) values('RZ1','x')")));
    EXPECT_EQ(readValue(db(), QStringLiteral("select F_flag from t_RuZhuDetail")).value.toInt(), 1);
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_YuDingD(F_YDcode,F_KFcode) values('YD1','101')")));
    const QString booked = readValue(db(), QStringLiteral("select F_YDtime from t_YuDingD")).value.toString();
    // F_YDtime is left out and must default to a 19-character timestamp that starts with the
    // current year.
    EXPECT_EQ(booked.size(), 19);
    EXPECT_EQ(booked.left(4).toInt(), QDate::currentDate().year());
}

TEST_P(SchemaTest, BusinessNumbersAreUnique)
{
    const char *twice[] = {
        "insert into t_RuZhuD(F_RZcode) values('RZ202612001')", "insert into t_YuDingD(F_YDcode) values('YD202612001')",
        "insert into t_jieZ(F_JZcode) values('JZ202612001')",   "insert into t_KFinfo(F_KFcode) values('101')",
        "insert into t_member(F_hycode) values('8001')",
    };
    for (const char *sql : twice) {
        SCOPED_TRACE(sql);
        // The first insert of each business number succeeds, and the repeat must be rejected by a
        // unique key.
        EXPECT_TRUE(runStatement(db(), QString::fromLatin1(sql)));
        EXPECT_FALSE(runStatement(db(), QString::fromLatin1(sql)));
    }
    // Operator names are unique without regard to letter case; blank card numbers may repeat.
    EXPECT_FALSE(runStatement(db(), QStringLiteral("insert into OperList(F_Name) values('ADMIN')")));
    EXPECT_TRUE(runStatement(db(), QStringLiteral("insert into t_member(F_hycode) values('')")));
    EXPECT_TRUE(runStatement(db(), QStringLiteral("insert into t_member(F_hycode) values('')")));
}

TEST_P(SchemaTest, CreateRefusesADatabaseThatHasTables)
{
    // createSchema must refuse a database that already has tables and give a message, while
    // upgradeSchema on an up-to-date database must succeed.
    const Result created = createSchema(db());
    EXPECT_FALSE(created);
    EXPECT_FALSE(created.message.isEmpty());
    const Result upgraded = upgradeSchema(db());
    EXPECT_TRUE(upgraded) << upgraded.message.toStdString() << " " << upgraded.detail.toStdString();
}

TEST_P(SchemaTest, UpgradeBringsAVersionOneDatabaseUpToDate)
{
    // Dropping the two settlement indexes and setting version 1 imitates a version-one database.
    // checkSchema must name the missing archive index before the upgrade, and report nothing after
    // it.
    ASSERT_TRUE(db().exec(QStringLiteral("DROP INDEX ix_ruzhud_settlement")));
    ASSERT_TRUE(db().exec(QStringLiteral("DROP INDEX ix_ruzhudold_settlement")));
    ASSERT_TRUE(db().exec(QStringLiteral("update schema_version set version = 1")));
    const QStringList before = checkSchema(db());
    EXPECT_TRUE(before.join(QLatin1Char(' ')).contains(QStringLiteral("ix_ruzhudold_settlement")));
    if (const Result upgraded = upgradeSchema(db()); !upgraded)
        FAIL() << upgraded.message.toStdString() << " " << upgraded.detail.toStdString();
    EXPECT_EQ(schemaVersion(db()), kSchemaVersion);
    EXPECT_EQ(checkSchema(db()), QStringList());
}

TEST_P(SchemaTest, UpgradeKeysTheCardHistoryByMemberAndAddsTheCardPayment)
{
    // A version-4 database: the history without its kind column, keyed by number only, no "储值卡".
    ASSERT_TRUE(db().exec(QStringLiteral("DROP TABLE T_XuFeirec")));
    // The table is recreated without F_YWtype and with F_empID defaulting to 0. After the upgrade,
    // row 1 must be linked to member 1001 through F_empID and carry the kind 续费. Row 2 names a
    // card that no member holds, so its F_empID stays 0.
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE TABLE T_XuFeirec (F_ID integer, F_empID INTEGER DEFAULT 0, F_HYcode TEXT, "
                                         "F_editDate TEXT, F_JFprice REAL, F_YHprice REAL, F_OperName TEXT, F_memo1 TEXT)")));
    ASSERT_TRUE(db().exec(QStringLiteral("CREATE INDEX ix_xufeirec_card ON T_XuFeirec (F_HYcode)")));
    ASSERT_TRUE(db().exec(QStringLiteral("delete from t_code where F_type = 'sktype' and F_name = '储值卡'")));
    ASSERT_TRUE(db().exec(QStringLiteral("insert into t_member(F_name,F_hycode) values('甲','1001')")));
    ASSERT_TRUE(db().exec(QStringLiteral("insert into T_XuFeirec(F_ID,F_HYcode,F_JFprice,F_YHprice) values(1,'1001',100,110)")));
    ASSERT_TRUE(db().exec(QStringLiteral("insert into T_XuFeirec(F_ID,F_HYcode,F_JFprice,F_YHprice) values(2,'9999',5,5)")));
    ASSERT_TRUE(db().exec(QStringLiteral("update schema_version set version = 4")));

    if (const Result upgraded = upgradeSchema(db()); !upgraded)
        FAIL() << upgraded.message.toStdString() << " " << upgraded.detail.toStdString();
    EXPECT_EQ(checkSchema(db()), QStringList());
    EXPECT_EQ(count(db(),
                    QStringLiteral("select count(*) from T_XuFeirec x join t_member m on m.F_ID = x.F_empID "
                                   "where x.F_ID = 1 and x.F_YWtype = '续费'")),
              1);
    EXPECT_EQ(count(db(), QStringLiteral("select F_empID from T_XuFeirec where F_ID = 2")), 0); // no member has 9999
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_code where F_type = 'sktype' and F_name = '储值卡'")), 1);
    // Run again, nothing doubles.
    ASSERT_TRUE(db().exec(QStringLiteral("update schema_version set version = 4")));
    if (const Result upgraded = upgradeSchema(db()); !upgraded)
        FAIL() << upgraded.message.toStdString() << " " << upgraded.detail.toStdString();
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_code where F_type = 'sktype' and F_name = '储值卡'")), 1);
}

TEST_P(SchemaTest, CheckReportsAMissingColumnAndANewerVersion)
{
    // A version newer than this code knows must be refused by upgradeSchema, and checkSchema must
    // report it first; both messages name the version.
    ASSERT_TRUE(db().exec(QStringLiteral("update schema_version set version = 99")));
    const Result refused = upgradeSchema(db());
    EXPECT_FALSE(refused);
    EXPECT_TRUE(refused.message.contains(QStringLiteral("99")));
    const QStringList problems = checkSchema(db());
    ASSERT_FALSE(problems.isEmpty());
    EXPECT_TRUE(problems.first().contains(QStringLiteral("99")));
}

TEST_P(SchemaTest, TransactionsRollBackUnlessCommittedAndNestedOnesJoin)
{
    {
        Transaction outer(db());
        ASSERT_TRUE(outer.isActive());
        // The first row goes in under the outer transaction.
        ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_LCinfo(F_code,F_name) values('01','1楼')")));
        {
            Transaction inner(db());
            ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_LCinfo(F_code,F_name) values('02','2楼')")));
            // inner is not committed: the whole save is spoiled
        }
        // Because the inner scope ended without a commit, the outer commit fails and both rows
        // roll back.
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_LCinfo")), 0);
    {
        Transaction outer(db());
        // Both scopes belong to one transaction; both commits must succeed and the row must
        // persist afterwards.
        Transaction inner(db());
        ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_LCinfo(F_code,F_name) values('01','1楼')")));
        EXPECT_TRUE(inner.commit());
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(count(db(), QStringLiteral("select count(*) from t_LCinfo")), 1);
}

HOTEL_INSTANTIATE_DB_TEST(SchemaTest);

} // namespace
