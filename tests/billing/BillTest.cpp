// The checkout arithmetic: days charged, the chain of bill amounts, points and the payment window.
#include "billing/Settlement.h"
#include "data/Formats.h"

#include <gtest/gtest.h>

namespace hotel::test {
namespace {

// Parses through the same stored-time parser the program uses, so every case is written in the
// stored text format; the empty arrival in the BillDays table goes through it too.
QDateTime at(const char *text)
{
    return parseStoredTime(QString::fromLatin1(text));
}

// Days are counted by calendar dates crossed, not by 24-hour spans. 05-01 14:00 to 05-03 11:30 is
// under 48 hours yet counts 2, and two seconds across New Year's midnight count 1. A departure on
// or before the arrival date gives 0, never a negative count.
TEST(BillDays, CountsCalendarDaysCrossed)
{
    struct Case {
        const char *arrival;
        const char *departure;
        int days;
    };
    const Case cases[] = {
        {"2024-05-01 14:00:00", "2024-05-03 11:30:00", 2}, // leaves before the arrival hour
        {"2024-05-01 14:00:00", "2024-05-03 15:00:00", 2}, // leaves after it
        {"2024-05-01 14:00:00", "2024-05-02 13:00:00", 1}, // less than a full day still crosses one
        {"2024-05-01 14:00:00", "2024-05-02 14:00:00", 1}, {"2024-05-01 14:00:00", "2024-05-01 18:00:00", 0}, // same day
        {"2024-05-01 14:00:00", "2024-05-01 09:00:00", 0},                                                    // before arrival, same day
        {"2024-05-03 14:00:00", "2024-05-01 11:30:00", 0}, // before arrival, days earlier
        {"2024-12-31 23:59:59", "2025-01-01 00:00:01", 1}, {"", "2024-05-03 11:30:00", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(billDays(at(c.arrival), at(c.departure)), c.days) << c.arrival << " -> " << c.departure;
}

TEST(Bill, ChainFromStayToChange)
{
    struct Case {
        const char *name;
        const char *checkout;
        double deposit;
        double waived;
        const char *rule;
        double handedOver;
        int days;
        double roomCharge, total, amountDue, points, change;
        const char *handedOverLabel;
    };
    // Arrival 2024-05-01 14:00, 180 + 30 a day, other charges 85.5.
    const Case cases[] = {
        {"worked example", "2024-05-03 11:30:00", 300, 5.5, "10", 250, 2, 420, 505.5, 200, 50.55, 50, "客户付款："},
        {"one day later", "2024-05-04 11:30:00", 300, 5.5, "10", 410, 3, 630, 715.5, 410, 71.55, 0, "客户付款："},
        {"same day", "2024-05-01 20:00:00", 0, 0, "10", 100, 0, 0, 85.5, 85.5, 8.55, 14.5, "客户付款："},
        {"deposit above total", "2024-05-03 11:30:00", 1000, 5.5, "10", 0, 2, 420, 505.5, -500, 50.55, 500, "退客户款："},
        {"rule not a number", "2024-05-03 11:30:00", 300, 0, "十元", 205.5, 2, 420, 505.5, 205.5, 0, 0, "客户付款："},
        {"no rule", "2024-05-03 11:30:00", 300, 0, "0", 205.5, 2, 420, 505.5, 205.5, 0, 0, "客户付款："},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CheckoutData data;
        data.stay.arrival = at("2024-05-01 14:00:00");
        data.stay.stayPrice = 180;
        data.stay.extraBedPrice = 30;
        data.stay.deposit = c.deposit;
        data.linesTotal = 85.5;
        BillAmounts bill = openingBill(data, at(c.checkout));
        bill.waived = c.waived;
        // Each overtyped box needs a recompute naming that field, since only what depends on the
        // named field is redone.
        recomputeBill(bill, BillField::Waived);
        bill.pointsRule = QString::fromUtf8(c.rule);
        recomputeBill(bill, BillField::PointsRule);

        EXPECT_EQ(bill.days, c.days);
        EXPECT_DOUBLE_EQ(bill.roomCharge, c.roomCharge);
        EXPECT_DOUBLE_EQ(bill.otherCharges, 85.5);
        EXPECT_DOUBLE_EQ(bill.total, c.total);
        EXPECT_DOUBLE_EQ(bill.depositDeducted, c.deposit);
        EXPECT_DOUBLE_EQ(bill.amountDue, c.amountDue);
        EXPECT_DOUBLE_EQ(bill.points, c.points);
        EXPECT_DOUBLE_EQ(changeFor(bill.amountDue, c.handedOver), c.change);
        EXPECT_EQ(handedOverLabel(bill.amountDue), QString::fromUtf8(c.handedOverLabel));
    }
}

// Overtyping the amount due keeps it. A new extra-bed price gives 2 × 210 = 420 and a total of
// 420.3, and it replaces the typed 250 with 420.3 − 100 = 320.3. A deposit of 20.3 then leaves
// 420.3 − 20.3 = 400 due.
TEST(Bill, OvertypedBoxesRecomputeOnlyWhatDependsOnThem)
{
    CheckoutData data;
    data.stay.arrival = at("2024-05-01 14:00:00");
    data.stay.stayPrice = 180;
    data.stay.deposit = 100;
    data.linesTotal = 0.1 + 0.2; // sums of cents stay exact
    BillAmounts bill = openingBill(data, at("2024-05-03 11:30:00"));
    // Compared exactly rather than within a tolerance: 2 × 180 + (0.1 + 0.2) must equal the
    // literal 360.3, and 360.3 − 100 must equal the literal 260.3.
    EXPECT_EQ(bill.total, 360.3);
    EXPECT_EQ(bill.amountDue, 260.3);

    // An amount due typed over stands while the total does not change.
    bill.amountDue = 250;
    recomputeBill(bill, BillField::AmountDue);
    EXPECT_EQ(bill.amountDue, 250);

    // A new extra-bed price flows through room charge, total and amount due.
    bill.extraBedPrice = 30;
    recomputeBill(bill, BillField::ExtraBedPrice);
    EXPECT_EQ(bill.roomCharge, 420);
    EXPECT_EQ(bill.total, 420.3);
    EXPECT_EQ(bill.amountDue, 320.3);

    // The deposit deducted follows the deposit; an empty rule leaves the points as they were.
    bill.points = 7;
    bill.pointsRule = QString();
    bill.deposit = 20.3;
    recomputeBill(bill, BillField::Deposit);
    EXPECT_EQ(bill.depositDeducted, 20.3);
    EXPECT_EQ(bill.amountDue, 400);
    EXPECT_EQ(bill.points, 7);
}

// Every step carries four decimals. 133.3333 × 2 = 266.6666 room charge, plus 0.9999 lines =
// 267.6665 total; less 100.5 deposit and 0.0001 waived leaves 167.1664 due. The first case is 199
// × 0.875 = 174.125 for one day.
TEST(Bill, MoneyKeepsFourDecimalsAtEveryStep)
{
    struct Case {
        const char *name;
        double stayPrice;
        const char *checkout;
        double lines, deposit, waived;
        double roomCharge, total, amountDue;
    };
    // Arrival 2024-05-01 14:00.
    const Case cases[] = {
        {"rate 0.875 on 199, one day", 174.125, "2024-05-02 11:30:00", 0, 0, 0, 174.125, 174.125, 174.125},
        {"a third of 400, two days", 133.3333, "2024-05-03 11:30:00", 0.9999, 100.5, 0.0001, 266.6666, 267.6665, 167.1664},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CheckoutData data;
        data.stay.arrival = at("2024-05-01 14:00:00");
        data.stay.stayPrice = c.stayPrice;
        data.stay.deposit = c.deposit;
        data.linesTotal = c.lines;
        BillAmounts bill = openingBill(data, at(c.checkout));
        bill.waived = c.waived;
        recomputeBill(bill, BillField::Waived);
        EXPECT_DOUBLE_EQ(bill.roomCharge, c.roomCharge);
        EXPECT_DOUBLE_EQ(bill.total, c.total);
        EXPECT_DOUBLE_EQ(bill.amountDue, c.amountDue);
    }
    // The helpers keep the same four places: 12.3456 × 3 = 37.0368, and 300 − 266.6666 = 33.3334
    // change.
    EXPECT_DOUBLE_EQ(roomChargeFor(133.3333, 0, 2), 266.6666);
    EXPECT_DOUBLE_EQ(lineAmount(12.3456, 3), 37.0368);
    EXPECT_DOUBLE_EQ(changeFor(266.6666, 300), 33.3334);
    EXPECT_EQ(formatBillAmount(266.6666), QStringLiteral("266.6666"));
    // Nothing is owed and nothing refunded: the cashier still sees a payment.
    EXPECT_EQ(handedOverLabel(0), QStringLiteral("客户付款："));
}

// A digit is taken unless it would start the rule with 0: '0' is refused on an empty box but taken
// after '1'. Backspace is taken even after '0', while '.' and letters are refused.
TEST(Bill, PointsRuleBoxTakesDigitsNotStartingWithZero)
{
    EXPECT_TRUE(acceptsPointsRuleKey(QString(), QLatin1Char('5')));
    EXPECT_TRUE(acceptsPointsRuleKey(QStringLiteral("1"), QLatin1Char('0')));
    EXPECT_TRUE(acceptsPointsRuleKey(QStringLiteral("0"), QLatin1Char('\b')));
    EXPECT_FALSE(acceptsPointsRuleKey(QString(), QLatin1Char('0')));
    EXPECT_FALSE(acceptsPointsRuleKey(QStringLiteral("1"), QLatin1Char('.')));
    EXPECT_FALSE(acceptsPointsRuleKey(QStringLiteral("1"), QLatin1Char('a')));
}

// A blank number is refused, two spaces included, and so is a number whose last three characters
// are not all digits. A blank payment kind is refused with focus sent to cbbSKtype, but a
// settlement charged to the account skips that check. Each case, accepted or not, comes back as an
// information message.
TEST(Bill, ChecksBeforeThePaymentWindow)
{
    struct Case {
        const char *number;
        SettlementKind kind;
        const char *paymentKind;
        const char *message; // empty: accepted
        const char *focus;
    };
    const Case cases[] = {
        {"JZ202405001", SettlementKind::Paid, "现金", "", ""},
        {"  ", SettlementKind::Paid, "现金", "当前结帐单号不能为空！", ""},
        {"JZ2024050A1", SettlementKind::Paid, "现金", "采用自动编号，编号最后三位必须全为数字！", ""},
        {"JZ202405001", SettlementKind::Paid, " ", "收款方式不能为空！", "cbbSKtype"},
        {"JZ202405001", SettlementKind::ChargedToAccount, "", "", ""},
    };
    for (const Case &c : cases) {
        const Result check = checkBeforePayment(QString::fromUtf8(c.number), c.kind, QString::fromUtf8(c.paymentKind));
        // An empty expected message marks an accepted case, so ok is checked against that.
        EXPECT_EQ(check.ok, QByteArray(c.message).isEmpty()) << c.number;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message));
        EXPECT_EQ(check.focus, QString::fromLatin1(c.focus));
        EXPECT_EQ(check.kind, MessKind::Information);
    }
    // A paid settlement opens the payment window; one charged to the account does not.
    EXPECT_TRUE(needsPaymentWindow(SettlementKind::Paid));
    EXPECT_FALSE(needsPaymentWindow(SettlementKind::ChargedToAccount));
}

} // namespace
} // namespace hotel::test
