#pragma once

// Money and security operations on one member card: password check, top-up, loss, card change and
// balance transfer. Every balance change is a relative update guarded in its WHERE and runs in one
// transaction with what belongs to it, so two desks working on the same card both count.

#include "data/Result.h"
#include "data/SqlQuery.h"

namespace hotel {

class Database;

// The typed card password matches the stored hash (a card without a password takes an empty entry);
// an administrator's own password is accepted in its place while the administrator is logged in.
bool cardPasswordAccepted(Database &db, qint64 memberId, const QString &typed, const QString &operatorName);

// What the scheme of this name credits for a payment (0 for a name that matches no scheme).
double topUpCredit(Database &db, const QString &scheme, double paid);

struct TopUp {
    qint64 memberId = 0;
    QString card;
    double paid = 0;
    double credited = 0;     // as shown, possibly overwritten by the operator
    QString memo;
    QString operatorName;
};
// Raises the balance and records the history row in one transaction.
Result topUpCard(Database &db, const TopUp &topUp);

// Loss (lost true) or cancel-loss of a card.
Result setCardLost(Database &db, qint64 memberId, bool lost);

struct CardChange {
    qint64 memberId = 0;
    int kind = 0;
    QString oldCard;
    QString newCard;
    QString oldPassword;
    QString newPassword;
    QString confirmPassword;
};
// A new number (and for stored-value and count cards a new password). The settlements stay under the
// old number, so the card's current totals become its opening totals.
Result changeCard(Database &db, const CardChange &change);

struct Transfer {
    QString sourceCard;
    QString targetCard;
    double amount = 0;
};
// Moves money between two stored-value cards: both updates or neither.
Result transferBalance(Database &db, const Transfer &transfer);
// Stored-value cards whose number contains the text (deactivated and lost ones too).
BoundQuery transferTargetQuery(const QString &text);
QString transferTargetMissingText(const QString &entry);

// History rows of a card for the register's lower grid.
BoundQuery topUpHistoryQuery(const QString &card);

} // namespace hotel
