/*
 * Front-desk check-in over a StayForm. Small setters keep the stay price equal to room price times
 * rate, rounded to four places. Lookups fill the form from a vacant or reserved room or from a
 * pending reservation, prepareCheckIn pre-fills a blank form according to where the window was
 * opened, and loadStayForm reads a stored stay for editing. saveCheckIn validates the form, then
 * in one transaction checks the card, locks and reads the stored stay, settles the number, takes
 * the room, writes the stay and its cash entry, closes reservations and commits; each failing step
 * returns before the commit.
 */
#include "frontdesk/CheckIn.h"

#include "data/CashBook.h"
#include "data/Conditions.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Numbering.h"
#include "data/Schema.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/SqlQuery.h"
#include "data/States.h"
#include "frontdesk/DeskLists.h"

#include <QDate>
#include <cmath>

namespace hotel {

namespace {

using desk::refused;
using desk::saveFailed;

// The refusal names the room and the status read earlier. Another desk may have changed that
// status since.
QString roomRefusal(const QString &room, int status)
{
    return QStringLiteral("客房 ") + quoted(room) + QStringLiteral(" 当前状态为“") + roomStatusName(status)
        + QStringLiteral("”，不能办理入住，请刷新房态后选择空房或将到的房间！");
}

// The clerk opening the window becomes both staff and operator. Every other field keeps StayForm's
// defaults.
StayForm clearedForm(const QString &operatorName)
{
    StayForm form;
    form.staff = operatorName;
    form.operatorName = operatorName;
    return form;
}

} // namespace

// New and BoardVacant read "新增" and Edit reads "修改". BoardReserved breaks out of the switch to
// "编辑", as any value outside the enum would.
QString checkInCaption(CheckInMode mode)
{
    switch (mode) {
    case CheckInMode::New:
    case CheckInMode::BoardVacant: return QStringLiteral("客房入住 - 新增");
    case CheckInMode::Edit: return QStringLiteral("客房入住 - 修改");
    case CheckInMode::BoardReserved: break;
    }
    return QStringLiteral("客房入住 - 编辑");
}

// For example, 288 × 0.85 gives 244.8; rounding also removes float noise such as 244.79999 before
// the value reaches a box.
double stayPriceFor(double roomPrice, double rate)
{
    // The price boxes hold four decimals.
    return roundToFourPlaces(roomPrice * rate);
}

// Writing roomPrice or rate anywhere other than here or setRate would leave stayPrice stale.
void setRoomPrice(StayForm &form, double roomPrice)
{
    form.roomPrice = roomPrice;
    form.stayPrice = stayPriceFor(form.roomPrice, form.rate);
}

void setRate(StayForm &form, double rate)
{
    form.rate = rate;
    form.stayPrice = stayPriceFor(form.roomPrice, form.rate);
}

// Turning the extra bed off clears its price. Turning it on keeps whatever price was already
// there.
void setExtraBed(StayForm &form, bool on)
{
    form.extraBed = on;
    if (!on)
        form.extraBedPrice = 0;
}

// The card's guest is copied first, then its rate is applied, which recomputes stayPrice from the
// current room price.
void applyMemberCard(StayForm &form, const UsableCard &card)
{
    takeCardGuest(form, card);
    setRate(form, card.rate);
}

// The code is trimmed; a blank code is refused as information with the focus on the room box. Only
// a vacant or reserved room is found, together with its type's name, price and F_PFprice.
Read<CheckInRoom> lookupCheckInRoom(Database &db, const QString &roomCode)
{
    CheckInRoom found;
    found.room = roomCode.trimmed();
    if (found.room.isEmpty())
        return Read<CheckInRoom>::none(kEnterRoomText, DeskField::Room, MessKind::Information);
    SqlQuery q(db,
               QStringLiteral("select fx.F_name as fx_name,fx.F_price as fx_price,fx.F_PFprice as fx_PFprice "
                              "from t_KFinfo kf join t_KFtype fx on kf.F_LXcode = fx.F_code "
                              "where (kf.F_status = :vacant or kf.F_status = :reserved) and kf.F_KFcode = :room"));
    q.bind(QStringLiteral(":vacant"), RoomStatus::Vacant).bind(QStringLiteral(":reserved"), RoomStatus::Reserved);
    q.bind(QStringLiteral(":room"), found.room);
    if (!q.exec()) {
        Read<CheckInRoom> failed = Read<CheckInRoom>::error(kOperationFailedText, q.error());
        failed.focus = DeskField::Room;
        return failed;
    }
    // rows counts to at most 2. The first row fills found, and a second row's next() makes rows 2
    // and ends the loop. So zero or several matches both give rows != 1.
    int rows = 0;
    while (q.next() && ++rows == 1) {
        found.typeName = q.text(0);
        found.price = q.number(1);
        found.sharedPrice = q.number(2);
    }
    // A room whose type code is not unique is as unusable as an unknown one.
    if (rows != 1)
        return Read<CheckInRoom>::none(QStringLiteral("客房编号 ") + quoted(found.room) + QStringLiteral("不可用，请检查输入？"),
                                       DeskField::Room, MessKind::Information);
    return Read<CheckInRoom>::of(found);
}

Read<ReservationImport> lookupPendingReservation(Database &db, const QString &reservationCode)
{
    ReservationImport found;
    found.reservationCode = reservationCode.trimmed();
    // A blank code reuses the room prompt and the Room focus, unlike the not-found case below.
    if (found.reservationCode.isEmpty())
        return Read<ReservationImport>::none(kEnterRoomText, DeskField::Room, MessKind::Information);
    SqlQuery q(db,
               QStringLiteral("select F_KHname,F_KHphone,F_KHunit,F_KHlaiyuan,F_KHZJtype,F_KHZJcode,F_KFcode,F_KFtype,F_IFhuiY,F_HYcode "
                              "from t_YuDingD where F_status = :pending and F_YDcode = :code"));
    q.bind(QStringLiteral(":pending"), ReservationStatus::Pending);
    q.bind(QStringLiteral(":code"), found.reservationCode);
    if (!q.exec()) {
        Read<ReservationImport> failed = Read<ReservationImport>::error(kOperationFailedText, q.error());
        failed.focus = DeskField::ReservationCode;
        return failed;
    }
    int rows = 0;
    // The same at-most-two counting as in lookupCheckInRoom: only a single pending reservation
    // with this code is accepted.
    while (q.next() && ++rows == 1) {
        found.guestName = q.text(0);
        found.guestPhone = q.text(1);
        found.guestCompany = q.text(2);
        found.guestSource = q.text(3);
        found.idType = q.text(4);
        found.idNumber = q.text(5);
        found.room = q.text(6);
        found.roomType = q.text(7);
        found.member = q.integer(8) != 0;
        found.memberCode = q.text(9);
    }
    if (rows != 1)
        return Read<ReservationImport>::none(QStringLiteral("客房预订编号 ") + quoted(found.reservationCode)
                                                 + QStringLiteral("不存在，请检查输入？"),
                                             DeskField::ReservationCode, MessKind::Information);
    // The price comes from the reservation's room through roomTypePrice. A failure keeps the
    // underlying result but shows kOperationFailedText, with the focus on the reservation code.
    const Read<double> price = roomTypePrice(db, found.room);
    if (price.failed()) {
        Read<ReservationImport> failed = Read<ReservationImport>::from(price);
        failed.message = kOperationFailedText;
        failed.focus = DeskField::ReservationCode;
        return failed;
    }
    found.roomPrice = *price;
    return Read<ReservationImport>::of(found);
}

// Without withMember the form's own member fields stay as they are. With it, the member code is
// cleared when the reservation was not a member's. The price goes through setRoomPrice, so the
// stay price uses the form's current rate.
void applyReservationImport(StayForm &form, const ReservationImport &import, bool withMember)
{
    form.guestName = import.guestName;
    form.guestPhone = import.guestPhone;
    form.guestCompany = import.guestCompany;
    form.guestSource = import.guestSource;
    form.idType = import.idType;
    form.idNumber = import.idNumber;
    form.room = import.room;
    form.roomType = import.roomType;
    form.reservationCode = import.reservationCode;
    if (withMember) {
        form.member = import.member;
        form.memberCode = import.member ? import.memberCode : QString();
    }
    setRoomPrice(form, import.roomPrice);
}

CheckInPrefill prepareCheckIn(Database &db, CheckInMode mode, const QString &boardRoom, const QString &operatorName)
{
    CheckInPrefill prefill;
    prefill.form = clearedForm(operatorName);
    prefill.outcome = Result::success();
    // The number is only peeked here; saveCheckIn claims the number it stores. A failure is kept
    // in outcome, but the rest of the pre-fill still runs.
    if (const Read<QString> number = peekDocumentNumber(db, DocKind::Stay, QDate::currentDate())) {
        prefill.form.number = *number;
    } else {
        prefill.outcome = number.result();
        prefill.outcome.message = kOperationFailedText;
    }
    const QString room = boardRoom.trimmed();
    if (mode == CheckInMode::BoardVacant) {
        // When the lookup refuses or fails, the form stays without a room and unlocked, and
        // outcome is left unchanged.
        if (const Read<CheckInRoom> found = lookupCheckInRoom(db, room)) {
            prefill.form.room = found->room;
            prefill.form.roomType = found->typeName;
            setRoomPrice(prefill.form, found->price);
            prefill.roomLocked = true;
        }
    } else if (mode == CheckInMode::BoardReserved) {
        // The room's newest pending reservation.
        const Read<QVariant> code = readValue(
            db, QStringLiteral("select F_YDcode from t_YuDingD where F_status = :pending and F_KFcode = :room order by F_ID desc limit 1"),
            {{QStringLiteral(":pending"), ReservationStatus::Pending}, {QStringLiteral(":room"), room}});
        if (code.failed()) {
            prefill.outcome = code.result();
            prefill.outcome.message = kOperationFailedText;
        } else if (code.found()) {
            if (const Read<ReservationImport> import = lookupPendingReservation(db, code->toString())) {
                applyReservationImport(prefill.form, *import, true);
                prefill.roomLocked = true;
            }
        }
    }
    return prefill;
}

Read<StayForm> loadStayForm(Database &db, qint64 stayId)
{
    SqlQuery q(db, QStringLiteral("select * from t_RuZhuD where F_ID = :id"));
    q.bind(QStringLiteral(":id"), stayId);
    // execFirstRow is false both on an error and on no row; ok() tells the two apart.
    if (!q.execFirstRow()) {
        if (!q.ok())
            return Read<StayForm>::error(kOpenFailedText, q.error());
        return Read<StayForm>::none(QStringLiteral("当前入住单已不存在（可能已结帐或被删除）！"));
    }
    StayForm form;
    form.id = q.value(QStringLiteral("F_ID")).toLongLong();
    form.number = q.text(QStringLiteral("F_RZcode"));
    form.room = q.text(QStringLiteral("F_KFcode"));
    form.roomType = q.text(QStringLiteral("F_KFtype"));
    form.roomPrice = q.number(QStringLiteral("F_KFprice"));
    form.rate = q.number(QStringLiteral("F_RZrate"));
    form.stayPrice = q.number(QStringLiteral("F_RZprice")); // the stored price, not recomputed
    form.extraBed = q.integer(QStringLiteral("F_IFjiaC")) != 0;
    // The extra bed's price is read only when its flag is set, which matches what stayValues
    // writes.
    form.extraBedPrice = form.extraBed ? q.number(QStringLiteral("F_jiaCprice")) : 0.0;
    form.deposit = q.number(QStringLiteral("F_YJKprice"));
    readGuest(q, form);
    form.breakfast = q.integer(QStringLiteral("F_zaoCan")) != 0;
    form.wakeUpCall = q.integer(QStringLiteral("F_jiaoXing")) != 0;
    form.confidential = q.integer(QStringLiteral("F_baoMi")) != 0;
    form.vip = q.integer(QStringLiteral("F_vip")) != 0;
    form.nights = q.integer(QStringLiteral("F_ZSnum"));
    form.guests = q.integer(QStringLiteral("F_RZnum"));
    form.reservationCode = q.text(QStringLiteral("F_YDcode"));
    form.operatorName = q.text(QStringLiteral("F_OperEmp"));
    return Read<StayForm>::of(form);
}

namespace {

// What a check-in writes, by column name.
QVariantHash stayValues(const StayForm &form, const QString &number, const QString &room)
{
    // Bools bind as 0/1, and a non-member's code is stored empty. F_RZtime, F_OperEmp and F_status
    // are left out; only the insert adds them, so an edit never changes check-in time, operator or
    // status.
    return {
        {QStringLiteral("F_RZcode"), number},
        {QStringLiteral("F_KFcode"), room},
        {QStringLiteral("F_KFtype"), form.roomType.trimmed()},
        {QStringLiteral("F_KFprice"), form.roomPrice},
        {QStringLiteral("F_RZrate"), form.rate},
        {QStringLiteral("F_RZprice"), form.stayPrice},
        {QStringLiteral("F_IFjiaC"), form.extraBed},
        {QStringLiteral("F_jiaCprice"), form.extraBed ? form.extraBedPrice : 0.0},
        {QStringLiteral("F_YJKprice"), form.deposit},
        {QStringLiteral("F_IFhuiY"), form.member},
        {QStringLiteral("F_HYcode"), form.member ? form.memberCode.trimmed() : QString()},
        {QStringLiteral("F_zaoCan"), form.breakfast},
        {QStringLiteral("F_jiaoXing"), form.wakeUpCall},
        {QStringLiteral("F_baoMi"), form.confidential},
        {QStringLiteral("F_vip"), form.vip},
        {QStringLiteral("F_KHname"), form.guestName.trimmed()},
        {QStringLiteral("F_KHphone"), form.guestPhone.trimmed()},
        {QStringLiteral("F_KHunit"), form.guestCompany.trimmed()},
        {QStringLiteral("F_KHlaiyuan"), form.guestSource.trimmed()},
        {QStringLiteral("F_KHZJtype"), form.idType.trimmed()},
        {QStringLiteral("F_KHZJcode"), form.idNumber.trimmed()},
        {QStringLiteral("F_ZSnum"), form.nights},
        {QStringLiteral("F_RZnum"), form.guests},
        {QStringLiteral("F_YDcode"), form.reservationCode.trimmed()},
        {QStringLiteral("F_memo1"), form.memo.trimmed()},
        {QStringLiteral("F_YWemp"), form.staff.trimmed()},
    };
}

// The insert (id 0) or update of a stay with these values, its columns in the schema's order; each
// value bound under its column's name.
SqlQuery stayStatement(Database &db, const QVariantHash &values, qint64 id)
{
    QStringList columns;
    // Columns follow the schema's order for t_RuZhuD. The assert checks that every key in values
    // names a schema column, since a key that matches none would not be written.
    for (const Column &column : findTable(QStringLiteral("t_RuZhuD"))->columns) {
        if (values.contains(column.name))
            columns << column.name;
    }
    Q_ASSERT(columns.size() == values.size());
    QStringList placeholders;
    // Each placeholder is the column name with a colon, e.g. F_RZcode becomes :F_RZcode.
    for (const QString &column : std::as_const(columns))
        placeholders << QLatin1Char(':') + column;
    QString sql;
    // The insert ends in kReturningId so that returnedId() can give the new key. The update keys
    // on :stayId, which cannot clash with a column placeholder.
    if (id == 0) {
        sql = QStringLiteral("insert into t_RuZhuD(%1) values(%2)").arg(columns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')))
            + kReturningId;
    } else {
        QStringList assignments;
        for (int i = 0; i < columns.size(); ++i)
            assignments << columns.at(i) + QStringLiteral(" = ") + placeholders.at(i);
        sql = QStringLiteral("update t_RuZhuD set %1 where F_ID = :stayId").arg(assignments.join(QLatin1Char(',')));
    }
    SqlQuery q(db, sql);
    for (int i = 0; i < columns.size(); ++i)
        q.bind(placeholders.at(i), values.value(columns.at(i)));
    if (id != 0)
        q.bind(QStringLiteral(":stayId"), id);
    // SqlQuery is move-only, so the prepared and bound statement is moved out to the caller.
    return q;
}

// Moves the room's reservations in the given state to the archive.
// With a reservation number only that reservation moves.
// The room's pending reservations (or only the one with reservationCode) take the status and move to
// the archive; nothing to move when none was pending.
Result closeReservations(Database &db, const QString &room, int status, const QString *reservationCode)
{
    Conditions pending;
    // First the matching pending rows take the new status. If no row changed there is nothing to
    // archive, and the function returns success.
    pending.add(QStringLiteral("F_status = %1"), {ReservationStatus::Pending}).add(QStringLiteral("F_KFcode = %1"), {room});
    if (reservationCode)
        pending.add(QStringLiteral("F_YDcode = %1"), {*reservationCode});
    Params params{{QStringLiteral(":closed"), status}};
    // where() adds the conditions' values to params next to :closed, which is why the loop binds
    // every entry of params.
    SqlQuery close(db, QStringLiteral("update t_YuDingD set F_status = :closed ") + pending.where(QStringLiteral("p"), params));
    for (const auto &[name, value] : params)
        close.bind(name, value);
    if (!close.exec())
        return saveFailed(close.error());
    if (close.rowsAffected() == 0)
        return Result::success();
    Conditions closed;
    // The archive step selects by the new status rather than Pending, so it finds the rows the
    // update just changed.
    closed.add(QStringLiteral("F_status = %1"), {status}).add(QStringLiteral("F_KFcode = %1"), {room});
    if (reservationCode)
        closed.add(QStringLiteral("F_YDcode = %1"), {*reservationCode});
    Params moved;
    const QString where = closed.where(QStringLiteral("a"), moved);
    // The rows are copied to t_YuDingDold before they are deleted. Both statements share the same
    // where and values and run inside the caller's transaction.
    if (Result copied = runStatement(db, QStringLiteral("insert into t_YuDingDold select * from t_YuDingD ") + where, moved); !copied)
        return copied;
    return runStatement(db, QStringLiteral("delete from t_YuDingD ") + where, moved);
}

} // namespace

Result saveCheckIn(Database &db, const StayForm &form, CheckInMode mode, const DeskContext &context)
{
    const bool editing = mode == CheckInMode::Edit;
    const QString shownNumber = form.number.trimmed();
    // These checks need no database and run before the transaction opens.
    if (shownNumber.isEmpty())
        return refused(QStringLiteral("当前入住单号不能为空！"));
    // With auto-numbering the last three characters must be digits: "RZ0012" passes on "012",
    // while "RZ01A" is refused.
    if (context.autoNumbering && !isAllDigits(shownNumber.right(3)))
        return refused(QStringLiteral("采用自动编号，入住单号最后三位必须全为数字！"));
    if (form.roomType.trimmed().isEmpty())
        return refused(QStringLiteral("客房类型不能为空！"), DeskField::RoomType);
    const QString room = form.room.trimmed();
    if (room.isEmpty())
        return refused(kEnterRoomText, DeskField::Room);

    // A caller can fix the time through context.at; the check-in time and the number's date both
    // come from it.
    const QDateTime now = context.at.isValid() ? context.at : QDateTime::currentDateTime();
    Transaction tx(db);
    // Every return below comes before the commit, so none of its writes is committed.
    if (!tx.isActive())
        return saveFailed(tx.error());

    // A member number that the lookup refuses (deactivated, reported lost, unknown) is never stored.
    if (const Result card = checkMemberNumber(db, form.member, form.memberCode); !card.ok)
        return card;

    // The stay as stored now: another desk may have settled or deleted it.
    QString oldRoom;
    QString storedNumber;
    bool inHouse = true;
    double storedDeposit = 0;
    if (editing) {
        // Held to the commit, so a deposit changed at two desks at once is booked as it was stored.
        if (Result held = runStatement(db, QStringLiteral("update t_RuZhuD set F_YJKprice = F_YJKprice where F_ID = :id"),
                                       {{QStringLiteral(":id"), form.id}});
            !held)
            return held;
        // Read after the lock above, so the room, status, number and deposit are those the commit
        // will overwrite.
        SqlQuery stay(db, QStringLiteral("select F_KFcode,F_status,F_RZcode,F_YJKprice from t_RuZhuD where F_ID = :id"));
        stay.bind(QStringLiteral(":id"), form.id);
        if (!stay.exec())
            return saveFailed(stay.error());
        if (!stay.next())
            return refused(QStringLiteral("入住单 ") + quoted(shownNumber) + QStringLiteral(" 已不存在（可能已结帐或被删除），不能修改！"),
                           {}, MessKind::Warning);
        oldRoom = stay.text(0);
        // inHouse false means the stay is already settled, and it then moves no room status.
        inHouse = stay.integer(1) == StayStatus::InHouse;
        storedNumber = stay.text(2);
        storedDeposit = stay.number(3);
    }

    // The number: a new stay always takes a fresh one inside this transaction, so two desks that
    // showed the same number never store it twice. An edit keeps its number unless it clashes.
    Result result;
    result.number = shownNumber;
    if (!editing) {
        const Read<QString> claimed = claimDocumentNumber(db, DocKind::Stay, now.date());
        if (!claimed)
            return saveFailed(claimed);
        // For example, if the window showed …012 and the claim gives …013, renumbered is set only
        // if …012 is already stored.
        result.number = *claimed;
        // A window opened before the month changed shows last month's next number: nobody took it,
        // so the clerk is told only when another save stored it.
        if (result.number != shownNumber) {
            const Read<bool> taken = documentNumberExists(db, DocKind::Stay, shownNumber);
            if (!taken)
                return saveFailed(taken);
            result.renumbered = *taken;
        }
    } else if (shownNumber != storedNumber) {
        const Read<bool> taken = documentNumberExists(db, DocKind::Stay, shownNumber);
        if (!taken)
            return saveFailed(taken);
        if (*taken) {
            const Read<QString> claimed = claimDocumentNumber(db, DocKind::Stay, now.date());
            if (!claimed)
                return saveFailed(claimed);
            result.number = *claimed;
            result.renumbered = true;
        }
    }

    // The room: it must exist, and be vacant or reserved unless it is the edited stay's own room.
    const Read<QVariant> roomStatus = readValue(db, QStringLiteral("select F_status from t_KFinfo where F_KFcode = :room"),
                                                {{QStringLiteral(":room"), room}});
    if (roomStatus.failed())
        return saveFailed(roomStatus);
    if (roomStatus.missing())
        return refused(QStringLiteral("客房编号 ") + quoted(room) + QStringLiteral("不存在，请检查输入！"), DeskField::Room,
                       MessKind::Warning);
    const bool ownRoom = editing && room == oldRoom;
    if (editing && !inHouse) {
        // A stay settled on account no longer occupies any room: correcting it moves no room status.
    } else if (ownRoom) {
        // The edited stay already holds its own room, so the room is marked occupied with no
        // condition on its current status.
        if (Result taken = runStatement(db, QStringLiteral("update t_KFinfo set F_status = :occupied where F_KFcode = :room"),
                                        {{QStringLiteral(":occupied"), RoomStatus::Occupied}, {QStringLiteral(":room"), room}});
            !taken)
            return taken;
    } else {
        // Conditional: a second desk that checks a guest into the same room finds it occupied here.
        SqlQuery take(db,
                      QStringLiteral("update t_KFinfo set F_status = :occupied where F_KFcode = :room "
                                     "and (F_status = :vacant or F_status = :reserved)"));
        take.bind(QStringLiteral(":occupied"), RoomStatus::Occupied).bind(QStringLiteral(":room"), room);
        take.bind(QStringLiteral(":vacant"), RoomStatus::Vacant).bind(QStringLiteral(":reserved"), RoomStatus::Reserved);
        if (!take.exec())
            return saveFailed(take.error());
        // Zero rows means another desk took the room first, or it is in some state other than
        // vacant or reserved.
        if (take.rowsAffected() != 1)
            return refused(roomRefusal(room, roomStatus->toInt()), DeskField::Room, MessKind::Warning);
    }

    if (editing) {
        SqlQuery update = stayStatement(db, stayValues(form, result.number, room), form.id);
        // The update must touch exactly the one stay; otherwise the save fails.
        if (!update.exec() || update.rowsAffected() != 1)
            return saveFailed(update.error());
        result.id = form.id;
        // The room the stay left is free again once no other guest is in it.
        if (inHouse && room != oldRoom)
            if (Result freed = freeRoomUnlessHeld(db, oldRoom, RoomStatus::Occupied, "t_RuZhuD", StayStatus::InHouse); !freed)
                return freed;
        // Only the difference is booked: stored 500 and form 800 record +300, and an unchanged
        // deposit records 0.
        if (Result booked = recordCash(
                db, {CashKind::DepositChange, result.number, room, {}, form.deposit - storedDeposit, context.operatorName, now});
            !booked)
            return booked;
    } else {
        QVariantHash values = stayValues(form, result.number, room);
        // The check-in time is stored as text in kDateTimeFormat. The operator is the form's, or
        // the desk's when the form has none.
        values.insert(QStringLiteral("F_RZtime"), now.toString(QString::fromLatin1(kDateTimeFormat)));
        values.insert(QStringLiteral("F_OperEmp"),
                      form.operatorName.trimmed().isEmpty() ? context.operatorName.trimmed() : form.operatorName.trimmed());
        values.insert(QStringLiteral("F_status"), StayStatus::InHouse);
        SqlQuery insert = stayStatement(db, values, 0);
        if (!insert.exec())
            return saveFailed(insert.error());
        // returnedId finishes the statement, which the later statements and the commit rely on; it
        // gives 0 when no key came back.
        result.id = insert.returnedId();
        if (Result booked = recordCash(db, {CashKind::Deposit, result.number, room, {}, form.deposit, context.operatorName, now}); !booked)
            return booked;
    }

    // BoardVacant expires every pending reservation of the room. BoardReserved marks only the
    // imported reservation as checked in and leaves any others pending. New and Edit touch no
    // reservation.
    if (mode == CheckInMode::BoardVacant) {
        // Whoever had reserved this room did not come: the room's pending reservations expire.
        if (Result expired = closeReservations(db, room, ReservationStatus::Expired, nullptr); !expired)
            return expired;
    } else if (mode == CheckInMode::BoardReserved) {
        const QString code = form.reservationCode.trimmed();
        if (Result arrived = closeReservations(db, room, ReservationStatus::CheckedIn, &code); !arrived)
            return arrived;
    }

    // The work log is written inside the same transaction, before the commit.
    writeWorkLog(db, context.operatorName, editing ? QStringLiteral("修改客房入住单记录！") : QStringLiteral("增加客房入住单记录！"));
    QString error;
    if (!tx.commit(&error))
        return saveFailed(error);
    // ok is set only after a successful commit; result also carries the final number, the stay's
    // id and the renumbered flag.
    result.ok = true;
    return result;
}

} // namespace hotel
