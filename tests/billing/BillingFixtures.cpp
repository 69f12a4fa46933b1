#include "BillingFixtures.h"

#include "data/Database.h"
#include "data/Session.h"
#include "data/SqlQuery.h"

#include <gtest/gtest.h>

namespace hotel::test {

namespace {

void run(Database &db, const QString &sql, const Params &params)
{
    QString error;
    if (!execStatement(db, sql, params, &error))
        ADD_FAILURE() << "fixture statement failed: " << error.toStdString() << "\n" << sql.toStdString();
}

} // namespace

void addFloorAndType(Database &db)
{
    run(db, QStringLiteral("insert into t_LCinfo(F_code,F_name) values('01','一楼')"), {});
    run(db, QStringLiteral("insert into t_KFtype(F_code,F_name,F_price) values('001','标准间',200)"), {});
}

void addRoom(Database &db, const QString &roomCode, int status)
{
    run(db, QStringLiteral("insert into t_KFinfo(F_KFcode,F_LXcode,F_LCcode,F_status) values(:c,'001','01',:s)"),
        {{QStringLiteral(":c"), roomCode}, {QStringLiteral(":s"), status}});
}

void addStay(Database &db, const StaySpec &s)
{
    run(db, QStringLiteral(
            "insert into t_RuZhuD(F_RZcode,F_KFcode,F_KFtype,F_KFprice,F_RZrate,F_RZprice,F_IFjiaC,F_jiaCprice,"
            "F_YJKprice,F_IFhuiY,F_HYcode,F_KHname,F_KHphone,F_RZtime,F_OperEmp,F_status,F_RZnum,F_ZSnum) "
            "values(:rz,:room,:type,200,0.9,:price,:jc,:jcp,:dep,:m,:hy,:name,:phone,:at,'前台',:st,1,2)"),
        {{QStringLiteral(":rz"), s.stayCode}, {QStringLiteral(":room"), s.roomCode},
         {QStringLiteral(":type"), s.roomType}, {QStringLiteral(":price"), s.stayPrice},
         {QStringLiteral(":jc"), s.extraBedPrice > 0}, {QStringLiteral(":jcp"), s.extraBedPrice},
         {QStringLiteral(":dep"), s.deposit}, {QStringLiteral(":m"), s.isMember},
         {QStringLiteral(":hy"), s.memberCode}, {QStringLiteral(":name"), s.guestName},
         {QStringLiteral(":phone"), s.guestPhone}, {QStringLiteral(":at"), s.arrival},
         {QStringLiteral(":st"), s.status}});
}

qint64 addLine(Database &db, const QString &stayCode, const QString &roomCode, const LineSpec &l)
{
    run(db, QStringLiteral(
            "insert into t_RuZhuDetail(F_RZcode,F_KFcode,F_KFtype,F_KHname,F_goodCode,F_goodName,F_unit,F_price,"
            "F_amount,F_rate,F_totalPrice,F_date,F_memo1,F_YWemp) values(:rz,:room,'标准间','张三',:code,:name,'个',"
            ":price,:qty,1,:total,'2024-05-02 10:00:00',:memo,'服务员')"),
        {{QStringLiteral(":rz"), stayCode}, {QStringLiteral(":room"), roomCode},
         {QStringLiteral(":code"), l.goodsCode}, {QStringLiteral(":name"), l.goodsName},
         {QStringLiteral(":price"), l.price}, {QStringLiteral(":qty"), l.quantity},
         {QStringLiteral(":total"), l.price * l.quantity}, {QStringLiteral(":memo"), l.note}});
    return valueOf(db, QStringLiteral("select max(F_ID) from t_RuZhuDetail")).toLongLong();
}

void addGoods(Database &db, const QString &code, const QString &name, double price, double stock)
{
    run(db, QStringLiteral("insert into t_goods(F_code,F_name,F_unit,F_price1,F_amount) values(:c,:n,'个',:p,:a)"),
        {{QStringLiteral(":c"), code}, {QStringLiteral(":n"), name}, {QStringLiteral(":p"), price},
         {QStringLiteral(":a"), stock}});
}

void addMember(Database &db, const QString &cardCode, double openingConsumption, double openingPoints, bool deactivated)
{
    // F_hyXF/F_hyJF start off wrong on purpose: a settlement rebuilds them instead of adding to them.
    run(db, QStringLiteral("insert into t_member(F_hycode,F_name,F_jibie,F_rate,F_beginXF,F_beginJF,F_hyXF,F_hyJF,"
                           "F_beginJE,F_useFlag) values(:c,'会员甲','金卡',0.9,:xf,:jf,9999,9999,500,:off)"),
        {{QStringLiteral(":c"), cardCode}, {QStringLiteral(":xf"), openingConsumption},
         {QStringLiteral(":jf"), openingPoints}, {QStringLiteral(":off"), deactivated}});
}

void addSettlementRow(Database &db, const QString &number, const QString &memberCode, double amount, double points)
{
    run(db, QStringLiteral("insert into t_jieZ(F_JZcode,F_JZdate,F_KFcode,F_RZcode,F_YSprice,F_AddJF,F_HyCode) "
                           "values(:n,'2024-04-10 12:00:00','102','RZ202404001',:ys,:jf,:hy)"),
        {{QStringLiteral(":n"), number}, {QStringLiteral(":ys"), amount}, {QStringLiteral(":jf"), points},
         {QStringLiteral(":hy"), memberCode}});
}

void addWorkedExampleStay(Database &db, bool isMember, const QString &memberCode)
{
    addFloorAndType(db);
    addRoom(db, QStringLiteral("101"), RoomStatus::Occupied);
    StaySpec stay;
    stay.stayCode = QStringLiteral("RZ202405001");
    stay.roomCode = QStringLiteral("101");
    stay.extraBedPrice = 30;
    stay.deposit = 300;
    stay.isMember = isMember;
    stay.memberCode = memberCode;
    addStay(db, stay);
    addLine(db, stay.stayCode, stay.roomCode, {QStringLiteral("G01"), QStringLiteral("果盘"), 12.5, 3});
    addLine(db, stay.stayCode, stay.roomCode, {QStringLiteral("G02"), QStringLiteral("洗衣"), 48, 1});
}

QVariant valueOf(Database &db, const QString &sql, const QString &param, const QVariant &value)
{
    Params params;
    if (!param.isEmpty())
        params << qMakePair(param, value);
    const ScalarResult r = queryScalar(db, sql, params);
    if (!r.ok)
        ADD_FAILURE() << "query failed: " << r.error.toStdString() << "\n" << sql.toStdString();
    return r.value;
}

int countOf(Database &db, const QString &table, const QString &stayCode)
{
    return valueOf(db, QStringLiteral("select count(*) from %1 where F_RZcode = :rz").arg(table),
                   QStringLiteral(":rz"), stayCode).toInt();
}

} // namespace hotel::test
