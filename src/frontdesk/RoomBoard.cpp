/*
 * Backs the room status board, which lists rooms by floor and ticked status, counts them, shows
 * details for the selected room by its status, tracks the in-house stay of an occupied room and
 * decides which commands the board offers. Each lookup returns a Read. A failed read keeps the
 * database error but shows the board's own failure text, and an absent row is reported as Missing
 * or as no lines rather than as an error. Commands are combined from two inputs: BoardRights, read
 * once per operator, decides visibility, and the selected room's status decides enablement.
 */
#include "frontdesk/RoomBoard.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Services.h"
#include "data/SqlQuery.h"

#include <QDateTime>

namespace hotel {

namespace {

// These bounds give the range the six status boxes cover. The filter array is indexed by the
// status code itself, so box n is status n.
constexpr int kFirstStatus = RoomStatus::Vacant;
constexpr int kLastStatus = RoomStatus::Repair;

// Text that parses in the stored format is written back in that same format. Anything else, such
// as an empty or odd value, is shown trimmed as it is.
QString dateText(const QVariant &value)
{
    const QString text = value.toString().trimmed();
    const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(kDateTimeFormat));
    return dt.isValid() ? dt.toString(QString::fromLatin1(kDateTimeFormat)) : text;
}

QString amountText(const QVariant &value)
{
    return formatDecimals(value.toDouble(), 2, 4);
}

QString rateText(const QVariant &value)
{
    return formatDecimals(value.toDouble(), 0, 4);
}

// Any non-zero value reads as 是, so flags stored as 1 or as other non-zero integers look the same.
QString yesNoText(const QVariant &value)
{
    return value.toInt() != 0 ? QStringLiteral("是") : QStringLiteral("否");
}

enum class Show { Text, Date, Amount, Rate, YesNo };

// The key becomes the line's label and the column names the result field it reads. A column may be
// empty when the caller fills the value in afterwards.
struct Field {
    const char *key;
    const char *column;
    Show show = Show::Text;
};

QString shown(const QVariant &value, Show show)
{
    switch (show) {
    case Show::Date: return dateText(value);
    case Show::Amount: return amountText(value);
    case Show::Rate: return rateText(value);
    case Show::YesNo: return yesNoText(value);
    case Show::Text: break;
    }
    // Show::Text, and any value not handled by a case, falls through to the raw string of the
    // field.
    return value.toString();
}

// The board's panels report a failed lookup as a failed operation.
template <class T, class U> Read<T> operationFailed(const Read<U> &failed)
{
    // Read::from carries over the failure's outcome and error detail, and only the message is
    // swapped. The user therefore sees the board's generic text while the underlying error is
    // kept.
    Read<T> r = Read<T>::from(failed);
    r.message = kOperationFailedText;
    return r;
}

// Runs a one-row query and turns the row into key=value lines; no row gives no lines.
Read<QList<DetailLine>> detailLines(Database &db, const QString &sql, const Params &params, const std::vector<Field> &fields)
{
    SqlQuery q(db, sql);
    for (const auto &[name, value] : params)
        q.bind(name, value);
    // A failed statement and an absent row are told apart here. Only a failure becomes an error,
    // and an absent row yields an empty list, so the caller can blank its side list.
    if (!q.execFirstRow()) {
        if (!q.ok())
            return Read<QList<DetailLine>>::error(kOperationFailedText, q.error());
        return Read<QList<DetailLine>>::of({});
    }
    QList<DetailLine> lines;
    // Lines follow the order of fields, not the order of the result's columns, so the listed order
    // is the order shown.
    for (const Field &f : fields)
        lines << DetailLine{QString::fromUtf8(f.key), shown(q.value(QString::fromLatin1(f.column)), f.show)};
    return Read<QList<DetailLine>>::of(lines);
}

} // namespace

QString BoardRoom::caption() const
{
    // findBoardRoom relies on the single space between code and status name to tell where the room
    // number ends.
    return roomCode + QLatin1Char(' ') + roomStatusName(status);
}

Read<QStringList> boardFloorNames(Database &db)
{
    return readTexts(db, {QStringLiteral("select F_name from t_LCinfo order by F_code"), {}});
}

Read<QList<BoardRoom>> loadBoardRooms(Database &db, const QString &floorName, const StatusFilter &filter)
{
    // Floors first, then their rooms through the floor index: one floor of a large hotel stays instant.
    // Rooms whose floor is not on record are never shown.
    QString sql = QStringLiteral("select kf.F_KFcode,kf.F_status from t_KFinfo kf where kf.F_LCcode in "
                                 "(select lc.F_code from t_LCinfo lc%1) ")
                      .arg(floorName.isEmpty() ? QString() : QStringLiteral(" where lc.F_name = :floor"));
    // The floor parameter is bound only when the subquery received its where clause, so the
    // placeholders and the SQL always match.
    Params params;
    if (!floorName.isEmpty())
        params << qMakePair(QStringLiteral(":floor"), QVariant(floorName));
    QStringList placeholders;
    // For example, with the default filter (the first four boxes ticked) this yields placeholders
    // :s0 through :s3, each bound to its own status code.
    for (int status = kFirstStatus; status <= kLastStatus; ++status) {
        if (!filter[static_cast<size_t>(status)])
            continue;
        const QString name = QStringLiteral(":s%1").arg(status);
        placeholders << name;
        params << qMakePair(name, QVariant(status));
    }
    // With no box ticked no status clause is added, so every room on the floor is listed.
    // Otherwise :last is bound to the highest box status, so a room is kept either by a ticked box
    // or by a code above the boxes.
    if (!placeholders.isEmpty()) {
        // Rooms with a code the board has no box for ("其他") stay visible under any filter.
        sql += QStringLiteral("and (kf.F_status in (%1) or kf.F_status > :last) ").arg(placeholders.join(QLatin1Char(',')));
        params << qMakePair(QStringLiteral(":last"), QVariant(kLastStatus));
    }
    sql += QStringLiteral("order by kf.F_KFcode");
    const Read<RowSet> rows = readRows(db, {sql, params});
    if (!rows)
        return Read<QList<BoardRoom>>::from(rows);
    QList<BoardRoom> rooms;
    rooms.reserve(rows->size());
    for (const QVariantList &row : rows->rows)
        rooms << BoardRoom{row.value(0).toString(), row.value(1).toInt()};
    return Read<QList<BoardRoom>>::of(rooms);
}

QString roomCountText(int count)
{
    return QStringLiteral("共显示 %1 个房间").arg(count);
}

QString occupancyText(int occupied, int total)
{
    // This guard keeps a floor with no rooms from dividing by zero. The division is done in
    // double, so for 3 of 8 rooms it gives 0.375 × 100 = 37.5 instead of the integer 0.
    if (total == 0)
        return {};
    return formatDecimals(static_cast<double>(occupied) / total * 100.0, 0, 2);
}

QList<DetailLine> RoomTotals::lines() const
{
    QList<DetailLine> out{{QStringLiteral("房间总数"), QString::number(total)},
                          {QStringLiteral("入 住 数"), QString::number(occupied)},
                          {QStringLiteral("预 订 数"), QString::number(reserved)},
                          {QStringLiteral("空 房 数"), QString::number(vacant)}};
    // The occupancy line is added only when there are rooms, which matches occupancyText returning
    // empty for zero.
    if (total != 0)
        out << DetailLine{QStringLiteral("入 住 率"), occupancyText(occupied, total)};
    return out;
}

Read<RoomTotals> loadRoomTotals(Database &db, bool allFloors, const QString &floorName)
{
    // coalesce turns the null that sum yields over no rows into 0. The where (1=1) lets the
    // optional floor clause be appended with a plain "and".
    QString sql = QStringLiteral("select count(*),"
                                 " coalesce(sum(case when F_status = :occupied then 1 else 0 end),0),"
                                 " coalesce(sum(case when F_status = :reserved then 1 else 0 end),0),"
                                 " coalesce(sum(case when F_status = :vacant then 1 else 0 end),0) from t_KFinfo where (1=1) ");
    QString floorCode;
    if (!allFloors) {
        // The floor tab carries a name; rooms refer to the floor by code.
        const Read<QVariant> code = readValue(db, QStringLiteral("select F_code from t_LCinfo where F_name = :name order by F_code"),
                                              {{QStringLiteral(":name"), floorName}});
        // Only a failed lookup aborts. A name with no floor on record still runs the count with
        // whatever code the read produced.
        if (code.failed())
            return operationFailed<RoomTotals>(code);
        floorCode = code->toString();
        sql += QStringLiteral("and F_LCcode = :floor");
    }
    SqlQuery q(db, sql);
    q.bind(QStringLiteral(":occupied"), RoomStatus::Occupied).bind(QStringLiteral(":reserved"), RoomStatus::Reserved);
    q.bind(QStringLiteral(":vacant"), RoomStatus::Vacant);
    if (!allFloors)
        q.bind(QStringLiteral(":floor"), floorCode);
    RoomTotals totals;
    // count(*) returns a row even when no room matches. Totals stay at zero only if no row comes
    // back without an error.
    if (q.execFirstRow()) {
        totals.total = q.integer(0);
        totals.occupied = q.integer(1);
        totals.reserved = q.integer(2);
        totals.vacant = q.integer(3);
    } else if (!q.ok()) {
        return Read<RoomTotals>::error(kOperationFailedText, q.error());
    }
    return Read<RoomTotals>::of(totals);
}

Read<QList<DetailLine>> loadRoomDetails(Database &db, const CurrentRoomInfo &room)
{
    // Each status reads a different table, and the field lists define the order of the lines
    // shown.
    switch (room.status) {
    case RoomStatus::Reserved:
        // The pending reservation the check-in would import.
        return detailLines(db,
                           QStringLiteral("select * from t_YuDingD where F_KFcode = :room and F_status = :status "
                                          "order by F_ID desc limit 1"),
                           {{QStringLiteral(":room"), room.roomCode}, {QStringLiteral(":status"), ReservationStatus::Pending}},
                           {{"预订编号", "F_YDcode"},
                            {"客房编号", "F_KFcode"},
                            {"客房类型", "F_KFtype"},
                            {"预抵时间", "F_DDtime", Show::Date},
                            {"宾客姓名", "F_KHname"},
                            {"联系电话", "F_KHphone"},
                            {"宾客单位", "F_KHunit"},
                            {"证件类型", "F_KHZJtype"},
                            {"证件号码", "F_KHZJcode"},
                            {"预离时间", "F_LDtime", Show::Date},
                            {"保留时间", "F_BLtime", Show::Date},
                            {"客户来源", "F_KHlaiyuan"},
                            {"服务人员", "F_YWemp"},
                            {"备    注", "F_memo1"}});
    case RoomStatus::Occupied:
        // The stay in house, not an older one settled on account.
        return detailLines(db,
                           QStringLiteral("select * from t_RuZhuD where F_KFcode = :room and F_status = :status "
                                          "order by F_ID desc limit 1"),
                           {{QStringLiteral(":room"), room.roomCode}, {QStringLiteral(":status"), StayStatus::InHouse}},
                           {{"入住编号", "F_RZcode"},
                            {"客房编号", "F_KFcode"},
                            {"客房类型", "F_KFtype"},
                            {"客房价格", "F_KFprice", Show::Amount},
                            {"折    扣", "F_RZrate", Show::Rate},
                            {"入住价格", "F_RZprice", Show::Amount},
                            {"押 金 款", "F_YJKprice", Show::Amount},
                            {"是否加床", "F_IFjiaC", Show::YesNo},
                            {"加床价格", "F_jiaCprice", Show::Amount},
                            {"是否会员", "F_IFhuiY", Show::YesNo},
                            {"会员编号", "F_HYcode"},
                            {"宾客姓名", "F_KHname"},
                            {"联系电话", "F_KHphone"},
                            {"宾客单位", "F_KHunit"},
                            {"证件类型", "F_KHZJtype"},
                            {"证件号码", "F_KHZJcode"},
                            {"客户来源", "F_KHlaiyuan"},
                            {"入住时间", "F_RZtime", Show::Date},
                            {"预住天数", "F_ZSnum"},
                            {"入住人数", "F_RZnum"},
                            {"预订单号", "F_YDcode"},
                            {"服务人员", "F_YWemp"},
                            {"备    注", "F_memo1"}});
    case RoomStatus::CheckedOut:
        // The latest settlement. Driven by the archived stays of the room (room index) and the
        // settlement's unique number, so years of history stay cheap.
        return detailLines(db,
                           QStringLiteral("select jz.F_JZcode,jz.F_JZdate,rz.F_SZnum,jz.F_KFcode,rz.F_KFtype,rz.F_KHname,rz.F_KHphone,"
                                          "rz.F_KHZJtype,rz.F_KHZJcode,rz.F_JKFprice,rz.F_JQTprice,rz.F_XFtotal,rz.F_YJKprice,"
                                          "rz.F_MLprice,rz.F_YSprice,jz.F_SKtype,jz.F_KHZFprice,jz.F_ZLprice,jz.F_SKemp,jz.F_memo1 "
                                          "from t_RuZhuDold rz join t_jieZ jz on jz.F_JZcode = rz.F_JZcode "
                                          "where rz.F_KFcode = :room and jz.F_RZcode = rz.F_RZcode and jz.F_KFcode = rz.F_KFcode "
                                          "order by jz.F_JZdate desc, jz.F_ID desc limit 1"),
                           {{QStringLiteral(":room"), room.roomCode}},
                           {{"结帐编号", "F_JZcode"},
                            {"结帐时间", "F_JZdate", Show::Date},
                            {"实住天数", "F_SZnum"},
                            {"客房编号", "F_KFcode"},
                            {"客房类型", "F_KFtype"},
                            {"宾客姓名", "F_KHname"},
                            {"联系电话", "F_KHphone"},
                            {"证件类型", "F_KHZJtype"},
                            {"证件号码", "F_KHZJcode"},
                            {"房费金额", "F_JKFprice", Show::Amount},
                            {"其他费用", "F_JQTprice", Show::Amount},
                            {"消费合计", "F_XFtotal", Show::Amount},
                            {"房费押金", "F_YJKprice", Show::Amount},
                            {"优惠金额", "F_MLprice", Show::Amount},
                            {"实收金额", "F_YSprice", Show::Amount},
                            {"收款方式", "F_SKtype"},
                            {"收 款 人", "F_SKemp"},
                            {"客户支付", "F_KHZFprice", Show::Amount},
                            {"找零金额", "F_ZLprice", Show::Amount},
                            {"服务人员", "F_SKemp"},
                            {"备    注", "F_memo1"}});
    // The room's own record joins its type and floor by code. A room whose type or floor is not on
    // record matches no row, which gives no lines. The 状    态 field has no column and is filled in
    // afterwards.
    case RoomStatus::Vacant:
    case RoomStatus::OwnUse:
    case RoomStatus::Repair: {
        Read<QList<DetailLine>> lines = detailLines(
            db,
            QStringLiteral("select kf.F_KFcode,kf.F_EDRnum,kf.F_Cnum,kf.F_KFmem,kf.F_mem,fx.F_name as fx_name,"
                           "lc.F_name as lc_name from t_KFinfo kf join t_KFtype fx on kf.F_LXcode = fx.F_code "
                           "join t_LCinfo lc on kf.F_LCcode = lc.F_code where kf.F_KFcode = :room"),
            {{QStringLiteral(":room"), room.roomCode}},
            {{"客房编号", "F_KFcode"},
             {"客房类型", "fx_name"},
             {"状    态", ""},
             {"楼    层", "lc_name"},
             {"额定人数", "F_EDRnum"},
             {"床    数", "F_Cnum"},
             {"客房描述", "F_KFmem"},
             {"备    注", "F_mem"}});
        // The status row shows the name the board knows, not a column.
        for (DetailLine &line : lines.value)
            if (line.key == QStringLiteral("状    态"))
                line.value = room.statusName.isEmpty() ? roomStatusName(room.status) : room.statusName;
        return lines;
    }
    // Any status outside the handled cases returns None, without running a query.
    default: return Read<QList<DetailLine>>::none();
    }
}

Read<QString> currentStayCode(Database &db, const QString &roomCode)
{
    const Read<QVariant> r = readValue(db,
                                       QStringLiteral("select F_RZcode from t_RuZhuD where F_KFcode = :room "
                                                      "and F_status = :inHouse order by F_ID desc limit 1"),
                                       {{QStringLiteral(":room"), roomCode}, {QStringLiteral(":inHouse"), StayStatus::InHouse}});
    // Missing and Failed are kept apart. No in-house stay gives None, and only a failed read takes
    // the board's failure text.
    if (!r)
        return r.failed() ? operationFailed<QString>(r) : Read<QString>::none();
    return Read<QString>::of(r->toString());
}

Read<BoardRoom> loadBoardRoom(Database &db, const QString &roomCode)
{
    const Read<QVariant> r = readValue(db, QStringLiteral("select F_status from t_KFinfo where F_KFcode = :room"),
                                       {{QStringLiteral(":room"), roomCode}});
    if (!r)
        return r.failed() ? operationFailed<BoardRoom>(r) : Read<BoardRoom>::none();
    // The status is read straight from the room record, ignoring the floor tab and the status
    // filter, so the caller can refresh a single icon.
    return Read<BoardRoom>::of(BoardRoom{roomCode, r->toInt()});
}

Read<CurrentRoomInfo> selectBoardRoom(Database &db, const BoardRoom &room, const CurrentRoomInfo &previous)
{
    // Starting from the previous selection keeps fields this method does not set, including the
    // stay number when the new room is not occupied.
    CurrentRoomInfo current = previous;
    current.status = room.status;
    current.statusName = roomStatusName(room.status);
    current.roomCode = room.roomCode;
    if (room.status != RoomStatus::Occupied)
        return Read<CurrentRoomInfo>::of(current);
    const Read<QString> stay = currentStayCode(db, room.roomCode);
    // The stay value is copied before the failure check, so a failed outcome still carries the
    // room fields set above.
    current.stayCode = stay.value;
    if (stay.failed()) {
        Read<CurrentRoomInfo> failed = Read<CurrentRoomInfo>::from(stay);
        failed.value = current;
        return failed;
    }
    return Read<CurrentRoomInfo>::of(current);
}

BoundQuery chargeLinesQuery(const QString &roomCode, const QString &stayCode)
{
    // Lines are filtered by both stay and room and returned in entry order (F_ID).
    return {QStringLiteral("select * from t_RuZhuDetail where F_RZcode = :stay and F_KFcode = :room order by F_ID"),
            {{QStringLiteral(":stay"), stayCode}, {QStringLiteral(":room"), roomCode}}};
}

Read<int> findBoardRoom(const QList<BoardRoom> &rooms, const QString &floorName, const QString &searchText)
{
    // The trailing space anchors the match to the end of the room code. For rooms "101 空房" and
    // "201 空房", the text "01" becomes "01 " and returns index 0, the first match in list order.
    const QString wanted = searchText.trimmed() + QLatin1Char(' ');
    for (qsizetype i = 0; i < rooms.size(); ++i)
        if (rooms[i].caption().contains(wanted))
            return Read<int>::of(static_cast<int>(i));
    return Read<int>::none(QStringLiteral("楼层 ") + quoted(floorName) + QStringLiteral(" 房间编号 ") + quoted(searchText.trimmed())
                               + QStringLiteral(" 不存在！"),
                           {}, MessKind::Information);
}

Read<BoardRights> loadBoardRights(Database &db, const QString &operatorName)
{
    BoardRights rights;
    // The administrator skips all right lookups and keeps BoardRights' defaults, under which every
    // command is visible.
    if (isAdministrator(operatorName))
        return Read<BoardRights>::of(rights);
    bool ok = true;
    // All four rights are always queried, even after a failure. A right counts only when its read
    // found a value that is true, and any failed read clears ok, so the whole read fails below.
    auto has = [&](const char *code) {
        const Read<bool> one = operatorHasRight(db, operatorName, QString::fromLatin1(code));
        ok = ok && !one.failed();
        return one.found() && *one;
    };
    rights.reserve = has("302");
    rights.checkIn = has("303");
    rights.addCharges = has("304");
    rights.checkout = has("305");
    // The database's last error is reported when it has one, and a fixed text otherwise.
    if (!ok)
        return Read<BoardRights>::error(
            kOperationFailedText, db.lastError().isEmpty() ? QStringLiteral("the operator's rights could not be read") : db.lastError());
    return Read<BoardRights>::of(rights);
}

const CommandState &BoardCommands::operator[](BoardCommand command) const
{
    // BoardCommand::None maps to this shared all-false state, so usable() on it is always false.
    static const CommandState none{false, false};
    switch (command) {
    case BoardCommand::Reserve: return reserve;
    case BoardCommand::CheckIn: return checkIn;
    case BoardCommand::AddCharges: return addCharges;
    case BoardCommand::Checkout: return checkout;
    case BoardCommand::ChangeStatus: return changeStatus;
    case BoardCommand::Refresh: return refresh;
    case BoardCommand::None: break;
    }
    return none;
}

BoardCommands boardCommands(int status, const BoardRights &rights)
{
    BoardCommands c;
    // Each guarded command is visible according to the operator's right and enabled according to
    // the room's status. Check-in, for example, is enabled for a vacant or a reserved room.
    c.reserve = {rights.reserve, status == RoomStatus::Vacant};
    c.checkIn = {rights.checkIn, status == RoomStatus::Vacant || status == RoomStatus::Reserved};
    c.addCharges = {rights.addCharges, status == RoomStatus::Occupied};
    c.checkout = {rights.checkout, status == RoomStatus::Occupied};
    // Changing status is always visible and is enabled for every status except occupied. Refresh
    // is always usable.
    c.changeStatus = {true, status != RoomStatus::Occupied};
    c.refresh = {true, true};
    return c;
}

BoardCommand doubleClickCommand(int status, const BoardCommands &commands)
{
    BoardCommand command = BoardCommand::None;
    // Statuses outside the six known codes return None at once, before any command state is
    // consulted.
    switch (status) {
    case RoomStatus::Vacant:
    case RoomStatus::Reserved: command = BoardCommand::CheckIn; break;
    case RoomStatus::Occupied: command = BoardCommand::AddCharges; break;
    case RoomStatus::CheckedOut:
    case RoomStatus::OwnUse:
    case RoomStatus::Repair: command = BoardCommand::ChangeStatus; break;
    default: return BoardCommand::None;
    }
    // A command the operator may not see cannot be reached by a double-click either.
    return commands[command].usable() ? command : BoardCommand::None;
}

int checkInModeForStatus(int status)
{
    // Only a vacant room gets 3. Every other status, including codes outside the known range, gets
    // 4.
    return status == RoomStatus::Vacant ? 3 : 4;
}

} // namespace hotel
