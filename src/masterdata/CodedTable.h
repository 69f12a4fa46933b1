#pragma once

// Room types and floors are one family: small tables of rows with a generated fixed-width code and a
// name, which rooms reference by code (t_KFinfo.F_LXcode, t_KFinfo.F_LCcode). This is their shared
// save and delete logic; RoomTypes.h and Floors.h describe each table.

#include "data/Numbering.h"
#include "masterdata/MasterData.h"

namespace hotel {

struct CodedTable {
    QString table;      // identifier from the program: "t_KFtype", "t_LCinfo"
    QString roomColumn; // the t_KFinfo column holding this table's code
    int codeWidth = 3;
    QString kindName;      // "客房类型", "楼层": names a row in messages
    QString emptyCodeText; // "当前类型编号不能为空！"
    QString notDigitsText; // "采用自动编号，编号最后三位必须全为数字！"
    QString emptyNameText; // "当前类型名称不能为空！"
    // Statements with :code, :name, the table's own values and (update) :id.
    QString insertSql;
    QString updateSql;
};

// One row as an edit panel holds it: code and name plus the table's own values bound by name.
struct CodedRecord {
    qint64 id = 0; // the row edited; 0 for a new row
    QString code;
    QString name;
    Params values; // e.g. {":price", 120.0}
};

// The checks before a save, in their order: code given, its last codeWidth characters digits (always,
// whatever the numbering setting), name given. ok when all pass, otherwise refused.
Result checkCodedRecord(const CodedTable &table, const CodedRecord &record);

// The code after the table's highest one ("001" / "01" for an empty table). A numbering that is
// exhausted or a highest code that does not end in digits gives a message instead of a code.
Read<QString> nextTableCode(Database &db, const CodedTable &table);

// Saves a row in one transaction: the checks, the duplicate check (a code another row holds is
// replaced by the next free code: not ok, renumbered, number the free code, no message; nothing stored), then the update (editing) or insert. When
// an edit changes the code, the rooms that used the old code are moved to the new one in the same
// transaction, so they stay on the board and in the lists.
Result saveCodedRecord(Database &db, const CodedTable &table, const CodedRecord &record, bool editing);

// Whether a row may be deleted: refused with the reason while rooms still use its code; ok when it may
// go (or is gone already). A failed lookup fails with kDeleteFailedText.
Result codedRecordDeleteRefusal(Database &db, const CodedTable &table, qint64 id);

// Deletes the row unless rooms use its code; the check and the delete are one statement.
Result deleteCodedRecord(Database &db, const CodedTable &table, qint64 id);

} // namespace hotel
