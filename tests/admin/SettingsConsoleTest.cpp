/*
 * Tests the hotel settings and SQL console helpers. Hotel information and custom settings are
 * saved, read back and loaded into the session through loadSessionSettings. The address helpers
 * either turn typed text into web or mail URLs or reject it. runConsoleStatement runs one
 * statement on a connection apart from the program's own, and holdsSeveralStatements is checked on
 * its own without a database.
 */
#include "admin/HotelSettings.h"
#include "admin/SqlConsole.h"
#include "data/DataModule.h"
#include "support/HotelBuilder.h"
#include "support/TestDatabase.h"

namespace hotel::test {
namespace {

class SettingsTest : public DbTest { };

// Apostrophes in the name are stored intact and the surrounding blanks are dropped. The session
// shows the new name only after loadSessionSettings.
TEST_P(SettingsTest, HotelInformationWithApostrophesReachesTheSession)
{
    HotelInfo info;
    info.name = QStringLiteral("  O'Neil's 宾馆 ");
    info.address = QStringLiteral("北京路1号");
    info.email = QStringLiteral("a@b.com");
    const Result r = saveHotelInfo(db(), info);
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(r.message, QStringLiteral("当前更改成功！"));
    const Read<HotelInfo> loaded = loadHotelInfo(db());
    ASSERT_TRUE(loaded.found());
    const HotelInfo &back = *loaded;
    EXPECT_EQ(back.name, QStringLiteral("O'Neil's 宾馆"));
    EXPECT_EQ(back.email, QStringLiteral("a@b.com"));
    ASSERT_TRUE(dm().loadSessionSettings());
    EXPECT_EQ(dm().session().hotelName, QStringLiteral("O'Neil's 宾馆"));
    // Expected length of the F_Name field.
    EXPECT_EQ(hotelInfoLength("F_Name"), 10);
}

TEST_P(SettingsTest, CustomSettingsAreStoredTogether)
{
    // kCustomCaptionCount captions numbered from 1, so index 10 holds the eleventh. The decimal
    // places and the employee-code flag are saved with them and reach the session on reload.
    CustomSettings s;
    for (int i = 1; i <= kCustomCaptionCount; ++i)
        s.captions << QStringLiteral("项%1").arg(i);
    s.quantityDecimals = 4;
    s.priceDecimals = 0;
    s.amountDecimals = 8;
    s.autoEmployeeCode = false;
    ASSERT_TRUE(saveCustomSettings(db(), s).ok);
    ASSERT_TRUE(dm().loadSessionSettings());
    EXPECT_EQ(dm().session().customValues.mid(0, 2), (QStringList{QStringLiteral("项1"), QStringLiteral("项2")}));
    EXPECT_EQ(dm().session().customValues[10], QStringLiteral("项11"));
    EXPECT_EQ(dm().session().quantityDecimals, 4);
    EXPECT_EQ(dm().session().amountDecimals, 8);
    EXPECT_FALSE(dm().session().autoEmployeeCode);

    s.amountDecimals = 9;
    // 9 amount decimals is refused, whereas 8 was accepted above.
    EXPECT_FALSE(saveCustomSettings(db(), s).ok);
    // A failure leaves every value as it was.
    s.amountDecimals = 3;
    s.autoEmployeeCode = true;
    ASSERT_TRUE(db().exec(QStringLiteral("alter table SysInfo rename to SysInfoGone")));
    EXPECT_FALSE(saveCustomSettings(db(), s).ok);
    // With SysInfo renamed the save fails. The amount decimals in the last KeyValue row stay 8
    // although 3 was asked for, so the values are written together or not at all.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_Value from KeyValue order by F_ID desc limit 1")).toString(), QStringLiteral("8"));
}

HOTEL_INSTANTIATE_DB_TEST(SettingsTest);

// Web addresses are trimmed, and http is added when they have no scheme. http and https are kept,
// a file URL becomes an http one, and empty, blank, script or host-less input gives an invalid
// URL.
TEST(WebAddressTest, OnlyWebAndMailAddressesAreOpened)
{
    EXPECT_EQ(homepageUrl(QStringLiteral(" www.hotel.cn ")).toString(), QStringLiteral("http://www.hotel.cn"));
    EXPECT_EQ(homepageUrl(QStringLiteral("http://www.hotel.cn/a")).toString(), QStringLiteral("http://www.hotel.cn/a"));
    EXPECT_EQ(homepageUrl(QStringLiteral("https://x.cn")).toString(), QStringLiteral("https://x.cn"));
    // Whatever is typed goes to the browser as a web address, never to the shell as a file or program.
    EXPECT_EQ(homepageUrl(QStringLiteral("file:///etc/passwd")).scheme(), QStringLiteral("http"));
    for (const char *bad : {"", "  ", "javascript:alert(1)", "http:"})
        EXPECT_FALSE(homepageUrl(QString::fromLatin1(bad)).isValid()) << bad;

    const struct {
        const char *address;
        bool valid;
    } mails[] = {{"a@b.com", true},   {"A_B-c.d@HOTEL.CN", true}, {"a@bcom", false}, {"@b.com", false}, {"a@b.c", false},
                 {"a@b..com", false}, {"a b@c.com", false},       {"ab.com", false}, {"a@b.co", true},  {"a@bc.d", false}};
    for (const auto &m : mails)
        EXPECT_EQ(isValidEmail(QString::fromLatin1(m.address)), m.valid) << m.address;
    // The address is trimmed and the URL ends in ?subject; an invalid address gives an invalid
    // URL.
    EXPECT_EQ(mailUrl(QStringLiteral(" a@b.com ")).toString(), QStringLiteral("mailto:a@b.com?subject"));
    EXPECT_FALSE(mailUrl(QStringLiteral("a@b")).isValid());
}

class ConsoleTest : public DbTest { };

// The console opens its own connection from db().source(). Success gives kConsoleSuccessText and a
// driver error gives its own text, while a blank statement fails with an empty message.
TEST_P(ConsoleTest, RunsOneStatementOnItsOwnConnection)
{
    dm().WriteLog(QStringLiteral("x"));
    Result out = runConsoleStatement(db().source(), QStringLiteral("delete from LogREC"));
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.message, kConsoleSuccessText);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from LogREC")), 0);

    out = runConsoleStatement(db().source(), QStringLiteral("delet from LogREC"));
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.message.contains(QStringLiteral("syntax"), Qt::CaseInsensitive)) << out.message.toStdString();

    const Result nothing = runConsoleStatement(db().source(), QStringLiteral("   "));
    EXPECT_FALSE(nothing.ok);
    EXPECT_TRUE(nothing.message.isEmpty());

    // A BEGIN left open ends with the console's connection: the program's saves are not caught in it.
    EXPECT_TRUE(runConsoleStatement(db().source(), QStringLiteral("begin")).ok);
    // Written on the program's connection while the console's BEGIN is still open.
    dm().WriteLog(QStringLiteral("y"));
    auto other = fresh().openSecondConnection();
    // A second connection already sees the row, so it was committed and not held in the console's
    // transaction. The earlier delete removed "x", which leaves 1.
    EXPECT_EQ(countOf(*other, QStringLiteral("select count(*) from LogREC")), 1);

    // Two statements are refused before either runs, so the log row survives.
    out = runConsoleStatement(db().source(), QStringLiteral("delete from LogREC; drop table t_KFinfo"));
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.message, kConsoleOneStatementText);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from LogREC")), 1);
}

HOTEL_INSTANTIATE_DB_TEST(ConsoleTest);

// Semicolons inside quotes, doubled quotes, double-quoted names, comments and dollar quoting do
// not split a statement. One trailing semicolon, even followed by a comment, still means one
// statement, but ";;" counts as several.
TEST(ConsoleSplitTest, CountsStatementsOutsideQuotesAndComments)
{
    const struct {
        const char *sql;
        bool several;
    } cases[] = {
        {"delete from LogREC", false},
        {"delete from LogREC; ", false},
        {"delete from LogREC; -- done", false},
        {"update t set a = 'x;y'", false},
        {"update t set a = 'it''s; fine'", false},
        {"select \"a;b\" from t /* ; */", false},
        {"select $$ ; $$", false},
        {"select $q$ ; $q$;", false},
        {"delete from a; delete from b", true},
        {"delete from a;;", true},
        {"select 1; /* c */ select 2", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(holdsSeveralStatements(QString::fromLatin1(c.sql)), c.several) << c.sql;
}

} // namespace
} // namespace hotel::test
