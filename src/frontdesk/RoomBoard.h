#pragma once

// The room status board: rooms of a floor by status, totals and occupancy, the selected room's
// details and charge lines, quick find, and which commands the board offers.

#include "data/Session.h"
#include "frontdesk/FrontDeskCommon.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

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
QStringList boardFloorNames(Database &db, QString *error = nullptr);

// Rooms of the floor (all floors when floorName is empty) in room order. With no box ticked every
// status is listed; otherwise the ticked statuses plus any code outside 0..5 ("其他").
bool loadBoardRooms(Database &db, const QString &floorName, const StatusFilter &filter, QList<BoardRoom> &rooms, QString *error = nullptr);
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
bool loadRoomTotals(Database &db, bool allFloors, const QString &floorName, RoomTotals &totals, QString *error = nullptr);
// occupied / total x 100 as "0.##" (3 of 8 -> "37.5"); empty when there are no rooms.
QString occupancyText(int occupied, int total);

// The selected room's details, by its status. Empty optional for a status outside 0..5:
// the board then leaves its details list as it was.
std::optional<QList<DetailLine>> loadRoomDetails(Database &db, const CurrentRoomInfo &room, QString *error = nullptr);

// The in-house stay (F_status 0) of a room, latest first; empty when none.
QString currentStayCode(Database &db, const QString &roomCode, QString *error = nullptr);

// One room as the board would list it now, whatever floor or filter; false when it is not on record.
bool loadBoardRoom(Database &db, const QString &roomCode, BoardRoom &room, QString *error = nullptr);

// Selecting an icon: the new CurrentRoom. The stay number is set for an occupied room only;
// otherwise the previous one is kept.
CurrentRoomInfo selectBoardRoom(Database &db, const BoardRoom &room, const CurrentRoomInfo &previous, QString *error = nullptr);

// The charge lines of a room's stay (empty stay number: no query).
BoundQuery chargeLinesQuery(const QString &roomCode, const QString &stayCode);

// Quick find: the first room whose caption holds the trimmed text followed by a space, i.e. whose
// number ends with it. index -1 and the message when nothing matches.
struct FindResult {
    int index = -1;
    QString message;
};
FindResult findBoardRoom(const QList<BoardRoom> &rooms, const QString &floorName, const QString &searchText);

// The board's commands.
enum class BoardCommand { None, Reserve, CheckIn, AddCharges, Checkout, ChangeStatus, Refresh };

// Which of the four guarded commands the operator may see (rights 302..305; the administrator sees all).
struct BoardRights {
    bool reserve = true;
    bool checkIn = true;
    bool addCharges = true;
    bool checkout = true;
};
BoardRights loadBoardRights(Database &db, const QString &operatorName, QString *error = nullptr);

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
