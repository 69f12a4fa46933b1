/*
 * Builds billing rows on top of the shared hotel builder: a floor and one room type, occupied
 * rooms with their stays, bare settlement rows and a count of one stay's rows in a table. Rooms
 * are always type 001 on floor 01, so addFloorAndType must run before addBillingRoom; the two stay
 * builders call it themselves. Settlement rows go straight into t_jieZ through a statement. A
 * failed statement is reported with ADD_FAILURE, so the test keeps running and the database's
 * detail is shown.
 */
#include "BillingFixtures.h"

#include "data/Database.h"
#include "data/SqlQuery.h"
#include "data/States.h"

#include <gtest/gtest.h>

namespace hotel::test {

void addFloorAndType(Database &db)
{
    addFloor(db, QStringLiteral("01"), QStringLiteral("一楼"));
    addRoomType(db, QStringLiteral("001"), QStringLiteral("标准间"), 200);
}

void addBillingRoom(Database &db, const QString &room, int status)
{
    addRoom(db, room, QStringLiteral("001"), QStringLiteral("01"), status);
}

void addTwoOccupiedRooms(Database &db, const QString &secondRoomType)
{
    addFloorAndType(db);
    addBillingRoom(db, QStringLiteral("101"), RoomStatus::Occupied);
    addBillingRoom(db, QStringLiteral("102"), RoomStatus::Occupied);
    // The first stay sets only its number and room, so everything else, guest and phone included,
    // comes from the defaults of StayTerms.
    StayTerms first;
    first.stay.number = QStringLiteral("RZ202405001");
    first.stay.room = QStringLiteral("101");
    addStayWithTerms(db, first);
    StayTerms second;
    second.stay.number = QStringLiteral("RZ202405002");
    second.stay.room = QStringLiteral("102");
    second.stay.guest = QStringLiteral("李四");
    second.stay.type = secondRoomType;
    second.phone = QStringLiteral("13900000002");
    addStayWithTerms(db, second);
}

void addSettlementRow(Database &db, const QString &number, const QString &memberCode, double amount, double points)
{
    // Every row shares one fixed date, room 102 and stay RZ202404001, so only the number, amount
    // due, points and member code differ between rows.
    const Result stored = runStatement(db,
                                       QStringLiteral("insert into t_jieZ(F_JZcode,F_JZdate,F_KFcode,F_RZcode,F_YSprice,F_AddJF,"
                                                      "F_HyCode) values(:n,'2024-04-10 12:00:00','102','RZ202404001',:ys,:jf,:hy)"),
                                       {{QStringLiteral(":n"), number},
                                        {QStringLiteral(":ys"), amount},
                                        {QStringLiteral(":jf"), points},
                                        {QStringLiteral(":hy"), memberCode}});
    if (!stored)
        ADD_FAILURE() << "fixture statement failed: " << stored.detail.toStdString();
}

void addWorkedExampleStay(Database &db, const QString &memberCode)
{
    addFloorAndType(db);
    addBillingRoom(db, QStringLiteral("101"), RoomStatus::Occupied);
    StayTerms stay;
    stay.stay.number = QStringLiteral("RZ202405001");
    stay.stay.room = QStringLiteral("101");
    stay.stay.arrival = QStringLiteral("2024-05-01 14:00:00");
    stay.extraBedPrice = 30;
    stay.deposit = 300;
    stay.memberCode = memberCode;
    addStayWithTerms(db, stay);
    // 12.5 × 3 + 48 × 1 = 85.5 of other charges in all.
    addGoodsLine(db, stay.stay.number, stay.stay.room, {QStringLiteral("G01"), QStringLiteral("果盘"), 12.5, 3});
    addGoodsLine(db, stay.stay.number, stay.stay.room, {QStringLiteral("G02"), QStringLiteral("洗衣"), 48, 1});
}

qint64 stayRowsIn(Database &db, const QString &table, const QString &stayNumber)
{
    // The table name has to be pasted into the text because a name cannot be bound; only the stay
    // number is a bound parameter.
    return countOf(db, QStringLiteral("select count(*) from %1 where F_RZcode = :v").arg(table), stayNumber);
}

} // namespace hotel::test
