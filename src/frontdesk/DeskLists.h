#pragma once

// What the stay and reservation lists share: their search and grouping tables, the register query,
// the side list, the picker query and freeing a room that no row holds any more.

#include "data/Result.h"
#include "data/SqlQuery.h"

#include <QStringList>
#include <span>

namespace hotel {

class Database;

// A search entry or grouping and the column it uses; identifiers only ever come from these tables.
struct SearchColumn {
    const char *entry;
    const char *column;
};

QStringList entriesOf(std::span<const SearchColumn> columns);

// One of the two live tables as its register and picker see it.
struct DeskTable {
    const char *table;        // t_RuZhuD or t_YuDingD
    const char *timeColumn;   // the column of the date range
    const char *numberColumn; // the document number, the picker's order
    std::span<const SearchColumn> search;
    std::span<const SearchColumn> side;
};

struct DeskListFilter {
    QString fromTime; // "yyyy-MM-dd HH:mm:ss"; empty: no bound. Both ends are kept, to the second.
    QString toTime;
    int searchEntry = -1; // index into search; the condition holds for an empty text too
    QString searchText;
    int status = 0;     // above 0: only rows in this status
    int sideGroup = -1; // index into side
    QString sideValue;  // empty for 全部
};
// "select * from <table> where (1=1)" with the filter's conditions, in F_ID order.
BoundQuery deskRegisterQuery(const DeskTable &table, const DeskListFilter &filter);
// The distinct non-blank values of a grouping's column.
Read<QStringList> deskSideList(Database &db, const DeskTable &table, int sideGroup);

struct DeskPickerFilter {
    int status = 0;        // the rows offered
    QString excludeNumber; // never offered
    QString roomType;      // type name begins with
    QString guestSource;   // source begins with
    QString searchText;    // room, guest name, phone or ID number contains
};
BoundQuery deskPickerQuery(const DeskTable &table, const DeskPickerFilter &filter);

// Inside the caller's transaction: a room in roomStatus goes back to vacant unless another row of
// holdingTable in holdingStatus still holds it.
Result freeRoomUnlessHeld(Database &db, const QString &room, int roomStatus, const char *holdingTable, int holdingStatus);

} // namespace hotel
