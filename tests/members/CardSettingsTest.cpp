/*
 * Tests saving and deleting member levels and discount schemes. It covers the order of the form
 * checks, the field each refusal focuses, and the duplicate rules for a new row (id 0) and for an
 * edited row. It also covers the terms and description stored with a scheme, the protected system
 * rows coded 0000, rows still used by a card, and the scheme lists offered for each card kind. The
 * seeded system rows of a fresh database serve as the clashing code and name.
 */
#include "members/CardSettings.h"

#include "MemberFixture.h"
#include "data/DataModule.h"

namespace hotel::test {
namespace {

class CardSettingsTest : public DbTest { };

TEST_P(CardSettingsTest, LevelChecksRunInOrder)
{
    // Each form fails at exactly one check, so the table fixes both the message and the control to
    // focus. A name of one space counts as empty, and a lower bound of 100 with an upper bound of
    // 50 is refused.
    struct Case {
        LevelForm form;
        QString message;
        QString focus;
    } cases[] = {
        {{"", "金卡", 0.9, 0, 0}, "编号不能为空！", "edtCode"},
        {{"01", " ", 0.9, 0, 0}, "名称不能为空！", "edtName"},
        {{"01", "金卡", 0, 0, 0}, "折扣率不能为0！", "rceRate"},
        {{"01", "金卡", 0.9, 100, 50}, "区间下限必须大于区间上限！", "rceBegin"},
        {{"0000", "金卡", 0.9, 0, 0}, "等级编号重复，请重新输入！", "edtCode"},
    };
    // Id 0 saves the form as a new level.
    for (const Case &c : cases) {
        const Result r = saveLevel(db(), c.form, 0);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.focus, c.focus);
    }
    // A lower bound of 0 and an upper bound of 50 pass the range check.
    EXPECT_TRUE(saveLevel(db(), {"01", "金卡", 0.9, 0, 50}, 0).ok);
    // Two levels may share a name, never a code.
    EXPECT_TRUE(saveLevel(db(), {"02", "金卡", 0.8, 0, 0}, 0).ok);
    const qint64 id = valueOf(db(), "select F_ID from T_jibie where F_code = :v", "02").toLongLong();
    // Editing 02 to take code 01 clashes with the other row. The next save shows that the row's
    // own code is no clash.
    EXPECT_EQ(saveLevel(db(), {"01", "金卡", 0.8, 0, 0}, id).message, QStringLiteral("等级编号重复，请重新输入！"));
    EXPECT_TRUE(saveLevel(db(), {"02", "银卡", 0.85, 10, 20}, id).ok);
    EXPECT_EQ(valueOf(db(), "select F_name from T_jibie where F_ID = :v", id).toString(), QStringLiteral("银卡"));
}

TEST_P(CardSettingsTest, SchemeChecksAndStoredTerms)
{
    // The form and its terms are built from the same type, so the two always agree.
    auto scheme = [](const char *code, const char *name, int type, double rate, double p1, double p2) {
        return SchemeForm{code, name, type, SchemeTerms{type, rate, p1, p2}};
    };
    struct Case {
        SchemeForm form;
        QString message;
    } cases[] = {
        {scheme("", "a", 0, 1, 0, 0), "编号不能为空！"},
        {scheme("01", "", 0, 1, 0, 0), "名称不能为空！"},
        {scheme("01", "a", -1, 1, 0, 0), "优惠种类不能为空！"},
        {scheme("01", "a", 0, 0, 0, 0), "系数必须大于0！"},
        {scheme("01", "a", 1, 0, 0, 5), "累计消费必须大于0！"},
        {scheme("01", "a", 1, 0, 100, 0), "转换现金数必须大于0！"},
        {scheme("01", "a", 2, 10, 0, 0), "交费数必须大于0！"},
        {scheme("01", "a", 2, 0, 100, 0), "可消费次数必须大于0！"},
        {scheme("0000", "a", 0, 1, 0, 0), "优惠方式编号重复，请重新输入！"},
        {scheme("01", "无优惠", 0, 1, 0, 0), "优惠方式名称重复，请重新输入！"},
    };
    // Type -1 means no type was chosen. Type 1 needs both a consumption total and a cash amount,
    // and type 2 needs a payment and a use count. Code 0000 and the name 无优惠 clash with the seeded
    // row.
    for (const Case &c : cases)
        EXPECT_EQ(saveScheme(db(), c.form, 0).message, c.message);

    ASSERT_TRUE(saveScheme(db(), scheme("01", "十次卡", 2, 10, 100, 0), 0).ok);
    const qint64 id = valueOf(db(), "select F_ID from T_youhui where F_code = :v", "01").toLongLong();
    EXPECT_EQ(valueOf(db(), "select F_rate from T_youhui where F_ID = :v", id).toDouble(), 10);
    EXPECT_EQ(valueOf(db(), "select F_price1 from T_youhui where F_ID = :v", id).toDouble(), 100);
    EXPECT_EQ(valueOf(db(), "select F_type from T_youhui where F_ID = :v", id).toInt(), 2);
    // The memo is the scheme's description, built from the saved terms.
    EXPECT_EQ(valueOf(db(), "select F_memo1 from T_youhui where F_ID = :v", id).toString(), QStringLiteral("交费 100.00元，可消费 10次"));
    // Keeping its own code and name is no clash.
    EXPECT_TRUE(saveScheme(db(), scheme("01", "十次卡", 2, 12, 100, 0), id).ok);
}

TEST_P(CardSettingsTest, SystemRowsAndRowsInUseStay)
{
    // The seeded system level and system scheme both carry code 0000.
    const qint64 systemLevel = valueOf(db(), "select F_ID from T_jibie where F_code = :v", "0000").toLongLong();
    const qint64 systemScheme = valueOf(db(), "select F_ID from T_youhui where F_code = :v", "0000").toLongLong();
    EXPECT_EQ(deleteLevel(db(), systemLevel).message, QStringLiteral("无卡用户等级为系统默认，不能删除！"));
    EXPECT_EQ(deleteScheme(db(), systemScheme).message, QStringLiteral("不优惠方式为系统默认，不能删除！"));
    // The system guard answers before the duplicate check, even though 0000 would also be a
    // duplicate code.
    EXPECT_EQ(saveLevel(db(), {"0000", "x", 1, 0, 0}, systemLevel).message, QStringLiteral("无卡用户等级为系统默认，不能修改！"));
    EXPECT_EQ(levelGuard("0000", false).message, QStringLiteral("无卡用户等级为系统默认，不能修改！"));
    EXPECT_EQ(schemeGuard("0000", false).message, QStringLiteral("不优惠方式为系统默认，不能修改！"));
    EXPECT_TRUE(levelGuard("01", true).ok);

    ASSERT_TRUE(saveLevel(db(), {"01", "金卡", 0.9, 0, 0}, 0).ok);
    const qint64 gold = valueOf(db(), "select F_ID from T_jibie where F_code = :v", "01").toLongLong();
    // CardRow links a card to its level and scheme by name, so these two rows are in use once the
    // card exists.
    const qint64 bonus = addScheme(db(), "01", "存100送10", 0, 1.1, 0);
    CardRow row;
    row.card = "8001";
    row.level = "金卡";
    row.scheme = "存100送10";
    addCard(db(), row);
    const Result levelInUse = deleteLevel(db(), gold);
    EXPECT_FALSE(levelInUse.ok);
    // Only part of the message is checked; the failure output prints the whole text.
    EXPECT_TRUE(levelInUse.message.contains(QStringLiteral("不能删除"))) << levelInUse.message.toStdString();
    EXPECT_FALSE(deleteScheme(db(), bonus).ok);
    // Once no card refers to them, both deletions pass and only the system level is left.
    runStatement(db(), "delete from t_member");
    EXPECT_TRUE(deleteLevel(db(), gold).ok);
    EXPECT_TRUE(deleteScheme(db(), bonus).ok);
    EXPECT_EQ(countOf(db(), "select count(*) from T_jibie"), 1);
}

TEST_P(CardSettingsTest, SchemeListsFollowTheCardKind)
{
    addScheme(db(), "01", "存款送", 0, 1.1, 0);
    addScheme(db(), "02", "消费转现", 1, 0, 1000, 50);
    addScheme(db(), "03", "十次卡", 2, 10, 100);
    // Kind 1 lists the seeded no-discount scheme with the type 0 and type 1 schemes, in the order
    // shown. Kind 2 lists only the type 2 scheme.
    EXPECT_EQ(*schemeNamesForKind(db(), 1), (QStringList{"无优惠", "存款送", "消费转现"}));
    EXPECT_EQ(*schemeNamesForKind(db(), 2), (QStringList{"十次卡"}));
    // The seeded non-member level has rate 1, and a level name that does not exist gives 0.
    EXPECT_EQ(levelRate(db(), "非会员"), 1);
    EXPECT_EQ(levelRate(db(), "没有"), 0);
    EXPECT_FALSE(schemeByName(db(), "没有").found());
}

HOTEL_INSTANTIATE_DB_TEST(CardSettingsTest);

} // namespace
} // namespace hotel::test
