/*
 * Describes the stay table t_RuZhuD to the shared desk-list helpers and deletes a stay.
 * stayRegisterQuery, staySideList and stayPickerQuery pass kStays and the caller's filter to those
 * helpers. deleteStay, in one transaction, removes the stay and its consumption lines, hands the
 * room to freeRoomUnlessHeld when the guest was in house, and books the deposit back out of the
 * drawer.
 */
#include "frontdesk/StayRegister.h"

#include "data/CashBook.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "data/States.h"
#include "frontdesk/DeskLists.h"

namespace hotel {

namespace {

// A failed statement of a delete, told as a failed delete (already logged).
Result deleteFailed(Result failed)
{
    failed.message = kDeleteFailedText;
    return failed;
}

// Label and column pairs; the labels offered to the operator come from entriesOf, padding kept as
// written.
const SearchColumn kStaySearch[] = {
    {"宾客姓名", "F_KHname"}, {"联系电话", "F_KHphone"}, {"宾客单位", "F_KHunit"}, {"证件号码", "F_KHZJcode"}, {"客房编号", "F_KFcode"},
    {"折扣原因", "F_ZKmem"},  {"预定单号", "F_YDcode"},  {"会员编号", "F_HYcode"}, {"入住单号", "F_RZcode"},   {"备    注", "F_memo1"},
};

const SearchColumn kStaySide[] = {
    {"客户来源", "F_KHlaiyuan"},
    {"证件类型", "F_KHZJtype"},
    {"客房编号", "F_KFcode"},
    {"客房类型", "F_KFtype"},
};

// Ties the table name, two of its columns and both column lists together for every helper call
// below.
const DeskTable kStays{"t_RuZhuD", "F_RZtime", "F_RZcode", kStaySearch, kStaySide};

} // namespace

QStringList staySearchEntries()
{
    return entriesOf(kStaySearch);
}

QStringList staySideGroups()
{
    return entriesOf(kStaySide);
}

BoundQuery stayRegisterQuery(const StayRegisterFilter &filter)
{
    return deskRegisterQuery(kStays,
                             {filter.fromTime, filter.toTime, filter.searchEntry, filter.searchText, 0, filter.sideGroup, filter.sideValue});
}

Read<QStringList> staySideList(Database &db, int sideGroup)
{
    return deskSideList(db, kStays, sideGroup);
}

QString stayDeleteQuestion(const QString &stayNumber)
{
    return QStringLiteral("真的要删除入住单号 ") + quoted(stayNumber) + QStringLiteral(" 的入住记录及其消费明细吗？");
}

Result deleteStay(Database &db, qint64 stayId)
{
    Transaction tx(db);
    if (!tx.isActive())
        return Result::failed(kDeleteFailedText, tx.error());
    // Held to the commit, so the deposit given back is the one stored.
    if (const Result held = runStatement(db, QStringLiteral("update t_RuZhuD set F_YJKprice = F_YJKprice where F_ID = :id"),
                                         {{QStringLiteral(":id"), stayId}});
        !held)
        return deleteFailed(held);
    // Read only after the no-op update has taken the row, so the deposit read here cannot change
    // before the commit.
    SqlQuery stay(db, QStringLiteral("select F_RZcode,F_KFcode,F_status,F_YJKprice from t_RuZhuD where F_ID = :id"));
    stay.bind(QStringLiteral(":id"), stayId);
    // No row and no error means another desk deleted it first; success is returned with no cash
    // booked.
    if (!stay.execFirstRow()) {
        if (!stay.ok())
            return Result::failed(kDeleteFailedText, stay.error());
        return Result::success(); // already gone (another desk): nothing left to delete
    }
    const QString number = stay.text(0);
    const QString room = stay.text(1);
    const bool inHouse = stay.integer(2) == StayStatus::InHouse;
    const double deposit = stay.number(3);
    // Released before the deletes that follow run on the same connection.
    stay.finish();

    // Details are keyed by the stay number, not the id, which is why the number was read first;
    // they go before the stay row itself.
    Result done = runStatement(db, QStringLiteral("delete from t_RuZhuDetail where F_RZcode = :code"), {{QStringLiteral(":code"), number}});
    if (done)
        done = runStatement(db, QStringLiteral("delete from t_RuZhuD where F_ID = :id"), {{QStringLiteral(":id"), stayId}});
    // Only an in-house stay has its room passed to freeRoomUnlessHeld, with the occupied and
    // in-house statuses; for any other stay the room is left as it is.
    if (done && inHouse)
        done = freeRoomUnlessHeld(db, room, RoomStatus::Occupied, "t_RuZhuD", StayStatus::InHouse);
    if (!done)
        return deleteFailed(done);
    // The deposit of a deleted stay leaves the drawer in this shift.
    if (Result booked = recordCash(db, {CashKind::DepositChange, number, room, {}, -deposit, {}, {}}); !booked) {
        // Cash failures are also reported as a failed delete; a deposit of 300 is booked as -300.
        booked.message = kDeleteFailedText;
        return booked;
    }
    // Committed last, so the deletes, the room change and the cash entry are kept together;
    // success carries the id and the stay number.
    if (QString error; !tx.commit(&error))
        return Result::failed(kDeleteFailedText, error);
    return Result::success(stayId, number);
}

BoundQuery stayPickerQuery(const StayPickerFilter &filter)
{
    // The picker lists only in-house stays, with the stay named by excludeNumber passed along to
    // be left out.
    return deskPickerQuery(kStays, {StayStatus::InHouse, filter.excludeNumber, filter.roomType, filter.guestSource, filter.searchText});
}

} // namespace hotel
