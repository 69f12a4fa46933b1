// A card's money: what may move it, what it refuses, and the history and log lines that explain it.
#include "members/CardOperations.h"
#include "members/CardSettings.h"
#include "members/Members.h"

#include "MemberFixture.h"
#include "data/Database.h"
#include "data/States.h"

namespace hotel::test {
namespace {

// Every check reads counts from the database: history rows in T_XuFeirec, keyed by the member's
// F_ID, and log lines in LogREC.
class CardMoneyTest : public DbTest {
protected:
    // With no text this counts every log line, so a zero proves that a refused operation logged
    // nothing.
    qint64 logLines(const QString &text = {})
    {
        return text.isEmpty() ? countOf(db(), "select count(*) from LogREC")
                              : countOf(db(), "select count(*) from LogREC where F_OperType = :v", text);
    }
    // History is keyed by F_empID holding the member id, not by the card number.
    qint64 historyRows(qint64 memberId) { return countOf(db(), "select count(*) from T_XuFeirec where F_empID = :v", memberId); }
};

TEST_P(CardMoneyTest, ATopUpMayCorrectButNeverTakesTheBalanceBelowZero)
{
    const qint64 id = addCard(db(), {.card = "1001", .balance = 10});
    // A -50 correction on a balance of 10 would leave -40. It is refused with focus on cePrice,
    // and the balance, history and log stay unchanged.
    const Result below = topUpCard(db(), {id, "1001", -50, -50, {}, "admin"});
    EXPECT_FALSE(below.ok);
    EXPECT_EQ(below.message, QStringLiteral("卡内余额不足，续费后卡内余额不能小于0，请重新输入！"));
    EXPECT_EQ(below.focus, QStringLiteral("cePrice"));
    EXPECT_EQ(balanceOf(db(), "1001"), 10);
    EXPECT_EQ(historyRows(id), 0);
    EXPECT_EQ(logLines(), 0);

    // Down to exactly 0 is a correction; the history and the log line come with it.
    ASSERT_TRUE(topUpCard(db(), {id, "1001", -10, -10, {}, "admin"}).ok);
    EXPECT_EQ(balanceOf(db(), "1001"), 0);
    EXPECT_EQ(historyRows(id), 1);
    // The correction is recorded as an ordinary top-up movement.
    EXPECT_EQ(valueOf(db(), "select F_YWtype from T_XuFeirec where F_empID = :v", id).toString(), CardMovement::TopUp);
    EXPECT_EQ(logLines(QStringLiteral("会员卡 \"1001\" 续费！")), 1);
}

// An opening amount above zero on a stored-value or count card needs a scheme of the matching
// type. Zero on a stored-value card, or any amount on a discount card, needs none.
TEST_P(CardMoneyTest, PayingIntoAStoredValueOrCountCardNeedsItsScheme)
{
    // The rate is 1.1, so 1000 paid becomes 1100 on the card.
    addScheme(db(), "01", "存款送", SchemeType::DepositBonus, 1.1, 0);
    addScheme(db(), "02", "十次卡", SchemeType::CountCard, 10, 100);
    struct Case {
        const char *card;
        int kind;
        const char *scheme;
        double amount;
        bool ok;
    } cases[] = {
        {"2001", CardKind::StoredValue, "", 1000, false},       // the list left on its empty entry
        {"2002", CardKind::StoredValue, "已删除", 1000, false}, // a scheme that is gone
        {"2003", CardKind::Count, "", 250, false},
        {"2004", CardKind::Count, "存款送", 250, false}, // a money scheme cannot sell uses
        {"2005", CardKind::StoredValue, "十次卡", 250, false},
        {"2006", CardKind::StoredValue, "", 0, true}, // nothing paid in, nothing to convert
        {"2007", CardKind::Discount, "", 1000, true}, // a discount card holds no money
        {"2008", CardKind::StoredValue, "存款送", 1000, true},
    };
    for (const Case &c : cases) {
        MemberForm f;
        f.name = QStringLiteral("李四");
        f.level = QStringLiteral("非会员");
        f.card = QString::fromLatin1(c.card);
        f.kind = c.kind;
        f.scheme = QString::fromUtf8(c.scheme);
        f.openingAmount = c.amount;
        f.operatorName = QStringLiteral("admin");
        // An id of 0 makes each save create a member; only the three accepted saves add rows.
        const Result r = saveMember(db(), f, 0);
        EXPECT_EQ(r.ok, c.ok) << c.card;
        if (!c.ok) {
            EXPECT_EQ(r.message, QStringLiteral("开户金额不为0时必须选择优惠方式，请选择优惠方式！")) << c.card;
            EXPECT_EQ(r.focus, QStringLiteral("cbbYHtype"));
        }
    }
    EXPECT_EQ(countOf(db(), "select count(*) from t_member"), 3);
    // 2008's opening of 1000 under the 1.1 scheme is credited as 1100.
    EXPECT_EQ(balanceOf(db(), "2008"), 1100);
    // The opening is the first line of the card's history: paid 1000, credited 1100.
    EXPECT_EQ(valueOf(db(), "select F_JFprice from T_XuFeirec where F_YWtype = :v", CardMovement::Opening).toDouble(), 1000);
    EXPECT_EQ(valueOf(db(), "select F_YHprice from T_XuFeirec where F_YWtype = :v", CardMovement::Opening).toDouble(), 1100);
    EXPECT_EQ(logLines(kNewMemberLogText), 3); // each save logged once, the refused ones not at all
}

TEST_P(CardMoneyTest, ARenamedLevelLeavesTheMembersSchemesAlone)
{
    // A level and a scheme that happen to share a key: renaming the level must not rename the scheme.
    const qint64 scheme = addScheme(db(), "01", "存款送", SchemeType::DepositBonus, 1.1, 0);
    addCard(db(), {.card = "3001", .balance = 0, .scheme = "存款送"});
    // The level is inserted with the scheme's own F_ID, so the two share a key.
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("insert into T_jibie(F_ID,F_code,F_name,F_rate,F_begin,F_end) "
                                            "values(:id,'90','银卡',1,0,0)"),
                             {{QStringLiteral(":id"), scheme}}));
    ASSERT_TRUE(saveLevel(db(), {QStringLiteral("90"), QStringLiteral("白金卡"), 1, 0, 0}, scheme).ok);
    // Members name their scheme in F_YHtype by text, and the level rename leaves 存款送 in place.
    EXPECT_EQ(valueOf(db(), "select F_YHtype from t_member where F_hycode = :v", "3001").toString(), QStringLiteral("存款送"));
}

TEST_P(CardMoneyTest, ARenamedSchemeGoesWithItsMembers)
{
    const qint64 scheme = addScheme(db(), "01", "存款送", SchemeType::DepositBonus, 1.1, 0);
    const qint64 id = addCard(db(), {.card = "3001", .balance = 0, .scheme = "存款送"});
    addCard(db(), {.card = "3002", .balance = 0, .scheme = "别的"});
    SchemeForm f = *loadScheme(db(), scheme);
    f.name = QStringLiteral("存一千送一百");
    ASSERT_TRUE(saveScheme(db(), f, scheme).ok);
    // Renaming a scheme rewrites F_YHtype only for members that held the old name; 3002's 别的 is
    // untouched.
    EXPECT_EQ(valueOf(db(), "select F_YHtype from t_member where F_hycode = :v", "3001").toString(), f.name);
    EXPECT_EQ(valueOf(db(), "select F_YHtype from t_member where F_hycode = :v", "3002").toString(), QStringLiteral("别的"));
    // The next top-up still credits by the scheme, and the scheme cannot be deleted from under the card.
    EXPECT_EQ(topUpCredit(db(), f.name, 100), 110);
    ASSERT_TRUE(topUpCard(db(), {id, "3001", 100, topUpCredit(db(), f.name, 100), {}, "admin"}).ok);
    EXPECT_EQ(balanceOf(db(), "3001"), 110);
    EXPECT_FALSE(deleteScheme(db(), scheme).ok);
}

TEST_P(CardMoneyTest, ATransferIsInBothCardsHistoriesAndLoggedOnlyWhenMade)
{
    const qint64 source = addCard(db(), {.card = "4001", .balance = 300});
    const qint64 target = addCard(db(), {.card = "4002", .balance = 20});
    // 301 exceeds 4001's balance of 300, so the transfer is refused before either card or the log
    // is touched.
    EXPECT_FALSE(transferBalance(db(), {"4001", "4002", 301, "admin"}).ok);
    EXPECT_EQ(historyRows(source) + historyRows(target), 0);
    EXPECT_EQ(logLines(), 0);

    ASSERT_TRUE(transferBalance(db(), {"4001", "4002", 120, "admin"}).ok);
    // 300 - 120 = 180 and 20 + 120 = 140. The source's history row is negative and the target's
    // positive.
    EXPECT_EQ(balanceOf(db(), "4001"), 180);
    EXPECT_EQ(balanceOf(db(), "4002"), 140);
    EXPECT_EQ(valueOf(db(), "select F_YHprice from T_XuFeirec where F_empID = :v", source).toDouble(), -120);
    EXPECT_EQ(valueOf(db(), "select F_YWtype from T_XuFeirec where F_empID = :v", source).toString(), CardMovement::TransferOut);
    EXPECT_EQ(valueOf(db(), "select F_YHprice from T_XuFeirec where F_empID = :v", target).toDouble(), 120);
    EXPECT_EQ(valueOf(db(), "select F_YWtype from T_XuFeirec where F_empID = :v", target).toString(), CardMovement::TransferIn);
    EXPECT_EQ(logLines(QStringLiteral("会员卡 \"4001\" 转帐成功！")), 1);

    // Either way round: the cards are taken in number order, the money moves the same.
    ASSERT_TRUE(transferBalance(db(), {"4002", "4001", 40, "admin"}).ok);
    // 40 moves back: 180 + 40 = 220 and 140 - 40 = 100.
    EXPECT_EQ(balanceOf(db(), "4001"), 220);
    EXPECT_EQ(balanceOf(db(), "4002"), 100);
    const Result noTarget = transferBalance(db(), {"4002", "4000", 10, "admin"});
    // A missing target refuses the transfer and leaves the source at 100.
    EXPECT_EQ(noTarget.message, QStringLiteral("卡号： 4000 不属于储值卡或不存在，请重新输入！"));
    EXPECT_EQ(balanceOf(db(), "4002"), 100);
}

TEST_P(CardMoneyTest, TheHistoryFollowsTheMemberNotTheNumber)
{
    const qint64 x = addCard(db(), {.card = "5001", .balance = 0});
    ASSERT_TRUE(topUpCard(db(), {x, "5001", 100, 100, {}, "admin"}).ok);
    // x's card number moves from 5001 to 6001, which frees 5001 for a second member, y.
    ASSERT_TRUE(changeCard(db(), {x, CardKind::StoredValue, "5001", "6001", {}, {}, {}, "admin"}).ok);
    const qint64 y = addCard(db(), {.card = "5001", .balance = 0});
    ASSERT_TRUE(topUpCard(db(), {y, "5001", 30, 30, {}, "admin"}).ok);

    // topUpHistoryQuery selects by member id, so x keeps its 100 under the new number and y sees
    // only its own 30.
    Read<RowSet> rows = readRows(db(), topUpHistoryQuery(x));
    ASSERT_TRUE(rows.found());
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->value(0, "F_JFprice").toDouble(), 100);
    rows = readRows(db(), topUpHistoryQuery(y));
    ASSERT_TRUE(rows.found());
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->value(0, "F_JFprice").toDouble(), 30);
}

TEST_P(CardMoneyTest, LossAndItsCancelAreLoggedWithTheChange)
{
    const qint64 id = addCard(db(), {.card = "7001"});
    ASSERT_TRUE(setCardLost(db(), id, true, "admin").ok);
    ASSERT_TRUE(setCardLost(db(), id, false, "admin").ok);
    // Each state change writes one log line with its own text.
    EXPECT_EQ(logLines(QStringLiteral("会员卡 \"7001\" 挂失！")), 1);
    EXPECT_EQ(logLines(QStringLiteral("会员卡 \"7001\" 启用！")), 1);
}

TEST_P(CardMoneyTest, AStoredDuplicateNumberIsToldApartFromOtherFailures)
{
    addCard(db(), {.card = "8001"});
    // uniqueViolation singles out a duplicate card number from other SQL failures, such as an
    // unknown column.
    SqlQuery dup(db(), "insert into t_member(F_name,F_hycode) values('x','8001')");
    EXPECT_FALSE(dup.exec());
    EXPECT_TRUE(dup.uniqueViolation()) << dup.error().toStdString();
    SqlQuery other(db(), "insert into t_member(F_nosuchcolumn) values(1)");
    EXPECT_FALSE(other.exec());
    EXPECT_FALSE(other.uniqueViolation());
    // Empty numbers are not unique.
    EXPECT_TRUE(runStatement(db(), "insert into t_member(F_name,F_hycode) values('a','')"));
    EXPECT_TRUE(runStatement(db(), "insert into t_member(F_name,F_hycode) values('b','')"));
}

// Runs every CardMoneyTest case for each parameter the macro supplies.
HOTEL_INSTANTIATE_DB_TEST(CardMoneyTest);

} // namespace
} // namespace hotel::test
