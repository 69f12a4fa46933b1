/*
 * Runs the card operations against a real database as a parameterized database test. It covers the
 * credit a scheme gives a payment, top-ups and their history rows, balance transfers and their
 * refusals, the transfer target query, card number changes, password checks with the administrator
 * override, and the lost flag. Cards and schemes are written straight into the tables by the
 * MemberFixture helpers, and results are read back with plain SQL. Several tests open a second
 * connection to show that each operation works from the balance stored when it runs, not from a
 * value a desk read earlier.
 */
#include "members/CardOperations.h"

#include "MemberFixture.h"
#include "data/Database.h"
#include "data/Passwords.h"
#include "members/MemberCards.h"

#include <thread>

namespace hotel::test {
namespace {

class CardOperationsTest : public DbTest { };

TEST_P(CardOperationsTest, TopUpCreditsAndRecordsHistory)
{
    // The three schemes cover the three SchemeType rules; topUpCredit finds a scheme by its name,
    // not by its code.
    addScheme(db(), "01", "存款送", SchemeType::DepositBonus, 1.1, 0);
    addScheme(db(), "02", "十次卡", SchemeType::CountCard, 10, 100);
    addScheme(db(), "03", "消费转现", SchemeType::ConsumptionToCash, 0, 1000, 50);
    // A deposit bonus multiplies the payment by the rate: 100 × 1.1 gives 110.
    EXPECT_EQ(topUpCredit(db(), "存款送", 100), 110);
    // A count card converts money into uses as paid × rate / price1. Here 25 × 10 / 100 = 2.5
    // becomes 2, while 35 gives 3.5, which becomes 4, so a half goes to the even neighbour.
    EXPECT_EQ(topUpCredit(db(), "十次卡", 25), 2);
    EXPECT_EQ(topUpCredit(db(), "十次卡", 35), 4);
    // Consumption-to-cash credits the payment unchanged, and a scheme name that does not exist
    // credits 0.
    EXPECT_EQ(topUpCredit(db(), "消费转现", 80), 80);
    EXPECT_EQ(topUpCredit(db(), "没有", 80), 0);

    // The card starts at 5, so the sums below show that a top-up adds to the stored balance.
    const qint64 id = addCard(db(), {.card = "1001", .balance = 5, .scheme = "存款送"});
    // A zero payment is refused with its message.
    EXPECT_EQ(topUpCard(db(), {id, "1001", 0, 0, {}, "admin"}).message, QStringLiteral("续费金额不能为零！"));
    // The record holds card id, number, paid amount, credited amount, memo and operator. The
    // credited 110 is added to the balance: 5 + 110 = 115.
    ASSERT_TRUE(topUpCard(db(), {id, "1001", 100, 110, "备注", "admin"}).ok);
    EXPECT_EQ(balanceOf(db(), "1001"), 115);
    // The operator may overwrite the credit, and a negative top-up lowers the balance.
    ASSERT_TRUE(topUpCard(db(), {id, "1001", -10, -15, {}, "admin"}).ok);
    // 115 − 15 = 100, so the credited amount moves the balance, not the paid one.
    EXPECT_EQ(balanceOf(db(), "1001"), 100);
    // Each accepted top-up leaves exactly one history row under the card number.
    EXPECT_EQ(countOf(db(), "select count(*) from T_XuFeirec where F_HYcode = :v", "1001"), 2);
    // The history row keeps the paid amount in F_JFprice and the credited amount in F_YHprice.
    EXPECT_EQ(valueOf(db(), "select F_YHprice from T_XuFeirec where F_JFprice = 100").toDouble(), 110);

    // A card reported lost at another desk meanwhile takes no money and no history row.
    runStatement(db(), "update t_member set F_HYstatus = :s", {{":s", CardState::Lost}});
    // The card state is checked again when the top-up runs, so the direct update to the lost state
    // refuses it.
    EXPECT_FALSE(topUpCard(db(), {id, "1001", 100, 110, {}, "admin"}).ok);
    EXPECT_EQ(countOf(db(), "select count(*) from T_XuFeirec"), 2);
    EXPECT_EQ(balanceOf(db(), "1001"), 100);
}

TEST_P(CardOperationsTest, TwoDesksToppingUpTheSameCardBothCount)
{
    const qint64 id = addCard(db(), {.card = "2001", .balance = 0});
    // The second connection reads and writes the same data as db(), as another desk would.
    std::unique_ptr<Database> other = fresh().openSecondConnection();
    // Both desks read the balance 0 first, then both top up.
    EXPECT_EQ(balanceOf(*other, "2001"), 0);
    ASSERT_TRUE(topUpCard(db(), {id, "2001", 100, 100, {}, "甲"}).ok);
    ASSERT_TRUE(topUpCard(*other, {id, "2001", 50, 50, {}, "乙"}).ok);
    // 0 + 100 + 50 = 150. The second top-up adds to the stored 100 instead of writing its own
    // earlier reading of 0 plus 50.
    EXPECT_EQ(balanceOf(db(), "2001"), 150);

    // At the same moment from two threads, each with a connection of its own.
    std::thread t([&] {
        // The thread opens its own connection rather than sharing db() with the main thread.
        std::unique_ptr<Database> desk = fresh().openSecondConnection();
        for (int i = 0; i < 5; ++i)
            EXPECT_TRUE(topUpCard(*desk, {id, "2001", 10, 10, {}, "乙"}).ok);
    });
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(topUpCard(db(), {id, "2001", 1, 1, {}, "甲"}).ok);
    t.join();
    // 150 + 5 × 10 + 5 × 1 = 205, so no concurrent top-up is lost.
    EXPECT_EQ(balanceOf(db(), "2001"), 205);
    // The 2 earlier history rows plus one row for each of the 10 loop top-ups.
    EXPECT_EQ(countOf(db(), "select count(*) from T_XuFeirec"), 12);
}

TEST_P(CardOperationsTest, TransferRefusalsAndWholeBalance)
{
    addCard(db(), {.card = "3001", .balance = 300});
    addCard(db(), {.card = "3002", .balance = 20});
    // 3003 is a count card, so it can never receive a stored-value transfer.
    addCard(db(), {.card = "3003", .kind = CardKind::Count, .balance = 9});
    // Each case fails at exactly one check and carries the text the operator sees. The empty
    // target is caught first, and 300.01 exceeds the balance of 300 by one cent.
    struct Case {
        Transfer t;
        QString message;
    } cases[] = {
        {{"3001", "", 10}, "请选择转入会员卡号！"},
        {{"3001", "3001", 10}, "转入会员卡号不能是转出会员卡号！"},
        {{"3001", "3002", 0}, "转入金额必须大于0！"},
        {{"3001", "3002", -5}, "转入金额必须大于0！"},
        {{"3001", "3002", 300.01}, "转出金额不能大于卡内余额！"},
        {{"3001", "3003", 10}, "卡号： 3003 不属于储值卡或不存在，请重新输入！"},
        {{"3001", "9999", 10}, "卡号： 9999 不属于储值卡或不存在，请重新输入！"},
    };
    // Every case must be refused with its own message.
    for (const Case &c : cases) {
        const Result r = transferBalance(db(), c.t);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
    }
    // No refused transfer moves any money on any of the three cards.
    EXPECT_EQ(balanceOf(db(), "3001"), 300);
    EXPECT_EQ(balanceOf(db(), "3002"), 20);
    EXPECT_EQ(balanceOf(db(), "3003"), 9);

    // Moving the whole balance is allowed, because the limit includes the balance itself.
    ASSERT_TRUE(transferBalance(db(), {"3001", "3002", 300}).ok);
    EXPECT_EQ(balanceOf(db(), "3001"), 0);
    EXPECT_EQ(balanceOf(db(), "3002"), 320);

    // The second desk spent part of the balance meanwhile: the whole former balance no longer goes.
    std::unique_ptr<Database> other = fresh().openSecondConnection();
    // Through the other connection 3002 drops from 320 to 220, and 3001 rises to 100.
    ASSERT_TRUE(transferBalance(*other, {"3002", "3001", 100}).ok);
    // The balance is read again when the transfer runs, so the former 320 now exceeds 220 and is
    // refused.
    EXPECT_EQ(transferBalance(db(), {"3002", "3001", 320}).message, QStringLiteral("转出金额不能大于卡内余额！"));
    // The money held by the two cards stays 320 in total.
    EXPECT_EQ(balanceOf(db(), "3002") + balanceOf(db(), "3001"), 320);
}

TEST_P(CardOperationsTest, TransferTargetsAreStoredValueCardsContainingTheEntry)
{
    addCard(db(), {.card = "A100", .balance = 1});
    addCard(db(), {.card = "B100", .state = CardState::Lost});
    addCard(db(), {.card = "C100", .disabled = true});
    addCard(db(), {.card = "D100", .kind = CardKind::Discount});
    // Every number here contains "100". Only the discount card D100 is left out, so lost and
    // disabled stored-value cards are still listed.
    const Read<RowSet> rows = readRows(db(), transferTargetQuery("100"));
    ASSERT_TRUE(rows.found());
    EXPECT_EQ(rows->size(), 3);
}

TEST_P(CardOperationsTest, CardChangeChecksAndLeavesTheTotalsAlone)
{
    // The helper writes 800 and 40 to both the running and the opening columns. The update below
    // then gives the opening columns 100 and 5, so the two sets differ.
    const qint64 id = addCard(db(), {.card = "4001", .password = "old", .consumption = 800, .points = 40});
    addCard(db(), {.card = "4002"});
    runStatement(db(), "update t_member set F_beginXF = 100, F_beginJF = 5 where F_ID = :i", {{":i", id}});
    // The card id, kind and current number stay fixed, and only the entered values vary.
    auto change = [&](const QString &card, const QString &oldPw, const QString &pw, const QString &confirm) {
        return changeCard(db(), {id, CardKind::StoredValue, "4001", card, oldPw, pw, confirm});
    };
    // Each case passes every check before its own. The checks are, in order: an empty number, a
    // number used by another card, the old password, and the confirmation.
    EXPECT_EQ(change("", "old", "a", "a").message, QStringLiteral("新会员卡号不能为空，请重新输入！"));
    EXPECT_EQ(change("4002", "old", "a", "a").message, QStringLiteral("会员卡号重复，请重新输入！"));
    EXPECT_EQ(change("4003", "wrong", "a", "a").message, QStringLiteral("会员卡旧密码不对，请重新输入！"));
    EXPECT_EQ(change("4003", "old", "a", "b").message, QStringLiteral("新密码根确认密码不相符，请检查输入！"));

    // Its own number: only the password changes.
    ASSERT_TRUE(change("4001", "old", "new", "new").ok);
    // Only a hash is stored, so the new password is checked with verifyPassword rather than
    // compared as text.
    EXPECT_TRUE(verifyPassword(valueOf(db(), "select F_PSword from t_member where F_ID = :v", id).toString(), "new"));
    EXPECT_EQ(valueOf(db(), "select F_beginXF from t_member where F_ID = :v", id).toDouble(), 100);

    // After the change above, the old password is now "new".
    ASSERT_TRUE(changeCard(db(), {id, CardKind::StoredValue, "4001", "4009", "new", "x", "x"}).ok);
    EXPECT_EQ(valueOf(db(), "select F_hycode from t_member where F_ID = :v", id).toString(), QStringLiteral("4009"));
    // Checkout adds each stay to the card, so the totals and the opening values need no carrying.
    EXPECT_EQ(valueOf(db(), "select F_beginXF from t_member where F_ID = :v", id).toDouble(), 100);
    EXPECT_EQ(valueOf(db(), "select F_beginJF from t_member where F_ID = :v", id).toDouble(), 5);
    EXPECT_EQ(valueOf(db(), "select F_hyXF from t_member where F_ID = :v", id).toDouble(), 800);
    // A successful change writes one log row naming the old and the new number.
    EXPECT_EQ(
        countOf(db(), "select count(*) from LogREC where F_OperType = :v", QStringLiteral("会员卡号 \"4001\" 改变卡号为 \"4009\" 成功！")),
        1);

    // A discount card needs no password.
    const qint64 discount = addCard(db(), {.card = "4100", .kind = CardKind::Discount});
    // For a discount card, empty old, new and confirmation passwords are accepted.
    EXPECT_TRUE(changeCard(db(), {discount, CardKind::Discount, "4100", "4101", {}, {}, {}}).ok);
}

TEST_P(CardOperationsTest, PasswordsAndAdministratorOverride)
{
    const qint64 id = addCard(db(), {.card = "5001", .password = "secret"});
    const qint64 none = addCard(db(), {.card = "5002", .kind = CardKind::Discount});
    // Gives the admin operator a hashed password. The lower() match finds the row whatever case
    // its name is stored in.
    runStatement(db(), "update OperList set F_Password = :p where lower(F_Name) = 'admin'", {{":p", hashPassword("boss")}});
    // The entered password is trimmed, but its case is kept, so "Secret" fails.
    EXPECT_TRUE(checkCardPassword(db(), id, " secret ", "小王").ok);
    EXPECT_FALSE(checkCardPassword(db(), id, "Secret", "小王").ok);
    // The admin password only unlocks a card when the operator is admin. " Admin " is trimmed and
    // matched without regard to case.
    EXPECT_FALSE(checkCardPassword(db(), id, "boss", "小王").ok);
    EXPECT_TRUE(checkCardPassword(db(), id, "boss", " Admin ").ok);
    // A card without a password accepts only an empty entry.
    EXPECT_TRUE(checkCardPassword(db(), none, "", "小王").ok);
    EXPECT_FALSE(checkCardPassword(db(), none, "x", "小王").ok);

    // Passing true writes the lost state, and passing false writes the usable state back.
    ASSERT_TRUE(setCardLost(db(), id, true).ok);
    EXPECT_EQ(valueOf(db(), "select F_HYstatus from t_member where F_ID = :v", id).toString(), CardState::Lost);
    ASSERT_TRUE(setCardLost(db(), id, false).ok);
    EXPECT_EQ(valueOf(db(), "select F_HYstatus from t_member where F_ID = :v", id).toString(), CardState::Usable);
}

HOTEL_INSTANTIATE_DB_TEST(CardOperationsTest);

} // namespace
} // namespace hotel::test
