/*
 * Tests the daily backup. backupDatabaseDaily writes one copy a day into a folder, names the file
 * after the day, and reports when today's copy already exists. It asks before creating a missing
 * folder and reports a folder it cannot make. Each test gets a fresh database from the DbTest
 * fixture, and a MessageRecorder captures the user prompts and supplies scripted answers. The last
 * test reaches the same path through the data module, which takes its folder from SysInfo.
 */
#include "data/Backup.h"
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace hotel;
using namespace hotel::test;

namespace {

class BackupTest : public DbTest { };

// A fixed day keeps the expected file name known: dp, then the day as yyyyMMdd, then .back.
const QDate kDay(2013, 1, 15);

TEST_P(BackupTest, OneCopyADayThatOpensWithTheSameRows)
{
    // A row with non-ASCII text, so reopening the copy also checks that the text comes back
    // unchanged.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_LCinfo(F_code,F_name) values('01',:n)"),
                             {{QStringLiteral(":n"), QStringLiteral("一楼")}}));
    QTemporaryDir dir;
    MessageRecorder messages;
    EXPECT_EQ(backupDatabaseDaily(db(), dir.path(), kDay), BackupOutcome::Written);
    const QString file = dir.filePath(QStringLiteral("dp20130115.back"));
    ASSERT_TRUE(QFileInfo::exists(file));
    // A second call on the same day must not overwrite or add a file, so the folder still holds
    // exactly one entry.
    EXPECT_EQ(backupDatabaseDaily(db(), dir.path(), kDay), BackupOutcome::AlreadyToday);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("dp20130115.back")});
    // Writing into an existing folder raises no prompt at all.
    EXPECT_EQ(messages.count(), 0);

    DataSource copy;
    copy.filePath = file;
    // Opening the copy as a database of its own shows it is a complete file; the schema check and
    // a Limits row count compared with the live database check its contents.
    Database backup(copy);
    ASSERT_TRUE(backup.open());
    EXPECT_EQ(checkSchema(backup), QStringList());
    EXPECT_EQ(readValue(backup, QStringLiteral("select F_name from t_LCinfo where F_code = '01'")).value.toString(), QStringLiteral("一楼"));
    EXPECT_EQ(readValue(backup, QStringLiteral("select count(*) from Limits")).value.toInt(),
              readValue(db(), QStringLiteral("select count(*) from Limits")).value.toInt());
}

TEST_P(BackupTest, MissingFolderIsCreatedOnlyWhenTheUserAgrees)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a/b"));
    // The recorder first answers no to the folder prompt; the test then switches the answer and
    // expects the same call to create both missing levels.
    MessageRecorder messages(kAnswerNo);
    EXPECT_EQ(backupDatabaseDaily(db(), folder, kDay), BackupOutcome::Declined);
    EXPECT_EQ(messages.last(), QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"));
    EXPECT_FALSE(QFileInfo::exists(folder));
    messages.answerNext(kAnswerYes);
    EXPECT_EQ(backupDatabaseDaily(db(), folder, kDay), BackupOutcome::Written);
    EXPECT_TRUE(QFileInfo::exists(dailyBackupPath(folder, kDay)));
}

TEST_P(BackupTest, AFolderThatCannotBeMadeFailsWithTheMessage)
{
    QTemporaryDir dir;
    // A plain file stands where the parent folder should be, so creating the folder fails even
    // though the user agrees.
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("file"))));
    const QString folder = dir.filePath(QStringLiteral("file/sub"));
    MessageRecorder messages(kAnswerYes);
    EXPECT_EQ(backupDatabaseDaily(db(), folder, kDay), BackupOutcome::Failed);
    EXPECT_EQ(messages.last(), QStringLiteral("目录") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!"));
}

TEST_P(BackupTest, DataModuleBacksUpIntoTheConfiguredFolder)
{
    QTemporaryDir dir;
    // The data module reads its target folder from SysInfo.F_BakPath and uses today's real date,
    // not kDay.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update SysInfo set F_BakPath = :p"), {{QStringLiteral(":p"), dir.path()}}));
    MessageRecorder messages;
    EXPECT_EQ(dm().BackupDatabase(), BackupOutcome::Written);
    EXPECT_TRUE(QFileInfo::exists(dailyBackupPath(dir.path(), QDate::currentDate())));
    // Without a folder setting the copy goes to "backup" beside the program.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update SysInfo set F_BakPath = ''")));
    // With an empty setting the folder is the backup subfolder of the fixture's folder.
    EXPECT_EQ(dm().backupFolder(), QDir(fresh().folder()).filePath(QStringLiteral("backup")));
}

HOTEL_INSTANTIATE_DB_TEST(BackupTest);

} // namespace
