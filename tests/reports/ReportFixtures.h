#pragma once

// Stays, settlements and charge lines written straight into the tables, with every figure the
// reports read.

#include "support/HotelBuilder.h"

#include "data/SqlQuery.h"

#include <QString>

namespace hotel::test {

struct ReportStay {
    QString number;
    QString room;
    QString arrival;
    double deposit = 0;
    QString staff; // F_YWemp
    QString type = QStringLiteral("标准间");
    QString guest = QStringLiteral("张三");
    QString member;
    QString source;
    // Settlement: none while the number is empty.
    QString settlement;
    QString checkout;
    double received = 0;
    QString collector;
    QString paymentKind = QStringLiteral("现金");
    bool chargedToAccount = false; // stays in the live table, no t_jieZ row, no payment kind or collector
};
// A paid settlement goes to the archive with its t_jieZ row; other stays stay live.
void addReportStay(Database &db, const ReportStay &stay);

struct ReportLine {
    QString stay;
    QString room;
    QString code;
    QString name;
    QString unit = QStringLiteral("瓶");
    double amount = 1;
    double total = 0;
    QString date;
    bool archived = false;
    QString staff;
};
void addReportLine(Database &db, const ReportLine &line);

// Three days of a small hotel, 2024-05-03 to 2024-05-05, plus a settlement before and a stay after:
//  RZ001 101 deposit 500 on the 3rd by 小李, paid 800 on the 5th to 小王 (member HY01)
//  RZ002 102 deposit 300 on the 4th at 23:59:30 by 小王, still in house
//  RZ003 201 deposit 200 on the 3rd by 小李, charged to account 650 on the 4th at 12:00
//  RZ004 103 deposit 100 on the 1st by 小王, paid 420.5 on the 3rd to 小李
//  RZ005 104 deposit 90 on the 6th by 小李, still in house
// and charge lines of RZ001 (archived) and RZ002 (live).
void addThreeDayHotel(Database &db);

RowSet rowsOf(Database &db, const BoundQuery &query);
double columnTotal(const RowSet &rows, const QString &field);

} // namespace hotel::test
