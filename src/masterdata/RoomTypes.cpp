/*
 * Binds the room type table to the shared coded-table routines. One static description holds the
 * table, its code column, the code length, the caption, the refusal texts and the insert and
 * update statements. Each routine here passes that description, with room type fields, to the
 * generic list, numbering, save and delete code.
 */
#include "masterdata/RoomTypes.h"

#include "data/Conditions.h"

namespace hotel {

const CodedTable &roomTypeTable()
{
    // Built once on first call and kept for the program's life; the four extra parameters in the
    // two statements must match the keys saveRoomType puts in record.values.
    static const CodedTable table{
        QStringLiteral("t_KFtype"),
        QStringLiteral("F_LXcode"),
        3,
        QStringLiteral("客房类型"),
        QStringLiteral("当前类型编号不能为空！"),
        QStringLiteral("采用自动编号，编号最后三位必须全为数字！"),
        QStringLiteral("当前类型名称不能为空！"),
        QStringLiteral("insert into t_KFtype(F_code, F_name, F_price, F_PFprice, F_KcYdNum, F_IFkPin) "
                       "values(:code, :name, :price, :pfprice, :kcydnum, :ifkpin)"),
        QStringLiteral("update t_KFtype set F_code = :code, F_name = :name, F_price = :price, F_PFprice = :pfprice, "
                       "F_KcYdNum = :kcydnum, F_IFkPin = :ifkpin where F_ID = :id"),
    };
    return table;
}

BoundQuery roomTypeListQuery(const RoomTypeFilter &filter)
{
    Conditions c;
    c.like(QStringLiteral("F_code"), filter.code, Match::Contains).like(QStringLiteral("F_name"), filter.name, Match::Contains);
    // shareItem 1 asks F_IFkPin = 1 and 2 asks F_IFkPin = 0; 0 or any other value adds no
    // condition.
    if (filter.shareItem == 1 || filter.shareItem == 2)
        c.add(QStringLiteral("F_IFkPin = %1"), {filter.shareItem == 1 ? 1 : 0});
    return c.query(QStringLiteral("select * from t_KFtype"), QStringLiteral("order by F_ID"));
}

Read<QString> nextRoomTypeCode(Database &db)
{
    return nextTableCode(db, roomTypeTable());
}

Result saveRoomType(Database &db, const RoomType &type, bool editing)
{
    CodedRecord record;
    record.id = type.id;
    record.code = type.code;
    record.name = type.name;
    record.values = {{QStringLiteral(":price"), type.price},
                     {QStringLiteral(":pfprice"), type.sharedPrice},
                     {QStringLiteral(":kcydnum"), type.overbooking},
                     {QStringLiteral(":ifkpin"), type.shareable}};
    return saveCodedRecord(db, roomTypeTable(), record, editing);
}

Result roomTypeDeleteRefusal(Database &db, qint64 id)
{
    return codedRecordDeleteRefusal(db, roomTypeTable(), id);
}

Result deleteRoomType(Database &db, qint64 id)
{
    return deleteCodedRecord(db, roomTypeTable(), id);
}

} // namespace hotel
