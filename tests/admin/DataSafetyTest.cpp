/*
 * Gtest cases, parameterized by HOTEL_INSTANTIATE_DB_TEST over the database backends (isSqlite
 * tells them apart), check that backups, restores, compaction and data cleanup either finish whole
 * or leave the live data unchanged. Most restore cases follow one order: write a backup, damage
 * live rows with breakRoom, restore, then compare. Backup files live in one temporary folder,
 * while restores are given a separate work folder where they create .restore-* directories.
 * workLeftovers checks that those directories are gone afterwards. contents renders every schema
 * table as sorted text, so states before and after a restore compare exactly.
 */
#include "admin/BackupRestore.h"
#include "admin/DataCleanup.h"
#include "data/CashBook.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Backup.h"
#include "data/Schema.h"
#include "support/HotelBuilder.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLockFile>
#include <QMap>
#include <QThread>
#include <sys/wait.h>
#include <unistd.h>

namespace hotel::test {
namespace {

// Fixture on top of DbTest that adds two temporary folders and helpers to read and damage the room
// table.
class DataSafetyTest : public DbTest {
protected:
    // Holds the backup and safety-copy files that path() names; it is kept apart from the restore
    // work folder so workLeftovers only sees restore directories.
    QTemporaryDir folder;

    // Passed as the last argument of restoreBackup, checkBackupFile and removeRestoreLeftovers,
    // which create and remove .restore-* directories inside it.
    QTemporaryDir workDir;

    QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }
    QString work() const { return workDir.path(); }

    // Every row of every table, each value written so that NULL, '' and the last bit of a number differ.
    QMap<QString, QStringList> contents()
    {
        QMap<QString, QStringList> tables;
        for (const Table &t : schemaTables()) {
            QStringList names;
            for (const Column &c : t.columns)
                names << c.name;
            // Columns are named explicitly in schema order, so every row lists its values in the
            // same order in both snapshots; the select has no order by, which is why the texts are
            // sorted below.
            const Read<RowSet> read = readRows(db(), {QStringLiteral("select %1 from %2").arg(names.join(QLatin1Char(',')), t.name), {}});
            EXPECT_TRUE(read.found());
            const RowSet &rows = *read;
            QStringList texts;
            for (const QVariantList &row : rows.rows) {
                QStringList values;
                for (const QVariant &v : row) {
                    // Doubles are printed with 17 significant digits: 0.1+0.2 prints as
                    // 0.30000000000000004 and 0.3 as 0.29999999999999999, so a price rewritten to
                    // 0.3 cannot pass as restored. Text is quoted, so '' prints as "" and never as
                    // <NULL>. Blobs are printed in hex, so embedded zero bytes still show.
                    if (v.isNull())
                        values << QStringLiteral("<NULL>");
                    else if (v.typeId() == QMetaType::Double)
                        values << QString::number(v.toDouble(), 'g', 17);
                    else if (v.typeId() == QMetaType::QByteArray)
                        values << QString::fromLatin1(v.toByteArray().toHex());
                    else
                        values << QLatin1Char('"') + v.toString() + QLatin1Char('"');
                }
                texts << values.join(QLatin1Char('|'));
            }
            // Without sorting, a restore that gives rows back in a different physical order would
            // compare as different.
            texts.sort();
            tables.insert(t.name, texts);
        }
        return tables;
    }

    // Work folders of restores that are still there.
    QStringList workLeftovers() const
    {
        // QDir::Hidden is needed because the directory names start with a dot and would otherwise
        // not be listed.
        return QDir(work()).entryList({QStringLiteral(".restore-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QString roomDescription(const QString &room)
    {
        return valueOf(db(), QStringLiteral("select F_KFmem from t_KFinfo where F_KFcode = :v"), room).toString();
    }

    // Makes two visible changes for a restore to undo: the given room's description becomes
    // 'broken', and room 202 is deleted whichever room is passed.
    void breakRoom(const QString &room)
    {
        ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_KFmem = 'broken' where F_KFcode = :r"),
                                 {{QStringLiteral(":r"), room}}));
        // Tests that expect a refused restore check both that the description is still 'broken'
        // and that room 202 is still missing.
        ASSERT_TRUE(runStatement(db(), QStringLiteral("delete from t_KFinfo where F_KFcode = '202'")));
    }
};

TEST_P(DataSafetyTest, BackupBreakRestoreGivesTheRoomsBack)
{
    addStandardHotel(db());
    addRoom(db(), QStringLiteral("301"), QStringLiteral("001"), QStringLiteral("01"), 0, QStringLiteral("海景"));
    const qint64 rooms = countOf(db(), QStringLiteral("select count(*) from t_KFinfo"));
    // The file name and the safety-copy name are arbitrary; restoreBackup takes the backup to
    // read, the path for the safety copy of the current data, and the work folder.
    ASSERT_TRUE(writeBackup(db(), path("dp20260101.back")));
    // Writing again over the same file replaces it whole.
    ASSERT_TRUE(writeBackup(db(), path("dp20260101.back")));
    breakRoom(QStringLiteral("301"));

    // Restores over the broken data; on failure r.detail is printed to explain why.
    const Result r = restoreBackup(db(), path("dp20260101.back"), path("safety.back"), work());
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(roomDescription(QStringLiteral("301")), QStringLiteral("海景"));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), rooms);
    EXPECT_TRUE(checkSchema(db()).isEmpty());
    // New rows get keys after the restored ones.
    addRoom(db(), QStringLiteral("302"), QStringLiteral("001"), QStringLiteral("01"));
    // countOf reads the single selected value here, so this compares the new room's F_ID with the
    // largest restored F_ID.
    EXPECT_GT(countOf(db(), QStringLiteral("select F_ID from t_KFinfo where F_KFcode = '302'")),
              countOf(db(), QStringLiteral("select max(F_ID) from t_KFinfo where F_KFcode <> '302'")));
    // The data before the restore was kept as a safety copy.
    EXPECT_TRUE(checkBackupFile(path("safety.back"), work()).ok);
    // Restoring the safety copy must bring back the broken state, which proves the copy was taken
    // after breakRoom and before the restore.
    EXPECT_EQ(restoreBackup(db(), path("safety.back"), path("safety2.back"), work()).ok, true);
    EXPECT_EQ(roomDescription(QStringLiteral("301")), QStringLiteral("broken"));
    // The private copies went with the work.
    EXPECT_TRUE(workLeftovers().isEmpty());
}

TEST_P(DataSafetyTest, RestoreGivesBackEveryRowAndValueNullIncluded)
{
    addStandardHotel(db());
    addStay(db(), {QStringLiteral("RZ1"), QStringLiteral("101")}); // no departure time: NULL
    addMember(db(), QStringLiteral("HY1"), QStringLiteral("李四"), 0.85);
    // The memo contains a single quote, a newline and double quotes. The image has an embedded
    // zero byte and a 0xff byte; the explicit length 7 keeps the bytes after the zero byte.
    ASSERT_TRUE(runStatement(
        db(), QStringLiteral("insert into t_employee(F_Code,F_Name,F_Mem,F_empImage) values('E1','王五',:m,:p),('E2','赵六',NULL,NULL)"),
        {{QStringLiteral(":m"), QStringLiteral("O'Brien\n\"夜班\"")}, {QStringLiteral(":p"), QByteArray("\x89PNG\0\x01\xff", 7)}}));
    // Both doubles have no short exact decimal form, so any round-trip through rounded text would
    // change their last bits and show in contents.
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("insert into t_RuZhuDetail(F_RZcode,F_KFcode,F_price,F_amount,F_totalPrice,F_date) "
                                            "values('RZ1','101',:p,3,:t,'2024-05-10 13:00:00')"),
                             {{QStringLiteral(":p"), 0.1 + 0.2}, {QStringLiteral(":t"), 1.0 / 3.0}}));
    // Checks the precondition the test relies on: exactly one stay really holds a NULL departure
    // time before the backup.
    ASSERT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_RuZhuD where F_LDtime is null")).toInt(), 1);
    const QMap<QString, QStringList> before = contents();
    ASSERT_TRUE(writeBackup(db(), path("all.back")));

    // Every kind of change: NULLs filled, rows changed, removed and added.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_RuZhuD set F_LDtime = ''")));
    ASSERT_TRUE(
        runStatement(db(), QStringLiteral("update t_employee set F_empImage = :p, F_Mem = ''"), {{QStringLiteral(":p"), QByteArray("x")}}));
    ASSERT_TRUE(runStatement(db(), QStringLiteral("delete from t_member")));
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_RuZhuDetail set F_price = 0.3")));
    addRoom(db(), QStringLiteral("999"), QStringLiteral("001"), QStringLiteral("01"));

    const Result r = restoreBackup(db(), path("all.back"), path("safety.back"), work());
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    const QMap<QString, QStringList> after = contents();
    // Only the tables captured before the backup are compared; after.value gives an empty list for
    // a missing table, and that would fail the comparison.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    // E2 was inserted with both columns NULL, so after the restore exactly one employee row has
    // both NULL again.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_employee where F_empImage is null and F_Mem is null")).toInt(), 1);
}

TEST_P(DataSafetyTest, ABackupWhoseIntegrityCheckFailsIsRefusedThoughItsTablesRead)
{
    addStandardHotel(db());
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_employee(F_Code,F_Name) values('E1','王五'),('E2','赵六')")));
    ASSERT_TRUE(writeBackup(db(), path("damaged.back")));
    {
        // The index of the employee numbers now claims to index the names: its entries no longer match.
        DataSource file;
        file.filePath = path("damaged.back");
        Database backup(file);
        ASSERT_TRUE(backup.open());
        // With writable_schema on, sqlite_master is edited directly and the index is not rebuilt,
        // so its stored entries still hold employee codes while its definition now names F_Name.
        ASSERT_TRUE(backup.exec(QStringLiteral("PRAGMA writable_schema=ON")));
        ASSERT_TRUE(backup.exec(QStringLiteral("update sqlite_master set sql = 'CREATE INDEX ix_employee_code ON t_employee(F_Name)' "
                                               "where name = 'ix_employee_code'")));
    }
    {
        DataSource file;
        file.filePath = path("damaged.back");
        Database backup(file);
        ASSERT_TRUE(backup.open());
        // Reopening shows the damage is not visible to plain reads: the table still returns its
        // two rows, yet integrity_check no longer reports ok. The restore therefore has to run the
        // integrity check, not just read the tables.
        EXPECT_EQ(readValue(backup, QStringLiteral("select count(*) from t_employee")).value.toInt(), 2);
        EXPECT_NE(readValue(backup, QStringLiteral("PRAGMA integrity_check")).value.toString(), QStringLiteral("ok"));
    }
    breakRoom(QStringLiteral("101"));
    // A refused restore must leave the live data as breakRoom left it and remove its work
    // directories.
    const Result r = restoreBackup(db(), path("damaged.back"), path("safety.back"), work());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("所选文件不是本系统的备份文件，或者该文件已经被损坏，不能恢复！"));
    EXPECT_EQ(roomDescription(QStringLiteral("101")), QStringLiteral("broken"));
    EXPECT_FALSE(checkBackupFile(path("damaged.back"), work()).ok);
    EXPECT_TRUE(workLeftovers().isEmpty());
}

TEST_P(DataSafetyTest, LeftoversOfAKilledRestoreGoAndLiveOnesStay)
{
    QDir dir(work());
    // Killed before its lock was taken, killed while holding it, and one still at work in this process.
    for (const char *name : {".restore-nolock", ".restore-killed", ".restore-live"}) {
        ASSERT_TRUE(dir.mkpath(QString::fromLatin1(name)));
        ASSERT_TRUE(writeFile(dir.filePath(QString::fromLatin1(name) + QStringLiteral("/restore.db")), "guests"));
    }
    // The child takes the lock and leaves with _exit, which skips the QLockFile destructor, so the
    // lock file stays behind with the child's process id in it.
    const pid_t child = fork();
    if (child == 0) {
        QLockFile lock(dir.filePath(QStringLiteral(".restore-killed/lock")));
        _exit(lock.tryLock(0) ? 0 : 1); // ends without unlocking, as a killed process would
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Exit status 0 means the child did take the lock; tryLock(0) fails at once instead of
    // waiting.
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_TRUE(QFile::exists(dir.filePath(QStringLiteral(".restore-killed/lock"))));
    // This lock is held by the running test process, so its directory counts as a restore still in
    // progress and must survive the first cleanup.
    QLockFile live(dir.filePath(QStringLiteral(".restore-live/lock")));
    ASSERT_TRUE(live.tryLock(0));
    // A file that does not match .restore-* must never be touched by the cleanup.
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("keep.back")), "not ours to remove"));

    // The expectation: .restore-nolock (no lock file) and .restore-killed (lock of a dead process)
    // are removed, and the live one stays.
    removeRestoreLeftovers(work());
    EXPECT_EQ(workLeftovers(), QStringList{QStringLiteral(".restore-live")});
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("keep.back"))));
    // Once the lock is released, the same directory counts as a leftover and goes on the next
    // call.
    live.unlock();
    removeRestoreLeftovers(work());
    EXPECT_TRUE(workLeftovers().isEmpty());
}

TEST_P(DataSafetyTest, CompactionEmptiesTheWriteAheadFile)
{
    if (!isSqlite())
        GTEST_SKIP() << "PostgreSQL keeps its own log";
    addStandardHotel(db());
    // Two hundred separate log writes make the SQLite write-ahead file grow, so a size of zero
    // afterwards can only come from the compaction.
    for (int i = 0; i < 200; ++i)
        dm().WriteLog(QStringLiteral("日志 %1").arg(i));
    // SQLite keeps its write-ahead log beside the database file, named after it with a -wal
    // suffix.
    const QString wal = db().source().filePath + QStringLiteral("-wal");
    ASSERT_GT(QFileInfo(wal).size(), 0);
    ASSERT_TRUE(dm().CompactDatabase());
    EXPECT_EQ(QFileInfo(wal).size(), 0);
    // Compaction must empty the log without losing any of the logged rows.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from LogREC")), 200);
}

TEST_P(DataSafetyTest, BackupWhileAnotherDeskWritesIsConsistent)
{
    addStandardHotel(db());
    // A second connection stands for another front desk using the same database.
    auto other = fresh().openSecondConnection();
    // The other desk is in the middle of a save while the backup runs.
    Transaction open(*other);
    ASSERT_TRUE(
        runStatement(*other, QStringLiteral("insert into LogREC(F_EmpName,F_OperType,F_OperDate) values('x','y','2026-01-01 00:00:00')")));
    ASSERT_TRUE(writeBackup(db(), path("desk.back")));
    open.rollback();
    // The backup must pass the same check a restore applies, even though it was written during the
    // other desk's save.
    EXPECT_TRUE(checkBackupFile(path("desk.back"), work()).ok);
}

TEST_P(DataSafetyTest, DamagedOrForeignFilesAreRefusedAndNothingChanges)
{
    addStandardHotel(db());
    ASSERT_TRUE(writeBackup(db(), path("good.back")));
    QFile good(path("good.back"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    // First half of a valid backup, cut at an arbitrary point.
    ASSERT_TRUE(writeFile(path("truncated.back"), bytes.left(bytes.size() / 2)));
    {
        DataSource foreign;
        foreign.filePath = path("foreign.back");
        Database f(foreign);
        // A valid database file of the same kind, holding only an unrelated table.
        ASSERT_TRUE(f.open(nullptr, Database::OpenMode::Create));
        ASSERT_TRUE(f.exec(QStringLiteral("create table notes(id integer, text text)")));
    }
    ASSERT_TRUE(writeFile(path("text.back"), "not a database at all"));

    breakRoom(QStringLiteral("101"));
    // missing.back is never written, so the list covers a truncated file, a foreign database,
    // plain text and no file at all.
    for (const char *name : {"truncated.back", "foreign.back", "text.back", "missing.back"}) {
        const Result r = restoreBackup(db(), path(name), path("safety.back"), work());
        EXPECT_FALSE(r.ok) << name;
        EXPECT_FALSE(r.message.isEmpty()) << name;
        EXPECT_EQ(roomDescription(QStringLiteral("101")), QStringLiteral("broken")) << name;
        EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo where F_KFcode = '202'")), 0) << name;
    }
    // No safety copy may be written for any refused file, so the check of the file comes before
    // the copy is made.
    EXPECT_FALSE(QFile::exists(path("safety.back")));
}

TEST_P(DataSafetyTest, AnotherDeskStopsTheRestore)
{
    addStandardHotel(db());
    ASSERT_TRUE(writeBackup(db(), path("good.back")));
    breakRoom(QStringLiteral("101"));
    // The open transaction with an uncommitted update stands for a desk in the middle of a save.
    auto other = fresh().openSecondConnection();
    Transaction busy(*other);
    ASSERT_TRUE(runStatement(*other, QStringLiteral("update t_KFinfo set F_KFmem = 'desk2' where F_KFcode = '102'")));
    const Result r = restoreBackup(db(), path("good.back"), path("safety.back"), work());
    EXPECT_FALSE(r.ok);
    // The restore is refused with the shared in-use text rather than waiting for the other desk.
    EXPECT_EQ(r.message, kDatabaseInUseText);
    busy.rollback();
    EXPECT_EQ(roomDescription(QStringLiteral("101")), QStringLiteral("broken"));
    // On the server backend an idle connection alone also blocks restores; the SQLite case only
    // checks the open transaction.
    if (!isSqlite()) {
        // Connected but idle is still in use.
        EXPECT_TRUE(*otherDesksConnected(db()));
        EXPECT_EQ(restoreBackup(db(), path("good.back"), path("safety.back"), work()).message, kDatabaseInUseText);
        other.reset();
        // The server lets a closed connection go a moment later.
        bool connected = true;
        // Polls up to 100 times at 30 ms, about three seconds in all, for the server to drop the
        // closed connection.
        for (int i = 0; i < 100 && connected; ++i) {
            connected = *otherDesksConnected(db());
            if (connected)
                QThread::msleep(30);
        }
        EXPECT_FALSE(connected);
    }
}

TEST_P(DataSafetyTest, RestorePasswordIsAHashedSetting)
{
    Config &config = dm().config();
    // A fresh configuration already matches one fixed password and rejects another.
    EXPECT_FALSE(restorePasswordMatches(config, QStringLiteral("123456")));
    EXPECT_TRUE(restorePasswordMatches(config, QStringLiteral("583926")));
    const QString stored = config.readString(QStringLiteral("config"), QString::fromLatin1(kRestorePasswordKey));
    // The setting holds an Argon2id encoded hash string, not the password itself.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    // Setting a new password replaces the old hash, so the earlier password stops matching.
    setRestorePassword(config, QStringLiteral("new-secret"));
    EXPECT_FALSE(restorePasswordMatches(config, QStringLiteral("583926")));
    EXPECT_TRUE(restorePasswordMatches(config, QStringLiteral("new-secret")));
}

TEST_P(DataSafetyTest, HistoryCleanupKeepsLiveStaysAndLinesOfKeptStays)
{
    addStandardHotel(db());
    // The two settlements fall exactly at the cleanup limit and one second after it; RZ3 is still
    // checked in and has one charge line.
    addSettlement(db(), QStringLiteral("JZ1"), QStringLiteral("RZ1"), QStringLiteral("101"), QStringLiteral("2024-05-10 12:00:00"), 100);
    addSettlement(db(), QStringLiteral("JZ2"), QStringLiteral("RZ2"), QStringLiteral("102"), QStringLiteral("2024-05-10 12:00:01"), 100);
    addStay(db(), {QStringLiteral("RZ3"), QStringLiteral("103")});
    addChargeLine(db(), QStringLiteral("RZ3"), QStringLiteral("103"), 5);
    // Archived lines, all dated before the limit; RZ2's belong to a kept stay.
    for (const char *stay : {"RZ1", "RZ2"})
        ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_RuZhuDetailold(F_RZcode,F_date) values(:s,'2024-05-01 00:00:00')"),
                                 {{QStringLiteral(":s"), QString::fromLatin1(stay)}}));

    // The limit equals JZ1's time, and the test expects RZ1's history gone while RZ2's
    // one-second-later history stays.
    const Result r = cleanupData(db(), {kHistoryChoice}, QDateTime::fromString(QStringLiteral("2024-05-10 12:00:00"), Qt::ISODate));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("数据清理成功！"));
    EXPECT_EQ(readTexts(db(), {QStringLiteral("select F_RZcode from t_RuZhuDold"), {}}).value, QStringList{QStringLiteral("RZ2")});
    EXPECT_EQ(readTexts(db(), {QStringLiteral("select F_RZcode from t_RuZhuDetailold"), {}}).value, QStringList{QStringLiteral("RZ2")});
    // The live stay RZ3 and its charge line are left untouched by the history choice.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_RuZhuD")), 1);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_RuZhuDetail")), 1);
}

// Clearing the stays and payments clears the money of theirs no handover counted yet.
TEST_P(DataSafetyTest, StaysAndPaymentsCleanupTakesTheirUnhandedMoney)
{
    addStandardHotel(db());
    addSettlement(db(), QStringLiteral("JZ1"), QStringLiteral("RZ1"), QStringLiteral("101"), QStringLiteral("2024-05-10 12:00:00"), 100);
    addStay(db(), {QStringLiteral("RZ3"), QStringLiteral("103")});
    for (const CashEntry &e : {CashEntry{CashKind::Deposit, QStringLiteral("RZ1"), {}, {}, 300, {}, {}},
                               CashEntry{CashKind::Settlement, QStringLiteral("RZ1"), {}, QStringLiteral("JZ1"), 100, {}, {}},
                               CashEntry{CashKind::Deposit, QStringLiteral("RZ3"), {}, {}, 50, {}, {}}})
        ASSERT_TRUE(recordCash(db(), e));
    int choice = 0;
    // Finds the choice by its caption, so the test does not depend on where that choice sits in
    // the list.
    while (QString::fromUtf8(cleanupChoices()[choice].caption) != QStringLiteral("客房入住收款"))
        ++choice;
    ASSERT_TRUE(cleanupData(db(), {choice}, QDateTime::currentDateTime()).ok);
    // Of the three recorded entries, only the 300 deposit is expected to remain after the cleanup.
    EXPECT_EQ(readTexts(db(), {QStringLiteral("select F_SKprice from t_SKrec"), {}}).value, QStringList{QStringLiteral("300")});
}

TEST_P(DataSafetyTest, CleanupRunsAllOrNothing)
{
    addStandardHotel(db());
    // An empty choice list succeeds and deletes nothing.
    EXPECT_TRUE(cleanupData(db(), {}, QDateTime::currentDateTime()).ok);
    EXPECT_GT(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 0);
    ASSERT_EQ(cleanupChoices().size(), 12u);
    for (const CleanupChoice &c : cleanupChoices())
        for (const char *sql : c.statements)
            EXPECT_NE(findTable(QString::fromLatin1(sql).section(QLatin1Char(' '), 2, 2)), nullptr) << sql;

    // The floors go in the same transaction as the rooms; a failure on the way keeps both.
    ASSERT_TRUE(db().exec(QStringLiteral("drop table t_KFtype")));
    // Choices 1, 4 and 5 run in one transaction, so the failure must roll back the room and floor
    // deletions made before it.
    const Result r = cleanupData(db(), {1, 4, 5}, QDateTime::currentDateTime());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("操作失败，请检查连接..."));
    EXPECT_GT(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 0);
    EXPECT_GT(countOf(db(), QStringLiteral("select count(*) from t_LCinfo")), 0);
}

HOTEL_INSTANTIATE_DB_TEST(DataSafetyTest);

} // namespace
} // namespace hotel::test
