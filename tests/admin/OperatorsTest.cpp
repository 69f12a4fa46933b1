/*
 * Tests the operator maintenance functions without their editor window: saveOperator through the
 * save helper, loadOperator, deleteOperator, the refusal helpers, grantableRightNames and
 * changeOwnPassword. Each test checks the Result's flag, message and focus field, then the
 * OperList and OperLimit tables. Rights are passed and stored by their display names, looked up
 * from Limits by code, while usableRights takes codes and returns those still usable. Logins are
 * verified through checkOperatorPassword.
 */
#include "admin/Login.h"
#include "admin/Operators.h"
#include "data/Passwords.h"
#include "support/HotelBuilder.h"
#include "support/TestDatabase.h"

namespace hotel::test {
namespace {

// Name of the built-in administrator, used as the editing operator in most saves.
const QString kAdmin = QStringLiteral("admin");

class OperatorsTest : public DbTest {
protected:
    // Operators' rights are saved under these names, so tests turn a code into its name before
    // passing it to save.
    QString rightName(const char *code)
    {
        return valueOf(db(), QStringLiteral("select F_name from Limits where F_code = :v"), QString::fromLatin1(code)).toString();
    }

    // Reads, through countOf, the F_ID of the row with exactly this name as a number.
    qint64 operatorId(const QString &name) { return countOf(db(), QStringLiteral("select F_ID from OperList where F_Name = :v"), name); }

    // id 0 saves a new operator and any other id edits that row. Password and repeat default to
    // empty, which on an edit keeps the stored password. editor is the operator doing the save and
    // limits which rights can be given.
    Result save(const QString &editor, const QString &name, const QStringList &rights, qint64 id = 0, const QString &password = {},
                const QString &repeat = {})
    {
        OperatorSave s;
        s.record.id = id;
        s.record.name = name;
        s.record.rights = rights;
        s.editing = id != 0;
        s.password = password;
        s.repeat = repeat;
        return saveOperator(db(), editor, s);
    }

    QStringList rightsOf(const QString &name)
    {
        // The operator must exist; if it does not, the test fails but the call still returns.
        const Read<OperatorRecord> r = loadOperator(db(), operatorId(name));
        EXPECT_TRUE(r.found());
        return r->rights;
    }
};

TEST_P(OperatorsTest, NewOperatorWithTwoRightsSeesOnlyThoseCommands)
{
    // Two rights given by name, with matching password and repeat.
    ASSERT_TRUE(save(kAdmin, QStringLiteral("小王"), {rightName("202"), rightName("301")}, 0, QStringLiteral("pw"), QStringLiteral("pw")));
    EXPECT_TRUE(checkOperatorPassword(db(), QStringLiteral("小王"), QStringLiteral("pw")).found());
    // Of the five codes asked about, only the two granted come back.
    const QSet<QString> usable = *usableRights(db(), QStringLiteral("小王"), {"101", "103", "202", "301", "401"});
    EXPECT_EQ(usable, (QSet<QString>{QStringLiteral("202"), QStringLiteral("301")}));

    // Unchecking every right leaves no row and no command.
    ASSERT_TRUE(save(kAdmin, QStringLiteral("小王"), {}, operatorId(QStringLiteral("小王"))));
    // Saving an empty rights list removes the operator's OperLimit rows; here the whole table is
    // then empty.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from OperLimit")), 0);
    EXPECT_TRUE(usableRights(db(), QStringLiteral("小王"), {"101", "202", "301"})->isEmpty());
    // Both password boxes empty on an edit keep the password.
    EXPECT_TRUE(checkOperatorPassword(db(), QStringLiteral("小王"), QStringLiteral("pw")).found());
}

// Each case fails on a single check and must name the field to focus. The checks cover a blank
// name, a repeat that differs even by a trailing blank, and a name already in use. Names are
// compared trimmed and regardless of case, and that includes the administrator's.
TEST_P(OperatorsTest, RefusalsInTheEditorsOrder)
{
    ASSERT_TRUE(save(kAdmin, QStringLiteral("Bob"), {}));
    const struct {
        QString name;
        QString password, repeat;
        QString message;
        QString focus;
    } cases[] = {
        {QStringLiteral("  "), {}, {}, QStringLiteral("操作员名称不能为空！"), QStringLiteral("edtName")},
        {QStringLiteral("Tom"), QStringLiteral("a"), QStringLiteral("a "), QStringLiteral("验正码不正确，请重新确认输入！"),
         QStringLiteral("edtRepPass")},
        {QStringLiteral("bOB"), {}, {}, QStringLiteral("操作员名称重复，请重新输入！"), QStringLiteral("edtName")},
        {QStringLiteral("ADMIN"), {}, {}, QStringLiteral("操作员名称重复，请重新输入！"), QStringLiteral("edtName")},
        {QStringLiteral(" Admin "), {}, {}, QStringLiteral("操作员名称重复，请重新输入！"), QStringLiteral("edtName")},
    };
    for (const auto &c : cases) {
        const Result r = save(kAdmin, c.name, {}, 0, c.password, c.repeat);
        EXPECT_FALSE(r.ok) << c.name.toStdString();
        EXPECT_EQ(r.message, c.message) << c.name.toStdString();
        EXPECT_EQ(r.focus, c.focus) << c.name.toStdString();
    }
    // Only admin and Bob remain: no refused save inserted a row.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from OperList")), 2);
    // Its own row keeps its name.
    EXPECT_TRUE(save(kAdmin, QStringLiteral("Bob"), {}, operatorId(QStringLiteral("Bob"))).ok);
}

// The administrator is recognised trimmed and regardless of case, but only by that name: admin2 is
// an ordinary operator.
TEST_P(OperatorsTest, AdministratorIsNeverEditedOrDeleted)
{
    for (const QString &name : {QStringLiteral("admin"), QStringLiteral("ADMIN"), QStringLiteral("Admin ")}) {
        EXPECT_EQ(operatorEditRefusal(name), QStringLiteral("此用户为系统默认用户，不能修改和编辑！"));
        EXPECT_EQ(operatorDeleteRefusal(name), QStringLiteral("此用户为系统默认用户，不能删除！"));
    }
    EXPECT_TRUE(operatorEditRefusal(QStringLiteral("admin2")).isEmpty());
    const qint64 adminId = operatorId(kAdmin);
    // Editing the admin row is refused even with a new name, and so is deleting it, so the row
    // stays.
    EXPECT_FALSE(save(kAdmin, QStringLiteral("boss"), {}, adminId).ok);
    EXPECT_FALSE(deleteOperator(db(), adminId).ok);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from OperList where F_Name = 'admin'")), 1);
}

// A rename moves the rights with the operator and replaces them with the new list, so anna ends
// with right 102 only.
TEST_P(OperatorsTest, RenameAndDeleteTakeTheRightsAlong)
{
    ASSERT_TRUE(save(kAdmin, QStringLiteral("amy"), {rightName("101")}));
    ASSERT_TRUE(save(kAdmin, QStringLiteral("anna"), {rightName("102")}, operatorId(QStringLiteral("amy"))));
    EXPECT_EQ(rightsOf(QStringLiteral("anna")), QStringList{rightName("102")});
    // A new operator under the old name starts without the old rights.
    ASSERT_TRUE(save(kAdmin, QStringLiteral("AMY"), {}));
    // The new AMY gets none of the rows amy once had, so none stayed behind under the old name.
    EXPECT_TRUE(usableRights(db(), QStringLiteral("amy"), {"101", "102"})->isEmpty());

    // Deleting anna also removes its rights row, leaving OperLimit empty.
    ASSERT_TRUE(deleteOperator(db(), operatorId(QStringLiteral("anna"))));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from OperLimit")), 0);
}

// An editor can give only rights he holds himself. grantableRightNames lists exactly lead's two
// rights. Asking for every right, for himself or for clerk, stores just those two, which also
// gives clerk the users right he lacked.
TEST_P(OperatorsTest, OperatorNeverGrantsRightsHeLacks)
{
    const QString users = rightName("103"), rooms = rightName("202"), backup = rightName("106");
    ASSERT_TRUE(save(kAdmin, QStringLiteral("lead"), {users, rooms}));
    ASSERT_TRUE(save(kAdmin, QStringLiteral("clerk"), {rooms}));
    EXPECT_EQ(*grantableRightNames(db(), QStringLiteral("lead")), (QStringList{users, rooms}));

    // He asks for every right for himself and for the clerk: only his own ones can be given.
    QStringList everything;
    // All rights, by name, so that lead asks for more than he has.
    const Read<std::vector<RightEntry>> all = rightEntries(db());
    for (const RightEntry &r : *all)
        everything << r.name;
    ASSERT_TRUE(save(QStringLiteral("lead"), QStringLiteral("lead"), everything, operatorId(QStringLiteral("lead"))));
    ASSERT_TRUE(save(QStringLiteral("lead"), QStringLiteral("clerk"), everything, operatorId(QStringLiteral("clerk"))));
    EXPECT_EQ(rightsOf(QStringLiteral("lead")), (QStringList{users, rooms}));
    EXPECT_EQ(rightsOf(QStringLiteral("clerk")), (QStringList{users, rooms}));

    // An operator who holds a right the lead lacks is not his to edit (he could set that one's password).
    ASSERT_TRUE(save(kAdmin, QStringLiteral("clerk"), {backup}, operatorId(QStringLiteral("clerk"))));
    // Once clerk holds backup, which lead lacks, lead may not edit him at all, not even his
    // password, and clerk keeps his rights. outrankedRefusal gives the same refusal, while lead
    // editing himself passes.
    const Result r = save(QStringLiteral("lead"), QStringLiteral("clerk"), {}, operatorId(QStringLiteral("clerk")), QStringLiteral("mine"),
                          QStringLiteral("mine"));
    EXPECT_EQ(r.message, QStringLiteral("该操作员拥有您没有的权限，不能修改和编辑！"));
    EXPECT_EQ(outrankedRefusal(db(), QStringLiteral("lead"), QStringLiteral("clerk")).message, r.message);
    EXPECT_TRUE(outrankedRefusal(db(), QStringLiteral("lead"), QStringLiteral("lead")).ok);
    EXPECT_EQ(rightsOf(QStringLiteral("clerk")), QStringList{backup});
}

// Makes the rights insert fail after the operator row was updated, then checks that both changes
// are undone together.
TEST_P(OperatorsTest, FailureMidSaveLeavesBothTablesUnchanged)
{
    ASSERT_TRUE(save(kAdmin, QStringLiteral("amy"), {rightName("101")}, 0, QStringLiteral("old"), QStringLiteral("old")));
    const qint64 id = operatorId(QStringLiteral("amy"));
    // The rights table refuses the new name's rows: the update of the operator must be rolled back with it.
    ASSERT_TRUE(db().exec(QStringLiteral("alter table OperLimit rename to OperLimitGone")));
    // Rebuilds OperLimit with the same columns and a check that refuses any row for anna, the new
    // name used below.
    ASSERT_TRUE(
        db().exec(QStringLiteral("create table OperLimit(F_ID integer, F_OperName text, F_lmtName text, check (F_OperName <> 'anna'))")));
    // Copies the old rows over, so amy's right is still in place before the save.
    ASSERT_TRUE(
        db().exec(QStringLiteral("insert into OperLimit(F_ID,F_OperName,F_lmtName) select F_ID,F_OperName,F_lmtName from OperLimitGone")));
    // A rename to anna with a new right and password, whose new rights row breaks the check.
    const Result r = save(kAdmin, QStringLiteral("anna"), {rightName("102")}, id, QStringLiteral("new"), QStringLiteral("new"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kSaveFailedText);
    // Name, old password and amy's one rights row are all as they were before the save.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_Name from OperList where F_ID = :v"), id).toString(), QStringLiteral("amy"));
    EXPECT_TRUE(checkOperatorPassword(db(), QStringLiteral("amy"), QStringLiteral("old")).found());
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from OperLimit where F_OperName = 'amy'")), 1);
}

// The old password must match, and the operator name is matched regardless of case.
TEST_P(OperatorsTest, OwnPasswordChange)
{
    ASSERT_TRUE(save(kAdmin, QStringLiteral("amy"), {}, 0, QStringLiteral("old"), QStringLiteral("old")));
    Result r = changeOwnPassword(db(), QStringLiteral("amy"), QStringLiteral("wrong"), QStringLiteral("x"), QStringLiteral("x"));
    EXPECT_EQ(r.message, QStringLiteral("旧口令输入错误，不能更改！"));
    r = changeOwnPassword(db(), QStringLiteral("amy"), QStringLiteral("old"), QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_EQ(r.message, QStringLiteral("新口令错误，不能更改！"));
    // Blanks around the repetition do not matter; the first box is stored as typed.
    r = changeOwnPassword(db(), QStringLiteral("AMY"), QStringLiteral("old"), QStringLiteral(" new "), QStringLiteral("new"));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("更改口令成功！"));
    // Login now needs the new password, blanks included.
    EXPECT_TRUE(checkOperatorPassword(db(), QStringLiteral("amy"), QStringLiteral(" new ")).found());
    // The stored value is an Argon2id encoded hash, not the password itself.
    EXPECT_TRUE(valueOf(db(), QStringLiteral("select F_Password from OperList where F_Name = 'amy'"))
                    .toString()
                    .startsWith(QStringLiteral("$argon2id$")));
}

// Runs every OperatorsTest case under each parameter the macro instantiates.
HOTEL_INSTANTIATE_DB_TEST(OperatorsTest);

} // namespace
} // namespace hotel::test
