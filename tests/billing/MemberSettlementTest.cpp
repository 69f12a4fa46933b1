// The member's side of a checkout: totals that stay with the card that earned them, lost cards
// refused, and a stored-value card paying the bill.
#include "BillingFixtures.h"
#include "data/Formats.h"

#include "billing/Settlement.h"
#include "data/Database.h"
#include "data/SqlQuery.h"
#include "data/States.h"
#include "support/TestDatabase.h"

namespace hotel::test {
namespace {

class MemberSettlementTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addFloorAndType(db());
    }

    // A card with no totals yet: kind, balance, state.
    void card(const QString &code, int kind = CardKind::Discount, double balance = 0, const QString &state = CardState::Usable)
    {
        addMember(db(), code, QStringLiteral("会员") + code, 0.9);
        ASSERT_TRUE(runStatement(
            db(),
            QStringLiteral("update t_member set F_IFnew = :k, F_beginJE = :b, F_HYstatus = :s "
                           "where F_hycode = :c"),
            {{QStringLiteral(":k"), kind}, {QStringLiteral(":b"), balance}, {QStringLiteral(":s"), state}, {QStringLiteral(":c"), code}}));
    }

    // One night (2024-05-01 14:00 to 05-02 11:00) at price in room, 10 per point, nothing waived.
    SettledStay settle(const QString &room, const QString &card, double price, double deposit = 0,
                       const QString &paymentKind = kCashPaymentText)
    {
        addBillingRoom(db(), room, RoomStatus::Occupied);
        StayTerms t;
        t.stay.number = QStringLiteral("RZ2024050") + room;
        t.stay.room = room;
        t.stay.arrival = QStringLiteral("2024-05-01 14:00:00");
        t.price = price;
        t.deposit = deposit;
        t.memberCode = card;
        addStayWithTerms(db(), t);
        const CheckoutData data = loadCheckout(db(), room);
        EXPECT_TRUE(data.result.ok);
        Settlement s;
        s.stayCode = data.stay.stayCode;
        s.checkoutAt = parseStoredTime(QStringLiteral("2024-05-02 11:00:00"));
        s.amounts = openingBill(data, s.checkoutAt);
        s.amounts.pointsRule = QStringLiteral("10");
        recomputeBill(s.amounts, BillField::PointsRule);
        s.isMember = !card.isEmpty();
        s.memberCode = card;
        s.paymentKind = paymentKind;
        s.handedOver = s.amounts.amountDue;
        s.operatorName = QStringLiteral("admin");
        s.linesTotalSeen = data.linesTotal;
        return settleStay(db(), s);
    }

    std::pair<double, double> totals(const QString &name)
    {
        SqlQuery q(db(), QStringLiteral("select F_hyXF, F_hyJF from t_member where F_name = :n"));
        q.bind(QStringLiteral(":n"), name);
        EXPECT_TRUE(q.execFirstRow());
        return {q.number(0), q.number(1)};
    }
    double balance(const QString &code)
    {
        return valueOf(db(), QStringLiteral("select F_beginJE from t_member where F_hycode = :v"), code).toDouble();
    }
    void run(const char *sql) { ASSERT_TRUE(runStatement(db(), QString::fromUtf8(sql))); }
};

using Totals = std::pair<double, double>;

TEST_P(MemberSettlementTest, TotalsStayWithTheMemberWhoseStaysTheyAre)
{
    card(QStringLiteral("1001")); // member X
    ASSERT_TRUE(settle(QStringLiteral("101"), QStringLiteral("1001"), 200).result.ok);
    EXPECT_EQ(totals(QStringLiteral("会员1001")), Totals(200, 20));

    // X changes to 2001; the freed 1001 goes to a new member Y, who settles 50.
    run("update t_member set F_hycode = '2001' where F_hycode = '1001'");
    card(QStringLiteral("1001"));
    run("update t_member set F_name = 'Y' where F_hycode = '1001'");
    ASSERT_TRUE(settle(QStringLiteral("102"), QStringLiteral("1001"), 50).result.ok);
    EXPECT_EQ(totals(QStringLiteral("Y")), Totals(50, 5));
    EXPECT_EQ(totals(QStringLiteral("会员1001")), Totals(200, 20));

    // Y leaves, X takes 1001 back: nothing is counted twice.
    run("delete from t_member where F_name = 'Y'");
    run("update t_member set F_hycode = '1001' where F_hycode = '2001'");
    // The history clean-up "客房入住收款" empties the settlements; the totals stay.
    run("delete from t_jieZ");
    ASSERT_TRUE(settle(QStringLiteral("103"), QStringLiteral("1001"), 100).result.ok);
    EXPECT_EQ(totals(QStringLiteral("会员1001")), Totals(300, 30));

    // A deposit above the total gives a negative amount due, never a lower consumption.
    const SettledStay refund = settle(QStringLiteral("104"), QStringLiteral("1001"), 100, 1000);
    ASSERT_TRUE(refund.result.ok);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_YSprice from t_jieZ where F_KFcode = '104'")).toDouble(), -900);
    EXPECT_EQ(totals(QStringLiteral("会员1001")), Totals(400, 40));
}

TEST_P(MemberSettlementTest, ALostCardIsRefusedLikeADeactivatedOne)
{
    card(QStringLiteral("L01"), CardKind::StoredValue, 500, CardState::Lost);
    EXPECT_TRUE(findUsableCard(db(), QStringLiteral("L01")).missing());
    const Result check = checkMemberCard(db(), SettlementKind::Paid, QStringLiteral("L01"));
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.message, QStringLiteral("会员编号 \"L01\"不可用，请检查输入？"));

    const SettledStay r = settle(QStringLiteral("101"), QStringLiteral("L01"), 200);
    EXPECT_FALSE(r.result.ok);
    EXPECT_EQ(r.result.message, memberNotUsableText(QStringLiteral("L01")));
    EXPECT_FALSE(loadCheckout(db(), QStringLiteral("101")).member); // the checkout shows no member for it
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_jieZ")), 0);
    EXPECT_EQ(totals(QStringLiteral("会员L01")), Totals(0, 0));
}

TEST_P(MemberSettlementTest, AStoredValueCardPaysExactlyTheAmountDue)
{
    card(QStringLiteral("S01"), CardKind::StoredValue, 500);
    const qint64 id = valueOf(db(), QStringLiteral("select F_ID from t_member where F_hycode = 'S01'")).toLongLong();
    ASSERT_TRUE(checkMemberCard(db(), SettlementKind::Paid, QStringLiteral("S01"), kCardPaymentKind, 200).ok);
    const SettledStay paid = settle(QStringLiteral("101"), QStringLiteral("S01"), 200, 0, kCardPaymentKind);
    ASSERT_TRUE(paid.result.ok) << paid.result.message.toStdString() << paid.result.detail.toStdString();
    EXPECT_EQ(balance(QStringLiteral("S01")), 300);
    EXPECT_EQ(totals(QStringLiteral("会员S01")), Totals(200, 20));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_SKtype from t_jieZ")).toString(), kCardPaymentKind);
    // The bill names the card and what is left on it.
    EXPECT_TRUE(paid.bill.variables.contains(qMakePair(QStringLiteral("sSKtype"), kCardPaymentKind)));
    EXPECT_TRUE(paid.bill.variables.contains(qMakePair(QStringLiteral("sKNYE"), QStringLiteral("300.00"))));
    // The card's history says where the money went.
    SqlQuery h(db(), QStringLiteral("select F_empID, F_HYcode, F_YHprice, F_YWtype from T_XuFeirec"));
    ASSERT_TRUE(h.execFirstRow());
    EXPECT_EQ(h.value(0).toLongLong(), id);
    EXPECT_EQ(h.text(1), QStringLiteral("S01"));
    EXPECT_EQ(h.number(2), -200);
    EXPECT_EQ(h.text(3), CardMovement::Payment);
    EXPECT_FALSE(h.next());

    // 300 left: a bill of 400 is refused before any money is asked for, and by the settlement itself.
    const Result check = checkMemberCard(db(), SettlementKind::Paid, QStringLiteral("S01"), kCardPaymentKind, 400);
    EXPECT_FALSE(check.ok);
    EXPECT_TRUE(check.message.startsWith(QStringLiteral("卡内余额不足"))) << check.message.toStdString();
    const SettledStay shortOfMoney = settle(QStringLiteral("102"), QStringLiteral("S01"), 400, 0, kCardPaymentKind);
    EXPECT_FALSE(shortOfMoney.result.ok);
    EXPECT_EQ(shortOfMoney.result.message, cardBalanceShortText(300, 400));
    EXPECT_EQ(balance(QStringLiteral("S01")), 300);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_jieZ")), 1);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_RuZhuD where F_KFcode = '102' and F_status = 0")), 1);

    // Exactly the balance empties the card.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("delete from t_RuZhuD where F_KFcode = '102'")));
    ASSERT_TRUE(settle(QStringLiteral("103"), QStringLiteral("S01"), 300, 0, kCardPaymentKind).result.ok);
    EXPECT_EQ(balance(QStringLiteral("S01")), 0);
}

TEST_P(MemberSettlementTest, OnlyAStoredValueCardPaysAsOne)
{
    card(QStringLiteral("C01"), CardKind::Count, 10);
    card(QStringLiteral("S01"), CardKind::StoredValue, 500);
    struct Case {
        const char *room;
        const char *card;
        double deposit;
    } cases[] = {
        {"101", "C01", 0},   // a count card holds uses, not money
        {"102", "", 0},      // no card at all
        {"103", "S01", 900}, // a refund is never paid onto the card
    };
    for (const Case &c : cases) {
        const SettledStay r = settle(QString::fromLatin1(c.room), QString::fromLatin1(c.card), 200, c.deposit, kCardPaymentKind);
        EXPECT_FALSE(r.result.ok) << c.room;
        EXPECT_FALSE(r.result.message.isEmpty());
    }
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_jieZ")), 0);
    EXPECT_EQ(balance(QStringLiteral("C01")), 10);
    EXPECT_EQ(balance(QStringLiteral("S01")), 500);

    // The count card pays cash as before, its uses untouched.
    ASSERT_TRUE(settle(QStringLiteral("104"), QStringLiteral("C01"), 200).result.ok);
    EXPECT_EQ(balance(QStringLiteral("C01")), 10);
    EXPECT_EQ(totals(QStringLiteral("会员C01")), Totals(200, 20));
}

HOTEL_INSTANTIATE_DB_TEST(MemberSettlementTest);

} // namespace
} // namespace hotel::test
