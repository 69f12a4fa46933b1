/*
 * Turns card kinds, scheme types and scheme terms into display texts, computes what a scheme
 * credits for a payment, and decides the dialog step a card command leads to. No function here
 * reads the database, so the results depend only on the arguments. cardCommandStep returns either
 * a refusal message or a first step plus the step to take once a password has been accepted, and
 * the caller runs these in order.
 */
#include "members/MemberCards.h"

#include "data/Formats.h"

#include <cmath>

namespace hotel {

namespace {

// Thousands separators for a plain number text ("12345.5" -> "12,345.5").
QString grouped(const QString &plain)
{
    // The sign is removed before grouping, so "-123" does not become "-,123".
    const bool negative = plain.startsWith(QLatin1Char('-'));
    QString digits = negative ? plain.mid(1) : plain;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    qsizetype end = point < 0 ? digits.size() : point;
    // Commas are inserted from the right, so earlier positions stay valid: "12345.5" has its point
    // at 5, the loop inserts at 2 and gives "12,345.5".
    for (qsizetype i = end - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return negative ? QStringLiteral("-") + digits : digits;
}

QString rateText(double value)
{
    return grouped(formatDecimals(value, 0, 2));
} // ",0.##"
QString moneyText(double value)
{
    return grouped(formatDecimals(value, 2, 4));
} // ",0.00##"

} // namespace

QString cardKindName(int kind)
{
    switch (kind) {
    case CardKind::Discount: return QStringLiteral("折扣卡");
    case CardKind::StoredValue: return QStringLiteral("储值卡");
    case CardKind::Count: return QStringLiteral("计次卡");
    case CardKind::Upgrade: return QStringLiteral("升级卡");
    default: return {};
    }
}

// Upgrade cards have a name in cardKindName but are not offered here.
QStringList cardKindEntries()
{
    return {QStringLiteral("1：折扣卡"), QStringLiteral("2：储值卡"), QStringLiteral("3：计次卡")};
}

QString schemeTypeName(int type)
{
    switch (type) {
    case SchemeType::DepositBonus: return QStringLiteral("存款优惠");
    case SchemeType::ConsumptionToCash: return QStringLiteral("消费金额转现金");
    case SchemeType::CountCard: return QStringLiteral("计次卡");
    default: return {};
    }
}

QStringList schemeTypeEntries()
{
    return {QStringLiteral("1：存款优惠"), QStringLiteral("2：消费金额转现金"), QStringLiteral("3：计次卡")};
}

// ConsumptionToCash falls to the default branch and credits the amount unchanged, as does any
// other type.
double schemeCredit(const SchemeTerms *scheme, double amount)
{
    if (!scheme)
        return 0;
    switch (scheme->type) {
    case SchemeType::DepositBonus:
        // Money is kept to 4 decimals; 1000 × 1.1 must give 1100, not 1100.0000000000002.
        return roundToFourPlaces(amount * scheme->rate);
    case SchemeType::CountCard: {
        // A payment price of 0 gives 0 uses instead of dividing by zero.
        if (scheme->price1 == 0)
            return 0;
        // Settle the float noise first so that 25.5 stays an exact half; nearbyint rounds halves to even.
        const double uses = std::round(amount * scheme->rate / scheme->price1 * 1e6) / 1e6;
        // Paying 500 with 10 uses per 200 gives exactly 25 uses; paying 490 gives 24.5, which
        // rounds to 24.
        return std::nearbyint(uses);
    }
    default: return amount;
    }
}

QString schemeDescription(const SchemeTerms &terms)
{
    // DepositBonus and any unknown type use the rate formula in the default branch.
    switch (terms.type) {
    case SchemeType::ConsumptionToCash:
        return QStringLiteral("累计消费 ") + moneyText(terms.price1) + QStringLiteral("元，转现金 ") + moneyText(terms.price2)
            + QStringLiteral("元");
    case SchemeType::CountCard:
        return QStringLiteral("交费 ") + moneyText(terms.price1) + QStringLiteral("元，可消费 ") + rateText(terms.rate)
            + QStringLiteral("次");
    default: return QStringLiteral("实际款 = 所付存款*") + rateText(terms.rate);
    }
}

Read<CardCommandStep> cardCommandStep(CardCommand command, int kind, const QString &state, const QString &card)
{
    // The state is trimmed before it is compared, so a stored value padded with spaces still
    // counts as lost.
    const bool lost = state.trimmed() == CardState::Lost;
    const bool withPassword = kind == CardKind::StoredValue || kind == CardKind::Count;
    const QString number = quoted(card);
    auto refuse = [](const QString &text, MessKind messKind) { return Read<CardCommandStep>::none(text, {}, messKind); };
    auto next = [](CardStep step, CardStep afterPassword = CardStep::Nothing, const QString &question = {}) {
        return Read<CardCommandStep>::of({step, afterPassword, question});
    };
    switch (command) {
    // Cards with a password ask for it first and open the record once it is accepted; other kinds
    // open the record directly.
    case CardCommand::Edit: return next(withPassword ? CardStep::AskCardPassword : CardStep::OpenRecord, CardStep::OpenRecord);
    case CardCommand::TopUp:
        if (lost)
            return refuse(QStringLiteral("会员卡不可用，不能续费！"), MessKind::Warning);
        if (kind == CardKind::Discount)
            return refuse(QStringLiteral("会员卡为折扣卡，不能续费！"), MessKind::Warning);
        return next(withPassword ? CardStep::OpenTopUp : CardStep::Nothing);
    case CardCommand::Loss:
        if (kind == CardKind::Discount)
            return next(CardStep::AskQuestion, CardStep::Nothing,
                        lost ? QStringLiteral("真的要取消会员卡号为 ") + number + QStringLiteral(" 的挂失吗？")
                             : QStringLiteral("真的要挂失会员卡号为 ") + number + QStringLiteral(" 的卡吗？"));
        return next(withPassword ? CardStep::AskLossPassword : CardStep::Nothing);
    case CardCommand::Change:
        if (lost)
            return refuse(QStringLiteral("会员卡不可用，不能换卡！"), MessKind::Warning);
        // Kinds outside the Discount-to-Count value range, such as upgrade cards, get no step.
        return next(kind >= CardKind::Discount && kind <= CardKind::Count ? CardStep::OpenCardChange : CardStep::Nothing);
    case CardCommand::Transfer:
        if (lost)
            return refuse(QStringLiteral("会员卡不可用，不能续费！"), MessKind::Warning);
        if (kind == CardKind::Discount)
            return refuse(QStringLiteral("卡号： ") + card + QStringLiteral(" 为折扣卡，不能转帐！"), MessKind::Information);
        if (kind == CardKind::Count)
            return refuse(QStringLiteral("卡号： ") + card + QStringLiteral(" 为计次卡，不能转帐！"), MessKind::Information);
        // Only stored-value cards reach the password step, and OpenTransfer follows once the
        // password is accepted.
        if (kind == CardKind::StoredValue)
            return next(CardStep::AskCardPassword, CardStep::OpenTransfer);
        return next(CardStep::Nothing);
    }
    // Reached only for a command value outside the listed cases.
    return next(CardStep::Nothing);
}

QString lossCommandCaption(const QString &state)
{
    // The same button shows the cancel caption while the card is lost and the loss caption
    // otherwise.
    return state.trimmed() == CardState::Lost ? QStringLiteral("取消挂失(F3)") : QStringLiteral("会员卡挂失(F2)");
}

} // namespace hotel
