#pragma once

// Rows for the cash-desk tests: handovers, archived stays, paid settlements and code-list entries,
// written straight into the tables. The money is booked in the cash book as the saves book it, and a
// handover claims what was booked before it.

#include <QString>

namespace hotel {
class Database;
} // namespace hotel

namespace hotel::test {

void addHandover(Database &db, const QString &from, const QString &to, double endPrice);
// A settled stay in t_RuZhuDold with its arrival and deposit.
void addArchivedStay(Database &db, const QString &stayCode, const QString &arrival, double deposit);
// A t_jieZ row with its checkout time and amount due.
void addPaidSettlement(Database &db, const QString &number, const QString &date, double amountDue);
void addCode(Database &db, const QString &kind, const QString &name);
// A stay still in t_RuZhuD (status 0 in house, 1 charged to account) with its day price, extra bed and
// deposit.
void addCashStay(Database &db, const QString &stayCode, const QString &room, double price, double extraBed, double deposit,
                 const QString &arrival, int status = 0);

} // namespace hotel::test
