/*
 * Decides which status actions a room's status permits and carries one out. statusActionButtons is
 * the one table read both by the dialog's buttons and by statusActionAllowed, and
 * statusActionTarget maps an action to the status it writes. applyStatusAction re-checks
 * permission and then writes inside a Transaction, with an update guarded by the status the dialog
 * saw. Setting a reserved room vacant also cancels, archives and deletes its reservations; any
 * early return skips the commit.
 */
#include "frontdesk/RoomStatusActions.h"

#include "data/Database.h"
#include "data/Session.h"
#include "data/SqlQuery.h"
#include "frontdesk/FrontDeskCommon.h"

namespace hotel {

StatusActionButtons statusActionButtons(int status)
{
    // Fields in order setVacant, repair, ownUse: a vacant room may go to repair or own use but not
    // be set vacant; any status not listed gets all three false.
    switch (status) {
    case RoomStatus::Vacant: return {false, true, true};
    case RoomStatus::Reserved: return {true, false, false};
    case RoomStatus::CheckedOut: return {true, true, true};
    case RoomStatus::OwnUse: return {true, true, false};
    case RoomStatus::Repair: return {true, false, true};
    default: return {};
    }
}

bool statusActionAllowed(int status, StatusAction action)
{
    const StatusActionButtons b = statusActionButtons(status);
    switch (action) {
    case StatusAction::SetVacant: return b.setVacant;
    case StatusAction::Repair: return b.repair;
    case StatusAction::OwnUse: return b.ownUse;
    }
    // Reached only for a value outside the enum, which is never allowed.
    return false;
}

int statusActionTarget(StatusAction action)
{
    switch (action) {
    case StatusAction::SetVacant: return RoomStatus::Vacant;
    case StatusAction::Repair: return RoomStatus::Repair;
    case StatusAction::OwnUse: return RoomStatus::OwnUse;
    }
    // -1 only for a value outside the enum.
    return -1;
}

QString statusActionQuestion(StatusAction action, const QString &roomCode)
{
    // Stays empty for a value outside the enum, leaving just the room part of the question.
    QString tail;
    switch (action) {
    case StatusAction::SetVacant: tail = QStringLiteral(" 已经整理完成，可以置空接客了吗？"); break;
    case StatusAction::Repair: tail = QStringLiteral(" 需要修理，确实不再接客户了吗？"); break;
    case StatusAction::OwnUse: tail = QStringLiteral(" 改为自用，不再接客户了吗？"); break;
    }
    return QStringLiteral("房间 ") + quoted(roomCode) + tail;
}

namespace {

Result failed(const QString &detail)
{
    return Result::failed(kOperationFailedText, detail);
}

// A statement's failure as this action reports it (already logged by the data kit).
Result operationFailed(Result result)
{
    result.message = kOperationFailedText;
    return result;
}

} // namespace

Result applyStatusAction(Database &db, const QString &roomCode, int expectedStatus, StatusAction action)
{
    const int target = statusActionTarget(action);
    // Checked before any write, against the status the dialog was opened with; the refusal names
    // that status.
    if (!statusActionAllowed(expectedStatus, action))
        return Result::refused(QStringLiteral("房间 ") + quoted(roomCode) + QStringLiteral(" 当前状态为“") + roomStatusName(expectedStatus)
                               + QStringLiteral("”，不能进行此操作！"));

    Transaction tx(db);
    if (!tx.isActive())
        return failed(tx.error());

    // The F_status = :expected guard makes the update a compare-and-set: if another desk changed
    // the room since, no row matches and nothing is written.
    SqlQuery update(db, QStringLiteral("update t_KFinfo set F_status = :target where F_KFcode = :room and F_status = :expected"));
    update.bind(QStringLiteral(":target"), target).bind(QStringLiteral(":room"), roomCode).bind(QStringLiteral(":expected"), expectedStatus);
    if (!update.exec())
        return failed(update.error());
    // Zero rows means the guard failed; the status is read again to tell a changed room from a
    // removed one.
    if (update.rowsAffected() != 1) {
        // Another desk changed the room (or removed it) since the board was refreshed.
        const Read<QVariant> now = readValue(db, QStringLiteral("select F_status from t_KFinfo where F_KFcode = :room"),
                                             {{QStringLiteral(":room"), roomCode}});
        if (now.failed())
            return operationFailed(now.result());
        // Both cases are refusals, not failures: a found row names its new status, a missing one
        // says the room is gone.
        return Result::refused(now.found()
                                   ? QStringLiteral("房间 ") + quoted(roomCode) + QStringLiteral(" 的状态已被其他操作改为“")
                                       + roomStatusName(now->toInt()) + QStringLiteral("”，本次操作未执行，请刷新房态后再试！")
                                   : QStringLiteral("房间 ") + quoted(roomCode) + QStringLiteral(" 已不存在，本次操作未执行，请刷新房态！"));
    }

    // The order matters: the reservations are marked cancelled first so the archive copy carries
    // that status, then copied, then deleted; each step runs only if the one before succeeded.
    if (action == StatusAction::SetVacant && expectedStatus == RoomStatus::Reserved) {
        const Params room{{QStringLiteral(":room"), roomCode}};
        Result step = runStatement(db, QStringLiteral("update t_YuDingD set F_status = :cancelled where F_KFcode = :room"),
                                   {{QStringLiteral(":cancelled"), ReservationStatus::Cancelled}, {QStringLiteral(":room"), roomCode}});
        if (step)
            step = runStatement(db, QStringLiteral("insert into t_YuDingDold select * from t_YuDingD where F_KFcode = :room"), room);
        if (step)
            step = runStatement(db, QStringLiteral("delete from t_YuDingD where F_KFcode = :room"), room);
        if (!step)
            return operationFailed(step);
    }

    QString error;
    // A failed commit is reported with its error text, and the room keeps its old status.
    if (!tx.commit(&error))
        return failed(error);
    return Result::success();
}

} // namespace hotel
