#pragma once

// The forward room chart: every room against the coming nights, with the in-house stays, the pending
// reservations and the rooms out of service as bars, the free rooms of each night, the guest search,
// and the moves made by dragging a bar (through the reservation and check-in saves).

#include "frontdesk/FrontDeskCommon.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace hotel {

class Database;

struct ChartRoom {
    QString code;
    QString typeCode;
    QString typeName;
    QString floorCode;
    QString floorName;
    int status = RoomStatus::Vacant;
    double listPrice = 0; // the type's price
};

enum class ChartBarKind {
    Stay,        // a guest in house: arrival to arrival + 预住天数 (to today when overdue)
    Reservation, // a pending reservation: 预抵 to 预离
    Blocked,     // own use or repair: from today on, open-ended
    Dirty,       // checked out, not yet made up: today
};

// One bar of the chart. Nights run from start up to, not including, end (the morning it ends).
struct ChartBar {
    ChartBarKind kind = ChartBarKind::Stay;
    int room = -1;  // index into ChartData::rooms
    qint64 id = 0;  // F_ID of the stay or the reservation
    QString number; // RZ... or YD...
    QDate start;
    QDate end;            // invalid: open-ended
    bool overdue = false; // a stay past its planned departure: runs to today
    QDate plannedEnd;     // stays: arrival + nights; reservations: 预离
    int roomStatus = RoomStatus::Vacant;
    QString guest;
    QString phone;
    QString memberCode;
    QDateTime arrival;
    QDateTime departure; // stays: planned; reservations: 预离
    double price = 0;    // stays: the stay price; reservations: the type's list price
    double deposit = 0;

    bool covers(const QDate &night) const { return night >= start && (!end.isValid() || night < end); }
    bool overlaps(const QDate &from, const QDate &to) const { return start < to && (!end.isValid() || end > from); }
};

// Rooms and the bars of the nights [from, to).
struct ChartData {
    QDate today;
    QDate from;
    QDate to;
    QList<ChartRoom> rooms; // by floor code, then room code
    QStringList typeNames;  // room types in type-code order
    QList<int> roomType;    // per room: index into typeNames
    QList<ChartBar> bars;
    QList<QList<int>> roomBars; // per room: its bars by start

    int roomIndex(const QString &code) const;
    // The bar of a room that covers the night, -1 for none (the bar that starts later wins a clash).
    int barAt(int room, const QDate &night) const;
};

// All rooms with their types and floors. Failed with "打开操作失败，请检查数据连接... ".
Result loadChartRooms(Database &db, ChartData &data);
// The bars of the rooms already loaded that touch the nights [from, to); today marks overdue stays
// and where blocks start. Failed as loadChartRooms.
Result loadChartBars(Database &db, ChartData &data, const QDate &from, const QDate &to, const QDate &today);

// Free rooms of each night of the loaded range (a room is free on a night no bar covers).
struct FreeCounts {
    QDate from;
    QList<int> total;         // per night
    QList<QList<int>> byType; // [type][night], types as ChartData::typeNames
    int totalOn(const QDate &night) const;
    int typeOn(int type, const QDate &night) const;
};
FreeCounts countFreeRooms(const ChartData &data);
// Whether no bar covers the room on that night (the night must lie in the loaded range).
bool roomFreeOn(const ChartData &data, int room, const QDate &night);

// Guest search: in-house stays and pending reservations whose guest name or phone holds the text, or
// whose number (stay, reservation, room) is the text. Reservations arriving soonest first after the stays.
struct ChartMatch {
    ChartBarKind kind = ChartBarKind::Stay;
    qint64 id = 0;
    QString number;
    QString room;
    QString guest;
    QDate start;
};
// Failed with "操作失败，请检查数据连接... ".
Read<QList<ChartMatch>> findChartGuests(Database &db, const QString &text);

// Tooltip of a bar: guest, numbers, dates, price, deposit and member card.
QString chartBarText(const ChartBar &bar, const ChartRoom &room);
// "周一" .. "周日"
QString weekdayName(const QDate &date);

// Moves a pending reservation to this room and these nights (arrival and departure keep their time of
// day; the keep-until time moves with the arrival), as its window would save it: one transaction, the
// reservation rules (only a vacant room takes a reservation), the same work-log line. Refused when the
// nights overlap another bar of the room, or when a changed arrival lies before today.
Result moveReservation(Database &db, qint64 reservationId, const QString &room, const QDate &arrival, const QDate &departure,
                       const DeskContext &context);
// Sets an in-house stay's planned nights so that it ends on departure (not before today, at least one
// night), through the check-in save with its rules and log. Refused when it would overlap another bar.
Result stretchStay(Database &db, qint64 stayId, const QDate &departure, const DeskContext &context);

} // namespace hotel
