#pragma once

// The room status board: rooms of a floor by status, totals and occupancy, the selected room's
// details and charge lines, quick find, and which commands the board offers.

#include "data/Result.h"
#include "data/Session.h"
#include "frontdesk/FrontDeskCommon.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

namespace hotel {

class Database;

// One icon of the board.
struct BoardRoom {
    QString roomCode;
    int status = 0;
    QString caption() const; // "101 空房"
};

// The six status boxes 空房 .. 维修, in box order (statuses 0..5).
using StatusFilter = std::array<bool, 6>;
inline constexpr StatusFilter kDefaultStatusFilter{true, true, true, true, false, false};

// Floor names in floor-code order: one tab each.
Read<QStringList> boardFloorNames(Database &db);

// Rooms of the floor (all floors when floorName is empty) in room order. With no box ticked every
// status is listed; otherwise the ticked statuses plus any code outside 0..5 ("其他").
Read<QList<BoardRoom>> loadBoardRooms(Database &db, const QString &floorName, const StatusFilter &filter);
// "共显示 n 个房间"
QString roomCountText(int count);

// A "key=value" row of the board's two side lists.
struct DetailLine {
    QString key;
    QString value;
    bool operator==(const DetailLine &o) const { return key == o.key && value == o.value; }
};

// Counts for the whole hotel (allFloors) or one floor by name.
struct RoomTotals {
    int total = 0;
    int occupied = 0;
    int reserved = 0;
    int vacant = 0;
    QList<DetailLine> lines() const; // 房间总数, 入 住 数, 预 订 数, 空 房 数 and, with rooms, 入 住 率
};
// A floor name not on record counts no rooms.
Read<RoomTotals> loadRoomTotals(Database &db, bool allFloors, const QString &floorName);
// occupied / total x 100 as "0.##" (3 of 8 -> "37.5"); empty when there are no rooms.
QString occupancyText(int occupied, int total);

// The selected room's details, by its status (no lines when the record is gone). Missing for a status
// outside 0..5: the board then leaves its details list as it was.
Read<QList<DetailLine>> loadRoomDetails(Database &db, const CurrentRoomInfo &room);

// The in-house stay (F_status 0) of a room, latest first; Missing when none.
Read<QString> currentStayCode(Database &db, const QString &roomCode);

// One room as the board would list it now, whatever floor or filter; Missing when it is not on record.
Read<BoardRoom> loadBoardRoom(Database &db, const QString &roomCode);

// Selecting an icon: the new CurrentRoom. The stay number is set for an occupied room only;
// otherwise the previous one is kept. When the stay cannot be read the outcome is Failed and its
// value still holds the room, without a stay number, so the board can act on what the user chose.
Read<CurrentRoomInfo> selectBoardRoom(Database &db, const BoardRoom &room, const CurrentRoomInfo &previous);

// The charge lines of a room's stay (empty stay number: no query).
BoundQuery chargeLinesQuery(const QString &roomCode, const QString &stayCode);

// Quick find: the index of the first room whose caption holds the trimmed text followed by a space,
// i.e. whose number ends with it. Missing, with the message to show, when nothing matches.
Read<int> findBoardRoom(const QList<BoardRoom> &rooms, const QString &floorName, const QString &searchText);

// The board's commands.
enum class BoardCommand { None, Reserve, CheckIn, AddCharges, Checkout, ChangeStatus, Refresh };

// Which of the four guarded commands the operator may see (rights 302..305; the administrator sees all).
struct BoardRights {
    bool reserve = true;
    bool checkIn = true;
    bool addCharges = true;
    bool checkout = true;
};
Read<BoardRights> loadBoardRights(Database &db, const QString &operatorName);

struct CommandState {
    bool visible = true;
    bool enabled = false;
    bool usable() const { return visible && enabled; }
};
struct BoardCommands {
    CommandState reserve, checkIn, addCharges, checkout, changeStatus, refresh;
    const CommandState &operator[](BoardCommand command) const;
};
// Enabled by the selected room's status, visible by rights.
BoardCommands boardCommands(int status, const BoardRights &rights);

// What a double-click on an icon runs: 0/1 check-in, 2 add charges, 3/4/5 change status, when
// that command is visible and enabled; None otherwise.
BoardCommand doubleClickCommand(int status, const BoardCommands &commands);

// The check-in window's mode for the selected room: 3 for a vacant room, 4 otherwise.
int checkInModeForStatus(int status);

} // namespace hotel
