#pragma once

// Reserving a room for an expected guest: the reservation form, its lookups and the save.

#include "frontdesk/FrontDeskCommon.h"

#include <QDateTime>
#include <QString>

namespace hotel {

class Database;

// 0 new from the register, 1 edit the register's reservation, 3 the board's room.
enum class ReservationMode { New = 0, Edit = 1, Board = 3 };

// The window caption for a mode: 客房预订 - 新增 (modes 0 and 3) or 客房预订 - 修改.
QString reservationCaption(ReservationMode mode);

// Reservation states (t_YuDingD.F_status).
// "已预定", "已入住", "已取消", "已过期"; empty for any other code.
QString reservationStatusName(int status);

struct ReservationForm {
    qint64 id = 0;  // F_ID of the reservation being edited
    QString number; // the number label
    QString room;
    QString roomType;
    QDateTime arrival;
    QDateTime departure;
    QDateTime keepUntil;
    bool member = false;
    QString memberCode;
    QString staff;
    QString guestName;
    QString guestPhone;
    QString guestCompany;
    QString guestSource;
    QString idType;
    QString idNumber;
    QString memo;
    QString operatorName;
};

// Defaults of a new reservation: arrival now, departure a day later, kept until an hour from now
// (past midnight that is tomorrow), operator = the current operator, everything else empty.
ReservationForm defaultReservationForm(const QString &operatorName, const QDateTime &now = QDateTime::currentDateTime());

// A card fills the guest data and the source; a reservation takes no discount.
void applyMemberCard(ReservationForm &form, const UsableCard &card);

// Room lookup of the reservation (Enter in the room field): vacant rooms only. Missing with
// "请输入客房编号！" or "客房编号 "x"不存在，请检查输入？", the focus on the room.
struct ReservationRoom {
    QString room;
    QString typeName;
};
Read<ReservationRoom> lookupReservationRoom(Database &db, const QString &roomCode);

struct ReservationPrefill {
    ReservationForm form;
    bool roomLocked = false; // room and type come from the board and are read-only
    Result outcome;          // a read that failed while preparing; the form is still shown
};
// Modes 0 and 3 (mode 1 loads the row with loadReservationForm). boardRoom is CurrentRoom.roomCode.
ReservationPrefill prepareReservation(Database &db, ReservationMode mode, const QString &boardRoom, const QString &operatorName,
                                      const QDateTime &now = QDateTime::currentDateTime());
// The fields of a reservation still in the live table; missing when it is gone.
Read<ReservationForm> loadReservationForm(Database &db, qint64 reservationId);

// Saves in one transaction: the reservation (pending again after an edit) and the room (-> 1).
// A room named must exist and be vacant, or be the edited reservation's own reserved room; a room
// the edit leaves is vacant again when no other pending reservation holds it. New reservations take
// their number inside the transaction. An empty room number reserves no room.
Result saveReservation(Database &db, const ReservationForm &form, ReservationMode mode, const DeskContext &context);

} // namespace hotel
