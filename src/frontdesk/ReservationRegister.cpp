/*
 * Describes the reservation table once, as a DeskTable holding the table name, the arrival-time
 * column, the number column, the search columns and the side groupings. The register, side-list
 * and picker queries all hand that description to the shared desk helpers. Deleting reads the
 * reservation's number and room, deletes the row, then calls freeRoomUnlessHeld for the room, all
 * inside one transaction that is committed last.
 */
#include "frontdesk/ReservationRegister.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "data/States.h"
#include "frontdesk/DeskLists.h"

namespace hotel {

namespace {

// Each entry pairs the label shown in the search combo with the column it searches. The array
// order is the combo order, so a filter's searchEntry indexes straight into it.
const SearchColumn kSearch[] = {
    {"客房编号", "F_KFcode"},   {"宾客姓名", "F_KHname"}, {"联系电话", "F_KHphone"}, {"宾客单位", "F_KHunit"},
    {"证件号码", "F_KHZJcode"}, {"会员编号", "F_HYcode"}, {"操 作 员", "F_operEmp"}, {"备    注", "F_memo1"},
};

const SearchColumn kSide[] = {
    {"客房类型", "F_KFtype"},
    {"客户来源", "F_KHlaiyuan"},
    {"证件类型", "F_KHZJtype"},
};

const DeskTable kReservations{"t_YuDingD", "F_DDtime", "F_YDcode", kSearch, kSide};

} // namespace

QStringList reservationSearchEntries()
{
    return entriesOf(kSearch);
}

QStringList reservationStatusItems()
{
    return {QStringLiteral("全  部"), QStringLiteral("已预定"), QStringLiteral("已入住"), QStringLiteral("已取消"), QStringLiteral("已过期")};
}

QStringList reservationSideGroups()
{
    return entriesOf(kSide);
}

BoundQuery reservationRegisterQuery(const ReservationRegisterFilter &filter)
{
    return deskRegisterQuery(
        kReservations,
        {filter.fromTime, filter.toTime, filter.searchEntry, filter.searchText, filter.statusItem, filter.sideGroup, filter.sideValue});
}

Read<QStringList> reservationSideList(Database &db, int sideGroup)
{
    return deskSideList(db, kReservations, sideGroup);
}

QString reservationDeleteQuestion(const QString &reservationNumber)
{
    return QStringLiteral("真的要删除预定编号 ") + quoted(reservationNumber) + QStringLiteral(" 的客房档案记录吗？");
}

Result deleteReservation(Database &db, qint64 reservationId)
{
    Transaction tx(db);
    if (!tx.isActive())
        return Result::failed(kDeleteFailedText, tx.error());
    // The number and room are read before the delete, because afterwards the row is gone. The
    // number goes back to the caller and the room drives the release below.
    SqlQuery stored(db, QStringLiteral("select F_YDcode,F_KFcode from t_YuDingD where F_ID = :id"));
    stored.bind(QStringLiteral(":id"), reservationId);
    if (!stored.execFirstRow()) {
        if (!stored.ok())
            return Result::failed(kDeleteFailedText, stored.error());
        return Result::success(); // already gone
    }
    const QString number = stored.text(0);
    const QString room = stored.text(1).trimmed();
    stored.finish();

    // The release runs after the delete, so the deleted row no longer counts as a pending
    // reservation holding the room. A blank room code skips the release.
    Result done = runStatement(db, QStringLiteral("delete from t_YuDingD where F_ID = :id"), {{QStringLiteral(":id"), reservationId}});
    // A room reserved for nobody would stay "将到" on the board for good.
    if (done && !room.isEmpty())
        done = freeRoomUnlessHeld(db, room, RoomStatus::Reserved, "t_YuDingD", ReservationStatus::Pending);
    if (!done) {
        done.message = kDeleteFailedText; // the statement's failure, already logged
        return done;
    }
    QString error;
    // Every return before this commit leaves the transaction uncommitted.
    if (!tx.commit(&error))
        return Result::failed(kDeleteFailedText, error);
    return Result::success(reservationId, number);
}

BoundQuery reservationPickerQuery(const ReservationPickerFilter &filter)
{
    // The picker is always limited to pending reservations, whatever the filter holds.
    return deskPickerQuery(kReservations, {ReservationStatus::Pending, {}, filter.roomType, filter.guestSource, filter.searchText});
}

} // namespace hotel
