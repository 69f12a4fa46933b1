/*
 * Reads and writes the room register (t_KFinfo) for the register list and the room editor. The
 * guards against stays and reservations run as SQL: kRoomUseSql counts the in-house stays and
 * pending reservations that name a room number, and kRoomFreeCondition puts the same test into a
 * WHERE, so an update or delete checks and writes in one statement. bindRoomUse binds the two
 * statuses for both. saveRoom checks inside a transaction, then writes with conditions that repeat
 * the checks. When a write matches no row, storedRoom and roomInUseText are read again to tell the
 * user what changed, and refusals carry the name of the editor control to focus.
 */
#include "masterdata/Rooms.h"

#include "data/Conditions.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/States.h"

namespace hotel {

namespace {

const QString kDuplicateRoomText = QStringLiteral("客房编号重复，请重新输入！");
const QString kRoomGoneText = QStringLiteral("该客房档案已被其他操作删除，本次修改未保存！");

// Stays and reservations that hold a room: an in-house stay, a pending reservation.
// Both bind the two states with bindRoomUse().
const QString kRoomUseSql = QStringLiteral("select (select count(*) from t_RuZhuD where F_KFcode = :room and F_status = :inHouse), "
                                           "(select count(*) from t_YuDingD where F_KFcode = :room and F_status = :pending)");
// The same as a condition on a t_KFinfo row.
const QString kRoomFreeCondition = QStringLiteral(
    "not exists (select 1 from t_RuZhuD r where r.F_KFcode = t_KFinfo.F_KFcode and r.F_status = :inHouse) "
    "and not exists (select 1 from t_YuDingD y where y.F_KFcode = t_KFinfo.F_KFcode and y.F_status = :pending)");

// Every statement built on kRoomUseSql or kRoomFreeCondition needs this call, or :inHouse and
// :pending stay unbound.
void bindRoomUse(SqlQuery &q)
{
    q.bind(QStringLiteral(":inHouse"), StayStatus::InHouse).bind(QStringLiteral(":pending"), ReservationStatus::Pending);
}

// The controls of the room editor a refusal gives the focus.
const QString kRoomCodeField = QStringLiteral("edtKFcode");
const QString kRoomTypeField = QStringLiteral("cbbFxName");
const QString kFloorField = QStringLiteral("cbbLCname");
const QString kRoomStatusField = QStringLiteral("rgStatus");

// Indexed by RoomFilter::searchField, so the order must follow roomSearchFieldItems(): item 0
// searches kf.F_KFcode and item 4 searches kf.F_mem.
const char *const kSearchColumns[] = {"kf.F_KFcode", "kf.F_LXcode", "kf.F_LCcode", "kf.F_KFmem", "kf.F_mem"};

Result refused(const QString &message, const QString &focus, MessKind kind = MessKind::Information)
{
    return Result::refused(message, focus, kind);
}

Result failed(const QString &detail)
{
    return Result::failed(kSaveFailedText, detail);
}

// F_ID of the room with that number; 0 when none.
Read<qint64> roomWithCode(Database &db, const QString &code)
{
    // A failed read is passed on as failed, while a read that finds no row gives 0, so callers
    // test with > 0.
    const Read<QVariant> r = readValue(db, QStringLiteral("select F_ID from t_KFinfo where F_KFcode = :code"),
                                       {{QStringLiteral(":code"), code}});
    if (r.failed())
        return Read<qint64>::from(r);
    return Read<qint64>::of(r ? r->toLongLong() : 0);
}

// The names of a list, with the failure text the windows show.
Read<QStringList> choices(Database &db, const QString &sql, bool skipBlank = true)
{
    // skipBlank goes straight to readTexts; on failure only the message is replaced, and the
    // detail is kept.
    Read<QStringList> names = readTexts(db, {sql, {}}, skipBlank);
    if (names.failed())
        names.message = kOperationFailedText;
    return names;
}

Read<QString> codeOf(Database &db, const QString &sql, const QString &name)
{
    // The name is bound as :name. On failure the message becomes kOperationFailedText; otherwise
    // the value read is turned into text.
    const Read<QVariant> r = readValue(db, sql, {{QStringLiteral(":name"), name}});
    if (r.failed()) {
        Read<QString> failed = Read<QString>::from(r);
        failed.message = kOperationFailedText;
        return failed;
    }
    return Read<QString>::of(r->toString());
}

// A snapshot of a stored room. ok is false when the statement failed, and error then says why;
// exists is true only when a row with that F_ID was found, and code and status are filled only in
// that case.
struct StoredRoom {
    bool ok = false;
    bool exists = false;
    QString code;
    int status = 0;
    QString error;
};

StoredRoom storedRoom(Database &db, qint64 id)
{
    StoredRoom s;
    SqlQuery q(db, QStringLiteral("select F_KFcode, F_status from t_KFinfo where F_ID = :id"));
    q.bind(QStringLiteral(":id"), id);
    s.ok = q.exec();
    s.error = q.error();
    if (s.ok && q.next()) {
        s.exists = true;
        s.code = q.text(0);
        s.status = q.integer(1);
    }
    return s;
}

// The focus kRoomStatusField is what the editor matches against its status group's object name, so
// that it can reload and show the status now stored.
Result statusConflict(const QString &roomCode, int currentStatus)
{
    return refused(QStringLiteral("客房 ") + quoted(roomCode) + QStringLiteral(" 的状态已被其他操作改为“") + roomStatusName(currentStatus)
                       + QStringLiteral("”，本次修改未保存，请核对状态后重新保存！"),
                   kRoomStatusField, MessKind::Warning);
}

// Expects a row with every t_KFinfo column plus the fx_name and lc_name aliases, which the list
// query and loadRoom both select.
Room roomFromQuery(const SqlQuery &q)
{
    Room room;
    room.id = q.value(QStringLiteral("F_ID")).toLongLong();
    room.code = q.text(QStringLiteral("F_KFcode"));
    room.typeCode = q.text(QStringLiteral("F_LXcode"));
    room.floorCode = q.text(QStringLiteral("F_LCcode"));
    room.guests = q.integer(QStringLiteral("F_EDRnum"));
    room.beds = q.integer(QStringLiteral("F_Cnum"));
    room.description = q.text(QStringLiteral("F_KFmem"));
    room.remark = q.text(QStringLiteral("F_mem"));
    room.status = q.integer(QStringLiteral("F_status"));
    room.shareable = q.integer(QStringLiteral("F_IFkPin")) != 0;
    room.typeName = q.text(QStringLiteral("fx_name"));
    room.floorName = q.text(QStringLiteral("lc_name"));
    return room;
}

} // namespace

QStringList roomSearchFieldItems()
{
    return {QStringLiteral("客户编号"), QStringLiteral("类型编号"), QStringLiteral("楼层编号"), QStringLiteral("客房描述"),
            QStringLiteral("备    注")};
}

QStringList roomFilterStatusItems()
{
    // Item 0 matches every status, so item n stands for status n - 1, which is how roomListQuery
    // decodes it.
    return QStringList{QStringLiteral("全部")} + roomStatusItems();
}

QStringList roomGroupItems()
{
    return {QStringLiteral("客房类型"), QStringLiteral("楼    层")};
}

BoundQuery roomListQuery(const RoomFilter &filter)
{
    Conditions c;
    // An empty search text still asks for a value in the field.
    if (filter.searchField >= 0 && filter.searchField < static_cast<int>(std::size(kSearchColumns)))
        c.add(ciLike(QLatin1String(kSearchColumns[filter.searchField]), QStringLiteral("%1")),
              {likeContainsPattern(filter.searchText.trimmed())});
    // Example: statusItem 3 asks for kf.F_status = 2, and 0 leaves the status free.
    if (filter.statusItem > 0)
        c.add(QStringLiteral("kf.F_status = %1"), {filter.statusItem - 1});
    // The side list names a type or floor by its name, so the match is on fx.F_name or lc.F_name
    // depending on the grouping.
    if (!filter.groupName.isEmpty())
        c.add(filter.group == RoomGroup::Types ? QStringLiteral("fx.F_name = %1") : QStringLiteral("lc.F_name = %1"), {filter.groupName});
    return c.query(QStringLiteral("select kf.*, fx.F_name as fx_name, lc.F_name as lc_name from t_KFinfo kf "
                                  "join t_KFtype fx on kf.F_LXcode = fx.F_code join t_LCinfo lc on kf.F_LCcode = lc.F_code"),
                   QStringLiteral("order by kf.F_ID"));
}

Read<QStringList> roomGroupNames(Database &db, RoomGroup group)
{
    // Blank names are already left out in SQL, so choices is told not to skip blanks again; the
    // names come in F_ID order.
    const QString sql = group == RoomGroup::Types ? QStringLiteral("select F_name from t_KFtype where (F_name <> '') order by F_ID")
                                                  : QStringLiteral("select F_name from t_LCinfo where (F_name <> '') order by F_ID");
    return choices(db, sql, false);
}

Read<QStringList> roomTypeChoices(Database &db)
{
    // Distinct and unordered, unlike roomGroupNames, so a name used by two types appears once;
    // roomTypeCodeOf orders its matches by F_ID.
    return choices(db, QStringLiteral("select distinct F_name from t_KFtype where (F_name <> '')"));
}

Read<QStringList> floorChoices(Database &db)
{
    return choices(db, QStringLiteral("select distinct F_name from t_LCinfo where (F_name <> '')"));
}

Read<QString> roomTypeCodeOf(Database &db, const QString &typeName)
{
    return codeOf(db, QStringLiteral("select F_code from t_KFtype where F_name = :name order by F_ID"), typeName);
}

Read<QString> floorCodeOf(Database &db, const QString &floorName)
{
    return codeOf(db, QStringLiteral("select F_code from t_LCinfo where F_name = :name order by F_ID"), floorName);
}

Read<Room> loadRoom(Database &db, qint64 id)
{
    // Uses left joins, unlike the list's inner joins, so a room whose type or floor row is gone
    // still loads, with an empty name.
    SqlQuery q(db,
               QStringLiteral("select kf.*, fx.F_name as fx_name, lc.F_name as lc_name from t_KFinfo kf "
                              "left join t_KFtype fx on fx.F_code = kf.F_LXcode "
                              "left join t_LCinfo lc on lc.F_code = kf.F_LCcode where kf.F_ID = :id"));
    q.bind(QStringLiteral(":id"), id);
    // No row from a statement that worked means the room was deleted, and that is reported as a
    // warning; a statement error is reported as a failure with its detail.
    if (!q.execFirstRow())
        return q.ok() ? Read<Room>::none(QStringLiteral("该客房档案已不存在，请刷新列表！"), {}, MessKind::Warning)
                      : Read<Room>::error(kOperationFailedText, q.error());
    return Read<Room>::of(roomFromQuery(q));
}

Result checkRoom(const Room &room)
{
    // The fields are checked in form order, so the first empty field is the one focused;
    // whitespace alone counts as empty.
    if (room.code.trimmed().isEmpty())
        return refused(QStringLiteral("当前客房编号不能为空！"), kRoomCodeField);
    if (room.typeCode.trimmed().isEmpty())
        return refused(QStringLiteral("当前客房类型不能为空！"), kRoomTypeField);
    if (room.floorCode.trimmed().isEmpty())
        return refused(QStringLiteral("当前楼层不能为空！"), kFloorField);
    return Result::success();
}

Result roomInUseText(Database &db, const QString &roomCode, const QString &action)
{
    // Both counts come back in one row from scalar subqueries, so a missing row is treated as a
    // failure, not as a free room.
    SqlQuery q(db, kRoomUseSql);
    q.bind(QStringLiteral(":room"), roomCode);
    bindRoomUse(q);
    if (!q.execFirstRow())
        return Result::failed(kOperationFailedText, q.ok() ? QStringLiteral("room use lookup gave no row") : q.error());
    const QString head = QStringLiteral("客房编号 ") + quoted(roomCode);
    // In-house stays are tested first, so a room with both a stay and a reservation gets the
    // in-house message.
    if (q.integer(0) > 0)
        return Result::refused(head + QStringLiteral(" 还有在住的入住单，不能") + action + QStringLiteral("！"));
    if (q.integer(1) > 0)
        return Result::refused(head + QStringLiteral(" 还有未到的预订单，不能") + action + QStringLiteral("！"));
    return Result::success();
}

Result saveRoom(Database &db, const Room &room, const RoomOrigin *origin, const std::optional<QString> &logOperator)
{
    const Result check = checkRoom(room);
    if (!check.ok)
        return check;
    const QString code = room.code.trimmed();
    const bool editing = origin != nullptr;
    // A new room never counts as a status change. An edit counts as one only when the chosen
    // status differs from the loaded one, and that decides whether the status is written and
    // guarded.
    const bool statusChanged = editing && room.status != origin->status;
    const QString renameAction = QStringLiteral("修改客房编号");

    const Params values{{QStringLiteral(":kfcode"), code},
                        {QStringLiteral(":lxcode"), room.typeCode.trimmed()},
                        {QStringLiteral(":lccode"), room.floorCode.trimmed()},
                        {QStringLiteral(":edrnum"), room.guests},
                        {QStringLiteral(":cnum"), room.beds},
                        {QStringLiteral(":kfmem"), room.description.trimmed()},
                        {QStringLiteral(":mem"), room.remark.trimmed()},
                        {QStringLiteral(":ifkpin"), room.shareable}};

    QString error;
    bool statementFailed = false;
    // Statement and commit failures are recorded here instead of returned at once, so the
    // duplicate check after the transaction can tell a taken number from other errors.
    qint64 savedId = editing ? origin->id : 0;
    {
        Transaction tx(db);
        if (!tx.isActive())
            return failed(tx.error());

        const Read<qint64> holder = roomWithCode(db, code);
        if (!holder)
            return failed(holder.detail);
        // The number is taken when another row holds it; in an edit, the row being edited may hold
        // it. Example: editing F_ID 5 with a number held by F_ID 5 passes, and with one held by
        // F_ID 8 it is refused.
        if (*holder > 0 && !(editing && *holder == origin->id))
            return refused(kDuplicateRoomText, kRoomCodeField);

        if (editing) {
            const StoredRoom stored = storedRoom(db, origin->id);
            if (!stored.ok)
                return failed(stored.error);
            if (!stored.exists)
                return refused(kRoomGoneText, {}, MessKind::Warning);
            // Compared only when the user changed the status. Example: loaded 0, chosen 2 and
            // stored now as 3 is refused. If the user left the status alone, another desk's change
            // is kept and F_status is not written.
            if (statusChanged && stored.status != origin->status)
                return statusConflict(stored.code, stored.status);
            // A rename is checked against the stored number, since stays and reservations refer to
            // the room by that number; keeping the number skips the check.
            if (stored.code != code) {
                const Result free = roomInUseText(db, stored.code, renameAction);
                if (free.failed())
                    return failed(free.detail);
                if (!free)
                    return refused(free.message, kRoomCodeField, MessKind::Warning);
            }

            // The conditions repeat the checks, so a desk that changed the room meanwhile is never overwritten.
            QString sql = QStringLiteral("update t_KFinfo set F_KFcode = :kfcode, F_LXcode = :lxcode, F_LCcode = :lccode, "
                                         "F_EDRnum = :edrnum, F_Cnum = :cnum, F_KFmem = :kfmem, F_mem = :mem, "
                                         "F_IFkPin = :ifkpin");
            if (statusChanged)
                sql += QStringLiteral(", F_status = :status");
            // The row is updated only when its number stays the same or its stored number is free
            // of stays and reservations. For a status change, it is also updated only while it
            // still holds the loaded status.
            sql += QStringLiteral(" where F_ID = :id and (F_KFcode = :kfcode or (") + kRoomFreeCondition + QStringLiteral("))");
            if (statusChanged)
                sql += QStringLiteral(" and F_status = :loaded");
            SqlQuery update(db, sql);
            for (const auto &v : values)
                update.bind(v.first, v.second);
            // Binds :inHouse and :pending for the kRoomFreeCondition inside the where clause.
            bindRoomUse(update);
            update.bind(QStringLiteral(":id"), origin->id);
            if (statusChanged)
                update.bind(QStringLiteral(":status"), room.status).bind(QStringLiteral(":loaded"), origin->status);
            if (!update.exec()) {
                statementFailed = true;
                error = update.error();
            } else if (update.rowsAffected() != 1) {
                // Changed between the checks and the update: say what changed.
                tx.rollback();
                // Read after the rollback, so each guard is checked again in the same order: gone,
                // status changed, then in use. If none of them explains the miss, the failure is
                // generic.
                const StoredRoom now = storedRoom(db, origin->id);
                if (!now.ok)
                    return failed(now.error);
                if (!now.exists)
                    return refused(kRoomGoneText, {}, MessKind::Warning);
                if (statusChanged && now.status != origin->status)
                    return statusConflict(now.code, now.status);
                const Result free = roomInUseText(db, now.code, renameAction);
                // A failed use lookup is not reported by itself; it falls through to the generic
                // failure.
                if (!free && !free.failed())
                    return refused(free.message, kRoomCodeField, MessKind::Warning);
                return failed(QStringLiteral("room update matched no row"));
            }
        } else {
            // kReturningId is appended so that the insert gives back the new F_ID, which
            // returnedId() reads.
            SqlQuery insert(db,
                            QStringLiteral("insert into t_KFinfo(F_KFcode, F_LXcode, F_LCcode, F_EDRnum, F_Cnum, F_KFmem, "
                                           "F_mem, F_status, F_IFkPin) values(:kfcode, :lxcode, :lccode, :edrnum, "
                                           ":cnum, :kfmem, :mem, :status, :ifkpin)")
                                + kReturningId);
            for (const auto &v : values)
                insert.bind(v.first, v.second);
            // Only the insert writes the status as given; the status is kept out of values because
            // an update writes it only on a change.
            insert.bind(QStringLiteral(":status"), room.status);
            if (!insert.exec()) {
                statementFailed = true;
                error = insert.error();
            } else {
                savedId = insert.returnedId();
            }
        }
        // The work log line is written in the same transaction, so it is committed only together
        // with the room; without logOperator no line is written.
        if (!statementFailed && logOperator)
            writeWorkLog(db, *logOperator, editing ? QStringLiteral("修改客房档案记录！") : QStringLiteral("增加客房档案记录！"));
        // A failed commit fills error and is handled below like a failed statement.
        if (!statementFailed && !tx.commit(&error))
            statementFailed = true;
    }
    if (statementFailed) {
        // Another desk may have stored the number meanwhile (the unique index refused ours).
        const Read<qint64> holder = roomWithCode(db, code);
        if (holder && *holder > 0 && !(editing && *holder == origin->id))
            return refused(kDuplicateRoomText, kRoomCodeField);
        return failed(error);
    }
    return Result::success(savedId, code);
}

Result deleteRoom(Database &db, qint64 id)
{
    // The use test and the delete run in one statement, so a stay or reservation that names the
    // room keeps the row in place.
    SqlQuery del(db, QStringLiteral("delete from t_KFinfo where F_ID = :id and ") + kRoomFreeCondition);
    del.bind(QStringLiteral(":id"), id);
    bindRoomUse(del);
    if (!del.exec())
        return Result::failed(kDeleteFailedText, del.error());
    // Zero rows means the room is gone, is in use, or was missed for another reason; a room that
    // no longer exists counts as deleted and returns success.
    if (del.rowsAffected() == 0) {
        const StoredRoom stored = storedRoom(db, id);
        if (!stored.ok)
            return Result::failed(kDeleteFailedText, stored.error);
        if (stored.exists) {
            const Result free = roomInUseText(db, stored.code, QStringLiteral("删除"));
            // When the room exists but the use lookup finds it free, the missed delete is reported
            // as a failure; a refusal from the lookup is returned as it is.
            if (free || free.failed())
                return Result::failed(kDeleteFailedText, free.ok ? QStringLiteral("room delete matched no row") : free.detail);
            return free;
        }
    }
    return Result::success(id);
}

} // namespace hotel
