/*
 * Builds the room-by-night chart. loadChartRooms fills the room list and the room-type indices,
 * and it must run first, because loadChartBars maps every bar to a room index by code.
 * loadChartBars collects in-house stays, pending reservations and room-state bars for a night
 * range, then indexes the bars of each room sorted by start. barAt, roomFreeOn and countFreeRooms
 * read only that prepared ChartData. moveReservation and stretchStay recheck conflicts against the
 * database inside a transaction, then delegate to the reservation or check-in save, which joins
 * that transaction.
 */
#include "frontdesk/RoomChart.h"

#include "data/Conditions.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Session.h"
#include "data/SqlQuery.h"
#include "frontdesk/CheckIn.h"
#include "frontdesk/Reservation.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <vector>

namespace hotel {

namespace {

// The chart reads thousands of stored times at once: read the digits instead of QDateTime::fromString.
int digits(const QString &text, int at, int count)
{
    // Returns -1 at the first non-digit. A date or time built from -1 is invalid, which sends the
    // text to the slower general parser.
    int value = 0;
    for (int i = at; i < at + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

QDateTime storedTime(const QString &text)
{
    // The fast path accepts only a bare day (10 characters, read as midnight) or a day with a time
    // (19 characters). Every other shape or invalid value goes to parseStoredTime.
    if (text.size() >= 10 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')) {
        const QDate day(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
        if (day.isValid()) {
            if (text.size() == 10)
                return QDateTime(day, QTime(0, 0));
            if (text.size() == 19) {
                const QTime time(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2));
                if (time.isValid())
                    return QDateTime(day, time);
            }
        }
    }
    return parseStoredTime(text);
}

QString dayText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// The chart steps through its rows itself: a prepared statement rather than a row set.
SqlQuery prepared(Database &db, const BoundQuery &query)
{
    // Parameters are bound by name in the query's order, and the statement is returned unexecuted
    // so the caller controls exec and stepping.
    SqlQuery q(db, query.sql);
    for (const auto &[name, value] : query.params)
        q.bind(name, value);
    return q;
}

// The stays and reservations that touch the nights [from, to), of one room or of all (room empty),
// with the room code of each bar in codes.
Result queryBars(Database &db, const QDate &from, const QDate &to, const QDate &today, const QString &room, QList<ChartBar> &bars,
                 QStringList &codes)
{
    // In-house stays: all that arrived before the range ends (an overdue one reaches today).
    Conditions inHouse;
    // The range's end bound is the only date filter, because an in-house stay that started long
    // ago can still reach into the range. The overlap test below decides whether a stay is kept.
    inHouse.add(QStringLiteral("F_status = %1"), {StayStatus::InHouse}).add(QStringLiteral("F_RZtime < %1"), {dayText(to)});
    if (!room.isEmpty())
        inHouse.add(QStringLiteral("F_KFcode = %1"), {room});
    SqlQuery stays = prepared(db,
                              inHouse.query(QStringLiteral("select F_ID,F_RZcode,F_KFcode,F_KHname,F_KHphone,F_RZtime,F_ZSnum,F_RZprice,"
                                                           "F_YJKprice,F_IFhuiY,F_HYcode from t_RuZhuD"),
                                            {}));
    // codes stays parallel to bars: codes[i] is the room code of bars[i], since both are appended
    // together or not at all.
    if (!stays.exec())
        return Result::failed(kOpenFailedText, stays.error());
    while (stays.next()) {
        ChartBar bar;
        bar.kind = ChartBarKind::Stay;
        bar.id = stays.value(0).toLongLong();
        bar.number = stays.text(1);
        bar.guest = stays.text(3);
        bar.phone = stays.text(4);
        bar.arrival = storedTime(stays.text(5));
        // An unparsable arrival time places the stay at today rather than dropping it.
        bar.start = bar.arrival.isValid() ? bar.arrival.date() : today;
        // A nights value of zero or less still yields one night. For example, 0 nights from day D
        // gives plannedEnd D+1.
        bar.plannedEnd = bar.start.addDays(std::max(1, stays.integer(6)));
        bar.departure = QDateTime(bar.plannedEnd, bar.arrival.time());
        bar.overdue = bar.plannedEnd < today;
        // An overdue stay is stretched so it covers tonight. For example, a stay of 2 nights from
        // D viewed on D+4 has plannedEnd D+2 and end D+5.
        bar.end = bar.overdue ? today.addDays(1) : bar.plannedEnd;
        bar.price = stays.number(7);
        bar.deposit = stays.number(8);
        // The member code is kept only when the member flag is set, so a stale code on a
        // non-member is not shown.
        bar.memberCode = stays.integer(9) != 0 ? stays.text(10) : QString();
        if (!bar.overlaps(from, to))
            continue;
        bars << bar;
        codes << stays.text(2);
    }

    // Pending reservations: one night at least, whatever the departure says.
    Conditions booked;
    booked.add(QStringLiteral("F_status = %1"), {ReservationStatus::Pending}).add(QStringLiteral("F_DDtime < %1"), {dayText(to)});
    if (!room.isEmpty())
        booked.add(QStringLiteral("F_KFcode = %1"), {room});
    SqlQuery pending = prepared(db,
                                booked.query(QStringLiteral("select F_ID,F_YDcode,F_KFcode,F_KHname,F_KHphone,F_DDtime,F_LDtime,F_IFhuiY,"
                                                            "F_HYcode from t_YuDingD"),
                                             {}));
    if (!pending.exec())
        return Result::failed(kOpenFailedText, pending.error());
    while (pending.next()) {
        ChartBar bar;
        bar.kind = ChartBarKind::Reservation;
        bar.id = pending.value(0).toLongLong();
        bar.number = pending.text(1);
        bar.guest = pending.text(3);
        bar.phone = pending.text(4);
        bar.arrival = storedTime(pending.text(5));
        bar.departure = storedTime(pending.text(6));
        // A reservation without a readable arrival cannot be placed on any night, so it is
        // skipped.
        if (!bar.arrival.isValid())
            continue;
        bar.start = bar.arrival.date();
        bar.plannedEnd = bar.departure.isValid() ? bar.departure.date() : QDate();
        // A missing departure, or one on or before arrival, still gives one night. For example,
        // arrival D with departure D gives end D+1.
        bar.end = std::max(bar.plannedEnd.isValid() ? bar.plannedEnd : bar.start, bar.start.addDays(1));
        bar.memberCode = pending.integer(7) != 0 ? pending.text(8) : QString();
        if (!bar.overlaps(from, to))
            continue;
        bars << bar;
        codes << pending.text(2);
    }
    return Result::success();
}

// The bar a room's state puts on the chart: out of service from today on, or to be made up today.
std::optional<ChartBar> statusBar(int status, const QDate &today)
{
    // Only the start is set for a blocked room. Its end stays invalid, which countFreeRooms reads
    // as running to the end of the range.
    ChartBar bar;
    bar.roomStatus = status;
    bar.start = today;
    if (status == RoomStatus::OwnUse || status == RoomStatus::Repair) {
        bar.kind = ChartBarKind::Blocked;
        return bar;
    }
    // A checked-out room is marked for today's night only.
    if (status == RoomStatus::CheckedOut) {
        bar.kind = ChartBarKind::Dirty;
        bar.end = today.addDays(1);
        return bar;
    }
    // Vacant, occupied and reserved rooms get no status bar, since their stays and reservations
    // are charted as bars of their own.
    return std::nullopt;
}

Result refusedMove(const QString &message)
{
    return Result::refused(message, {}, MessKind::Warning);
}

QString conflictText(const QString &room, const ChartBar &bar)
{
    switch (bar.kind) {
    case ChartBarKind::Stay:
        return QStringLiteral("客房 %1 有在住客人 %2（%3）住到 %4，日期重叠，不能调整！")
            .arg(quoted(room), bar.guest, bar.number, dayText(bar.end));
    case ChartBarKind::Reservation:
        return QStringLiteral("客房 %1 已有预订 %2（%3，%4 至 %5），日期重叠，不能调整！")
            .arg(quoted(room), bar.number, bar.guest, dayText(bar.start), dayText(bar.end));
    case ChartBarKind::Blocked:
        return QStringLiteral("客房 %1 当前为“%2”，不能安排客人！").arg(quoted(room), roomStatusName(bar.roomStatus));
    case ChartBarKind::Dirty: return QStringLiteral("客房 %1 当前为“将离”（待清扫），今天不能安排客人！").arg(quoted(room));
    }
    return {};
}

// The first bar of the room on the nights [from, to) other than the one being moved. The room row is
// written first, so a second desk moving into the same room waits for this transaction.
Result findConflict(Database &db, const QString &room, const QDate &from, const QDate &to, const QDate &today, ChartBarKind kind, qint64 id,
                    std::optional<ChartBar> &conflict)
{
    // The conflict is cleared up front, so a caller sees no conflict from an earlier call after a
    // failure or a clean check.
    conflict.reset();
    if (Result held = runStatement(db, QStringLiteral("update t_KFinfo set F_status = F_status where F_KFcode = :room"),
                                   {{QStringLiteral(":room"), room}});
        !held)
        return held;
    // The current status is read after the row is written, so any status bar reflects the locked
    // row.
    const Read<QVariant> status = readValue(db, QStringLiteral("select F_status from t_KFinfo where F_KFcode = :room"),
                                            {{QStringLiteral(":room"), room}});
    if (status.failed())
        return status.result();
    QList<ChartBar> bars;
    QStringList codes;
    if (Result read = queryBars(db, from, to, today, room, bars, codes); !read)
        return read;
    // The room's own status bar is appended only when the room is on record, and it comes after
    // its stays and reservations.
    if (status.found())
        if (const std::optional<ChartBar> own = statusBar(status->toInt(), today))
            bars << *own;
    for (const ChartBar &bar : std::as_const(bars)) {
        // Both kind and id must match to skip a bar, since a stay and a reservation can share an
        // id number in their separate tables.
        if (bar.kind == kind && bar.id == id)
            continue;
        // Bars from queryBars are already filtered by overlap. This test is what filters the
        // status bar.
        if (bar.overlaps(from, to)) {
            conflict = bar;
            break;
        }
    }
    return Result::success();
}

// A read of a move that failed, told as a failed save (already logged).
Result moveFailed(Result failed)
{
    // The original error detail is kept and only the user-facing message is replaced.
    failed.message = kSaveFailedText;
    return failed;
}

QString money(double value)
{
    return formatDecimals(value, 2, 4);
}

} // namespace

int ChartData::roomIndex(const QString &code) const
{
    for (int i = 0; i < rooms.size(); ++i)
        if (rooms[i].code == code)
            return i;
    return -1;
}

// Rooms outside the list and nights no bar covers both give -1.
int ChartData::barAt(int room, const QDate &night) const
{
    if (room < 0 || room >= roomBars.size())
        return -1;
    // All bars of the room are scanned and the last covering one is kept. Because the list is
    // sorted by start, the covering bar that starts latest wins.
    int found = -1;
    for (int index : roomBars[room])
        if (bars[index].covers(night))
            found = index;
    return found;
}

Result loadChartRooms(Database &db, ChartData &data)
{
    // Bars are cleared too, because their room indices refer to the room list being rebuilt.
    data.rooms.clear();
    data.typeNames.clear();
    data.roomType.clear();
    data.bars.clear();
    data.roomBars.clear();

    // typeByCode maps a type code to its index in typeNames, which follow type-code order.
    QHash<QString, int> typeByCode;
    SqlQuery types(db, QStringLiteral("select F_code,F_name from t_KFtype order by F_code"));
    if (!types.exec())
        return Result::failed(kOpenFailedText, types.error());
    while (types.next()) {
        typeByCode.insert(types.text(0), static_cast<int>(data.typeNames.size()));
        data.typeNames << types.text(1);
    }

    // The left joins keep a room whose type or floor is missing, with blank names, instead of
    // dropping it.
    SqlQuery rooms(db,
                   QStringLiteral("select kf.F_KFcode,kf.F_LXcode,fx.F_name,kf.F_LCcode,lc.F_name,kf.F_status,fx.F_price "
                                  "from t_KFinfo kf left join t_KFtype fx on kf.F_LXcode = fx.F_code "
                                  "left join t_LCinfo lc on kf.F_LCcode = lc.F_code "
                                  "order by kf.F_LCcode,kf.F_KFcode"));
    if (!rooms.exec())
        return Result::failed(kOpenFailedText, rooms.error());
    int otherType = -1;
    while (rooms.next()) {
        ChartRoom room;
        room.code = rooms.text(0);
        room.typeCode = rooms.text(1);
        room.typeName = rooms.text(2);
        room.floorCode = rooms.text(3);
        room.floorName = rooms.text(4);
        room.status = rooms.integer(5);
        room.listPrice = rooms.number(6);
        int type = typeByCode.value(room.typeCode, -1);
        if (type < 0) {
            // A room whose type is not on record still counts, under "其他".
            if (otherType < 0) {
                // The 其他 entry is appended only once, after all known types, and every
                // unknown-type room shares its index.
                otherType = static_cast<int>(data.typeNames.size());
                data.typeNames << QStringLiteral("其他");
            }
            type = otherType;
        }
        data.rooms << room;
        // roomType stays parallel to rooms and holds the type index used by countFreeRooms.
        data.roomType << type;
    }
    // Giving roomBars one empty list per room keeps barAt within bounds before any bars are
    // loaded.
    data.roomBars.resize(data.rooms.size());
    return Result::success();
}

Result loadChartBars(Database &db, ChartData &data, const QDate &from, const QDate &to, const QDate &today)
{
    data.from = from;
    data.to = to;
    data.today = today;
    data.bars.clear();
    // Each room gets a fresh empty list, so bar indices from an earlier range cannot survive.
    data.roomBars = QList<QList<int>>(data.rooms.size());

    QList<ChartBar> bars;
    QStringList codes;
    if (Result read = queryBars(db, from, to, today, {}, bars, codes); !read)
        return read;
    QHash<QString, int> roomByCode;
    roomByCode.reserve(data.rooms.size());
    for (int i = 0; i < data.rooms.size(); ++i)
        roomByCode.insert(data.rooms[i].code, i);
    for (int i = 0; i < bars.size(); ++i) {
        const int room = roomByCode.value(codes[i], -1);
        // A bar whose room code is not in the loaded room list is dropped.
        if (room < 0)
            continue;
        ChartBar bar = bars[i];
        bar.room = room;
        bar.roomStatus = data.rooms[room].status;
        if (bar.kind == ChartBarKind::Reservation)
            bar.price = data.rooms[room].listPrice;
        data.bars << bar;
    }
    for (int room = 0; room < data.rooms.size(); ++room) {
        // Room-state bars are added after the query bars and only when they fall inside the range.
        if (std::optional<ChartBar> bar = statusBar(data.rooms[room].status, today); bar && bar->overlaps(from, to)) {
            bar->room = room;
            data.bars << *bar;
        }
    }
    for (int i = 0; i < data.bars.size(); ++i)
        data.roomBars[data.bars[i].room] << i;
    // Sorting by start is what makes barAt pick the covering bar that starts latest.
    for (QList<int> &list : data.roomBars)
        if (list.size() > 1)
            std::sort(list.begin(), list.end(), [&](int a, int b) { return data.bars[a].start < data.bars[b].start; });
    return Result::success();
}

int FreeCounts::totalOn(const QDate &night) const
{
    // Nights before from or past the counted range read as 0 free rooms.
    const qint64 i = from.daysTo(night);
    return i >= 0 && i < total.size() ? total[i] : 0;
}

int FreeCounts::typeOn(int type, const QDate &night) const
{
    const qint64 i = from.daysTo(night);
    if (type < 0 || type >= byType.size() || i < 0 || i >= byType[type].size())
        return 0;
    return byType[type][i];
}

FreeCounts countFreeRooms(const ChartData &data)
{
    FreeCounts counts;
    counts.from = data.from;
    // The number of days is clamped at 0, so an inverted range counts nothing instead of building
    // lists of negative size.
    const int days = static_cast<int>(std::max<qint64>(0, data.from.daysTo(data.to)));
    // Each night starts with every room free, and byType starts from the count of each type's
    // rooms.
    counts.total = QList<int>(days, static_cast<int>(data.rooms.size()));
    counts.byType = QList<QList<int>>(data.typeNames.size(), QList<int>(days, 0));
    for (int room = 0; room < data.rooms.size(); ++room)
        for (int d = 0; d < days; ++d)
            ++counts.byType[data.roomType[room]][d];

    // Nights are marked per room before subtracting, so overlapping bars of one room take the room
    // away only once. For example, with 10 rooms, a stay on nights 2 and 3 plus a dirty bar on
    // night 2 leaves 9 free on each of those nights.
    std::vector<char> covered(static_cast<size_t>(days));
    for (int room = 0; room < data.rooms.size(); ++room) {
        if (data.roomBars[room].isEmpty())
            continue;
        std::fill(covered.begin(), covered.end(), 0);
        for (int index : data.roomBars[room]) {
            const ChartBar &bar = data.bars[index];
            // A bar that starts before the range is clipped to the first night, and its end is
            // clipped to the range's last night.
            const qint64 first = std::max<qint64>(0, data.from.daysTo(bar.start));
            const qint64 last = bar.end.isValid() ? std::min<qint64>(days, data.from.daysTo(bar.end)) : days;
            for (qint64 d = first; d < last; ++d)
                covered[static_cast<size_t>(d)] = 1;
        }
        QList<int> &ofType = counts.byType[data.roomType[room]];
        for (int d = 0; d < days; ++d)
            if (covered[static_cast<size_t>(d)]) {
                --counts.total[d];
                --ofType[d];
            }
    }
    return counts;
}

bool roomFreeOn(const ChartData &data, int room, const QDate &night)
{
    return data.barAt(room, night) < 0;
}

Read<QList<ChartMatch>> findChartGuests(Database &db, const QString &text)
{
    QList<ChartMatch> matches;
    const QString wanted = text.trimmed();
    // Empty or blank text returns no matches without running a query.
    if (wanted.isEmpty())
        return Read<QList<ChartMatch>>::of(matches);
    struct Source {
        ChartBarKind kind;
        const char *select;
    };
    const Source sources[] = {
        {ChartBarKind::Stay, "select F_ID,F_RZcode,F_KFcode,F_KHname,F_RZtime from t_RuZhuD"},
        {ChartBarKind::Reservation, "select F_ID,F_YDcode,F_KFcode,F_KHname,F_DDtime from t_YuDingD"},
    };
    for (const Source &source : sources) {
        const bool stay = source.kind == ChartBarKind::Stay;
        const QString numberColumn = stay ? QStringLiteral("F_RZcode") : QStringLiteral("F_YDcode");
        const QString timeColumn = stay ? QStringLiteral("F_RZtime") : QStringLiteral("F_DDtime");
        Conditions c;
        c.add(QStringLiteral("F_status = %1"), {stay ? StayStatus::InHouse : ReservationStatus::Pending});
        // Name and phone match when they contain the text, case-insensitively. The number matches
        // only when equal ignoring case, and the room code only on an exact match.
        c.add(QLatin1Char('(') + ciLike(QStringLiteral("F_KHname"), QStringLiteral("%1")) + QStringLiteral(" or ")
                  + ciLike(QStringLiteral("F_KHphone"), QStringLiteral("%2")) + QStringLiteral(" or upper(") + numberColumn
                  + QStringLiteral(") = %3 or F_KFcode = %4)"),
              {likeContainsPattern(wanted), likeContainsPattern(wanted), wanted.toUpper(), wanted});
        // Stays come before reservations, and each group is ordered by its time column, then by
        // id.
        SqlQuery q = prepared(
            db, c.query(QString::fromLatin1(source.select), QStringLiteral("order by ") + timeColumn + QStringLiteral(",F_ID")));
        if (!q.exec())
            return Read<QList<ChartMatch>>::error(kOperationFailedText, q.error());
        while (q.next()) {
            ChartMatch match;
            match.kind = source.kind;
            match.id = q.value(0).toLongLong();
            match.number = q.text(1);
            match.room = q.text(2);
            match.guest = q.text(3);
            const QDateTime at = storedTime(q.text(4));
            // A match whose time cannot be parsed keeps an invalid start instead of being dropped.
            match.start = at.isValid() ? at.date() : QDate();
            matches << match;
        }
    }
    return Read<QList<ChartMatch>>::of(matches);
}

QString weekdayName(const QDate &date)
{
    static const char16_t *const names[] = {u"周一", u"周二", u"周三", u"周四", u"周五", u"周六", u"周日"};
    const int day = date.dayOfWeek();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday. An invalid date gives 0, which yields an
    // empty name.
    return day >= 1 && day <= 7 ? QString::fromUtf16(names[day - 1]) : QString();
}

QString chartBarText(const ChartBar &bar, const ChartRoom &room)
{
    // The stay line's day count is measured from start to plannedEnd, which is always at least 1
    // by the way stays are built.
    const QString timeFormat = QStringLiteral("yyyy-MM-dd HH:mm");
    const QString roomLine = QStringLiteral("客房：") + room.code + QLatin1Char(' ') + room.typeName;
    QStringList lines;
    switch (bar.kind) {
    case ChartBarKind::Stay:
        lines << QStringLiteral("在住客人：") + bar.guest << QStringLiteral("入住编号：") + bar.number << roomLine
              << QStringLiteral("联系电话：") + bar.phone << QStringLiteral("入住时间：") + bar.arrival.toString(timeFormat)
              << QStringLiteral("预离日期：") + dayText(bar.plannedEnd)
                + QStringLiteral("（预住 %1 天）").arg(bar.start.daysTo(bar.plannedEnd))
                + (bar.overdue ? QStringLiteral(" 已超期") : QString())
              << QStringLiteral("入住价格：") + money(bar.price) << QStringLiteral("押 金 款：") + money(bar.deposit)
              << QStringLiteral("会员编号：") + bar.memberCode;
        break;
    case ChartBarKind::Reservation:
        lines << QStringLiteral("预订客人：") + bar.guest << QStringLiteral("预订编号：") + bar.number << roomLine
              << QStringLiteral("联系电话：") + bar.phone << QStringLiteral("预抵时间：") + bar.arrival.toString(timeFormat)
              << QStringLiteral("预离时间：") + (bar.departure.isValid() ? bar.departure.toString(timeFormat) : QString())
              << QStringLiteral("客房价格：") + money(bar.price) << QStringLiteral("押 金 款：") + money(bar.deposit)
              << QStringLiteral("会员编号：") + bar.memberCode;
        break;
    case ChartBarKind::Blocked:
        lines << QStringLiteral("客房 ") + room.code + QStringLiteral(" ") + roomStatusName(bar.roomStatus)
              << QStringLiteral("自 ") + dayText(bar.start) + QStringLiteral(" 起不可安排");
        break;
    case ChartBarKind::Dirty: lines << QStringLiteral("客房 ") + room.code + QStringLiteral(" 将离，待清扫"); break;
    }
    return lines.join(QLatin1Char('\n'));
}

Result moveReservation(Database &db, qint64 reservationId, const QString &room, const QDate &arrival, const QDate &departure,
                       const DeskContext &context)
{
    // context.at, when set, stands in for the current time, so every today-based rule below uses
    // the same day.
    const QDate today = (context.at.isValid() ? context.at : QDateTime::currentDateTime()).date();
    const QString target = room.trimmed();
    // Dates are validated before any transaction is opened. A zero-night move such as departure
    // equal to arrival is refused.
    if (!arrival.isValid() || !departure.isValid() || departure <= arrival)
        return refusedMove(QStringLiteral("预离日期必须晚于预抵日期！"));

    Transaction tx(db);
    if (!tx.isActive())
        return Result::failed(kSaveFailedText, tx.error());
    const Read<ReservationForm> loaded = loadReservationForm(db, reservationId);
    if (loaded.failed())
        return moveFailed(loaded.result());
    // A missing form ends the move with a refusal, worded for a reservation that has left the
    // pending state.
    if (loaded.missing())
        return refusedMove(QStringLiteral("该预订已不在预订中（可能已入住、已取消或已删除），请刷新后再试！"));
    ReservationForm form = *loaded;
    const QDate oldArrival = form.arrival.date();
    // A past arrival is refused only when the arrival is changing, so a reservation that already
    // arrived can still have its room or departure moved.
    if (arrival != oldArrival && arrival < today)
        return refusedMove(QStringLiteral("预抵日期不能早于今天！"));

    std::optional<ChartBar> conflict;
    // The check excludes this reservation itself and runs after the room row is locked, so its own
    // old nights never count as a conflict.
    if (Result checked = findConflict(db, target, arrival, departure, today, ChartBarKind::Reservation, reservationId, conflict); !checked)
        return moveFailed(checked);
    if (conflict)
        return refusedMove(conflictText(target, *conflict));

    if (target != form.room.trimmed()) {
        const Read<QVariant> type = readValue(db,
                                              QStringLiteral("select fx.F_name from t_KFinfo kf join t_KFtype fx "
                                                             "on kf.F_LXcode = fx.F_code where kf.F_KFcode = :room"),
                                              {{QStringLiteral(":room"), target}});
        if (type.failed())
            return moveFailed(type.result());
        // The type is refreshed only for a different room, and only when the new room has a
        // non-blank type name. Otherwise the stored type is kept.
        if (type.found() && !type->toString().trimmed().isEmpty())
            form.roomType = type->toString();
        form.room = target;
    }
    // The hold time moves by the same number of days as the arrival. For example, moving the
    // arrival from D to D+2 adds 2 days to keepUntil.
    const qint64 shift = oldArrival.isValid() ? oldArrival.daysTo(arrival) : 0;
    form.arrival = QDateTime(arrival, form.arrival.time());
    // The clock times are kept. A form without a departure takes the arrival's time.
    form.departure = QDateTime(departure, form.departure.isValid() ? form.departure.time() : form.arrival.time());
    if (form.keepUntil.isValid())
        form.keepUntil = form.keepUntil.addDays(shift);

    // The reservation's own save: its rules, its transaction (joined to this one) and its log line.
    Result saved = saveReservation(db, form, ReservationMode::Edit, context);
    // A refused or failed save is returned unchanged, and the commit below is reached only after a
    // successful save.
    if (!saved.ok)
        return saved;
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    return saved;
}

Result stretchStay(Database &db, qint64 stayId, const QDate &departure, const DeskContext &context)
{
    const QDate today = (context.at.isValid() ? context.at : QDateTime::currentDateTime()).date();
    if (!departure.isValid())
        return refusedMove(QStringLiteral("预离日期不正确！"));

    Transaction tx(db);
    if (!tx.isActive())
        return Result::failed(kSaveFailedText, tx.error());
    SqlQuery stored(db, QStringLiteral("select F_RZtime,F_status,F_KFcode from t_RuZhuD where F_ID = :id"));
    stored.bind(QStringLiteral(":id"), stayId);
    if (!stored.execFirstRow()) {
        if (!stored.ok())
            return Result::failed(kSaveFailedText, stored.error());
        return refusedMove(QStringLiteral("该入住单已不存在（可能已结帐或被删除），请刷新后再试！"));
    }
    // Only an in-house stay can be stretched. A settled stay is refused even while its row still
    // exists.
    if (stored.integer(1) != StayStatus::InHouse)
        return refusedMove(QStringLiteral("该入住单已结帐，不能调整预住天数！"));
    const QDateTime arrivedAt = storedTime(stored.text(0));
    // An unparsable arrival falls back to today, the same rule queryBars uses to place the bar.
    const QDate arrival = arrivedAt.isValid() ? arrivedAt.date() : today;
    const QString room = stored.text(2);
    stored.finish();
    if (departure < today)
        return refusedMove(QStringLiteral("预离日期不能早于今天！"));
    // The night count is measured from the arrival date. For example, arrival D and departure D+3
    // give 3 nights.
    const qint64 nights = arrival.daysTo(departure);
    if (nights < 1)
        return refusedMove(QStringLiteral("预住天数至少为 1 天！"));

    // The conflict check covers the whole stay from arrival to the new departure and excludes this
    // stay's own bar.
    std::optional<ChartBar> conflict;
    if (Result checked = findConflict(db, room, arrival, departure, today, ChartBarKind::Stay, stayId, conflict); !checked)
        return moveFailed(checked);
    if (conflict)
        return refusedMove(conflictText(room, *conflict));

    const Read<StayForm> loaded = loadStayForm(db, stayId);
    if (!loaded)
        return moveFailed(loaded.result());
    StayForm form = *loaded;
    // Only the night count changes. The rest of the stored form is saved as loaded.
    form.nights = static_cast<int>(nights);
    // The check-in's own save: its rules, its transaction (joined to this one) and its log line.
    Result saved = saveCheckIn(db, form, CheckInMode::Edit, context);
    if (!saved.ok)
        return saved;
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    return saved;
}

} // namespace hotel
