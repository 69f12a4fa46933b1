/*
 * Tests three things: the INI reader, the parsing of the database setting into a DataSource, and
 * the choice of data and shared folders from the program's location. Config matches sections and
 * keys without regard to letter case, and its writes are checked by reopening the file.
 * dataSourceFromSetting turns a blank setting or a path into an SQLite file. It turns a postgresql
 * address into host, port, user and database, taking the password from its argument when the
 * address has none. programFolders decides from the folder layout whether a program counts as
 * installed.
 */
#include "data/Config.h"
#include "data/Database.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace hotel;

namespace {

TEST(ConfigTest, SectionsAndKeysMatchWithoutLetterCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    // Two headers that differ only in case merge into one section, so both keys are found under
    // any spelling.
    ASSERT_TRUE(test::writeFile(path, "[Config]\nCurOperName=张三\n[config]\nibak=2\n"));
    Config config(path);
    EXPECT_EQ(config.readString(QStringLiteral("config"), QStringLiteral("curopername")), QStringLiteral("张三"));
    EXPECT_EQ(config.readInt(QStringLiteral("Config"), QStringLiteral("IBAK")), 2);
    // The third argument is the default returned for a key that is absent.
    EXPECT_EQ(config.readInt(QStringLiteral("config"), QStringLiteral("missing"), 7), 7);
    EXPECT_FALSE(config.readBool(QStringLiteral("set"), QStringLiteral("awokeflag")));
    config.writeBool(QStringLiteral("set"), QStringLiteral("awokeflag"), true);
    config.writeString(QStringLiteral("CONFIG"), QStringLiteral("ds"), QStringLiteral("/data/x.db"));
    // A second Config on the same path shows the writes reached the file, and that a value written
    // under a differently cased section name is still found.
    Config again(path);
    EXPECT_TRUE(again.readBool(QStringLiteral("set"), QStringLiteral("awokeflag")));
    EXPECT_EQ(again.readString(QStringLiteral("config"), QStringLiteral("ds")), QStringLiteral("/data/x.db"));
}

TEST(ConfigTest, MissingFileReadsDefaults)
{
    QTemporaryDir dir;
    Config config(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(config.readString(QStringLiteral("config"), QStringLiteral("ds")), QString());
    // A missing file is not an error; each read returns the empty or zero default.
    EXPECT_EQ(config.readInt(QStringLiteral("config"), QStringLiteral("ibak")), 0);
}

TEST(DataSourceTest, SettingNamesTheDatabase)
{
    const QString programDir = QStringLiteral("/opt/hotel");
    struct Case {
        const char *ds;
        Engine engine;
        const char *path;
    };
    // A blank or whitespace-only setting selects the default database file under data in the
    // program folder; an address leaves filePath empty.
    const Case cases[] = {
        {"", Engine::SQLite, "/opt/hotel/data/viRorevO.db"},
        {"   ", Engine::SQLite, "/opt/hotel/data/viRorevO.db"},
        {"/srv/other.db", Engine::SQLite, "/srv/other.db"},
        {"postgresql://clerk@db.local:5433/hotel", Engine::PostgreSQL, ""},
    };
    for (const Case &c : cases) {
        const DataSource s = dataSourceFromSetting(QString::fromUtf8(c.ds), programDir, QStringLiteral("pw"));
        EXPECT_EQ(s.engine, c.engine) << c.ds;
        EXPECT_EQ(s.filePath, QString::fromUtf8(c.path)) << c.ds;
    }
    const DataSource pg = dataSourceFromSetting(QStringLiteral("postgresql://clerk@db.local:5433/hotel"), programDir, QStringLiteral("pw"));
    EXPECT_EQ(pg.host, QStringLiteral("db.local"));
    EXPECT_EQ(pg.port, 5433);
    EXPECT_EQ(pg.user, QStringLiteral("clerk"));
    EXPECT_EQ(pg.databaseName, QStringLiteral("hotel"));
    EXPECT_EQ(pg.password, QStringLiteral("pw")); // the configured password when the address has none
}

TEST(DataSourceTest, AddressesWithSocketsSchemasAndPasswords)
{
    DataSource s;
    QString error;
    // With no host before the slash, the host query parameter supplies it, here a socket
    // directory; port and schema also come from the query.
    ASSERT_TRUE(parsePostgresUrl(QStringLiteral("postgresql://u:secret@/hotel?host=/tmp/sock&port=6000&schema=t1"), s, &error));
    EXPECT_EQ(s.host, QStringLiteral("/tmp/sock"));
    EXPECT_EQ(s.port, 6000);
    EXPECT_EQ(s.schema, QStringLiteral("t1"));
    EXPECT_EQ(s.password, QStringLiteral("secret"));
    // display() must not show the password given in the address.
    EXPECT_FALSE(s.display().contains(QStringLiteral("secret")));
    // An address with no database name is refused, and so is a mysql scheme.
    EXPECT_FALSE(parsePostgresUrl(QStringLiteral("postgresql://u@host/"), s, &error));
    EXPECT_FALSE(parsePostgresUrl(QStringLiteral("mysql://u@host/db"), s, &error));
}

TEST(DataSourceTest, AMissingFileIsNotCreatedByOpening)
{
    QTemporaryDir dir;
    DataSource s;
    s.filePath = dir.filePath(QStringLiteral("nothing.db"));
    Database db(s);
    QString error;
    // Opening must fail with a message and leave no empty file behind, so a mistyped path never
    // becomes a new database.
    EXPECT_FALSE(db.open(&error));
    EXPECT_FALSE(QFile::exists(s.filePath));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

TEST(ProgramFoldersTest, ACheckoutKeepsEverythingBesideTheProgramAnInstalledProgramUsesTheUsersFolder)
{
    QTemporaryDir root;
    const QDir r(root.path());
    const QString user = r.filePath(QStringLiteral("home/.local/share/hotel"));
    // Three layouts: a build tree with its Qr folder beside the program, a bin folder with its
    // share/hotel counterpart, and a lone copied folder.
    ASSERT_TRUE(r.mkpath(QStringLiteral("build/bin/Qr")));
    ASSERT_TRUE(r.mkpath(QStringLiteral("usr/bin")));
    ASSERT_TRUE(r.mkpath(QStringLiteral("usr/share/hotel/Qr")));
    ASSERT_TRUE(r.mkpath(QStringLiteral("copied")));
    ASSERT_TRUE(test::writeFile(r.filePath(QStringLiteral("afile"))));
    struct Case {
        const char *program;
        const char *data; // "" for the user's folder
        const char *shared;
        bool installed;
    };
    // Only the usr/bin layout counts as installed; its data goes to the user folder and its shared
    // files come from share/hotel. Where the program folder cannot be written to, data also goes
    // to the user folder, but the program still does not count as installed.
    const Case cases[] = {
        {"build/bin", "build/bin", "build/bin", false},
        {"usr/bin", "", "usr/share/hotel", true},
        {"copied", "copied", "copied", false},
        // A folder nothing can be written to (a file stands where its parent should be).
        {"afile/bin", "", "afile/bin", false},
    };
    for (const Case &c : cases) {
        const ProgramFolders f = programFolders(r.filePath(QString::fromLatin1(c.program)), user);
        EXPECT_EQ(f.program, r.filePath(QString::fromLatin1(c.program))) << c.program;
        EXPECT_EQ(f.data, *c.data ? r.filePath(QString::fromLatin1(c.data)) : user) << c.program;
        EXPECT_EQ(f.shared, r.filePath(QString::fromLatin1(c.shared))) << c.program;
        EXPECT_EQ(f.installed, c.installed) << c.program;
    }
}
