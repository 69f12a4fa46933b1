/*
 * Writes test fixture rows straight into the hotel tables with parameterized SQL and reads values
 * back through valueOf. Each statement goes through run, which turns a failure into a non-fatal
 * Google Test failure so the test goes on. Most builders then look up the new row's F_ID by the
 * code they just inserted. Columns the tests never vary are fixed inside the SQL.
 * addStandardHotel, addStayWithTerms and addMemberCard build on the smaller builders, and
 * failCommitsInserting adds engine-specific objects that make later commits on a table fail.
 */
#include "support/HotelBuilder.h"

#include "data/Database.h"
#include "data/SqlQuery.h"

namespace hotel::test {

namespace {

// A failed statement is reported with its SQL and the result's detail, then the function returns,
// so the calling builder still runs its next step.
void run(Database &db, const QString &sql, const Params &params)
{
    if (const Result r = runStatement(db, sql, params); !r)
        ADD_FAILURE() << "fixture statement failed: " << sql.toStdString() << ": " << r.detail.toStdString();
}

Params withValue(const QVariant &value)
{
    // An invalid QVariant means the query has no :v placeholder, so nothing is bound; saveTrace
    // relies on this for count(*) without a value.
    return value.isValid() ? Params{{QStringLiteral(":v"), value}} : Params{};
}

} // namespace

qint64 addFloor(Database &db, const QString &code, const QString &name, const QString &remark)
{
    run(db, QStringLiteral("insert into t_LCinfo(F_code,F_name,F_mem) values(:c,:n,:m)"),
        {{QStringLiteral(":c"), code}, {QStringLiteral(":n"), name}, {QStringLiteral(":m"), remark}});
    // If the insert failed, the lookup finds no row and toLongLong on the empty QVariant gives 0.
    return valueOf(db, QStringLiteral("select F_ID from t_LCinfo where F_code = :v"), code).toLongLong();
}

void addRoomType(Database &db, const QString &code, const QString &name, double price, double sharedPrice)
{
    run(db, QStringLiteral("insert into t_KFtype(F_code,F_name,F_price,F_PFprice) values(:c,:n,:p,:s)"),
        {{QStringLiteral(":c"), code}, {QStringLiteral(":n"), name}, {QStringLiteral(":p"), price}, {QStringLiteral(":s"), sharedPrice}});
}

// F_EDRnum and F_Cnum are always written as 2; status defaults to 0.
qint64 addRoom(Database &db, const QString &room, const QString &typeCode, const QString &floorCode, int status, const QString &description)
{
    run(db,
        QStringLiteral("insert into t_KFinfo(F_KFcode,F_LXcode,F_LCcode,F_status,F_EDRnum,F_Cnum,F_KFmem) "
                       "values(:r,:t,:f,:s,2,2,:d)"),
        {{QStringLiteral(":r"), room},
         {QStringLiteral(":t"), typeCode},
         {QStringLiteral(":f"), floorCode},
         {QStringLiteral(":s"), status},
         {QStringLiteral(":d"), description}});
    return valueOf(db, QStringLiteral("select F_ID from t_KFinfo where F_KFcode = :v"), room).toLongLong();
}

qint64 addReservation(Database &db, const ReservationRow &row)
{
    // The arrival is bound under three names, so F_DDtime, F_LDtime and F_BLtime all hold the same
    // time; the phone is fixed in the SQL.
    run(db,
        QStringLiteral("insert into t_YuDingD(F_YDcode,F_KFcode,F_KFtype,F_DDtime,F_LDtime,F_BLtime,F_KHname,"
                       "F_KHphone,F_KHlaiyuan,F_status) values(:c,:r,:t,:a,:a2,:a3,:g,'13800000000',:src,:s)"),
        {{QStringLiteral(":c"), row.number},
         {QStringLiteral(":r"), row.room},
         {QStringLiteral(":t"), row.type},
         {QStringLiteral(":a"), row.arrival},
         {QStringLiteral(":a2"), row.arrival},
         {QStringLiteral(":a3"), row.arrival},
         {QStringLiteral(":g"), row.guest},
         {QStringLiteral(":src"), row.source},
         {QStringLiteral(":s"), row.status}});
    return valueOf(db, QStringLiteral("select F_ID from t_YuDingD where F_YDcode = :v"), row.number).toLongLong();
}

qint64 addStay(Database &db, const StayRow &row)
{
    // Prices are fixed at F_KFprice 200, F_RZrate 1 and F_RZprice 200; addStayWithTerms overwrites
    // F_RZprice when a test needs other terms.
    run(db,
        QStringLiteral("insert into t_RuZhuD(F_RZcode,F_KFcode,F_KFtype,F_KFprice,F_RZrate,F_RZprice,F_KHname,"
                       "F_RZtime,F_memo1,F_KHlaiyuan,F_status) values(:c,:r,:t,200,1,200,:g,:a,:m,:src,:s)"),
        {{QStringLiteral(":c"), row.number},
         {QStringLiteral(":r"), row.room},
         {QStringLiteral(":t"), row.type},
         {QStringLiteral(":g"), row.guest},
         {QStringLiteral(":a"), row.arrival},
         {QStringLiteral(":m"), row.memo},
         {QStringLiteral(":src"), row.source},
         {QStringLiteral(":s"), row.status}});
    return valueOf(db, QStringLiteral("select F_ID from t_RuZhuD where F_RZcode = :v"), row.number).toLongLong();
}

void addChargeLine(Database &db, const QString &stayNumber, const QString &room, double amount)
{
    // Quantity and rate are 1, so the amount is bound as both F_price and F_totalPrice: 35 gives a
    // line priced 35 and totalling 35.
    run(db,
        QStringLiteral("insert into t_RuZhuDetail(F_RZcode,F_KFcode,F_goodName,F_price,F_amount,F_rate,F_totalPrice,"
                       "F_date) values(:c,:r,'矿泉水',:p,1,1,:p2,'2024-05-10 13:00:00')"),
        {{QStringLiteral(":c"), stayNumber}, {QStringLiteral(":r"), room}, {QStringLiteral(":p"), amount}, {QStringLiteral(":p2"), amount}});
}

void addMember(Database &db, const QString &card, const QString &name, double rate, bool disabled)
{
    // The card number fills both F_code and F_hycode, which lets addMemberCard find the row again
    // by F_hycode; disabled goes to F_useFlag.
    run(db,
        QStringLiteral("insert into t_member(F_code,F_name,F_movephone,F_unit,F_ZJname,F_ZJcode,F_hycode,F_rate,"
                       "F_useFlag) values(:k,:n,'13900000000','某公司','身份证','110101199001011234',:c,:r,:u)"),
        {{QStringLiteral(":k"), card},
         {QStringLiteral(":n"), name},
         {QStringLiteral(":c"), card},
         {QStringLiteral(":r"), rate},
         {QStringLiteral(":u"), disabled}});
}

// Writes two rows that share the settlement code, stay, room and date: the archived stay in
// t_RuZhuDold, with status 1 and 400 charged, and its t_jieZ payment; received lands in F_YSprice
// of both.
void addSettlement(Database &db, const QString &settlement, const QString &stay, const QString &room, const QString &date, double received)
{
    run(db,
        QStringLiteral("insert into t_RuZhuDold(F_RZcode,F_KFcode,F_KFtype,F_KHname,F_status,F_JZcode,F_SZnum,"
                       "F_JKFprice,F_XFtotal,F_YSprice,F_JZtime) values(:s,:r,'标准间','李四',1,:j,2,400,400,:y,:d)"),
        {{QStringLiteral(":s"), stay},
         {QStringLiteral(":r"), room},
         {QStringLiteral(":j"), settlement},
         {QStringLiteral(":y"), received},
         {QStringLiteral(":d"), date}});
    run(db,
        QStringLiteral("insert into t_jieZ(F_JZcode,F_JZdate,F_KFcode,F_RZcode,F_KHname,F_SKtype,F_SKemp,F_YSprice) "
                       "values(:j,:d,:r,:s,'李四','现金','小王',:y)"),
        {{QStringLiteral(":j"), settlement},
         {QStringLiteral(":d"), date},
         {QStringLiteral(":r"), room},
         {QStringLiteral(":s"), stay},
         {QStringLiteral(":y"), received}});
}

int roomStatusOf(Database &db, const QString &room)
{
    const QVariant v = valueOf(db, QStringLiteral("select F_status from t_KFinfo where F_KFcode = :v"), room);
    // A missing room leaves v invalid and gives -1, which keeps it apart from a real status such
    // as 0.
    return v.isValid() ? v.toInt() : -1;
}

qint64 countOf(Database &db, const QString &sql, const QVariant &value)
{
    // A failed query or a missing row gives 0, because valueOf then returns an invalid QVariant.
    return valueOf(db, sql, value).toLongLong();
}

SaveTrace saveTrace(Database &db)
{
    // Subtracting an earlier trace gives what the operation between them cost, for example {1, 1}
    // for one save.
    return {db.commitCount(), countOf(db, QStringLiteral("select count(*) from LogREC"))};
}

void failCommitsInserting(Database &db, const QString &table)
{
    // Each statement runs on its own, and a failing one is reported while the rest still run. The
    // object names are fixed, so a second call on the same database reports failures.
    QStringList statements;
    // On SQLite the trigger inserts a row that points into the empty t_nowhere table, and the
    // deferred key turns this into an error only at commit.
    if (db.isSqlite()) {
        // A deferred foreign key is checked at the commit.
        statements << QStringLiteral("PRAGMA foreign_keys=ON") << QStringLiteral("create table t_nowhere(id integer primary key)")
                   << QStringLiteral("create table t_commit_blocker(x integer references t_nowhere(id) "
                                     "deferrable initially deferred)")
                   << QStringLiteral("create trigger tr_commit_blocker after insert on %1 "
                                     "begin insert into t_commit_blocker values (1); end")
                          .arg(table);
    } else {
        // On PostgreSQL a deferred constraint trigger runs this function at commit, and the
        // function always raises, so the commit is refused.
        statements << QStringLiteral("create function refuse_at_commit() returns trigger language plpgsql as "
                                     "$$ begin raise exception 'refused at commit'; end $$")
                   << QStringLiteral("create constraint trigger tr_commit_blocker after insert on %1 "
                                     "deferrable initially deferred for each row execute function refuse_at_commit()")
                          .arg(table);
    }
    for (const QString &sql : std::as_const(statements)) {
        QString error;
        if (!db.exec(sql, &error))
            ADD_FAILURE() << "cannot set up the failing commit: " << error.toStdString();
    }
}

QVariant valueOf(Database &db, const QString &sql, const QVariant &value)
{
    const Read<QVariant> r = readValue(db, sql, withValue(value));
    // The failure is reported but the function still returns; both a failure and an absent row
    // yield an invalid QVariant.
    if (r.failed())
        ADD_FAILURE() << "fixture query failed: " << sql.toStdString() << ": " << r.detail.toStdString();
    return r.found() ? r.value : QVariant();
}

void addStandardHotel(Database &db)
{
    // Floors and types come before the rooms that refer to them by code: 101..106 are type 001 on
    // floor 01, and 201 and 202 are type 002 on floor 02.
    addFloor(db, QStringLiteral("01"), QStringLiteral("一楼"));
    addFloor(db, QStringLiteral("02"), QStringLiteral("二楼"));
    addRoomType(db, QStringLiteral("001"), QStringLiteral("标准间"), 200, 150);
    addRoomType(db, QStringLiteral("002"), QStringLiteral("豪华间"), 380, 300);
    for (const char *room : {"101", "102", "103", "104", "105", "106"})
        addRoom(db, QString::fromLatin1(room), QStringLiteral("001"), QStringLiteral("01"));
    addRoom(db, QStringLiteral("201"), QStringLiteral("002"), QStringLiteral("02"));
    addRoom(db, QStringLiteral("202"), QStringLiteral("002"), QStringLiteral("02"));
}

qint64 addStayWithTerms(Database &db, const StayTerms &terms)
{
    const qint64 id = addStay(db, terms.stay);
    // Updates the row addStay just wrote, by its F_ID. The flags are derived: extraBedPrice 50
    // sets F_IFjiaC true and F_jiaCprice 50, and a non-empty memberCode sets F_IFhuiY.
    run(db,
        QStringLiteral("update t_RuZhuD set F_KHphone = :phone, F_RZprice = :price, F_IFjiaC = :jc, "
                       "F_jiaCprice = :jcp, F_YJKprice = :dep, F_IFhuiY = :m, F_HYcode = :hy where F_ID = :id"),
        {{QStringLiteral(":phone"), terms.phone},
         {QStringLiteral(":price"), terms.price},
         {QStringLiteral(":jc"), terms.extraBedPrice > 0},
         {QStringLiteral(":jcp"), terms.extraBedPrice},
         {QStringLiteral(":dep"), terms.deposit},
         {QStringLiteral(":m"), !terms.memberCode.isEmpty()},
         {QStringLiteral(":hy"), terms.memberCode},
         {QStringLiteral(":id"), id}});
    return id;
}

qint64 addGoodsLine(Database &db, const QString &stayNumber, const QString &room, const GoodsLine &line)
{
    // F_totalPrice is price times quantity, for example 12.5 x 2 = 25.
    run(db,
        QStringLiteral("insert into t_RuZhuDetail(F_RZcode,F_KFcode,F_KFtype,F_KHname,F_goodCode,F_goodName,F_unit,"
                       "F_price,F_amount,F_rate,F_totalPrice,F_date,F_memo1,F_YWemp) values(:c,:r,'标准间','张三',"
                       ":code,:name,'个',:p,:q,1,:total,'2024-05-02 10:00:00',:memo,'服务员')"),
        {{QStringLiteral(":c"), stayNumber},
         {QStringLiteral(":r"), room},
         {QStringLiteral(":code"), line.goodsCode},
         {QStringLiteral(":name"), line.goodsName},
         {QStringLiteral(":p"), line.price},
         {QStringLiteral(":q"), line.quantity},
         {QStringLiteral(":total"), line.price * line.quantity},
         {QStringLiteral(":memo"), line.note}});
    // Lines of one stay share its number, so the new line is taken as the largest F_ID in the
    // table.
    return valueOf(db, QStringLiteral("select max(F_ID) from t_RuZhuDetail")).toLongLong();
}

void addGoods(Database &db, const QString &code, const QString &name, double price, double stock)
{
    run(db, QStringLiteral("insert into t_goods(F_code,F_name,F_unit,F_price1,F_amount) values(:c,:n,'个',:p,:a)"),
        {{QStringLiteral(":c"), code}, {QStringLiteral(":n"), name}, {QStringLiteral(":p"), price}, {QStringLiteral(":a"), stock}});
}

void addMemberCard(Database &db, const QString &card, double openingConsumption, double openingPoints, bool disabled)
{
    addMember(db, card, QStringLiteral("会员甲"), 0.9, disabled);
    // Matches the row by F_hycode, which addMember set to the card number.
    run(db,
        QStringLiteral("update t_member set F_jibie = '金卡', F_beginXF = :xf, F_beginJF = :jf, F_hyXF = 9999, "
                       "F_hyJF = 9999, F_beginJE = 500 where F_hycode = :c"),
        {{QStringLiteral(":xf"), openingConsumption}, {QStringLiteral(":jf"), openingPoints}, {QStringLiteral(":c"), card}});
}

} // namespace hotel::test
