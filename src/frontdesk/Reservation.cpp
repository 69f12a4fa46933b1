/*
 * Handles the data side of the reservation form against t_YuDingD and the room table t_KFinfo. A
 * window takes its fields from prepareReservation (a new reservation or the board's room) or from
 * loadReservationForm (an edit). It may use lookupReservationRoom and applyMemberCard along the
 * way, and then calls saveReservation. The save checks the form, then in one transaction checks
 * the member card, claims a number when one is needed, moves the room to reserved with a
 * conditional update, writes the row, frees a room the edit left, logs the work and commits.
 * Failures come back as Result or Read values that carry a message and, where useful, the field to
 * focus.
 */
#include "frontdesk/Reservation.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Numbering.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/SqlQuery.h"
#include "data/States.h"
#include "frontdesk/DeskLists.h"

#include <QDate>

namespace hotel {

namespace {

using desk::refused;
using desk::saveFailed;

} // namespace

QString reservationCaption(ReservationMode mode)
{
    return mode == ReservationMode::Edit ? QStringLiteral("客房预订 - 修改") : QStringLiteral("客房预订 - 新增");
}

QString reservationStatusName(int status)
{
    switch (status) {
    case ReservationStatus::Pending: return QStringLiteral("已预定");
    case ReservationStatus::CheckedIn: return QStringLiteral("已入住");
    case ReservationStatus::Cancelled: return QStringLiteral("已取消");
    case ReservationStatus::Expired: return QStringLiteral("已过期");
    default: return {};
    }
}

ReservationForm defaultReservationForm(const QString &operatorName, const QDateTime &now)
{
    ReservationForm form;
    // Whole seconds: the time pickers show and store no milliseconds.
    const QDateTime start = now.addMSecs(-now.time().msec());
    form.arrival = start;
    form.departure = start.addDays(1);
    form.keepUntil = start.addSecs(3600);
    form.operatorName = operatorName;
    return form;
}

void applyMemberCard(ReservationForm &form, const UsableCard &card)
{
    takeCardGuest(form, card);
}

Read<ReservationRoom> lookupReservationRoom(Database &db, const QString &roomCode)
{
    ReservationRoom found;
    // Trimmed first, so blank input gets the enter-room message without a query.
    found.room = roomCode.trimmed();
    if (found.room.isEmpty())
        return Read<ReservationRoom>::none(kEnterRoomText, DeskField::Room, MessKind::Information);
    // Joins each room to its type and matches only vacant rooms, so an occupied or reserved room
    // reads as not existing.
    SqlQuery q(db,
               QStringLiteral("select fx.F_name from t_KFinfo kf join t_KFtype fx on kf.F_LXcode = fx.F_code "
                              "where kf.F_status = :vacant and kf.F_KFcode = :room"));
    q.bind(QStringLiteral(":vacant"), RoomStatus::Vacant).bind(QStringLiteral(":room"), found.room);
    if (!q.exec()) {
        Read<ReservationRoom> failed = Read<ReservationRoom>::error(kOperationFailedText, q.error());
        // The error case keeps the focus on the room field, like the other outcomes.
        failed.focus = DeskField::Room;
        return failed;
    }
    int rows = 0;
    // Reading stops at the second row, so rows ends at 0, 1 or 2. Only exactly one row is
    // accepted; its type name is kept.
    while (q.next() && ++rows == 1)
        found.typeName = q.text(0);
    if (rows != 1)
        return Read<ReservationRoom>::none(QStringLiteral("客房编号 ") + quoted(found.room) + QStringLiteral("不存在，请检查输入？"),
                                           DeskField::Room, MessKind::Information);
    return Read<ReservationRoom>::of(found);
}

ReservationPrefill prepareReservation(Database &db, ReservationMode mode, const QString &boardRoom, const QString &operatorName,
                                      const QDateTime &now)
{
    ReservationPrefill prefill;
    // The number is only peeked here, not claimed. saveReservation claims it inside its
    // transaction.
    prefill.form = defaultReservationForm(operatorName, now);
    prefill.outcome = Result::success();
    if (const Read<QString> number = peekDocumentNumber(db, DocKind::Reservation, now.date())) {
        prefill.form.number = *number;
    } else {
        // A failed peek keeps the defaults and an empty number, and returns the read's result with
        // its message replaced by the generic one.
        prefill.outcome = number.result();
        prefill.outcome.message = kOperationFailedText;
    }
    if (mode == ReservationMode::Board) {
        // The board's room is filled and locked only when it is a vacant room. Otherwise the
        // lookup's message is dropped and the room stays empty and editable.
        if (const Read<ReservationRoom> found = lookupReservationRoom(db, boardRoom)) {
            prefill.form.room = found->room;
            prefill.form.roomType = found->typeName;
            prefill.roomLocked = true;
        }
    }
    return prefill;
}

Read<ReservationForm> loadReservationForm(Database &db, qint64 reservationId)
{
    SqlQuery q(db, QStringLiteral("select * from t_YuDingD where F_ID = :id"));
    q.bind(QStringLiteral(":id"), reservationId);
    // No row while the query succeeded means the reservation has left the live table. A query
    // error gets the open-failed message.
    if (!q.execFirstRow()) {
        if (!q.ok())
            return Read<ReservationForm>::error(kOpenFailedText, q.error());
        return Read<ReservationForm>::none(QStringLiteral("该预订记录已不存在（可能已入住、已取消或已删除），请刷新列表！"));
    }
    ReservationForm form;
    form.id = q.value(QStringLiteral("F_ID")).toLongLong();
    form.number = q.text(QStringLiteral("F_YDcode"));
    form.room = q.text(QStringLiteral("F_KFcode"));
    form.roomType = q.text(QStringLiteral("F_KFtype"));
    // Times are stored as text and parsed back here.
    form.arrival = parseStoredTime(q.text(QStringLiteral("F_DDtime")));
    form.departure = parseStoredTime(q.text(QStringLiteral("F_LDtime")));
    form.keepUntil = parseStoredTime(q.text(QStringLiteral("F_BLtime")));
    readGuest(q, form);
    form.operatorName = q.text(QStringLiteral("F_operEmp"));
    return Read<ReservationForm>::of(form);
}

namespace {

// Binds the columns both statements share. The status is always pending, so an edit sets it back
// to pending. The member number is stored only for a member. F_operEmp is bound by the insert
// alone, so an edit leaves the stored operator unchanged.
void bindReservation(SqlQuery &q, const ReservationForm &form, const QString &number, const QString &room)
{
    q.bind(QStringLiteral(":YDcode"), number)
        .bind(QStringLiteral(":KFcode"), room)
        .bind(QStringLiteral(":KFtype"), form.roomType.trimmed())
        .bind(QStringLiteral(":DDtime"), storedTimeText(form.arrival))
        .bind(QStringLiteral(":IFhuiY"), form.member)
        .bind(QStringLiteral(":HYcode"), form.member ? form.memberCode.trimmed() : QString())
        .bind(QStringLiteral(":KHname"), form.guestName.trimmed())
        .bind(QStringLiteral(":KHphone"), form.guestPhone.trimmed())
        .bind(QStringLiteral(":KHunit"), form.guestCompany.trimmed())
        .bind(QStringLiteral(":KHlaiyuan"), form.guestSource.trimmed())
        .bind(QStringLiteral(":KHZJtype"), form.idType.trimmed())
        .bind(QStringLiteral(":KHZJcode"), form.idNumber.trimmed())
        .bind(QStringLiteral(":LDtime"), storedTimeText(form.departure))
        .bind(QStringLiteral(":BLtime"), storedTimeText(form.keepUntil))
        .bind(QStringLiteral(":memo1"), form.memo.trimmed())
        .bind(QStringLiteral(":status"), ReservationStatus::Pending)
        .bind(QStringLiteral(":YWemp"), form.staff.trimmed());
}

QString roomRefusal(const QString &room, int status)
{
    return QStringLiteral("客房 ") + quoted(room) + QStringLiteral(" 当前状态为“") + roomStatusName(status)
        + QStringLiteral("”，不能预订，请刷新房态后选择空房！");
}

} // namespace

Result saveReservation(Database &db, const ReservationForm &form, ReservationMode mode, const DeskContext &context)
{
    const bool editing = mode == ReservationMode::Edit;
    const QString shownNumber = form.number.trimmed();
    // These checks need no database, so they run before the transaction starts.
    if (shownNumber.isEmpty())
        return refused(QStringLiteral("当前预定编号不能为空！"));
    // Example: with automatic numbering, R-001 passes and R-01A is refused because its last three
    // characters are 01A.
    if (context.autoNumbering && !isAllDigits(shownNumber.right(3)))
        return refused(QStringLiteral("采用自动编号，预定编号最后三位必须全为数字！"));
    if (form.roomType.trimmed().isEmpty())
        return refused(QStringLiteral("客房类型不能为空！"), DeskField::RoomType);
    const QString room = form.room.trimmed();

    Transaction tx(db);
    // Every later early return leaves before the commit.
    if (!tx.isActive())
        return saveFailed(tx.error());

    // A member number that the lookup refuses (deactivated, reported lost, unknown) is never stored.
    if (const Result card = checkMemberNumber(db, form.member, form.memberCode); !card.ok)
        return card;

    // Only a pending reservation can be edited: a checked-in or cancelled one has gone to the archive.
    QString oldRoom;
    QString storedNumber;
    if (editing) {
        // Reading the stored row inside the transaction confirms that the reservation is still
        // live and gives its room and number as they were before the edit.
        SqlQuery stored(db, QStringLiteral("select F_KFcode,F_YDcode from t_YuDingD where F_ID = :id"));
        stored.bind(QStringLiteral(":id"), form.id);
        if (!stored.exec())
            return saveFailed(stored.error());
        if (!stored.next())
            return refused(QStringLiteral("预订单 ") + quoted(shownNumber)
                               + QStringLiteral(" 已不在预订中（可能已入住、已取消或已删除），不能修改！"),
                           {}, MessKind::Warning);
        oldRoom = stored.text(0).trimmed();
        storedNumber = stored.text(1);
    }

    Result result;
    result.number = shownNumber;
    // A new reservation always claims a number. An edit keeps its stored number, or a different
    // number the user typed, and claims a fresh one only when the typed number already exists.
    bool claim = !editing;
    if (editing && shownNumber != storedNumber) {
        const Read<bool> taken = documentNumberExists(db, DocKind::Reservation, shownNumber);
        if (!taken)
            return saveFailed(taken);
        claim = *taken;
    }
    if (claim) {
        // The claim uses today's date, not the arrival date.
        const Read<QString> claimed = claimDocumentNumber(db, DocKind::Reservation, QDate::currentDate());
        if (!claimed)
            return saveFailed(claimed);
        result.number = *claimed;
    }
    // Example: an edit changed to a number that another row already uses saves under a newly
    // claimed number, and renumbered is true.
    result.renumbered = result.number != shownNumber;

    if (!room.isEmpty()) {
        // The status is read first so that a missing room and an unsuitable room get different
        // messages; the refusal also names this status.
        const Read<QVariant> status = readValue(db, QStringLiteral("select F_status from t_KFinfo where F_KFcode = :room"),
                                                {{QStringLiteral(":room"), room}});
        if (status.failed())
            return saveFailed(status);
        if (status.missing())
            return refused(QStringLiteral("客房编号 ") + quoted(room) + QStringLiteral("不存在，请检查输入！"), DeskField::Room,
                           MessKind::Warning);
        // Vacant only; the edited reservation may keep the room it already holds.
        const bool ownRoom = editing && room == oldRoom;
        // The conditional update is the actual check. It reserves the room only if the room's
        // status still allows it; otherwise no row changes.
        SqlQuery take(db,
                      QStringLiteral("update t_KFinfo set F_status = :reserved where F_KFcode = :room "
                                     "and (F_status = :vacant or F_status = :own)"));
        take.bind(QStringLiteral(":reserved"), RoomStatus::Reserved).bind(QStringLiteral(":room"), room);
        take.bind(QStringLiteral(":vacant"), RoomStatus::Vacant);
        // Its own room is reserved already; any other room must be vacant.
        take.bind(QStringLiteral(":own"), ownRoom ? RoomStatus::Reserved : RoomStatus::Vacant);
        if (!take.exec())
            return saveFailed(take.error());
        // Zero rows means the room is in some other state; the refusal names the status read
        // above.
        if (take.rowsAffected() != 1)
            return refused(roomRefusal(room, status->toInt()), DeskField::Room, MessKind::Warning);
    }

    if (editing) {
        SqlQuery update(db,
                        QStringLiteral("update t_YuDingD set F_YDcode = :YDcode,F_KFcode = :KFcode,F_KFtype = :KFtype,F_DDtime = :DDtime,"
                                       "F_IFhuiY = :IFhuiY,F_HYcode = :HYcode,F_KHname = :KHname,F_KHphone = :KHphone,F_KHunit = :KHunit,"
                                       "F_KHlaiyuan = :KHlaiyuan,F_KHZJtype = :KHZJtype,F_KHZJcode = :KHZJcode,F_LDtime = :LDtime,"
                                       "F_BLtime = :BLtime,F_memo1 = :memo1,F_status = :status,F_YWemp = :YWemp where F_ID = :ID"));
        bindReservation(update, form, result.number, room);
        update.bind(QStringLiteral(":ID"), form.id);
        // An update that changes anything other than exactly one row is reported as a save
        // failure.
        if (!update.exec() || update.rowsAffected() != 1)
            return saveFailed(update.error());
        result.id = form.id;
        // The room the reservation left goes back to vacant unless another reservation still holds it.
        if (!oldRoom.isEmpty() && oldRoom != room)
            if (Result freed = freeRoomUnlessHeld(db, oldRoom, RoomStatus::Reserved, "t_YuDingD", ReservationStatus::Pending); !freed)
                return freed;
    } else {
        SqlQuery insert(
            db,
            QStringLiteral("insert into t_YuDingD(F_YDcode,F_KFcode,F_KFtype,F_DDtime,F_IFhuiY,F_HYcode,F_KHname,F_KHphone,F_KHunit,"
                           "F_KHlaiyuan,F_KHZJtype,F_KHZJcode,F_LDtime,F_BLtime,F_memo1,F_operEmp,F_status,F_YWemp) "
                           "values(:YDcode,:KFcode,:KFtype,:DDtime,:IFhuiY,:HYcode,:KHname,:KHphone,:KHunit,:KHlaiyuan,:KHZJtype,"
                           ":KHZJcode,:LDtime,:BLtime,:memo1,:operEmp,:status,:YWemp)")
                + kReturningId);
        bindReservation(insert, form, result.number, room);
        // The form's operator is used if set; a blank one falls back to the session operator from
        // the context.
        const QString operatorName = form.operatorName.trimmed().isEmpty() ? context.operatorName.trimmed() : form.operatorName.trimmed();
        insert.bind(QStringLiteral(":operEmp"), operatorName);
        if (!insert.exec())
            return saveFailed(insert.error());
        // The new reservation's id is the one returned by the insert.
        result.id = insert.returnedId();
    }

    // The work log is written inside the transaction, before the commit, under the session
    // operator's name.
    writeWorkLog(db, context.operatorName, editing ? QStringLiteral("修改客房预订记录！") : QStringLiteral("增加客房预订记录！"));
    // Only a successful commit marks the result ok; a failed commit returns its error.
    if (QString error; !tx.commit(&error))
        return saveFailed(error);
    result.ok = true;
    return result;
}

} // namespace hotel
