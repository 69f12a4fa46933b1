#include "frontdesk/CheckIn.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Numbering.h"
#include "data/Services.h"
#include "data/Session.h"
#include "data/SqlQuery.h"

#include <QDate>
#include <cmath>

namespace hotel {

namespace {

SaveResult refused(const QString &message, FormField focus = FormField::None, MessKind kind = MessKind::Information)
{
    SaveResult r;
    r.message = message;
    r.kind = kind;
    r.focus = focus;
    return r;
}

SaveResult saveFailed()
{
    return refused(kSaveFailedText, FormField::None, MessKind::Error);
}

QString roomRefusal(const QString &room, int status)
{
    return QStringLiteral("客房 ") + quoted(room) + QStringLiteral(" 当前状态为“") + roomStatusName(status)
        + QStringLiteral("”，不能办理入住，请刷新房态后选择空房或将到的房间！");
}

StayForm clearedForm(const QString &operatorName)
{
    StayForm form;
    form.staff = operatorName;
    form.operatorName = operatorName;
    return form;
}

} // namespace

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

double stayPriceFor(double roomPrice, double rate)
{
    // The price boxes hold four decimals.
    return std::round(roomPrice * rate * 10000.0) / 10000.0;
}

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

void setExtraBed(StayForm &form, bool on)
{
    form.extraBed = on;
    if (!on)
        form.extraBedPrice = 0;
}

void setMemberGuest(StayForm &form, bool on)
{
    form.member = on;
    if (!on)
        form.memberCode.clear();
}

void applyMemberCard(StayForm &form, const MemberCard &card)
{
    form.guestName = card.name;
    form.guestPhone = card.phone;
    form.guestCompany = card.company;
    form.guestSource = kMemberSource;
    form.idType = card.idType;
    form.idNumber = card.idNumber;
    form.memberCode = card.cardCode;
    setRate(form, card.rate);
}

CheckInRoom lookupCheckInRoom(Database &db, const QString &roomCode)
{
    CheckInRoom result;
    result.room = roomCode.trimmed();
    if (result.room.isEmpty()) {
        result.message = kEnterRoomText;
        return result;
    }
    SqlQuery q(db, QStringLiteral(
        "select fx.F_name as fx_name,fx.F_price as fx_price,fx.F_PFprice as fx_PFprice "
        "from t_KFinfo kf join t_KFtype fx on kf.F_LXcode = fx.F_code "
        "where (kf.F_status = 0 or kf.F_status = 1) and kf.F_KFcode = :room"));
    q.bind(QStringLiteral(":room"), result.room);
    int rows = 0;
    if (q.exec()) {
        while (q.next() && ++rows == 1) {
            result.typeName = q.text(0);
            result.price = q.number(1);
            result.sharedPrice = q.number(2);
        }
    }
    if (rows == 1) {
        result.found = true;
        return result;
    }
    result = CheckInRoom{false, roomCode.trimmed(), {}, 0, 0, {}};
    result.message = q.ok() ? QStringLiteral("客房编号 ") + quoted(result.room) + QStringLiteral("不可用，请检查输入？")
                            : kOperationFailedText;
    return result;
}

ReservationImport lookupPendingReservation(Database &db, const QString &reservationCode)
{
    ReservationImport result;
    result.reservationCode = reservationCode.trimmed();
    if (result.reservationCode.isEmpty()) {
        result.message = kEnterRoomText;
        result.focus = FormField::Room;
        return result;
    }
    SqlQuery q(db, QStringLiteral(
        "select F_KHname,F_KHphone,F_KHunit,F_KHlaiyuan,F_KHZJtype,F_KHZJcode,F_KFcode,F_KFtype,F_IFhuiY,F_HYcode "
        "from t_YuDingD where F_status = 1 and F_YDcode = :code"));
    q.bind(QStringLiteral(":code"), result.reservationCode);
    int rows = 0;
    if (q.exec()) {
        while (q.next() && ++rows == 1) {
            result.guestName = q.text(0);
            result.guestPhone = q.text(1);
            result.guestCompany = q.text(2);
            result.guestSource = q.text(3);
            result.idType = q.text(4);
            result.idNumber = q.text(5);
            result.room = q.text(6);
            result.roomType = q.text(7);
            result.member = q.integer(8) != 0;
            result.memberCode = q.text(9);
        }
    }
    if (rows == 1) {
        bool ok = true;
        result.roomPrice = roomTypePrice(db, result.room, &ok);
        result.found = true;
        return result;
    }
    const QString code = result.reservationCode;
    result = ReservationImport();
    result.reservationCode = code;
    result.message = q.ok() ? QStringLiteral("客房预订编号 ") + quoted(code) + QStringLiteral("不存在，请检查输入？")
                            : kOperationFailedText;
    result.focus = FormField::ReservationCode;
    return result;
}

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
    prefill.form.number = peekDocumentNumber(db, DocKind::Stay, QDate::currentDate(), &prefill.error);
    const QString room = boardRoom.trimmed();
    if (mode == CheckInMode::BoardVacant) {
        const CheckInRoom found = lookupCheckInRoom(db, room);
        if (found.found) {
            prefill.form.room = found.room;
            prefill.form.roomType = found.typeName;
            setRoomPrice(prefill.form, found.price);
            prefill.roomLocked = true;
        }
    } else if (mode == CheckInMode::BoardReserved) {
        // The room's newest pending reservation.
        const ScalarResult code = queryScalar(db, QStringLiteral(
            "select F_YDcode from t_YuDingD where F_status = 1 and F_KFcode = :room order by F_ID desc limit 1"),
            {{QStringLiteral(":room"), room}});
        if (!code.ok)
            prefill.error = code.error;
        if (code.ok && code.hasRow) {
            const ReservationImport import = lookupPendingReservation(db, code.value.toString());
            if (import.found) {
                applyReservationImport(prefill.form, import, true);
                prefill.roomLocked = true;
            }
        }
    }
    return prefill;
}

bool loadStayForm(Database &db, qint64 stayId, StayForm &form, QString *error)
{
    SqlQuery q(db, QStringLiteral("select * from t_RuZhuD where F_ID = :id"));
    q.bind(QStringLiteral(":id"), stayId);
    if (!q.exec()) {
        if (error)
            *error = q.error();
        return false;
    }
    if (!q.next())
        return false;
    form = StayForm();
    form.id = q.value(QStringLiteral("F_ID")).toLongLong();
    form.number = q.text(QStringLiteral("F_RZcode"));
    form.room = q.text(QStringLiteral("F_KFcode"));
    form.roomType = q.text(QStringLiteral("F_KFtype"));
    form.roomPrice = q.number(QStringLiteral("F_KFprice"));
    form.rate = q.number(QStringLiteral("F_RZrate"));
    form.stayPrice = q.number(QStringLiteral("F_RZprice"));   // the stored price, not recomputed
    form.extraBed = q.integer(QStringLiteral("F_IFjiaC")) != 0;
    form.extraBedPrice = form.extraBed ? q.number(QStringLiteral("F_jiaCprice")) : 0.0;
    form.deposit = q.number(QStringLiteral("F_YJKprice"));
    form.member = q.integer(QStringLiteral("F_IFhuiY")) != 0;
    form.memberCode = form.member ? q.text(QStringLiteral("F_HYcode")) : QString();
    form.breakfast = q.integer(QStringLiteral("F_zaoCan")) != 0;
    form.wakeUpCall = q.integer(QStringLiteral("F_jiaoXing")) != 0;
    form.confidential = q.integer(QStringLiteral("F_baoMi")) != 0;
    form.vip = q.integer(QStringLiteral("F_vip")) != 0;
    form.guestName = q.text(QStringLiteral("F_KHname"));
    form.guestPhone = q.text(QStringLiteral("F_KHphone"));
    form.guestCompany = q.text(QStringLiteral("F_KHunit"));
    form.guestSource = q.text(QStringLiteral("F_KHlaiyuan"));
    form.idType = q.text(QStringLiteral("F_KHZJtype"));
    form.idNumber = q.text(QStringLiteral("F_KHZJcode"));
    form.nights = q.integer(QStringLiteral("F_ZSnum"));
    form.guests = q.integer(QStringLiteral("F_RZnum"));
    form.reservationCode = q.text(QStringLiteral("F_YDcode"));
    form.memo = q.text(QStringLiteral("F_memo1"));
    form.staff = q.text(QStringLiteral("F_YWemp"));
    form.operatorName = q.text(QStringLiteral("F_OperEmp"));
    return true;
}

namespace {

void bindStay(SqlQuery &q, const StayForm &form, const QString &number, const QString &room)
{
    q.bind(QStringLiteral(":RZcode"), number)
        .bind(QStringLiteral(":KFcode"), room)
        .bind(QStringLiteral(":KFtype"), form.roomType.trimmed())
        .bind(QStringLiteral(":KFprice"), form.roomPrice)
        .bind(QStringLiteral(":RZrate"), form.rate)
        .bind(QStringLiteral(":RZprice"), form.stayPrice)
        .bind(QStringLiteral(":IFjiaC"), form.extraBed)
        .bind(QStringLiteral(":jiaCprice"), form.extraBed ? form.extraBedPrice : 0.0)
        .bind(QStringLiteral(":YJKprice"), form.deposit)
        .bind(QStringLiteral(":IFhuiY"), form.member)
        .bind(QStringLiteral(":HYcode"), form.member ? form.memberCode.trimmed() : QString())
        .bind(QStringLiteral(":zaoCan"), form.breakfast)
        .bind(QStringLiteral(":jiaoXing"), form.wakeUpCall)
        .bind(QStringLiteral(":baoMi"), form.confidential)
        .bind(QStringLiteral(":vip"), form.vip)
        .bind(QStringLiteral(":KHname"), form.guestName.trimmed())
        .bind(QStringLiteral(":KHphone"), form.guestPhone.trimmed())
        .bind(QStringLiteral(":KHunit"), form.guestCompany.trimmed())
        .bind(QStringLiteral(":KHlaiyuan"), form.guestSource.trimmed())
        .bind(QStringLiteral(":KHZJtype"), form.idType.trimmed())
        .bind(QStringLiteral(":KHZJcode"), form.idNumber.trimmed())
        .bind(QStringLiteral(":ZSnum"), form.nights)
        .bind(QStringLiteral(":RZnum"), form.guests)
        .bind(QStringLiteral(":YDcode"), form.reservationCode.trimmed())
        .bind(QStringLiteral(":memo1"), form.memo.trimmed())
        .bind(QStringLiteral(":YWemp"), form.staff.trimmed());
}

// Moves the room's reservations in the given state to the archive.
// With a reservation number only that reservation moves.
bool archiveReservations(Database &db, const QString &room, int status, const QString *reservationCode, QString *error)
{
    QString where = QStringLiteral(" where F_status = :status and F_KFcode = :room");
    Params params{{QStringLiteral(":status"), status}, {QStringLiteral(":room"), room}};
    if (reservationCode) {
        where += QStringLiteral(" and F_YDcode = :code");
        params << qMakePair(QStringLiteral(":code"), QVariant(*reservationCode));
    }
    return execStatement(db, QStringLiteral("insert into t_YuDingDold select * from t_YuDingD") + where, params, error)
        && execStatement(db, QStringLiteral("delete from t_YuDingD") + where, params, error);
}

} // namespace

SaveResult saveCheckIn(Database &db, const StayForm &form, CheckInMode mode, const DeskContext &context)
{
    const bool editing = mode == CheckInMode::Edit;
    const QString shownNumber = form.number.trimmed();
    if (shownNumber.isEmpty())
        return refused(QStringLiteral("当前入住单号不能为空！"), FormField::Number);
    if (context.autoNumbering && !isAllDigits(shownNumber.right(3)))
        return refused(QStringLiteral("采用自动编号，入住单号最后三位必须全为数字！"), FormField::Number);
    if (form.roomType.trimmed().isEmpty())
        return refused(QStringLiteral("客房类型不能为空！"), FormField::RoomType);
    const QString room = form.room.trimmed();
    if (room.isEmpty())
        return refused(kEnterRoomText, FormField::Room);

    const QDateTime now = context.at.isValid() ? context.at : QDateTime::currentDateTime();
    Transaction tx(db);
    if (!tx.isActive())
        return saveFailed();

    // The stay as stored now: another desk may have settled or deleted it.
    QString oldRoom;
    QString storedNumber;
    bool inHouse = true;
    if (editing) {
        SqlQuery stay(db, QStringLiteral("select F_KFcode,F_status,F_RZcode from t_RuZhuD where F_ID = :id"));
        stay.bind(QStringLiteral(":id"), form.id);
        if (!stay.exec())
            return saveFailed();
        if (!stay.next())
            return refused(QStringLiteral("入住单 ") + quoted(shownNumber)
                           + QStringLiteral(" 已不存在（可能已结帐或被删除），不能修改！"), FormField::None, MessKind::Warning);
        oldRoom = stay.text(0);
        inHouse = stay.integer(1) == 0;
        storedNumber = stay.text(2);
    }

    // The number: a new stay always takes a fresh one inside this transaction, so two desks that
    // showed the same number never store it twice. An edit keeps its number unless it clashes.
    SaveResult result;
    result.number = shownNumber;
    if (!editing) {
        QString error;
        result.number = claimDocumentNumber(db, DocKind::Stay, now.date(), &error);
        if (result.number.isEmpty())
            return saveFailed();
    } else if (shownNumber != storedNumber) {
        QString error;
        const bool taken = documentNumberExists(db, DocKind::Stay, shownNumber, &error);
        if (!error.isEmpty())
            return saveFailed();
        if (taken) {
            result.number = claimDocumentNumber(db, DocKind::Stay, now.date(), &error);
            if (result.number.isEmpty())
                return saveFailed();
        }
    }
    result.renumbered = result.number != shownNumber;

    // The room: it must exist, and be vacant or reserved unless it is the edited stay's own room.
    const ScalarResult roomStatus = queryScalar(db, QStringLiteral("select F_status from t_KFinfo where F_KFcode = :room"),
                                                {{QStringLiteral(":room"), room}});
    if (!roomStatus.ok)
        return saveFailed();
    if (!roomStatus.hasRow)
        return refused(QStringLiteral("客房编号 ") + quoted(room) + QStringLiteral("不存在，请检查输入！"), FormField::Room,
                       MessKind::Warning);
    const bool ownRoom = editing && room == oldRoom;
    if (editing && !inHouse) {
        // A stay settled on account no longer occupies any room: correcting it moves no room status.
    } else if (ownRoom) {
        if (!execStatement(db, QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = :room"),
                           {{QStringLiteral(":room"), room}}))
            return saveFailed();
    } else {
        // Conditional: a second desk that checks a guest into the same room finds it occupied here.
        SqlQuery take(db, QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = :room "
                                         "and (F_status = 0 or F_status = 1)"));
        take.bind(QStringLiteral(":room"), room);
        if (!take.exec())
            return saveFailed();
        if (take.rowsAffected() != 1)
            return refused(roomRefusal(room, roomStatus.value.toInt()), FormField::Room, MessKind::Warning);
    }

    if (editing) {
        SqlQuery update(db, QStringLiteral(
            "update t_RuZhuD set F_RZcode = :RZcode,F_KFcode = :KFcode,F_KFtype = :KFtype,F_KFprice = :KFprice,"
            "F_RZrate = :RZrate,F_RZprice = :RZprice,F_IFjiaC = :IFjiaC,F_jiaCprice = :jiaCprice,F_YJKprice = :YJKprice,"
            "F_IFhuiY = :IFhuiY,F_HYcode = :HYcode,F_zaoCan = :zaoCan,F_jiaoXing = :jiaoXing,F_baoMi = :baoMi,"
            "F_vip = :vip,F_KHname = :KHname,F_KHphone = :KHphone,F_KHunit = :KHunit,F_KHlaiyuan = :KHlaiyuan,"
            "F_KHZJtype = :KHZJtype,F_KHZJcode = :KHZJcode,F_ZSnum = :ZSnum,F_RZnum = :RZnum,F_YDcode = :YDcode,"
            "F_memo1 = :memo1,F_YWemp = :YWemp where F_ID = :ID"));
        bindStay(update, form, result.number, room);
        update.bind(QStringLiteral(":ID"), form.id);
        if (!update.exec() || update.rowsAffected() != 1)
            return saveFailed();
        result.id = form.id;
        // The room the stay left is free again once no other guest is in it.
        if (inHouse && room != oldRoom
            && !execStatement(db, QStringLiteral(
                   "update t_KFinfo set F_status = 0 where F_KFcode = :old and F_status = 2 and not exists "
                   "(select 1 from t_RuZhuD where F_KFcode = :oldStay and F_status = 0)"),
                   {{QStringLiteral(":old"), oldRoom}, {QStringLiteral(":oldStay"), oldRoom}}))
            return saveFailed();
    } else {
        SqlQuery insert(db, QStringLiteral(
            "insert into t_RuZhuD(F_RZcode,F_KFcode,F_KFtype,F_KFprice,F_RZrate,F_RZprice,F_IFjiaC,F_jiaCprice,"
            "F_YJKprice,F_IFhuiY,F_HYcode,F_zaoCan,F_jiaoXing,F_baoMi,F_vip,F_KHname,F_KHphone,F_KHunit,F_KHlaiyuan,"
            "F_KHZJtype,F_KHZJcode,F_ZSnum,F_RZnum,F_YDcode,F_memo1,F_RZtime,F_YWemp,F_OperEmp,F_status) "
            "values(:RZcode,:KFcode,:KFtype,:KFprice,:RZrate,:RZprice,:IFjiaC,:jiaCprice,:YJKprice,:IFhuiY,:HYcode,"
            ":zaoCan,:jiaoXing,:baoMi,:vip,:KHname,:KHphone,:KHunit,:KHlaiyuan,:KHZJtype,:KHZJcode,:ZSnum,:RZnum,"
            ":YDcode,:memo1,:RZtime,:YWemp,:OperEmp,0)"));
        bindStay(insert, form, result.number, room);
        const QString operatorName = form.operatorName.trimmed().isEmpty() ? context.operatorName.trimmed()
                                                                            : form.operatorName.trimmed();
        insert.bind(QStringLiteral(":RZtime"), now.toString(QString::fromLatin1(kDateTimeFormat)))
            .bind(QStringLiteral(":OperEmp"), operatorName);
        if (!insert.exec())
            return saveFailed();
        const ScalarResult id = queryScalar(db, QStringLiteral("select F_ID from t_RuZhuD where F_RZcode = :code"),
                                            {{QStringLiteral(":code"), result.number}});
        if (!id.ok)
            return saveFailed();
        result.id = id.value.toLongLong();
    }

    QString error;
    if (mode == CheckInMode::BoardVacant) {
        // Whoever had reserved this room did not come: the room's pending reservations expire.
        if (!execStatement(db, QStringLiteral("update t_YuDingD set F_status = 4 where F_status = 1 and F_KFcode = :room"),
                           {{QStringLiteral(":room"), room}}, &error)
            || !archiveReservations(db, room, 4, nullptr, &error))
            return saveFailed();
    } else if (mode == CheckInMode::BoardReserved) {
        const QString code = form.reservationCode.trimmed();
        if (!execStatement(db, QStringLiteral("update t_YuDingD set F_status = 2 where F_status = 1 and F_KFcode = :room "
                                              "and F_YDcode = :code"),
                           {{QStringLiteral(":room"), room}, {QStringLiteral(":code"), code}}, &error)
            || !archiveReservations(db, room, 2, &code, &error))
            return saveFailed();
    }

    if (!tx.commit(&error))
        return saveFailed();
    writeWorkLog(db, context.operatorName, editing ? QStringLiteral("修改客房入住单记录！") : QStringLiteral("增加客房入住单记录！"));
    result.ok = true;
    return result;
}

} // namespace hotel
