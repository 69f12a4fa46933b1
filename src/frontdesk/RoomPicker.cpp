/*
 * Builds the room picker's list query and its radio setup. The filter's kind, status item, type
 * prefix and search text become conditions on t_KFinfo joined with its type and floor tables, and
 * pickedRoom reads the chosen row back by the column names that query selects.
 */
#include "frontdesk/RoomPicker.h"

#include "data/Conditions.h"
#include "data/Formats.h"
#include "data/States.h"

namespace hotel {

QStringList roomPickerStatusItems()
{
    return {QStringLiteral("全部"), QStringLiteral("空房"), QStringLiteral("将到"), QStringLiteral("住房"),
            QStringLiteral("将离"), QStringLiteral("自用"), QStringLiteral("维修")};
}

BoundQuery roomPickerQuery(const RoomPickerFilter &filter)
{
    Conditions c;
    // The reservation offers vacant rooms only, the check-in vacant or reserved ones.
    c.add(QStringLiteral("(kf.F_status = %1 or kf.F_status = %2)"),
          {RoomStatus::Vacant, filter.kind == RoomPickerKind::Reservation ? RoomStatus::Vacant : RoomStatus::Reserved});
    // Item 0 adds nothing; item n adds status n - 1 (item 3 → status 2), on top of the vacant or
    // reserved condition above.
    if (filter.statusItem > 0)
        c.add(QStringLiteral("kf.F_status = %1"), {filter.statusItem - 1});
    c.like(QStringLiteral("fx.F_name"), filter.roomType, Match::Prefix);
    const QString text = filter.searchText.trimmed();
    // A blank or all-space search adds no condition; otherwise one contains-pattern is bound three
    // times, to room number, floor name and description.
    if (!text.isEmpty()) {
        const QString pattern = likeContainsPattern(text);
        // The multi-argument arg() substitutes in a single pass, so the %1 to %3 inside the ciLike
        // texts survive as the placeholders add() binds to the three copies of the pattern.
        c.add(QStringLiteral("(%1 or %2 or %3)")
                  .arg(ciLike(QStringLiteral("kf.F_KFcode"), QStringLiteral("%1")),
                       ciLike(QStringLiteral("lc.F_name"), QStringLiteral("%2")), ciLike(QStringLiteral("kf.F_KFmem"), QStringLiteral("%3"))),
              {pattern, pattern, pattern});
    }
    return c.query(QStringLiteral("select kf.*,fx.F_name as fx_name,fx.F_price as fx_price,fx.F_PFprice as fx_PFprice,"
                                  "lc.F_name as lc_name from t_KFinfo kf join t_KFtype fx on kf.F_LXcode = fx.F_code "
                                  "join t_LCinfo lc on kf.F_LCcode = lc.F_code"),
                   QStringLiteral("order by kf.F_KFcode"));
}

int roomPickerInitialStatusItem(RoomPickerKind kind)
{
    // The reservation opens on item 1 (status 0); the check-in opens on item 0, with no extra
    // status condition.
    return kind == RoomPickerKind::Reservation ? 1 : 0;
}

bool roomPickerStatusEditable(RoomPickerKind kind)
{
    return kind == RoomPickerKind::CheckIn;
}

PickedRoom pickedRoom(const RowSet &rows, int row)
{
    return {rows.value(row, QStringLiteral("F_KFcode")).toString(), rows.value(row, QStringLiteral("fx_name")).toString(),
            rows.value(row, QStringLiteral("fx_price")).toDouble()};
}

} // namespace hotel
