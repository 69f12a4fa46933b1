#pragma once

// The reservation register (pending reservations in t_YuDingD) and the reservation picker of the check-in.

#include "data/Result.h"
#include "data/SqlQuery.h"

#include <QString>
#include <QStringList>

namespace hotel {

class Database;

// The register's search entries, in combo order: 客房编号 .. 备    注.
QStringList reservationSearchEntries();
// The status radio: 全  部, 已预定, 已入住, 已取消, 已过期 (item n > 0 filters status n).
QStringList reservationStatusItems();
// The side list's groupings: 客房类型 (default), 客户来源, 证件类型.
QStringList reservationSideGroups();

struct ReservationRegisterFilter {
    QString fromTime; // expected arrival from, "yyyy-MM-dd HH:mm:ss"; empty when unticked
    QString toTime;
    int searchEntry = -1; // index into reservationSearchEntries(); -1 while none is chosen
    QString searchText;
    int statusItem = 0; // 0 all, n = status n
    int sideGroup = 0;  // index into reservationSideGroups()
    QString sideValue;  // empty for 全部
};
BoundQuery reservationRegisterQuery(const ReservationRegisterFilter &filter);

// Names of the side list for a grouping (without 全部).
Read<QStringList> reservationSideList(Database &db, int sideGroup);

// 真的要删除预定编号 "YD..." 的客房档案记录吗？
QString reservationDeleteQuestion(const QString &reservationNumber);

// Deletes the reservation without archiving it. Its room, when it is reserved and no other pending
// reservation holds it, becomes vacant again. One transaction; "删除操作失败，请检查数据连接... " on failure.
Result deleteReservation(Database &db, qint64 reservationId);

// The reservation picker: pending reservations only. The chosen number is then imported with
// lookupPendingReservation (CheckIn.h).
struct ReservationPickerFilter {
    QString roomType;    // type name begins with
    QString guestSource; // source begins with
    QString searchText;  // room, guest name, phone or ID number contains
};
BoundQuery reservationPickerQuery(const ReservationPickerFilter &filter);

} // namespace hotel
