#include "frontdesk/DeskLists.h"

#include "data/Formats.h"
#include "data/States.h"

namespace hotel {

namespace {

const char *columnOf(std::span<const SearchColumn> columns, int index)
{
    return index >= 0 && index < static_cast<int>(columns.size()) ? columns[static_cast<size_t>(index)].column : nullptr;
}

void addPrefixCondition(BoundQuery &q, const char *column, const QString &name, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    q.sql += QStringLiteral("and ") + ciLike(QString::fromLatin1(column), name) + QLatin1Char(' ');
    q.params << qMakePair(name, QVariant(likePrefixPattern(text.trimmed())));
}

} // namespace

QStringList entriesOf(std::span<const SearchColumn> columns)
{
    QStringList list;
    for (const SearchColumn &c : columns)
        list << QString::fromUtf8(c.entry);
    return list;
}

BoundQuery deskRegisterQuery(const DeskTable &table, const DeskListFilter &filter)
{
    const QString time = QString::fromLatin1(table.timeColumn);
    BoundQuery q;
    q.sql = QStringLiteral("select * from %1 where (1=1) ").arg(QString::fromLatin1(table.table));
    if (!filter.fromTime.isEmpty()) {
        q.sql += QStringLiteral("and %1 >= :fromDate ").arg(time);
        q.params << qMakePair(QStringLiteral(":fromDate"), QVariant(filter.fromTime));
    }
    if (!filter.toTime.isEmpty()) {
        q.sql += QStringLiteral("and %1 <= :toDate ").arg(time);
        q.params << qMakePair(QStringLiteral(":toDate"), QVariant(filter.toTime));
    }
    if (const char *column = columnOf(table.search, filter.searchEntry)) {
        q.sql += QStringLiteral("and ") + ciLike(QString::fromLatin1(column), QStringLiteral(":search")) + QLatin1Char(' ');
        q.params << qMakePair(QStringLiteral(":search"), QVariant(likeContainsPattern(filter.searchText.trimmed())));
    }
    if (filter.status > 0) {
        q.sql += QStringLiteral("and F_status = :status ");
        q.params << qMakePair(QStringLiteral(":status"), QVariant(filter.status));
    }
    if (const char *column = columnOf(table.side, filter.sideGroup); column && !filter.sideValue.isEmpty()) {
        q.sql += QStringLiteral("and %1 = :side ").arg(QString::fromLatin1(column));
        q.params << qMakePair(QStringLiteral(":side"), QVariant(filter.sideValue));
    }
    q.sql += QStringLiteral("order by F_ID");
    return q;
}

QStringList deskSideList(Database &db, const DeskTable &table, int sideGroup, bool *ok)
{
    const char *column = columnOf(table.side, sideGroup);
    if (!column) {
        if (ok)
            *ok = true;
        return {};
    }
    return columnTexts(db,
                       {QStringLiteral("select distinct %1 from %2 where %1 <> '' order by %1")
                            .arg(QString::fromLatin1(column), QString::fromLatin1(table.table)),
                        {}},
                       true, ok);
}

BoundQuery deskPickerQuery(const DeskTable &table, const DeskPickerFilter &filter)
{
    BoundQuery q;
    q.sql = QStringLiteral("select * from %1 where F_status = :status ").arg(QString::fromLatin1(table.table));
    q.params << qMakePair(QStringLiteral(":status"), QVariant(filter.status));
    if (!filter.excludeNumber.trimmed().isEmpty()) {
        q.sql += QStringLiteral("and %1 <> :exclude ").arg(QString::fromLatin1(table.numberColumn));
        q.params << qMakePair(QStringLiteral(":exclude"), QVariant(filter.excludeNumber.trimmed()));
    }
    addPrefixCondition(q, "F_KFtype", QStringLiteral(":type"), filter.roomType);
    addPrefixCondition(q, "F_KHlaiyuan", QStringLiteral(":source"), filter.guestSource);
    const QString text = filter.searchText.trimmed();
    if (!text.isEmpty()) {
        q.sql += QStringLiteral("and (%1 or %2 or %3 or %4) ")
                     .arg(ciLike(QStringLiteral("F_KFcode"), QStringLiteral(":t1")),
                          ciLike(QStringLiteral("F_KHname"), QStringLiteral(":t2")),
                          ciLike(QStringLiteral("F_KHphone"), QStringLiteral(":t3")),
                          ciLike(QStringLiteral("F_KHZJcode"), QStringLiteral(":t4")));
        const QVariant pattern(likeContainsPattern(text));
        for (const char *p : {":t1", ":t2", ":t3", ":t4"})
            q.params << qMakePair(QString::fromLatin1(p), pattern);
    }
    q.sql += QStringLiteral("order by %1").arg(QString::fromLatin1(table.numberColumn));
    return q;
}

bool freeRoomUnlessHeld(Database &db, const QString &room, int roomStatus, const char *holdingTable, int holdingStatus, QString *error)
{
    return execStatement(db,
                         QStringLiteral("update t_KFinfo set F_status = :vacant where F_KFcode = :room and F_status = :held "
                                        "and not exists (select 1 from %1 where F_KFcode = :holdRoom "
                                        "and F_status = :holding)")
                             .arg(QString::fromLatin1(holdingTable)),
                         {{QStringLiteral(":vacant"), RoomStatus::Vacant},
                          {QStringLiteral(":room"), room},
                          {QStringLiteral(":held"), roomStatus},
                          {QStringLiteral(":holdRoom"), room},
                          {QStringLiteral(":holding"), holdingStatus}},
                         error);
}

} // namespace hotel
