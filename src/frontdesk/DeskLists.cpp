/*
 * Builds the SQL shared by the stay and reservation lists from a DeskTable description. Column
 * names come only from the table's SearchColumn spans, picked by index, while filter values go in
 * as bound parameters through Conditions. columnOf turns an out-of-range index into null, and
 * every caller treats null as "no condition". freeRoomUnlessHeld is one conditional update that
 * runs inside the caller's transaction.
 */
#include "frontdesk/DeskLists.h"

#include "data/Conditions.h"
#include "data/Formats.h"
#include "data/States.h"

namespace hotel {

namespace {

// Null for any index outside the span, including the -1 default of DeskListFilter, so an unset
// entry or grouping adds nothing. Example: index 2 of a two-entry span gives null.
const char *columnOf(std::span<const SearchColumn> columns, int index)
{
    return index >= 0 && index < static_cast<int>(columns.size()) ? columns[static_cast<size_t>(index)].column : nullptr;
}

} // namespace

// Display texts in table order, so a combo box index maps straight back through columnOf.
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
    Conditions c;
    // The date boxes come with their time pickers (00:00:01 and 23:59:59 unless changed): both ends
    // are taken as the clerk set them, so the last day counts to its last second.
    if (!filter.fromTime.isEmpty())
        c.add(time + QStringLiteral(" >= %1"), {filter.fromTime});
    if (!filter.toTime.isEmpty())
        c.add(time + QStringLiteral(" <= %1"), {filter.toTime});
    // A chosen entry narrows the list even by an empty text (the column must hold a value).
    if (const char *column = columnOf(table.search, filter.searchEntry))
        c.add(ciLike(QString::fromLatin1(column), QStringLiteral("%1")), {likeContainsPattern(filter.searchText.trimmed())});
    // Status 0 or below leaves every status in the list.
    if (filter.status > 0)
        c.add(QStringLiteral("F_status = %1"), {filter.status});
    // A grouping narrows the list only when its index resolves to a column and a value is chosen;
    // an empty value (全部) adds no condition.
    if (const char *column = columnOf(table.side, filter.sideGroup); column && !filter.sideValue.isEmpty())
        c.add(QString::fromLatin1(column) + QStringLiteral(" = %1"), {filter.sideValue});
    return c.query(QStringLiteral("select * from %1").arg(QString::fromLatin1(table.table)), QStringLiteral("order by F_ID"));
}

Read<QStringList> deskSideList(Database &db, const DeskTable &table, int sideGroup)
{
    // An unknown grouping gives an empty, successful list rather than a failed read, so the side
    // list simply shows nothing.
    const char *column = columnOf(table.side, sideGroup);
    if (!column)
        return Read<QStringList>::of({});
    return readTexts(db,
                     {QStringLiteral("select distinct %1 from %2 where %1 <> '' order by %1")
                          .arg(QString::fromLatin1(column), QString::fromLatin1(table.table)),
                      {}},
                     true);
}

BoundQuery deskPickerQuery(const DeskTable &table, const DeskPickerFilter &filter)
{
    const QString number = QString::fromLatin1(table.numberColumn);
    Conditions c;
    // Unlike the register, the status is a condition here even when it is 0.
    c.add(QStringLiteral("F_status = %1"), {filter.status});
    // Trimmed both for the test and for the bound value, so a number with surrounding spaces still
    // excludes its row.
    if (!filter.excludeNumber.trimmed().isEmpty())
        c.add(number + QStringLiteral(" <> %1"), {filter.excludeNumber.trimmed()});
    c.like(QStringLiteral("F_KFtype"), filter.roomType, Match::Prefix);
    c.like(QStringLiteral("F_KHlaiyuan"), filter.guestSource, Match::Prefix);
    const QString text = filter.searchText.trimmed();
    // The four columns are ORed inside one parenthesised condition, so a match on any of them is
    // still ANDed with the status and the other filters. The same contains pattern is bound once
    // per placeholder.
    if (!text.isEmpty()) {
        const QString pattern = likeContainsPattern(text);
        c.add(QStringLiteral("(%1 or %2 or %3 or %4)")
                  .arg(ciLike(QStringLiteral("F_KFcode"), QStringLiteral("%1")), ciLike(QStringLiteral("F_KHname"), QStringLiteral("%2")),
                       ciLike(QStringLiteral("F_KHphone"), QStringLiteral("%3")), ciLike(QStringLiteral("F_KHZJcode"), QStringLiteral("%4"))),
              {pattern, pattern, pattern, pattern});
    }
    // Ordered by the table's number column, where the register orders by F_ID.
    return c.query(QStringLiteral("select * from %1").arg(QString::fromLatin1(table.table)), QStringLiteral("order by ") + number);
}

Result freeRoomUnlessHeld(Database &db, const QString &room, int roomStatus, const char *holdingTable, int holdingStatus)
{
    // Checks and frees in a single statement, so no separate read can go stale between the check
    // and the update. The room turns vacant only while it is still in roomStatus and no
    // holdingTable row for it is in holdingStatus. Example: if one other row still holds the room,
    // no row matches and the room keeps its status. The room is bound under two names, :room and
    // :holdRoom. The holding table's name is spliced into the text, not bound.
    return runStatement(db,
                        QStringLiteral("update t_KFinfo set F_status = :vacant where F_KFcode = :room and F_status = :held "
                                       "and not exists (select 1 from %1 where F_KFcode = :holdRoom "
                                       "and F_status = :holding)")
                            .arg(QString::fromLatin1(holdingTable)),
                        {{QStringLiteral(":vacant"), RoomStatus::Vacant},
                         {QStringLiteral(":room"), room},
                         {QStringLiteral(":held"), roomStatus},
                         {QStringLiteral(":holdRoom"), room},
                         {QStringLiteral(":holding"), holdingStatus}});
}

} // namespace hotel
