#pragma once

// Floors (t_LCinfo): they group the rooms into the board's tabs. Codes have two digits (01, 02, ...).

#include "masterdata/CodedTable.h"

namespace hotel {

struct Floor {
    qint64 id = 0;
    QString code;
    QString name;
    QString remark;
};

// The search of the floor window: code, name and remark contain the texts (any letter case).
struct FloorFilter {
    QString code;
    QString name;
    QString remark;
};

const CodedTable &floorTable();
BoundQuery floorListQuery(const FloorFilter &filter);
Read<QString> nextFloorCode(Database &db);
Result saveFloor(Database &db, const Floor &floor, bool editing);
Result floorDeleteRefusal(Database &db, qint64 id);
Result deleteFloor(Database &db, qint64 id);

} // namespace hotel
