// The command line: clear refusals with a non-zero exit, and no file made or touched on a refusal.
#include "admin/BackupRestore.h"
#include "data/Backup.h"
#include "data/Config.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace hotel::test {
namespace {

// Holds the exit code and both output streams of one run, decoded as UTF-8.
struct CommandResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs the built program at HOTELCTL_PATH and waits up to 120 seconds. A timeout records a
// non-fatal failure, but whatever exit code and output exist are still returned.
CommandResult hotelctl(const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(QStringLiteral(HOTELCTL_PATH), args);
    p.write(input);
    // Closing stdin right after the input lets a program that reads to end of input finish instead
    // of waiting for more.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(Hotelctl, InitSampleCheckOnAFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("hotel.db"));
    ASSERT_EQ(hotelctl({QStringLiteral("init"), file}).exitCode, 0);
    // Two floors of eight rooms give the 16 rooms the output must report. The pinned --now fixes
    // the month named in the history line.
    const CommandResult sample = hotelctl({QStringLiteral("sample"), file, QStringLiteral("--floors"), QStringLiteral("2"),
                                           QStringLiteral("--rooms-per-floor"), QStringLiteral("8"), QStringLiteral("--history-days"),
                                           QStringLiteral("10"), QStringLiteral("--now"), QStringLiteral("2024-05-20 15:30:00")});
    EXPECT_EQ(sample.exitCode, 0) << sample.err.toStdString();
    EXPECT_TRUE(sample.out.contains(QStringLiteral("历史营业 2024年05月"))) << sample.out.toStdString();
    EXPECT_TRUE(sample.out.contains(QStringLiteral("客房 16 间"))) << sample.out.toStdString();
    EXPECT_EQ(hotelctl({QStringLiteral("check"), file}).exitCode, 0);

    // A second run is refused and changes nothing.
    const CommandResult again = hotelctl({QStringLiteral("sample"), file});
    EXPECT_NE(again.exitCode, 0);
    EXPECT_TRUE(again.err.contains(QStringLiteral("已有客房"))) << again.err.toStdString();
    // The file is reopened directly to confirm that the refused second run left the 16 rooms and a
    // valid schema.
    DataSource source;
    source.filePath = file;
    Database db(source);
    ASSERT_TRUE(db.open());
    EXPECT_EQ(readValue(db, QStringLiteral("select count(*) from t_KFinfo")).value.toInt(), 16);
    EXPECT_TRUE(checkSchema(db).isEmpty());
}

TEST(Hotelctl, RefusalsExitNonZeroAndLeaveFilesAlone)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("missing.db"));
    const QString empty = dir.filePath(QStringLiteral("empty.db"));
    const QString text = dir.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(writeFile(empty));
    ASSERT_TRUE(writeFile(text, "hello"));

    struct Case {
        QStringList args;
        int exitCode;
        const char *message;
    };
    // Problems with the database file exit with 1, and malformed or unknown arguments exit with 2.
    // Each message fragment must appear on stderr.
    const Case cases[] = {
        {{QStringLiteral("sample"), missing}, 1, "数据库文件不存在"},
        {{QStringLiteral("sample"), empty}, 1, "不是本系统的数据库"},
        {{QStringLiteral("sample"), text}, 1, "无法打开数据库"},
        {{QStringLiteral("sample"), missing, QStringLiteral("--floors")}, 2, "--floors 需要一个数字"},
        {{QStringLiteral("sample"), missing, QStringLiteral("--floors"), QStringLiteral("0")}, 2, "1 到 99"},
        {{QStringLiteral("sample"), missing, QStringLiteral("--rooms-per-floor"), QStringLiteral("x")}, 2, "1 到 999"},
        {{QStringLiteral("sample"), missing, QStringLiteral("--now"), QStringLiteral("2024-05-20")}, 2, "--now"},
        {{QStringLiteral("sample"), missing, QStringLiteral("--colour")}, 2, "未知参数 --colour"},
        {{QStringLiteral("sample")}, 2, "缺少参数"},
    };
    for (const Case &c : cases) {
        const CommandResult r = hotelctl(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    // After every refusal the missing file still does not exist, the empty file is still 0 bytes
    // and the text file is still the 5 bytes of "hello". Only those two files are in the folder,
    // so no journal or side file was left.
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(QFileInfo(empty).size(), 0);
    EXPECT_EQ(QFileInfo(text).size(), 5);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// The fixture adds nothing to DbTest; it exists so the check runs once per database parameter.
class HotelctlCheck : public DbTest { };

TEST_P(HotelctlCheck, ListsEveryBrokenRecordAndExitsNonZero)
{
    // Room 103 is occupied and holds the in-house stay RZ202612003, which is consistent, so that
    // room yields no finding.
    const QString broken[] = {
        // 101 occupied without a guest; the guest of 102 in house while 102 shows vacant.
        QStringLiteral("insert into t_KFinfo(F_KFcode,F_status) values('101',2),('102',0),('103',2)"),
        QStringLiteral("insert into t_RuZhuD(F_RZcode,F_KFcode,F_status) values('RZ202612002','102',0),('RZ202612003','103',0)"),
        // a charge line of a stay that does not exist
        QStringLiteral("insert into t_RuZhuDetail(F_RZcode,F_KFcode,F_totalPrice) values('RZ202612999','104',30)"),
        // one settlement number on a stay charged to account and on a paid stay
        QStringLiteral("insert into t_RuZhuD(F_RZcode,F_KFcode,F_status,F_JZcode) values('RZ202612004','105',1,'JZ202612001')"),
        QStringLiteral("insert into t_RuZhuDold(F_RZcode,F_KFcode,F_status,F_JZcode) values('RZ202612005','106',1,'JZ202612001')"),
        // one stay settled twice
        QStringLiteral("insert into t_jieZ(F_JZcode,F_RZcode,F_KFcode) values('JZ202612007','RZ202612006','107'),"
                       "('JZ202612008','RZ202612006','107')"),
    };
    // The clean database passes first, so the later exit code 1 comes only from the rows inserted
    // below.
    EXPECT_EQ(hotelctl({QStringLiteral("check"), fresh().address()}).exitCode, 0);
    for (const QString &sql : broken)
        ASSERT_TRUE(runStatement(db(), sql)) << sql.toStdString();

    // fresh().address() is the connection address of the test's own database, handed to the child
    // process.
    const CommandResult r = hotelctl({QStringLiteral("check"), fresh().address()});
    EXPECT_EQ(r.exitCode, 1);
    // Each of the five inserted faults gives one line, and the last line states the total of 5.
    const char *const findings[] = {
        "客房 \"101\" 标记为“住房”，但没有在住的客人。",
        "在住的入住单 \"RZ202612002\" 所在的客房 \"102\" 标记为“空房”。",
        "t_RuZhuDetail 中的消费明细（F_ID 1，入住单 \"RZ202612999\"，客房 \"104\"）没有对应的入住单。",
        "结帐单号 \"JZ202612001\" 重复，用于 2 笔入住单：\"RZ202612004\"、\"RZ202612005\"。",
        "入住单 \"RZ202612006\" 结帐了 2 次：\"JZ202612007\"、\"JZ202612008\"。",
        "检查发现 5 个问题。",
    };
    for (const char *finding : findings)
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(finding))) << finding << "\n" << r.err.toStdString();
    EXPECT_FALSE(r.out.contains(QStringLiteral("检查通过")));
}

HOTEL_INSTANTIATE_DB_TEST(HotelctlCheck);

// The restore password is set from standard input and stored only as its hash; a mismatch or an empty
// password changes nothing.
TEST(Hotelctl, RestorePasswordIsSetFromStandardInput)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("config.ini"));
    // A minimal config file; the test reads only the restore password back from it.
    ASSERT_TRUE(writeFile(ini, "[config]\nds=hotel.db\n"));
    struct Case {
        const char *input;
        int exitCode;
        const char *opens; // the password a restore then accepts
    };
    // The cases run in order on the same file. The mismatched pair and the empty pair both exit
    // with 1 and leave the initial password in force, so only the third case changes it.
    const Case cases[] = {
        {"new-pass-7\nnew-pass-8\n", 1, kInitialRestorePassword},
        {"\n\n", 1, kInitialRestorePassword},
        {"new-pass-7\nnew-pass-7\n", 0, "new-pass-7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(hotelctl({QStringLiteral("restorepass"), ini}, c.input).exitCode, c.exitCode);
        // The config is read again after each run, so the check sees what the child process wrote.
        Config config(ini);
        EXPECT_TRUE(restorePasswordMatches(config, QString::fromLatin1(c.opens)));
    }
    Config config(ini);
    // Once the third case has run, the initial password no longer opens a restore.
    EXPECT_FALSE(restorePasswordMatches(config, QString::fromLatin1(kInitialRestorePassword)));
    QFile file(ini);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The raw file must not hold the new password as plain text.
    EXPECT_FALSE(file.readAll().contains("new-pass-7"));
    // A config file that does not exist is refused.
    EXPECT_NE(hotelctl({QStringLiteral("restorepass"), dir.filePath(QStringLiteral("none.ini"))}, "a\na\n").exitCode, 0);
}

// The nightly backup from a timer and its restore, also into a database that holds nothing yet.
class HotelctlBackup : public DbTest {
protected:
    // Each fixture instance gets its own folder for the backups and the config file, removed with
    // the fixture.
    QTemporaryDir dir;

    // Fingerprints the rooms as code:memo, with NULL shown as <NULL>. This keeps a NULL memo
    // distinct from an empty one when the state before and after a restore is compared.
    QString rooms()
    {
        return readTexts(db(), {QStringLiteral("select F_KFcode || ':' || coalesce(F_KFmem, '<NULL>') from t_KFinfo order by F_KFcode"), {}})
            .value.join(QLatin1Char(','));
    }
    // Writes a config file whose restore password is "nightly-7" and returns its path.
    QString configWithPassword()
    {
        const QString ini = dir.filePath(QStringLiteral("config.ini"));
        Config config(ini);
        setRestorePassword(config, QStringLiteral("nightly-7"));
        return ini;
    }
};

TEST_P(HotelctlBackup, BackupAFolderNightlyAndRestoreWithThePassword)
{
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_KFinfo(F_KFcode,F_KFmem) values('101','海景'),('102',NULL)")));
    const QString ini = configWithPassword();
    // When the target is a folder, the backup is written to the daily file name for today's date.
    const CommandResult backup = hotelctl({QStringLiteral("backup"), fresh().address(), dir.path()});
    ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();
    const QString file = dailyBackupPath(dir.path(), QDate::currentDate());
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_TRUE(backup.out.contains(QStringLiteral("数据备份成功！")));
    // Tonight's file is there: kept, unless asked to overwrite.
    const CommandResult again = hotelctl({QStringLiteral("backup"), fresh().address(), file});
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("--force"))) << again.err.toStdString();
    EXPECT_EQ(hotelctl({QStringLiteral("backup"), fresh().address(), file, QStringLiteral("--force")}).exitCode, 0);

    const QString before = rooms();
    // Corrupting every memo makes a successful restore visible through rooms().
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_KFmem = 'broken'")));
    const QStringList restore = {QStringLiteral("restore"), file, fresh().address(), QStringLiteral("--config"), ini};
    struct Refusal {
        QByteArray input;
        const char *message;
    };
    // Empty input means no password was given, and a wrong one is rejected. Both exit with 1, and
    // the check below shows the corrupted data is still in place.
    for (const Refusal &r : {Refusal{"", "恢复需要恢复密码"}, Refusal{"583926\n", "恢复密码错误"}}) {
        const CommandResult refused = hotelctl(restore, r.input);
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_TRUE(refused.err.contains(QString::fromUtf8(r.message))) << refused.err.toStdString();
    }
    EXPECT_NE(rooms(), before);
    // On a server database the test's own open connection counts as another user. The restore
    // refuses until that connection is closed, and the connection is reopened afterwards for the
    // checks.
    if (!isSqlite()) {
        // This test's own connection is a desk on the database: the restore gives way to it.
        const CommandResult busy = hotelctl(restore, "nightly-7\n");
        EXPECT_EQ(busy.exitCode, 1);
        EXPECT_TRUE(busy.err.contains(kDatabaseInUseText)) << busy.err.toStdString();
        db().close();
    }
    const CommandResult restored = hotelctl(restore, "nightly-7\n");
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    if (!isSqlite()) {
        ASSERT_TRUE(db().open());
    }
    EXPECT_EQ(rooms(), before);
    // What was there before the restore is kept beside the backup.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("restore-*.back")}, QDir::Files).size(), 1);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral(".restore-*")}, QDir::Dirs | QDir::Hidden).isEmpty());
}

TEST_P(HotelctlBackup, ABackupRestoresIntoAFreshDatabase)
{
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_KFinfo(F_KFcode,F_KFmem,F_status) values('101','海景',2),('102',NULL,0)")));
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_RuZhuD(F_RZcode,F_KFcode,F_status) values('RZ1','101',0)")));
    const QString ini = configWithPassword();
    const QString file = dir.filePath(QStringLiteral("hotel.back"));
    ASSERT_EQ(hotelctl({QStringLiteral("backup"), fresh().address(), file}).exitCode, 0);
    const QString before = rooms();

    // A new file, or a new PostgreSQL schema with no table in it.
    QString target = dir.filePath(QStringLiteral("new.db"));
    // For PostgreSQL the target is the same URL with the schema swapped for a new, empty one. The
    // schema is created here and dropped at the end.
    const QString schema = fresh().source().schema + QStringLiteral("_new");
    if (!isSqlite()) {
        ASSERT_TRUE(db().exec(QStringLiteral("CREATE SCHEMA %1").arg(schema)));
        target = fresh().address().replace(fresh().source().schema, schema);
    }
    const CommandResult restored = hotelctl({QStringLiteral("restore"), file, target, QStringLiteral("--config"), ini}, "nightly-7\n");
    EXPECT_EQ(restored.exitCode, 0) << restored.err.toStdString();
    // The restored target must also pass the command-line check.
    const CommandResult check = hotelctl({QStringLiteral("check"), target});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    DataSource source;
    QString error;
    // The target is opened as a file path for SQLite, or as a parsed URL otherwise.
    if (isSqlite())
        source.filePath = target;
    else
        ASSERT_TRUE(parsePostgresUrl(target, source, &error)) << error.toStdString();
    {
        Database copy(source);
        ASSERT_TRUE(copy.open(&error)) << error.toStdString();
        EXPECT_EQ(
            readTexts(copy, {QStringLiteral("select F_KFcode || ':' || coalesce(F_KFmem, '<NULL>') from t_KFinfo order by F_KFcode"), {}})
                .value.join(QLatin1Char(',')),
            before);
        // The single stay was inserted without F_LDtime, and that NULL must survive the round
        // trip.
        EXPECT_EQ(readValue(copy, QStringLiteral("select count(*) from t_RuZhuD where F_LDtime is null")).value.toInt(), 1);
    }
    if (!isSqlite()) {
        // CASCADE removes the restored tables together with the schema.
        EXPECT_TRUE(db().exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema)));
    }
}

HOTEL_INSTANTIATE_DB_TEST(HotelctlBackup);

} // namespace
} // namespace hotel::test
