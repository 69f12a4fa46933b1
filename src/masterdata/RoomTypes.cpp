#include "masterdata/RoomTypes.h"

#include "data/Formats.h"

namespace hotel {

const CodedTable &roomTypeTable()
{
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
    BoundQuery q;
    q.sql = QStringLiteral("select * from t_KFtype where (1=1) ");
    if (!filter.code.trimmed().isEmpty()) {
        q.sql += QStringLiteral("and ") + ciLike(QStringLiteral("F_code"), QStringLiteral(":code")) + QLatin1Char(' ');
        q.params << qMakePair(QStringLiteral(":code"), QVariant(likeContainsPattern(filter.code.trimmed())));
    }
    if (!filter.name.trimmed().isEmpty()) {
        q.sql += QStringLiteral("and ") + ciLike(QStringLiteral("F_name"), QStringLiteral(":name")) + QLatin1Char(' ');
        q.params << qMakePair(QStringLiteral(":name"), QVariant(likeContainsPattern(filter.name.trimmed())));
    }
    if (filter.shareItem == 1 || filter.shareItem == 2) {
        q.sql += QStringLiteral("and F_IFkPin = :pin ");
        q.params << qMakePair(QStringLiteral(":pin"), QVariant(filter.shareItem == 1 ? 1 : 0));
    }
    q.sql += QStringLiteral("order by F_ID ");
    return q;
}

CodeResult nextRoomTypeCode(Database &db)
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

QString roomTypeDeleteRefusal(Database &db, qint64 id, bool *ok)
{
    return codedRecordDeleteRefusal(db, roomTypeTable(), id, ok);
}

Result deleteRoomType(Database &db, qint64 id)
{
    return deleteCodedRecord(db, roomTypeTable(), id);
}

} // namespace hotel
