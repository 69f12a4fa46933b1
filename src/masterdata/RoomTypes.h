#pragma once

// Room types (t_KFtype): the price a check-in proposes, the shared-room price, the overbooking
// allowance and whether rooms of the type may be shared. Codes have three digits (001, 002, ...).

#include "masterdata/CodedTable.h"

namespace hotel {

struct RoomType {
    qint64 id = 0;
    QString code;
    QString name;
    double price = 0;
    double sharedPrice = 0;
    int overbooking = 0; // F_KcYdNum, reservations allowed beyond the rooms
    bool shareable = false;
};

// The search of the room type window: code and name contain the texts (any letter case);
// share item 0 all, 1 shareable only, 2 not shareable.
struct RoomTypeFilter {
    QString code;
    QString name;
    int shareItem = 0;
};

const CodedTable &roomTypeTable();
BoundQuery roomTypeListQuery(const RoomTypeFilter &filter);
Read<QString> nextRoomTypeCode(Database &db);
Result saveRoomType(Database &db, const RoomType &type, bool editing);
Result roomTypeDeleteRefusal(Database &db, qint64 id);
Result deleteRoomType(Database &db, qint64 id);

} // namespace hotel
