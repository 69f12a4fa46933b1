#pragma once

// The cash book of the desk: every deposit, deposit change and paid settlement is one row, written
// by the save that takes the money, inside its transaction. A shift handover claims the rows no
// handover has claimed yet, inside its own transaction, so each row counts in exactly one shift
// whatever check-in or checkout time the clerk typed and however close to the handover it was saved.

#include <QDateTime>
#include <QString>

namespace hotel {

class Database;
struct Result;

enum class CashKind { Deposit = 1, DepositChange = 2, Settlement = 3 };

// F_JBid of a row no handover has claimed yet.
inline constexpr int kUnclaimedCash = 0;

struct CashEntry {
    CashKind kind = CashKind::Deposit;
    QString stayCode;
    QString roomCode;
    QString settlementCode;
    double amount = 0; // a deposit change is the difference, negative when it went down
    QString operatorName;
    QDateTime storedAt; // the save's moment; now when not set
};

// Adds the entry in the caller's transaction. An amount of (nearly) 0 writes nothing.
Result recordCash(Database &db, const CashEntry &entry);

// Books the income a database holds from before it kept a cash book: the deposits and paid
// settlements after the last handover's end (all of them before the first handover). Does nothing
// when the cash book already has rows.
Result bookUnhandedIncome(Database &db);

} // namespace hotel
