/*
 * Tests the member card rules that need no database. It covers how a scheme turns a payment into
 * credit, how a scheme's description spells out its numbers, and which step, question or refusal
 * each command gets for every card kind and state. cardCommandStep returns a Read: found() tells a
 * step from a refusal, and a refusal carries its text in message and its message kind in kind.
 */
#include "members/MemberCards.h"

#include "support/PrintTo.h"

#include <gtest/gtest.h>
#include <optional>

namespace hotel {
namespace {

TEST(SchemeCredit, ConvertsPaymentsByScheme)
{
    const SchemeTerms bonus{SchemeType::DepositBonus, 1.1, 0, 0};
    const SchemeTerms toCash{SchemeType::ConsumptionToCash, 7, 1000, 50};
    const SchemeTerms tenForHundred{SchemeType::CountCard, 10, 100, 0};
    // Type 7 matches no SchemeType, so it shows what any other type does.
    const SchemeTerms oddType{7, 3, 0, 0};
    struct Case {
        const SchemeTerms *scheme;
        double paid;
        double credited;
    } cases[] = {
        {&bonus, 1000, 1100},      {&bonus, 100, 110},        {&bonus, -100, -110},      {&toCash, 250, 250},
        {&tenForHundred, 250, 25}, {&tenForHundred, 255, 26}, {&tenForHundred, 245, 24}, {&tenForHundred, 25, 2},
        {&tenForHundred, 35, 4},   {&oddType, 80, 80},        {nullptr, 1000, 0},
    };
    // Negative payments scale too: −100 gives −110. Count cards round half to even: 25.5 gives 26
    // and 24.5 gives 24. Consumption-to-cash and unknown types credit the payment as it is, and a
    // null scheme credits 0.
    for (const Case &c : cases)
        EXPECT_EQ(schemeCredit(c.scheme, c.paid), c.credited) << c.paid;
    const SchemeTerms noPayment{SchemeType::CountCard, 10, 0, 0};
    // A count card whose payment is 0 credits nothing instead of dividing by zero.
    EXPECT_EQ(schemeCredit(&noPayment, 100), 0);
}

TEST(SchemeCredit, DescriptionNamesTheNumbers)
{
    EXPECT_EQ(schemeDescription({SchemeType::DepositBonus, 1.1, 0, 0}), QStringLiteral("实际款 = 所付存款*1.1"));
    // Amounts print with a thousands separator and two decimals, while the deposit rate prints as
    // it was given.
    EXPECT_EQ(schemeDescription({SchemeType::ConsumptionToCash, 0, 1000, 50}), QStringLiteral("累计消费 1,000.00元，转现金 50.00元"));
    EXPECT_EQ(schemeDescription({SchemeType::CountCard, 10, 100, 0}), QStringLiteral("交费 100.00元，可消费 10次"));
}

TEST(CardCommandStep, DecidesEveryKindStateAndCommand)
{
    const QString usable = CardState::Usable;
    const QString lost = CardState::Lost;
    // A refused command takes no step.
    const std::optional<CardStep> Refuse;
    struct Case {
        CardCommand command;
        int kind;
        QString state;
        std::optional<CardStep> step;
        // Holds either the refusal or the question, depending on whether a step is expected.
        QString message; // the refusal or the question
    } cases[] = {
        {CardCommand::Edit, 0, usable, CardStep::OpenRecord, {}},
        {CardCommand::Edit, 1, usable, CardStep::AskCardPassword, {}},
        {CardCommand::Edit, 2, lost, CardStep::AskCardPassword, {}},
        {CardCommand::Edit, 3, usable, CardStep::OpenRecord, {}},

        {CardCommand::TopUp, 0, usable, Refuse, "会员卡为折扣卡，不能续费！"},
        {CardCommand::TopUp, 1, usable, CardStep::OpenTopUp, {}},
        {CardCommand::TopUp, 2, usable, CardStep::OpenTopUp, {}},
        {CardCommand::TopUp, 3, usable, CardStep::Nothing, {}},
        {CardCommand::TopUp, 0, lost, Refuse, "会员卡不可用，不能续费！"},
        {CardCommand::TopUp, 1, lost, Refuse, "会员卡不可用，不能续费！"},

        {CardCommand::Loss, 0, usable, CardStep::AskQuestion, "真的要挂失会员卡号为 \"88\" 的卡吗？"},
        {CardCommand::Loss, 0, lost, CardStep::AskQuestion, "真的要取消会员卡号为 \"88\" 的挂失吗？"},
        {CardCommand::Loss, 1, usable, CardStep::AskLossPassword, {}},
        {CardCommand::Loss, 2, lost, CardStep::AskLossPassword, {}},
        {CardCommand::Loss, 3, usable, CardStep::Nothing, {}},

        {CardCommand::Change, 0, usable, CardStep::OpenCardChange, {}},
        {CardCommand::Change, 1, usable, CardStep::OpenCardChange, {}},
        {CardCommand::Change, 2, usable, CardStep::OpenCardChange, {}},
        {CardCommand::Change, 3, usable, CardStep::Nothing, {}},
        {CardCommand::Change, 1, lost, Refuse, "会员卡不可用，不能换卡！"},

        {CardCommand::Transfer, 0, usable, Refuse, "卡号： 88 为折扣卡，不能转帐！"},
        {CardCommand::Transfer, 1, usable, CardStep::AskCardPassword, {}},
        {CardCommand::Transfer, 2, usable, Refuse, "卡号： 88 为计次卡，不能转帐！"},
        {CardCommand::Transfer, 3, usable, CardStep::Nothing, {}},
        {CardCommand::Transfer, 1, lost, Refuse, "会员卡不可用，不能续费！"},
    };
    // The row index is printed with each failure, so the failing case can be found in the table.
    int row = 0;
    for (const Case &c : cases) {
        const Read<CardCommandStep> g = cardCommandStep(c.command, c.kind, c.state, QStringLiteral("88"));
        // found() must agree with whether the case expects a step.
        EXPECT_EQ(g.found(), c.step.has_value()) << "row " << row;
        if (g.found()) {
            EXPECT_EQ(static_cast<int>(g->step), static_cast<int>(*c.step)) << "row " << row;
            EXPECT_EQ(g->question, c.message) << "row " << row;
        } else {
            EXPECT_EQ(g.message, c.message) << "row " << row;
        }
        ++row;
    }
    // A step reached through a password prompt also names the step that follows a correct
    // password.
    EXPECT_EQ(cardCommandStep(CardCommand::Transfer, 1, usable, "88")->afterPassword, CardStep::OpenTransfer);
    EXPECT_EQ(cardCommandStep(CardCommand::Edit, 2, usable, "88")->afterPassword, CardStep::OpenRecord);
    // Refusals differ in message kind, and the count-card transfer refusal is only informational.
    EXPECT_EQ(cardCommandStep(CardCommand::TopUp, 0, usable, "88").kind, MessKind::Warning);
    EXPECT_EQ(cardCommandStep(CardCommand::Transfer, 2, usable, "88").kind, MessKind::Information);
    // The loss command's caption follows the card state, so a lost card offers to cancel the loss.
    EXPECT_EQ(lossCommandCaption(lost), QStringLiteral("取消挂失(F3)"));
    EXPECT_EQ(lossCommandCaption(usable), QStringLiteral("会员卡挂失(F2)"));
}

} // namespace
} // namespace hotel
