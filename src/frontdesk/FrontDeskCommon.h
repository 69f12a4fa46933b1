#pragma once

// Plain values shared by the front-desk services: bound queries, fetched rows, save results,
// the fixed failure texts and the lookups several windows use (member cards, type prices, lists).

#include "data/Formats.h"
#include "data/Messages.h"
#include "data/Result.h"
#include "data/SqlQuery.h"
#include "data/States.h"
#include "members/CardLookup.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace hotel {

class Database;

inline const QString kEnterRoomText = QStringLiteral("请输入客房编号！");
inline const QString kMemberSource = QStringLiteral("会员客户");

// Who saves and with which numbering switch (the session's operator and AutoEmployeeCode).
struct DeskContext {
    QString operatorName;
    bool autoNumbering = false;
    QDateTime at; // the moment of the save (arrival time, month of the number); now when not set
};

// The controls a refused save or lookup gives the focus (Result::focus); check-in and reservation
// windows name them alike.
namespace DeskField {
inline const QString Room = QStringLiteral("cbeKFcode");
inline const QString RoomType = QStringLiteral("cbbKFtype");
inline const QString MemberCode = QStringLiteral("cbeHYcode");
inline const QString IdNumber = QStringLiteral("edtKHZJcode");
inline const QString ReservationCode = QStringLiteral("cbeYDcode");
} // namespace DeskField

// A save's check of its member number: refused with the lookup's message (focus on the number) when
// the member flag is on and the number is not a usable card.
Result checkMemberNumber(Database &db, bool member, const QString &cardCode);

// The guest part that a stay and a reservation share: the same fields of StayForm and
// ReservationForm, kept in the same columns of t_RuZhuD and t_YuDingD.

// Member off clears the card number.
template <class Form> void setMemberGuest(Form &form, bool on)
{
    form.member = on;
    if (!on)
        form.memberCode.clear();
}

// A card taken: the guest data from the card, source "会员客户".
template <class Form> void takeCardGuest(Form &form, const UsableCard &card)
{
    form.guestName = card.name;
    form.guestPhone = card.phone;
    form.guestCompany = card.company;
    form.guestSource = kMemberSource;
    form.idType = card.idType;
    form.idNumber = card.idNumber;
    form.memberCode = card.code;
}

// The guest part of a stored stay or reservation.
template <class Form> void readGuest(const SqlQuery &q, Form &form)
{
    form.member = q.integer(QStringLiteral("F_IFhuiY")) != 0;
    form.memberCode = form.member ? q.text(QStringLiteral("F_HYcode")) : QString();
    form.guestName = q.text(QStringLiteral("F_KHname"));
    form.guestPhone = q.text(QStringLiteral("F_KHphone"));
    form.guestCompany = q.text(QStringLiteral("F_KHunit"));
    form.guestSource = q.text(QStringLiteral("F_KHlaiyuan"));
    form.idType = q.text(QStringLiteral("F_KHZJtype"));
    form.idNumber = q.text(QStringLiteral("F_KHZJcode"));
    form.memo = q.text(QStringLiteral("F_memo1"));
    form.staff = q.text(QStringLiteral("F_YWemp"));
}

// List price of a room's type (t_KFtype.F_price through t_KFinfo.F_LXcode); 0 when unknown.
Read<double> roomTypePrice(Database &db, const QString &roomCode);

// Entries of the drop-down lists of the check-in and reservation windows.
Read<QStringList> roomTypeNames(Database &db);     // distinct type names
Read<QStringList> roomTypeNamesById(Database &db); // type names in F_ID order
Read<QStringList> guestSources(Database &db);      // code list khlaiyuan
Read<QStringList> idDocumentTypes(Database &db);   // code list khzjtype, F_ID order
Read<QStringList> activeEmployees(Database &db);   // employees not flagged as left

// The outcomes of the check-in and reservation saves.
namespace desk {

// Refusals keep the kinds the windows always showed: information unless told otherwise.
inline Result refused(const QString &message, const QString &focus = {}, MessKind kind = MessKind::Information)
{
    return Result::refused(message, focus, kind);
}

inline Result saveFailed(const QString &detail = {})
{
    return Result::failed(kSaveFailedText, detail);
}

// A read inside the save that failed, told as a failed save (already logged).
template <class T> Result saveFailed(const Read<T> &read)
{
    Result failed = read.result();
    failed.message = kSaveFailedText;
    return failed;
}

} // namespace desk

} // namespace hotel
