#pragma once

#include "data/Result.h"

#include <QString>

namespace hotel {

class Database;
class SqlQuery;

// A usable member card (neither deactivated nor reported lost) as the desk uses it: check-in and
// reservation take the guest's particulars and the rate, the checkout the balance and the totals.
struct UsableCard {
    QString code;    // F_HYcode
    QString name;    // F_name
    QString phone;   // F_movePhone
    QString company; // F_unit
    QString idType;  // F_ZJname
    QString idNumber;
    QString level; // F_jibie
    double rate = 1;
    double balance = 0;            // F_beginJE
    double points = 0;             // F_hyJF
    double consumption = 0;        // F_hyXF
    double openingPoints = 0;      // F_beginJF
    double openingConsumption = 0; // F_beginXF
    int kind = 0;                  // F_IFnew
};

// The card with this number. Missing and silent for an empty number; Missing with
// memberNotUsableText (focus on "cbeHYcode") unless exactly one usable card carries it.
Read<UsableCard> findUsableCard(Database &db, const QString &cardCode);

// "会员编号 "x"不可用，请检查输入？"
QString memberNotUsableText(const QString &cardCode);

// The columns a statement selects to fill a UsableCard with usableCardFrom, in this order, each
// after prefix (a table alias with its dot).
QString usableCardColumns(const QString &prefix = {});
// The card from the row's columns starting at first (usableCardColumns).
UsableCard usableCardFrom(const SqlQuery &q, int first);

} // namespace hotel
