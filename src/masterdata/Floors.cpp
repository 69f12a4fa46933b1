#include "masterdata/Floors.h"

#include "data/Formats.h"

namespace hotel {

const CodedTable &floorTable()
{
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
    BoundQuery q;
    q.sql = QStringLiteral("select * from t_LCinfo where (1=1) ");
    const struct {
        const char *column;
        const char *param;
        QString text;
    } searches[] = {{"F_code", ":code", filter.code}, {"F_name", ":name", filter.name}, {"F_mem", ":mem", filter.remark}};
    for (const auto &s : searches) {
        const QString text = s.text.trimmed();
        if (text.isEmpty())
            continue;
        q.sql += QStringLiteral("and ") + ciLike(QLatin1String(s.column), QLatin1String(s.param)) + QLatin1Char(' ');
        q.params << qMakePair(QString::fromLatin1(s.param), QVariant(likeContainsPattern(text)));
    }
    q.sql += QStringLiteral("order by F_ID ");
    return q;
}

CodeResult nextFloorCode(Database &db)
{
    return nextTableCode(db, floorTable());
}

Result saveFloor(Database &db, const Floor &floor, bool editing)
{
    CodedRecord record;
    record.id = floor.id;
    record.code = floor.code;
    record.name = floor.name;
    record.values = {{QStringLiteral(":mem"), floor.remark.trimmed()}};
    return saveCodedRecord(db, floorTable(), record, editing);
}

QString floorDeleteRefusal(Database &db, qint64 id, bool *ok)
{
    return codedRecordDeleteRefusal(db, floorTable(), id, ok);
}

Result deleteFloor(Database &db, qint64 id)
{
    return deleteCodedRecord(db, floorTable(), id);
}

} // namespace hotel
