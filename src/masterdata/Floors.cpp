/*
 * Describes the floor table t_LCinfo as a coded table with two-digit codes, referenced by the
 * rooms' F_LCcode, and passes each floor operation to the shared coded-table functions. A floor's
 * remark is its one own value, bound as :mem in both statements.
 */
#include "masterdata/Floors.h"

#include "data/Conditions.h"

namespace hotel {

const CodedTable &floorTable()
{
    // Built once on first use; the values follow CodedTable's field order: table, room column,
    // code width 2, kind name, the three messages, insert, update.
    static const CodedTable table{
        QStringLiteral("t_LCinfo"),
        QStringLiteral("F_LCcode"),
        2,
        QStringLiteral("楼层"),
        QStringLiteral("当前楼层编号不能为空！"),
        QStringLiteral("采用自动编号，编号最后二位必须全为数字！"),
        QStringLiteral("当前名称不能为空！"),
        QStringLiteral("insert into t_LCinfo(F_code, F_name, F_mem) values(:code, :name, :mem)"),
        QStringLiteral("update t_LCinfo set F_code = :code, F_name = :name, F_mem = :mem where F_ID = :id"),
    };
    return table;
}

BoundQuery floorListQuery(const FloorFilter &filter)
{
    Conditions c;
    // Code, name and remark are each matched by containment.
    c.like(QStringLiteral("F_code"), filter.code, Match::Contains)
        .like(QStringLiteral("F_name"), filter.name, Match::Contains)
        .like(QStringLiteral("F_mem"), filter.remark, Match::Contains);
    // Sorted by F_ID, so floors appear in the order they were stored.
    return c.query(QStringLiteral("select * from t_LCinfo"), QStringLiteral("order by F_ID"));
}

Read<QString> nextFloorCode(Database &db)
{
    return nextTableCode(db, floorTable());
}

Result saveFloor(Database &db, const Floor &floor, bool editing)
{
    CodedRecord record;
    record.id = floor.id;
    record.code = floor.code;
    record.name = floor.name;
    // The remark is trimmed here; saveCodedRecord trims the code and name itself.
    record.values = {{QStringLiteral(":mem"), floor.remark.trimmed()}};
    return saveCodedRecord(db, floorTable(), record, editing);
}

Result floorDeleteRefusal(Database &db, qint64 id)
{
    return codedRecordDeleteRefusal(db, floorTable(), id);
}

Result deleteFloor(Database &db, qint64 id)
{
    return deleteCodedRecord(db, floorTable(), id);
}

} // namespace hotel
