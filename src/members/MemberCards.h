#pragma once

// The card model: kinds, states, scheme types, how a payment turns into balance or uses, and which
// card command may run on which card.

#include "data/Result.h"
#include "data/States.h"

#include <QString>
#include <QStringList>

namespace hotel {

// T_youhui.F_type.
namespace SchemeType {
inline constexpr int DepositBonus = 0;
inline constexpr int ConsumptionToCash = 1;
inline constexpr int CountCard = 2;
} // namespace SchemeType

// The seeded level and scheme that may be neither changed nor deleted.
inline const QString kSystemCode = QStringLiteral("0000");

// "折扣卡", "储值卡", "计次卡", "升级卡"; empty for any other value.
QString cardKindName(int kind);
// The entries of the card-kind lists: "1：折扣卡", "2：储值卡", "3：计次卡" (position = kind).
QStringList cardKindEntries();
// "存款优惠", "消费金额转现金", "计次卡"; empty for any other value.
QString schemeTypeName(int type);
// "1：存款优惠", "2：消费金额转现金", "3：计次卡" (position = type).
QStringList schemeTypeEntries();

// The terms of a scheme as stored.
struct SchemeTerms {
    int type = SchemeType::DepositBonus;
    double rate = 0;   // type 0: coefficient; type 2: uses bought by price1
    double price1 = 0; // type 1: consumption threshold; type 2: payment
    double price2 = 0; // type 1: cash credited per threshold
};

// What a payment credits to a card: type 0 amount × rate (to 4 decimals), type 2 amount × uses /
// payment rounded to whole uses with halves to the even neighbour, type 1 the amount itself.
// No scheme (a discount card, a name that matches no scheme) credits 0.
double schemeCredit(const SchemeTerms *scheme, double amount);

// The description stored in F_memo1, with the numbers as the dialog shows them.
QString schemeDescription(const SchemeTerms &terms);

// --- Card commands of the member register

enum class CardCommand { Edit, TopUp, Loss, Change, Transfer };

// What the register does next for a command on the current card.
enum class CardStep {
    Nothing,         // the command changes nothing for this card (upgrade cards)
    AskQuestion,     // loss or cancel-loss of a discount card: ask question (yes goes on)
    AskLossPassword, // loss or cancel-loss of a stored-value or count card
    AskCardPassword, // edit of a stored-value or count card, transfer: the card password first
    OpenRecord,      // edit without password
    OpenTopUp,
    OpenCardChange,
    OpenTransfer, // after AskCardPassword
};

struct CardCommandStep {
    CardStep step = CardStep::Nothing;
    CardStep afterPassword = CardStep::Nothing; // for AskCardPassword
    QString question;                           // for AskQuestion
};

// One rule for every card command: card kind × card state × command. Missing with the refusal to
// show when the command may not run on this card.
Read<CardCommandStep> cardCommandStep(CardCommand command, int kind, const QString &state, const QString &card);

// Caption of the loss command for a card state.
QString lossCommandCaption(const QString &state);

} // namespace hotel
