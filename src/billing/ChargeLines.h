#pragma once

// The charge lines of a stay (t_RuZhuDetail) as plain values, shared by consumption entry,
// moving charges and checkout, and the texts and formats their windows show.

#include "data/Formats.h"
#include "data/Messages.h"
#include "data/Result.h"

#include <QList>
#include <QPair>
#include <QString>
#include <vector>

namespace hotel {

class Database;

// One charge line of a stay.
struct ChargeLine {
    qint64 id = 0;       // F_ID; 0 for a line not stored yet
    QString stayCode;    // F_RZcode
    QString roomCode;    // F_KFcode
    QString roomType;    // F_KFtype
    QString guestName;   // F_KHname
    QString guestPhone;  // F_KHphone
    QString goodsCode;   // F_goodCode
    QString goodsName;   // F_goodName
    QString unit;        // F_unit
    double price = 0;    // F_price, unit price
    double quantity = 0; // F_amount
    double rate = 1;     // F_rate, stored as typed; takes no part in the amount
    double amount = 0;   // F_totalPrice
    QString date;        // F_date, "yyyy-MM-dd HH:mm:ss"
    QString note;        // F_memo1
    QString employee;    // F_YWemp
};

// The lines of one stay in one room, in the order they were stored (Found also when there are none).
Read<std::vector<ChargeLine>> loadChargeLines(Database &db, const QString &roomCode, const QString &stayCode);

// Footer sums of a line grid.
double sumOfQuantities(const std::vector<ChargeLine> &lines);
double sumOfAmounts(const std::vector<ChargeLine> &lines);

// A line's amount: unit price times quantity, kept with four decimals. The rate takes no part.
double lineAmount(double price, double quantity);

// Name/value pairs handed to a printed template ("sKFcode" -> "101", ...).
using BillVariables = QList<QPair<QString, QString>>;

// "0.00##": two decimals always, up to four when needed; no grouping, no "-0.00".
inline QString formatBillAmount(double value)
{
    return formatDecimals(value, 2, 4);
}

} // namespace hotel
