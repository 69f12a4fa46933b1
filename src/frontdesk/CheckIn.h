#pragma once

// Check-in of a guest: the stay form, its lookups and price rules, and the save.

#include "frontdesk/FrontDeskCommon.h"

#include <QString>

namespace hotel {

class Database;

// 0 new from the stay register, 1 edit the register's stay, 3 the board's vacant room,
// 4 the board's reserved room.
enum class CheckInMode { New = 0, Edit = 1, BoardVacant = 3, BoardReserved = 4 };

// The window caption for a mode: 客房入住 - 新增 / - 修改; mode 4 keeps 客房入住 - 编辑.
QString checkInCaption(CheckInMode mode);

// The values of the check-in window, one per field.
struct StayForm {
    qint64 id = 0;  // F_ID of the stay being edited
    QString number; // the number label
    QString room;
    QString roomType;
    double roomPrice = 0;
    double rate = 1;
    double stayPrice = 0;
    bool extraBed = false;
    double extraBedPrice = 0;
    double deposit = 0;
    bool member = false;
    QString memberCode;
    bool breakfast = false;
    bool wakeUpCall = false;
    bool confidential = false;
    bool vip = false;
    QString guestName;
    QString guestPhone;
    QString guestCompany;
    QString guestSource;
    QString idType;
    QString idNumber;
    int nights = 1;
    int guests = 1;
    QString reservationCode;
    QString memo;
    QString staff;
    QString operatorName;
};

// Stay price = room price x discount, recomputed on every change of either (a typed stay price
// stands only until then).
double stayPriceFor(double roomPrice, double rate);
void setRoomPrice(StayForm &form, double roomPrice);
void setRate(StayForm &form, double rate);
// Extra bed off stores 0.
void setExtraBed(StayForm &form, bool on);
// A card taken: guest data from the card, source "会员客户", discount = the card's rate.
void applyMemberCard(StayForm &form, const UsableCard &card);

// Room lookup of the check-in (Enter in the room field): vacant or reserved rooms only. Missing with
// "请输入客房编号！" or "客房编号 "x"不可用，请检查输入？", the focus on the room.
struct CheckInRoom {
    QString room;
    QString typeName;
    double price = 0;
    double sharedPrice = 0;
};
Read<CheckInRoom> lookupCheckInRoom(Database &db, const QString &roomCode);

// A pending reservation brought into the form (Enter in the reservation field, or the picker).
// Missing with "请输入客房编号！" (empty number, focus on the room) or "客房预订编号 "x"不存在，请检查输入？"
// (focus on the number).
struct ReservationImport {
    QString reservationCode;
    QString room;
    QString roomType;
    double roomPrice = 0;
    QString guestName, guestPhone, guestCompany, guestSource, idType, idNumber;
    bool member = false;
    QString memberCode;
};
Read<ReservationImport> lookupPendingReservation(Database &db, const QString &reservationCode);
// Copies the guest fields, room, type, price and number (the member flag only from the board's prefill).
void applyReservationImport(StayForm &form, const ReservationImport &import, bool withMember = false);

// A form ready to show for a mode. roomLocked: room, type and price come from the board and are read-only.
struct CheckInPrefill {
    StayForm form;
    bool roomLocked = false;
    Result outcome; // a read that failed while preparing; the form is still shown
};
// Modes 0, 3, 4 (mode 1 loads the stay with loadStayForm). boardRoom is CurrentRoom.roomCode.
CheckInPrefill prepareCheckIn(Database &db, CheckInMode mode, const QString &boardRoom, const QString &operatorName);
// The fields of a stored stay (mode 1); missing when it is gone (settled or deleted).
Read<StayForm> loadStayForm(Database &db, qint64 stayId);

// Saves the stay in one transaction: the stay, the room (-> 2) and, in modes 3 and 4, the room's
// reservations. New stays take their number inside the transaction (result.number is the one stored).
// The room must exist and be vacant or reserved (when editing, the stay's own room is fine too);
// otherwise, as on any failure, nothing is written.
Result saveCheckIn(Database &db, const StayForm &form, CheckInMode mode, const DeskContext &context);

} // namespace hotel
