#pragma once

// The stay register (stays still in t_RuZhuD) and the stay picker of the charge move.

#include "data/Result.h"
#include "data/SqlQuery.h"

#include <QString>
#include <QStringList>

namespace hotel {

class Database;

// The register's search entries, in combo order: 宾客姓名 .. 备    注.
QStringList staySearchEntries();
// The side list's groupings: 客户来源, 证件类型, 客房编号, 客房类型.
QStringList staySideGroups();

struct StayRegisterFilter {
    QString fromTime;     // arrival from, "yyyy-MM-dd HH:mm:ss"; empty when its box is unticked
    QString toTime;       // arrival up to and including this second; empty when unticked
    int searchEntry = -1; // index into staySearchEntries(); -1 while none is chosen
    QString searchText;   // trimmed; an empty text still applies the entry's condition
    int sideGroup = -1;   // index into staySideGroups()
    QString sideValue;    // empty for 全部
};
BoundQuery stayRegisterQuery(const StayRegisterFilter &filter);

// The side list's names for a grouping, from the stays themselves (without 全部).
Read<QStringList> staySideList(Database &db, int sideGroup);

// Question before deleting: 真的要删除入住单号 "RZ..." 的入住记录及其消费明细吗？
QString stayDeleteQuestion(const QString &stayNumber);

// Deletes the stay, its charge lines, and frees its room (back to vacant) when the stay was in house
// and no other guest is in that room. One transaction; on failure nothing changes and the message is
// "删除操作失败，请检查数据连接... ".
Result deleteStay(Database &db, qint64 stayId);

// The stay picker: open stays only, never the caller's own stay.
struct StayPickerFilter {
    QString excludeNumber;
    QString roomType;    // type name begins with
    QString guestSource; // source begins with
    QString searchText;  // room, guest name, phone or ID number contains
};
BoundQuery stayPickerQuery(const StayPickerFilter &filter);

} // namespace hotel
