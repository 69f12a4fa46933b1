#pragma once

// Rooms (t_KFinfo): number, type, floor, rated guests, beds, description, remark, the shared-room
// flag and the status of the board. The register lists them joined with their type and floor.

#include "masterdata/MasterData.h"

#include <optional>

namespace hotel {

struct Room {
    qint64 id = 0;
    QString code;           // F_KFcode, the room number
    QString typeCode;       // F_LXcode
    QString floorCode;      // F_LCcode
    int guests = 0;         // F_EDRnum
    int beds = 0;           // F_Cnum
    QString description;    // F_KFmem
    QString remark;         // F_mem
    int status = 0;         // F_status, the board's codes
    bool shareable = false; // F_IFkPin
    QString typeName;       // read from the type, not stored with the room
    QString floorName;      // read from the floor, not stored with the room
};

// What an edit started from: the row, and its number and status as they were loaded. The status is
// written only when the user changed it, and only while the row still holds the loaded one.
struct RoomOrigin {
    qint64 id = 0;
    QString code;
    int status = 0;
};

// --- The register's list

enum class RoomGroup { Types = 0, Floors = 1 };

// The search field ComboBox1: "客户编号", "类型编号", "楼层编号", "客房描述", "备    注".
QStringList roomSearchFieldItems();
// The status radio rgStatus: "全部", then the statuses (item n >= 1 = status n - 1).
QStringList roomFilterStatusItems();
// The grouping chooser cbbListType: "客房类型", "楼    层".
QStringList roomGroupItems();

struct RoomFilter {
    int searchField = -1; // index into roomSearchFieldItems(); -1: no search
    QString searchText;   // contains, any letter case (also when empty: the field must have a value)
    int statusItem = 0;   // 0 all
    RoomGroup group = RoomGroup::Types;
    QString groupName; // the side list's name; empty for "全部"
};
// Every t_KFinfo column plus fx_name and lc_name, in F_ID order. Rooms whose type or floor has no
// row are not listed (inner join).
BoundQuery roomListQuery(const RoomFilter &filter);
// The side list's names (not blank) in F_ID order; a failed lookup says kOperationFailedText.
Read<QStringList> roomGroupNames(Database &db, RoomGroup group);

// --- The room editor

// The entries of the editor's type and floor lists (distinct, non-blank names). A failed lookup says
// kOperationFailedText, as do the code lookups below.
Read<QStringList> roomTypeChoices(Database &db);
Read<QStringList> floorChoices(Database &db);
// The code of a type or floor by its name; empty when none.
Read<QString> roomTypeCodeOf(Database &db, const QString &typeName);
Read<QString> floorCodeOf(Database &db, const QString &floorName);

// A room with its type and floor names; missing, with the message for the user, when it does not exist.
Read<Room> loadRoom(Database &db, qint64 id);

// The checks before a save: number, type code and floor code given (trimmed).
Result checkRoom(const Room &room);
// Saves a room in one transaction: the checks, the duplicate check of the number, then the insert
// (origin null) or the update of the row origin names. An edit is refused when it would rename a
// room that an in-house stay or a pending reservation names, and when it changes the status while
// another desk changed it meanwhile (a warning that focuses rgStatus; the room then holds another status).
// With logOperator the work-log line of the save is written in the same transaction.
Result saveRoom(Database &db, const Room &room, const RoomOrigin *origin = nullptr, const std::optional<QString> &logOperator = std::nullopt);

// Whether the room with this number may be deleted or renamed: refused with the reason while an in-house
// stay (F_status 0) or a pending reservation (F_status 1) names it. action is "删除" or "修改客房编号".
Result roomInUseText(Database &db, const QString &roomCode, const QString &action);
// Deletes a room unless a stay or reservation still names it; the check and the delete are one statement.
Result deleteRoom(Database &db, qint64 id);

} // namespace hotel
