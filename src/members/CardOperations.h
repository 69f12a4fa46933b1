#pragma once

// Money and security operations on one member card: password check, top-up, loss, card change and
// balance transfer. Every balance change is a relative update guarded in its WHERE and runs in one
// transaction with what belongs to it (its history row, its work-log line), so two desks working on
// the same card both count and nothing is logged that was not saved.

#include "data/Result.h"
#include "data/SqlQuery.h"

namespace hotel {

class Database;

// The typed card password matches the stored hash (a card without a password takes an empty entry);
// an administrator's own password is accepted in its place while the administrator is logged in.
// Refused with "会员卡密码错误，请重新输入！" (focus on edtPSword) otherwise.
Result checkCardPassword(Database &db, qint64 memberId, const QString &typed, const QString &operatorName);

// What the scheme of this name credits for a payment (0 for a name that matches no scheme).
double topUpCredit(Database &db, const QString &scheme, double paid);

struct TopUp {
    qint64 memberId = 0;
    QString card;
    double paid = 0;
    double credited = 0; // as shown, possibly overwritten by the operator
    QString memo;
    QString operatorName;
};
// Raises the balance and records the history row in one transaction. A negative top-up corrects a
// balance but never takes it below 0.
Result topUpCard(Database &db, const TopUp &topUp);
QString topUpLogText(const QString &card);

// Loss (lost true) or cancel-loss of a card.
Result setCardLost(Database &db, qint64 memberId, bool lost, const QString &operatorName = {});

struct CardChange {
    qint64 memberId = 0;
    int kind = 0;
    QString oldCard;
    QString newCard;
    QString oldPassword;
    QString newPassword;
    QString confirmPassword;
    QString operatorName;
};
// A new number (and for stored-value and count cards a new password). The totals and the history stay
// with the member; a number another desk has just given out is refused as a duplicate.
Result changeCard(Database &db, const CardChange &change);

struct Transfer {
    QString sourceCard;
    QString targetCard;
    double amount = 0;
    QString operatorName;
};
// Moves money between two stored-value cards: both updates and both history rows or nothing. The two
// cards are taken in the order of their numbers, so opposite transfers at two desks never deadlock.
Result transferBalance(Database &db, const Transfer &transfer);
// Stored-value cards whose number contains the text (deactivated and lost ones too).
BoundQuery transferTargetQuery(const QString &text);
QString transferTargetMissingText(const QString &entry);

// One row of a card's money history (T_XuFeirec), kept by the member's key, in the caller's transaction.
Result addCardHistory(Database &db, qint64 memberId, const QString &card, double paid, double credited, const QString &operatorName,
                      const QString &memo, const QString &kind);

// The history of a member's card money (top-ups, transfers, card payments) for the register's lower grid.
BoundQuery topUpHistoryQuery(qint64 memberId);

} // namespace hotel
