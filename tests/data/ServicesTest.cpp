/*
 * Tests the shared data helpers: number-format strings, digit checks, money rounding, password
 * hashing, bound-parameter reads and inserts, operator rights, combo lookups, Result values, the
 * work log, tree codes and session settings. The plain TEST cases need no database. The TEST_P
 * cases derive from DbTest, reach the connection through db() and the data module through dm(),
 * and are instantiated per database engine by HOTEL_INSTANTIATE_DB_TEST at the end. Several of
 * them rely on seeded rows: the admin operator, the Limits list, the KeyValue rows and the level-1
 * goods types.
 */
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Passwords.h"
#include "data/Result.h"
#include "data/Schema.h"
#include "data/Services.h"
#include "data/SqlQuery.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"

using namespace hotel;
using namespace hotel::test;

namespace {

// Adds nothing to DbTest; it gives this file's parameterized cases their own suite name for
// instantiation.
class ServicesTest : public DbTest { };

TEST(FormatsTest, DecimalFormatsAndDigitChecks)
{
    struct Case {
        int decimals;
        int kind;
        const char *expected;
    };
    // The table pins the pattern down. Kind 1 has no grouping and only optional digits (2 gives
    // "0.##"). Kinds 2 and 3 add the ',' prefix, make up to two decimals fixed and the rest
    // optional (4 gives ",0.00##", 8 gives ",0.00######"). With zero decimals the trailing point
    // is still kept.
    const Case cases[] = {{2, 1, "0.##"}, {4, 2, ",0.00##"}, {1, 3, ",0.0"}, {0, 2, ",0."}, {0, 1, "0."}, {8, 3, ",0.00######"}};
    for (const Case &c : cases)
        EXPECT_EQ(decimalFormat(c.decimals, c.kind), QString::fromLatin1(c.expected)) << c.decimals << "/" << c.kind;
    // No character fails on an empty string, so isAllDigits alone does not reject blank input.
    EXPECT_TRUE(isAllDigits(QString()));
    EXPECT_TRUE(isAllDigits(QStringLiteral("0123")));
    EXPECT_FALSE(isAllDigits(QStringLiteral("12a")));
    EXPECT_FALSE(isAllDigits(QStringLiteral("１２"))); // full-width digits are not digits here
    EXPECT_DOUBLE_EQ(roundMoney(50.555), 50.56);
    // 1.005 is held in binary slightly below 1.005, so this checks that roundMoney still gives
    // 1.01. The negative case shows halves go away from zero.
    EXPECT_DOUBLE_EQ(roundMoney(1.005), 1.01);
    EXPECT_DOUBLE_EQ(roundMoney(-2.345), -2.35);
    // The date-only sample counts as an empty date; a full date-time text does not.
    EXPECT_TRUE(isEmptyDateText(QStringLiteral("1900-08-14")));
    EXPECT_FALSE(isEmptyDateText(QStringLiteral("2026-12-13 10:00:00")));
}

TEST(PasswordsTest, HashesVerifyAndHideThePassword)
{
    // A password long enough that a random hash can never hold it by chance.
    const QString password = QStringLiteral("秘密pw-correct-horse-battery");
    const QString hash = hashPassword(password);
    // The stored form is an argon2id encoded string, so the plain text must not appear anywhere in
    // it.
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_FALSE(hash.contains(password));
    EXPECT_TRUE(verifyPassword(hash, password));
    // Differs from the password only in letter case, so verification is case-sensitive.
    EXPECT_FALSE(verifyPassword(hash, QStringLiteral("秘密PW-correct-horse-battery")));
    EXPECT_FALSE(verifyPassword(hash, QString()));
    // An empty password is hashed and verified like any other, which the seeded administrator
    // below depends on.
    EXPECT_TRUE(verifyPassword(hashPassword(QString()), QString()));
    EXPECT_FALSE(verifyPassword(QString(), QString())); // no stored hash never verifies
}

TEST_P(ServicesTest, SeededAdministratorHasTheEmptyPassword)
{
    // The stored value is a hash, so it is checked through verifyPassword rather than compared as
    // text.
    const QString stored = readValue(db(), QStringLiteral("select F_Password from OperList where F_Name = 'admin'")).value.toString();
    EXPECT_TRUE(verifyPassword(stored, QString()));
}

TEST_P(ServicesTest, BoundTextLosesNulCharactersOnBothEngines)
{
    // A NUL follows each of the two characters. After binding, both engines keep only the visible
    // pair, and the same bound input still matches in the where clause.
    const QString typed = QStringLiteral("甲") + QChar(0) + QStringLiteral("乙") + QChar(0);
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_code(F_type,F_name) values('t1',:n)"), {{QStringLiteral(":n"), typed}}));
    // The same input finds the row again, and the text reads back the same on both engines.
    const Read<QVariant> r = readValue(db(), QStringLiteral("select F_name from t_code where F_name = :n"), {{QStringLiteral(":n"), typed}});
    ASSERT_FALSE(r.failed()) << r.detail.toStdString();
    EXPECT_EQ(r.value.toString(), QStringLiteral("甲乙"));
}

// Two rows alike in every value (blank card numbers may repeat): each insert gets its own key back,
// also with a second desk's row stored in between, and a failed insert gets none.
TEST_P(ServicesTest, InsertGivesItsOwnRowsKey)
{
    // The blank F_hycode and the same name make every inserted row identical, so only the returned
    // key tells them apart.
    const QString insert = QStringLiteral("insert into t_member(F_hycode, F_name) values('', :name)");
    const Params params{{QStringLiteral(":name"), QStringLiteral("散客")}};
    const Read<qint64> first = insertRow(db(), insert, params);
    ASSERT_GT(first.value, 0) << first.detail.toStdString();
    // A second connection on the same source stands in for another desk writing between this
    // connection's two inserts.
    Database other(db().source());
    ASSERT_TRUE(other.open());
    const qint64 theirs = insertRow(other, insert, params).value;
    const qint64 second = insertRow(db(), insert, params).value;
    // The key must be the one of this connection's own row, not the latest row stored by anyone.
    EXPECT_NE(second, *first);
    EXPECT_NE(second, theirs);
    EXPECT_EQ(
        readValue(db(), QStringLiteral("select F_name from t_member where F_ID = :id"), {{QStringLiteral(":id"), second}}).value.toString(),
        QStringLiteral("散客"));
    // A statement the engine rejects yields key 0 and carries the engine's error text in detail.
    const Read<qint64> failed = insertRow(db(), QStringLiteral("insert into t_member(F_nosuch) values(1)"), {});
    EXPECT_EQ(failed.value, 0);
    EXPECT_FALSE(failed.detail.isEmpty());
}

TEST_P(ServicesTest, EmbeddedDatabaseSyncsEveryCommitToDisk)
{
    // Only the embedded engine is checked here; the server engine is skipped.
    if (!isSqlite())
        GTEST_SKIP() << "the server keeps its own durability settings";
    // A save reported as done must survive a power cut: WAL with synchronous FULL (2).
    EXPECT_EQ(readValue(db(), QStringLiteral("PRAGMA journal_mode")).value.toString().toLower(), QStringLiteral("wal"));
    EXPECT_EQ(readValue(db(), QStringLiteral("PRAGMA synchronous")).value.toInt(), 2);
}

TEST_P(ServicesTest, RightsComeFromGrantedRightNames)
{
    // The operator is stored in lower case, while the session below names it with a capital, so
    // the rights lookup must match names regardless of case.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into OperList(F_Name) values('clerk')")));
    ASSERT_TRUE(runStatement(
        db(), QStringLiteral("insert into OperLimit(F_OperName,F_lmtName) select 'clerk', F_name from Limits where F_code = '302'")));
    dm().session().currentOperator = QStringLiteral("Clerk");
    EXPECT_TRUE(dm().HasRight(QStringLiteral("302")));
    EXPECT_FALSE(dm().HasRight(QStringLiteral("303")));
    EXPECT_FALSE(dm().HasRight(QStringLiteral("999"))); // no such right
    // CanUse is false for an ordinary operator lacking the right.
    EXPECT_FALSE(dm().CanUse(QStringLiteral("303")));
    dm().session().currentOperator = QStringLiteral(" ADMIN ");
    EXPECT_FALSE(dm().HasRight(QStringLiteral("303"))); // the lookup itself knows nothing of admin
    // CanUse accepts the administrator even with spaces and capitals around the name, and for a
    // right that HasRight denies.
    EXPECT_TRUE(dm().CanUse(QStringLiteral("303")));
}

TEST_P(ServicesTest, ComboEntriesSkipBlanksAndKeepTheText)
{
    // Four rows: one padded text, one empty, one blank of spaces, one plain.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_code(F_type,F_name) values('t1',' 甲 '),('t1',''),('t1','  '),('t1','乙')")));
    // The true argument drops the empty and whitespace-only rows, yet the kept entry keeps its
    // surrounding spaces.
    const QStringList items = *readTexts(db(), {QStringLiteral("select F_name from t_code where F_type = 't1' order by F_ID"), {}}, true);
    EXPECT_EQ(items, (QStringList{QStringLiteral(" 甲 "), QStringLiteral("乙")}));
    // The lookup compares trimmed text, ignores case (next checks) and returns the list index, or
    // -1 when nothing matches.
    EXPECT_EQ(findComboEntry(items, QStringLiteral("甲")), 0);
    EXPECT_EQ(findComboEntry(items, QStringLiteral("丙")), -1);
    EXPECT_EQ(findComboEntry({QStringLiteral("Abc")}, QStringLiteral(" aBC ")), 0);
}

TEST(ResultTest, FailureKeepsTheEnginesTextAndRefusalNamesTheControl)
{
    const Result failed = Result::failed(kSaveFailedText, QStringLiteral("duplicate key"));
    EXPECT_FALSE(failed.ok);
    // A failure built from kSaveFailedText is an Error whose message is that fixed text, while
    // detail holds the engine's own text.
    EXPECT_EQ(failed.kind, MessKind::Error);
    EXPECT_EQ(failed.message, QStringLiteral("保存失败，请检测数据库连接！"));
    EXPECT_EQ(failed.detail, QStringLiteral("duplicate key"));
    // A refusal carries the object name of the control to focus and the message kind chosen by the
    // caller, and it converts to false.
    const Result refused = Result::refused(QStringLiteral("请输入客房编号！"), QStringLiteral("cbeKFcode"), MessKind::Information);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.focus, QStringLiteral("cbeKFcode"));
    // A success converts to true.
    EXPECT_TRUE(Result::success(7, QStringLiteral("RZ202612001")));
}

TEST_P(ServicesTest, WorkLogWritesAndNeverStopsTheCaller)
{
    dm().session().currentOperator = QStringLiteral("admin");
    // The row records the session's current operator as F_EmpName and the text as F_OperType.
    dm().WriteLog(QStringLiteral("操作员登录成功！"));
    EXPECT_EQ(readValue(db(), QStringLiteral("select F_OperType from LogREC where F_EmpName = 'admin'")).value.toString(),
              QStringLiteral("操作员登录成功！"));
    MessageRecorder messages;
    // With the connection gone, WriteLog must neither fail the caller nor show a message box,
    // which the recorder's count checks.
    dm().disconnect();
    dm().WriteLog(QStringLiteral("压缩数据库！"));
    EXPECT_EQ(messages.count(), 0);
    ASSERT_TRUE(dm().reconnect());
    // Only the row written before the disconnect exists.
    EXPECT_EQ(readValue(db(), QStringLiteral("select count(*) from LogREC")).value.toInt(), 1);
}

TEST_P(ServicesTest, TreeCodesGrowThreeDigitsPerLevel)
{
    // The seed has level-1 goods types 001..005.
    ASSERT_TRUE(runStatement(
        db(),
        QStringLiteral(
            "insert into t_treecode(F_code,F_name,F_flag) values('002001','a','goodtype'),('002002','b','goodtype'),('005','x','other')")));
    struct Case {
        const char *node;
        int mode;
        const char *expected;
    };
    // Mode 1 asks for a sibling and mode 2 for a child. Each level adds three digits, and the new
    // code is the highest matching code of that flag plus one. For example, the children of 002
    // are 002001 and 002002, so the next is 002003.
    const Case cases[] = {
        {"", 2, "006"},          // a new level-1 node below the root
        {"003", 1, "006"},       // a sibling of a level-1 node
        {"002", 2, "002003"},    // a further child
        {"001", 2, "001001"},    // the first child
        {"002001", 1, "002003"}, // a sibling on level 2
    };
    for (const Case &c : cases)
        EXPECT_EQ(nextTreeCode(db(), QString::fromLatin1(c.node), QStringLiteral("goodtype"), c.mode), QString::fromLatin1(c.expected))
            << c.node << " mode " << c.mode;
    // 001999 fills the three-digit level under 001.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_treecode(F_code,F_name,F_flag) values('001999','z','goodtype')")));
    QString message;
    // With no free code left, the result is empty and the optional message pointer receives an
    // explanation.
    EXPECT_TRUE(nextTreeCode(db(), QStringLiteral("001"), QStringLiteral("goodtype"), 2, &message).isEmpty());
    EXPECT_FALSE(message.isEmpty());
    // The path starts with two backslashes, and the names are joined by one.
    EXPECT_EQ(codeTreePath({QStringLiteral("A"), QStringLiteral("B")}), QStringLiteral("\\\\A\\B"));
    EXPECT_EQ(codeTreePath({QStringLiteral("A")}), QStringLiteral("\\\\A"));
}

TEST_P(ServicesTest, SessionSettingsComeFromSysInfoAndKeyValue)
{
    // Changes the last KeyValue row so its value is recognisable in customValues.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update KeyValue set F_Value = '4' where F_ID = (select max(F_ID) from KeyValue)")));
    ASSERT_TRUE(dm().loadSessionSettings());
    EXPECT_EQ(dm().session().hotelName, QStringLiteral("Velmora宾馆"));
    EXPECT_EQ(dm().session().customValues.size(), 14);
    // Index 13, the last of the 14 values, holds the changed row.
    EXPECT_EQ(dm().session().customValues.at(13), QStringLiteral("4"));
    // These are the same strings decimalFormat yields for (2,1) and (4,2) in the first test.
    EXPECT_EQ(dm().session().amountFormat, QStringLiteral("0.##"));
    EXPECT_EQ(dm().session().priceFormat, QStringLiteral(",0.00"));
    EXPECT_EQ(dm().session().totalFormat, QStringLiteral(",0.00##"));
}

// Runs every TEST_P case above once per configured database engine.
HOTEL_INSTANTIATE_DB_TEST(ServicesTest);

} // namespace
