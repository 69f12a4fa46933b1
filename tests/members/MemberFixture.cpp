/*
 * Writes member cards and discount schemes straight into their tables, and reads a card's balance
 * back, so member tests can set up data without windows or business code. Each writer reports a
 * failed insert as a non-fatal test failure with the database detail, then looks up the id of the
 * new row.
 */
#include "MemberFixture.h"

#include "data/Database.h"
#include "data/Passwords.h"
#include "data/SqlQuery.h"

namespace hotel::test {

qint64 addCard(Database &db, const CardRow &row)
{
    // Each card gets rate 1 and the same fixed value for its three dates. Consumption and points
    // are written to both the running and the opening columns, so a new card starts with totals
    // equal to its opening values.
    const Result stored = runStatement(
        db,
        QStringLiteral("insert into t_member(F_name,F_hycode,F_IFnew,F_beginJE,F_YHtype,F_PSword,F_HYstatus,F_jibie,"
                       "F_hyXF,F_beginXF,F_hyJF,F_beginJF,F_useFlag,F_rate,F_birthday,F_fromDate,F_toDate) "
                       "values(:n,:c,:k,:b,:s,:p,:st,:l,:xf,:xf2,:jf,:jf2,:u,1,'1900-08-14','1900-08-14','1900-08-14')"),
        {{QStringLiteral(":n"), row.name},
         {QStringLiteral(":c"), row.card},
         {QStringLiteral(":k"), row.kind},
         {QStringLiteral(":b"), row.balance},
         {QStringLiteral(":s"), row.scheme},
         {QStringLiteral(":p"), row.password.isEmpty() ? QString() : hashPassword(row.password)},
         {QStringLiteral(":st"), row.state},
         {QStringLiteral(":l"), row.level},
         {QStringLiteral(":xf"), row.consumption},
         {QStringLiteral(":xf2"), row.consumption},
         {QStringLiteral(":jf"), row.points},
         {QStringLiteral(":jf2"), row.points},
         {QStringLiteral(":u"), row.disabled}});
    // EXPECT instead of ASSERT: the test goes on after a failed insert, and the id lookup then
    // finds nothing.
    EXPECT_TRUE(stored.ok) << stored.detail.toStdString();
    // max(F_ID) picks the newest row when a card number appears more than once.
    return valueOf(db, QStringLiteral("select max(F_ID) from t_member where F_hycode = :v"), row.card).toLongLong();
}

qint64 addScheme(Database &db, const QString &code, const QString &name, int type, double rate, double price1, double price2)
{
    const Result stored = runStatement(db,
                                       QStringLiteral("insert into T_youhui(F_code,F_name,F_type,F_rate,F_price1,F_price2,F_memo1) "
                                                      "values(:c,:n,:t,:r,:p1,:p2,'')"),
                                       {{QStringLiteral(":c"), code},
                                        {QStringLiteral(":n"), name},
                                        {QStringLiteral(":t"), type},
                                        {QStringLiteral(":r"), rate},
                                        {QStringLiteral(":p1"), price1},
                                        {QStringLiteral(":p2"), price2}});
    EXPECT_TRUE(stored.ok) << stored.detail.toStdString();
    // The new scheme's id is found again by its code.
    return valueOf(db, QStringLiteral("select F_ID from T_youhui where F_code = :v"), code).toLongLong();
}

double balanceOf(Database &db, const QString &card)
{
    // The card balance is kept in F_beginJE.
    return valueOf(db, QStringLiteral("select F_beginJE from t_member where F_hycode = :v"), card).toDouble();
}

} // namespace hotel::test
