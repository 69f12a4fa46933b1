/*
 * Tests the member-records layer against each database engine the fixture runs on. The areas
 * covered are saving (validation, card-number uniqueness, opening amounts, password hashing, money
 * changed elsewhere, conversions), the register, picker and criteria queries, and deletion. Each
 * test seeds rows through fixture helpers such as addCard, addScheme, addStay, addReservation and
 * topUpCard, or through form(). It then drives saveMember, loadMember, deleteMember or a query
 * builder. Results are read back with valueOf, countOf, balanceOf or cards(). The row counts
 * asserted assume t_member starts empty in every test.
 */
#include "members/Members.h"

#include "MemberFixture.h"
#include "data/Database.h"
#include "data/Passwords.h"
#include "data/States.h"
#include "members/CardOperations.h"

namespace hotel::test {
namespace {

class MembersTest : public DbTest {
protected:
    // Builds a form that passes every save check, with only the card and card kind chosen by the
    // caller; tests then spoil one field at a time to reach one specific refusal.
    MemberForm form(const QString &card, int kind = CardKind::Discount)
    {
        MemberForm f;
        f.name = QStringLiteral("李四");
        f.sex = QStringLiteral("男");
        f.level = QStringLiteral("非会员");
        f.card = card;
        f.kind = kind;
        f.state = CardState::Usable;
        f.operatorName = QStringLiteral("admin");
        return f;
    }
    qint64 idOf(const QString &card) { return valueOf(db(), "select F_ID from t_member where F_hycode = :v", card).toLongLong(); }
    // Runs the query and returns the F_hycode column in row order, so comparing with a QStringList
    // also checks the query's ordering; a failed read raises a non-fatal failure and yields an
    // empty list.
    QStringList cards(const BoundQuery &q)
    {
        const Read<RowSet> rows = readRows(db(), q);
        EXPECT_TRUE(rows.found()) << rows.detail.toStdString();
        QStringList out;
        for (int i = 0; i < rows->size(); ++i)
            out << rows->value(i, "F_hycode").toString();
        return out;
    }
};

TEST_P(MembersTest, SaveChecksAndCardNumbers)
{
    MemberForm noName = form("1");
    // A name of only spaces must be refused like an empty one, so the name is checked after
    // trimming.
    noName.name = " ";
    EXPECT_EQ(saveMember(db(), noName, 0).message, QStringLiteral("员工姓名不能为空！"));
    MemberForm noLevel = form("1");
    noLevel.level.clear();
    // A missing level is reported through the widget to focus, not only through a message.
    EXPECT_EQ(saveMember(db(), noLevel, 0).focus, QStringLiteral("cbbjibie"));
    // Kind -1 stands for no card type chosen.
    EXPECT_EQ(saveMember(db(), form("1", -1), 0).message, QStringLiteral("办卡类型不能为空！"));
    // A stored-value card with differing password and confirmation is refused.
    MemberForm mismatch = form("1", CardKind::StoredValue);
    mismatch.password = "123";
    mismatch.passwordConfirm = "124";
    EXPECT_EQ(saveMember(db(), mismatch, 0).message, QStringLiteral("会员密码跟确认密码不一致，请重新输入！"));

    // The third argument 0 saves a new member; a member's F_ID edits that row instead.
    ASSERT_TRUE(saveMember(db(), form("1001"), 0).ok);
    EXPECT_EQ(saveMember(db(), form("1001"), 0).message, QStringLiteral("会员卡号重复，请重新输入！"));
    // Blank and space-only card numbers are both accepted and do not clash with each other, so
    // several members may have no number.
    EXPECT_TRUE(saveMember(db(), form(""), 0).ok);
    EXPECT_TRUE(saveMember(db(), form(" "), 0).ok);
    ASSERT_TRUE(saveMember(db(), form("1002"), 0).ok);
    // Keeping its own number is fine; taking another member's is not.
    EXPECT_TRUE(saveMember(db(), form("1001"), idOf("1001")).ok);
    // An edit of member 1002 that takes 1001's number is refused just like a new member would be.
    EXPECT_EQ(saveMember(db(), form("1001"), idOf("1002")).message, QStringLiteral("会员卡号重复，请重新输入！"));
    // Four rows: 1001, "", " " and 1002; the refused saves and the edit of 1001 add none.
    EXPECT_EQ(countOf(db(), "select count(*) from t_member"), 4);
    // A birthday left out is stored as the empty date.
    EXPECT_EQ(valueOf(db(), "select F_birthday from t_member where F_hycode = :v", "1001").toString().left(10), QStringLiteral("1900-08-14"));
}

// The opening amount becomes the balance through the chosen scheme. With the deposit-bonus scheme,
// 1000 becomes 1100. With the count scheme, 250 becomes 25, 255 becomes 26 and 245 becomes 24, so
// the count is rounded rather than truncated. A discount card gets no balance even with a scheme
// named, and a stored-value card with no scheme and no amount stays at 0.
TEST_P(MembersTest, OpeningAmountConvertsByScheme)
{
    addScheme(db(), "01", "存款送", SchemeType::DepositBonus, 1.1, 0);
    addScheme(db(), "02", "十次卡", SchemeType::CountCard, 10, 100);
    struct Case {
        const char *card;
        int kind;
        const char *scheme;
        double amount;
        double balance;
    } cases[] = {
        {"2001", CardKind::StoredValue, "存款送", 1000, 1100}, {"2002", CardKind::Count, "十次卡", 250, 25},
        {"2003", CardKind::Count, "十次卡", 255, 26},          {"2004", CardKind::Count, "十次卡", 245, 24},
        {"2005", CardKind::Discount, "存款送", 1000, 0},       {"2006", CardKind::StoredValue, "", 0, 0},
    };
    for (const Case &c : cases) {
        MemberForm f = form(c.card, c.kind);
        f.scheme = c.scheme;
        f.openingAmount = c.amount;
        // Every case sets a matching password, so the stored-value cases pass the confirmation
        // check.
        f.password = f.passwordConfirm = "pw";
        ASSERT_TRUE(saveMember(db(), f, 0).ok) << c.card;
        EXPECT_EQ(balanceOf(db(), c.card), c.balance) << c.card;
    }
    // The card password is kept only as its hash.
    const QString stored = valueOf(db(), "select F_PSword from t_member where F_hycode = :v", "2001").toString();
    EXPECT_NE(stored, QStringLiteral("pw"));
    EXPECT_TRUE(verifyPassword(stored, "pw"));
    // The discount card 2005 named a scheme in its form, yet none is stored for it.
    EXPECT_TRUE(valueOf(db(), "select F_YHtype from t_member where F_hycode = :v", "2005").toString().isEmpty());
}

// Saving an edit must not write back the balance the form was loaded with. The stored balance is
// 100 when loaded, another connection adds 200, and after the edit the balance must read 300, not
// 100. Consumption (F_hyXF) is likewise left at 50.
TEST_P(MembersTest, EditKeepsMoneyChangedAtAnotherDesk)
{
    CardRow row;
    row.card = "3001";
    row.balance = 100;
    row.password = "old";
    row.consumption = 50;
    const qint64 id = addCard(db(), row);
    const Read<MemberRecord> shown = loadMember(db(), id);
    ASSERT_TRUE(shown.found());
    EXPECT_EQ(shown->balance, 100);

    // Another desk tops the card up while this desk has the record open.
    std::unique_ptr<Database> other = fresh().openSecondConnection();
    ASSERT_TRUE(topUpCard(*other, {id, "3001", 200, 200, {}, "小王"}).ok);

    MemberForm edit = shown->form;
    edit.name = QStringLiteral("张三丰");
    // Only the name changed in the form, but the balance the form still carries is the old 100.
    ASSERT_TRUE(saveMember(db(), edit, id).ok);
    EXPECT_EQ(balanceOf(db(), "3001"), 300);
    EXPECT_EQ(valueOf(db(), "select F_hyXF from t_member where F_ID = :v", id).toDouble(), 50);
    // Empty password boxes keep the password.
    EXPECT_TRUE(verifyPassword(valueOf(db(), "select F_PSword from t_member where F_ID = :v", id).toString(), "old"));
    // Filling both boxes replaces the stored hash.
    edit.password = edit.passwordConfirm = "new";
    ASSERT_TRUE(saveMember(db(), edit, id).ok);
    EXPECT_TRUE(verifyPassword(valueOf(db(), "select F_PSword from t_member where F_ID = :v", id).toString(), "new"));
}

// Conversions turn consumption into balance. Each unit takes 1000 of consumption and adds 50 to
// the balance, applied to the current stored values. With consumption 2500 and balance 10, two
// units leave 500 and 110. The opening consumption is not touched.
TEST_P(MembersTest, ConversionAppliesAsDeltas)
{
    addScheme(db(), "01", "消费转现", SchemeType::ConsumptionToCash, 0, 1000, 50);
    CardRow row;
    row.card = "4001";
    row.balance = 10;
    row.scheme = "消费转现";
    row.consumption = 2500;
    const qint64 id = addCard(db(), row);
    // Terms are found only for a scheme that exists under that name.
    ASSERT_TRUE(conversionTerms(db(), "消费转现").found());
    EXPECT_FALSE(conversionTerms(db(), "无优惠").found());

    MemberForm f = loadMember(db(), id)->form;
    // The count is how many conversions this save applies, not a running total kept in the form.
    f.conversions = 2;
    ASSERT_TRUE(saveMember(db(), f, id).ok);
    EXPECT_EQ(balanceOf(db(), "4001"), 110);
    EXPECT_EQ(valueOf(db(), "select F_hyXF from t_member where F_ID = :v", id).toDouble(), 500);
    EXPECT_EQ(valueOf(db(), "select F_beginXF from t_member where F_ID = :v", id).toDouble(), 2500); // as opened

    // Only 500 left: a further conversion is refused and changes nothing.
    f.conversions = 1;
    // One more unit needs 1000, but only 500 remains.
    const Result refused = saveMember(db(), f, id);
    EXPECT_EQ(refused.message, QStringLiteral("当前消费金额不够转现金！"));
    EXPECT_EQ(balanceOf(db(), "4001"), 110);
}

// Changing the card number of an existing member must not reset its opening totals (F_beginXF,
// F_beginJF) or its running totals (F_hyXF, F_hyJF).
TEST_P(MembersTest, NewNumberInTheRecordKeepsTheTotals)
{
    const qint64 id = addCard(db(), {.card = "4101", .consumption = 700, .points = 30});
    // The opening values are set apart from the running ones, so a reset of either set would show.
    runStatement(db(), "update t_member set F_beginXF = 100, F_beginJF = 3 where F_ID = :i", {{":i", id}});
    MemberForm f = loadMember(db(), id)->form;
    f.name = QStringLiteral("新名字");
    ASSERT_TRUE(saveMember(db(), f, id).ok);
    EXPECT_EQ(valueOf(db(), "select F_beginXF from t_member where F_ID = :v", id).toDouble(), 100);
    f.card = QStringLiteral("4102");
    ASSERT_TRUE(saveMember(db(), f, id).ok);
    EXPECT_EQ(valueOf(db(), "select F_beginXF from t_member where F_ID = :v", id).toDouble(), 100);
    EXPECT_EQ(valueOf(db(), "select F_beginJF from t_member where F_ID = :v", id).toDouble(), 3);
    EXPECT_EQ(valueOf(db(), "select F_hyXF from t_member where F_ID = :v", id).toDouble(), 700);
    EXPECT_EQ(valueOf(db(), "select F_hyJF from t_member where F_ID = :v", id).toDouble(), 30);
}

// The default register hides disabled members, and includeDisabled brings them back. A phone
// search matches part of the mobile number. A side group keeps only members of that kind or level.
TEST_P(MembersTest, RegisterFiltersAndDeactivatedMembers)
{
    addCard(db(), {.card = "5001", .name = "王小明", .kind = 0, .level = "金卡"});
    addCard(db(), {.card = "5002", .name = "赵六", .kind = 1, .level = "银卡"});
    addCard(db(), {.card = "5003", .name = "孙七", .kind = 2, .disabled = true});
    // The home phone is emptied, so the match on 2345 must come from the mobile number.
    runStatement(db(), "update t_member set F_movephone = '13912345678', F_homephone = '' where F_hycode = '5002'");
    MemberListFilter f;
    EXPECT_EQ(cards(memberListQuery(f)), (QStringList{"5001", "5002"}));
    f.includeDisabled = true;
    EXPECT_EQ(cards(memberListQuery(f)), (QStringList{"5001", "5002", "5003"}));
    f.searchEntry = static_cast<int>(MemberSearch::Phone);
    f.searchText = "2345";
    EXPECT_EQ(cards(memberListQuery(f)), (QStringList{"5002"}));
    // The filter is reset so the phone search above does not narrow the side-group checks.
    f = {};
    f.sideGroup = static_cast<int>(MemberGroup::Kind);
    // The first kind label must select kind 0, here card 5001.
    f.sideValue = cardKindEntries().at(0);
    EXPECT_EQ(cards(memberListQuery(f)), (QStringList{"5001"}));
    f.sideGroup = static_cast<int>(MemberGroup::Level);
    f.sideValue = "银卡";
    EXPECT_EQ(cards(memberListQuery(f)), (QStringList{"5002"}));
    // The names come back in no fixed order, so both lists are sorted. The third level belongs to
    // 5003, the only member given no level and also disabled, so side names include disabled
    // members.
    QStringList levels = *memberSideNames(db(), static_cast<int>(MemberGroup::Level));
    levels.sort();
    QStringList expected{"金卡", "银卡", "非会员"};
    expected.sort();
    EXPECT_EQ(levels, expected);
}

// Each of six cards carries xyzABC in a different column, and the search text zab must find all
// six. The search is therefore a case-insensitive substring match over those six columns. A
// disabled member is left out even when its name matches, while a lost card is still offered.
TEST_P(MembersTest, PickerSearchesSixColumnsAndSkipsDeactivated)
{
    const char *columns[] = {"F_hycode", "F_name", "F_movephone", "F_homephone", "F_unit", "F_address"};
    int i = 0;
    for (const char *column : columns) {
        const QString card = QStringLiteral("60%1").arg(i++);
        addCard(db(), {.card = card, .name = "某人"});
        // For F_hycode the card number itself is replaced, so that member is found by its number.
        if (QString::fromLatin1(column) != QStringLiteral("F_hycode"))
            runStatement(db(), QStringLiteral("update t_member set %1 = 'xyzABC' where F_hycode = :c").arg(column), {{":c", card}});
        else
            runStatement(db(), "update t_member set F_hycode = 'xyzABC' where F_hycode = :c", {{":c", card}});
    }
    addCard(db(), {.card = "6099", .name = "xyzABC", .disabled = true});
    addCard(db(), {.card = "6098", .name = "lost", .state = CardState::Lost});
    // -1 with no value applies no side group.
    EXPECT_EQ(cards(memberPickerQuery({-1, {}, "zab"})).size(), 6);
    EXPECT_TRUE(cards(memberPickerQuery({-1, {}, ""})).contains("6098"));
    EXPECT_FALSE(cards(memberPickerQuery({-1, {}, ""})).contains("6099"));
    // With 0 and an empty value nothing matches; with 1 and 非 all seven members that are not
    // disabled match.
    EXPECT_EQ(cards(memberPickerQuery({0, {}, ""})).size(), 0);
    EXPECT_EQ(cards(memberPickerQuery({1, "非", ""})).size(), 7);
}

// Criteria values are bound as parameters, never spliced into the SQL text, so a name with an
// apostrophe works. Birthdays compare by month and day, ignoring the year. A range whose start
// falls after its end wraps over the new year, so 20 December to 5 January catches both 25
// December and 5 January. Both ends of a range are inclusive, so 16 June to 24 December catches
// neither 15 June nor 25 December.
TEST_P(MembersTest, CriteriaBindEveryValueAndWrapBirthdays)
{
    const qint64 a = addCard(db(), {.card = "7001", .name = "O'Brien"});
    const qint64 b = addCard(db(), {.card = "7002"});
    const qint64 c = addCard(db(), {.card = "7003"});
    runStatement(db(), "update t_member set F_birthday = '1980-12-25 00:00:00' where F_ID = :i", {{":i", a}});
    runStatement(db(), "update t_member set F_birthday = '1990-01-05 00:00:00' where F_ID = :i", {{":i", b}});
    runStatement(db(), "update t_member set F_birthday = '1985-06-15 00:00:00' where F_ID = :i", {{":i", c}});
    MemberCriteria m;
    m.name = "O'Brien";
    const BoundQuery byName = memberCriteriaQuery(m);
    EXPECT_FALSE(byName.sql.contains("Brien"));
    EXPECT_EQ(cards(byName), (QStringList{"7001"}));

    m = {};
    m.birthday = DateRange{QDate(2024, 12, 20), QDate(2024, 1, 5)};
    EXPECT_EQ(cards(memberCriteriaQuery(m)), (QStringList{"7001", "7002"}));
    m.birthday = DateRange{QDate(2024, 1, 5), QDate(2024, 6, 15)};
    EXPECT_EQ(cards(memberCriteriaQuery(m)), (QStringList{"7002", "7003"}));
    m.birthday = DateRange{QDate(2024, 6, 16), QDate(2024, 12, 24)};
    EXPECT_TRUE(cards(memberCriteriaQuery(m)).isEmpty());

    m = {};
    // A partial card number with kind 1 still returns all three 700x cards.
    m.card = "700";
    m.kind = 1;
    EXPECT_EQ(cards(memberCriteriaQuery(m)).size(), 3);
}

// Deletion is refused while an unsettled stay or a reservation refers to the card number. Once
// allowed, it removes the member and the history rows filed under its F_ID. History filed under
// another member's F_ID is kept, even when it shows the same card number.
TEST_P(MembersTest, DeleteRefusedWhileInUseAndTakesHistory)
{
    const qint64 id = addCard(db(), {.card = "8001", .balance = 0});
    ASSERT_TRUE(topUpCard(db(), {id, "8001", 100, 100, {}, "admin"}).ok);
    // The confirmation question quotes the card number and breaks its line with a carriage return.
    EXPECT_EQ(deleteMemberQuestion("8001"), QStringLiteral("删除当前会员 \"8001\"，会删除当前会员\r的所有相关资料，真的要删除当前会员吗？"));

    addStay(db(), {.number = "RZ1", .room = "101"});
    // The stay is still open, so the card is in use.
    runStatement(db(), "update t_RuZhuD set F_HYcode = '8001'");
    EXPECT_FALSE(deleteMember(db(), id).ok);
    // Settling the stay lifts that block, so the reservation alone must now cause the refusal.
    runStatement(db(), "update t_RuZhuD set F_status = :s", {{":s", StayStatus::Settled}});
    addReservation(db(), {.number = "YD1", .room = "101"});
    runStatement(db(), "update t_YuDingD set F_HYcode = '8001'");
    const Result booked = deleteMember(db(), id);
    EXPECT_FALSE(booked.ok);
    EXPECT_TRUE(booked.message.contains("8001"));
    runStatement(db(), "delete from t_YuDingD");

    // 8001 was another member's number before: that member's history is theirs and stays.
    const qint64 before = addCard(db(), {.card = "9001"});
    ASSERT_TRUE(topUpCard(db(), {before, "9001", 50, 50, {}, "admin"}).ok);
    // The other member's top-up record is relabelled with 8001, so only F_empID tells the two
    // histories apart.
    runStatement(db(), "update T_XuFeirec set F_HYcode = '8001' where F_empID = :i", {{":i", before}});

    ASSERT_TRUE(deleteMember(db(), id).ok);
    // Only 9001 remains.
    EXPECT_EQ(countOf(db(), "select count(*) from t_member"), 1);
    // A window still showing the member is told so.
    EXPECT_EQ(loadMember(db(), id).message, QStringLiteral("会员资料已不存在，请刷新列表！"));
    EXPECT_EQ(countOf(db(), "select count(*) from T_XuFeirec where F_empID = :v", id), 0);
    EXPECT_EQ(countOf(db(), "select count(*) from T_XuFeirec where F_empID = :v", before), 1);
}

// Runs every test in this fixture once for each database engine.
HOTEL_INSTANTIATE_DB_TEST(MembersTest);

} // namespace
} // namespace hotel::test
