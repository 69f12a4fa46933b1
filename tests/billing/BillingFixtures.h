#pragma once

// What only the billing tests need on top of the shared hotel builder: the worked example's stay,
// bare settlement rows of a member, and the rows a table holds for one stay.

#include "support/HotelBuilder.h"

#include <QString>

namespace hotel {
class Database;
} // namespace hotel

namespace hotel::test {

// Floor 01 and room type 001 标准间, for rooms added one by one.
void addFloorAndType(Database &db);
// A room of type 001 on floor 01 in the given state.
void addBillingRoom(Database &db, const QString &room, int status);

// Rooms 101 and 102 occupied: stay RZ202405001 of 张三 in 101 and stay RZ202405002 of 李四
// (13900000002) in 102, booked as the given room type.
void addTwoOccupiedRooms(Database &db, const QString &secondRoomType = QStringLiteral("标准间"));

// A t_jieZ row of an earlier settlement of the member.
void addSettlementRow(Database &db, const QString &number, const QString &memberCode, double amount, double points);

// The occupied room 101 with stay RZ202405001 of the worked example: arrival 2024-05-01 14:00,
// 180 + 30 a day, deposit 300, lines 12.5 x 3 and 48 x 1 (85.5 together).
void addWorkedExampleStay(Database &db, const QString &memberCode = {});

// Rows of the table that carry the stay number.
qint64 stayRowsIn(Database &db, const QString &table, const QString &stayNumber);

} // namespace hotel::test
