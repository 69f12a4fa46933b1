#include "admin/BackupRestore.h"
#include "admin/DataCleanup.h"
#include "data/CashBook.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Schema.h"
#include "support/HotelBuilder.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace hotel::test {
namespace {

class DataSafetyTest : public DbTest {
protected:
    QTemporaryDir folder;

    QString path(const char *name) const { return folder.filePath(QString::fromLatin1(name)); }

    QString roomDescription(const QString &room)
    {
        return valueOf(db(), QStringLiteral("select F_KFmem from t_KFinfo where F_KFcode = :v"), room).toString();
    }

    void breakRoom(const QString &room)
    {
        ASSERT_TRUE(execStatement(db(), QStringLiteral("update t_KFinfo set F_KFmem = 'broken' where F_KFcode = :r"),
                                  {{QStringLiteral(":r"), room}}));
        ASSERT_TRUE(execStatement(db(), QStringLiteral("delete from t_KFinfo where F_KFcode = '202'")));
    }
};

TEST_P(DataSafetyTest, BackupBreakRestoreGivesTheRoomsBack)
{
    addStandardHotel(db());
    addRoom(db(), QStringLiteral("301"), QStringLiteral("001"), QStringLiteral("01"), 0, QStringLiteral("海景"));
    const qint64 rooms = countOf(db(), QStringLiteral("select count(*) from t_KFinfo"));
    ASSERT_TRUE(writeBackup(db(), path("dp20260101.back")));
    // Writing again over the same file replaces it whole.
    ASSERT_TRUE(writeBackup(db(), path("dp20260101.back")));
    breakRoom(QStringLiteral("301"));

    const Result r = restoreBackup(db(), path("dp20260101.back"), path("safety.back"));
    ASSERT_TRUE(r.ok) << r.detail.toStdString();
    EXPECT_EQ(roomDescription(QStringLiteral("301")), QStringLiteral("海景"));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), rooms);
    EXPECT_TRUE(checkSchema(db()).isEmpty());
    // New rows get keys after the restored ones.
    addRoom(db(), QStringLiteral("302"), QStringLiteral("001"), QStringLiteral("01"));
    EXPECT_GT(countOf(db(), QStringLiteral("select F_ID from t_KFinfo where F_KFcode = '302'")),
              countOf(db(), QStringLiteral("select max(F_ID) from t_KFinfo where F_KFcode <> '302'")));
    // The data before the restore was kept as a safety copy.
    EXPECT_TRUE(checkBackupFile(path("safety.back")).ok);
    EXPECT_EQ(restoreBackup(db(), path("safety.back"), path("safety2.back")).ok, true);
    EXPECT_EQ(roomDescription(QStringLiteral("301")), QStringLiteral("broken"));
}

TEST_P(DataSafetyTest, BackupWhileAnotherDeskWritesIsConsistent)
{
    addStandardHotel(db());
    auto other = fresh().openSecondConnection();
    // The other desk is in the middle of a save while the backup runs.
    Transaction open(*other);
    ASSERT_TRUE(execStatement(*other, QStringLiteral("insert into LogREC(F_EmpName,F_OperType,F_OperDate) values('x','y','2026-01-01 00:00:00')")));
    ASSERT_TRUE(writeBackup(db(), path("desk.back")));
    open.rollback();
    EXPECT_TRUE(checkBackupFile(path("desk.back")).ok);
}

TEST_P(DataSafetyTest, DamagedOrForeignFilesAreRefusedAndNothingChanges)
{
    addStandardHotel(db());
    ASSERT_TRUE(writeBackup(db(), path("good.back")));
    QFile good(path("good.back"));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray bytes = good.readAll();
    ASSERT_TRUE(writeFile(path("truncated.back"), bytes.left(bytes.size() / 2)));
    {
        DataSource foreign;
        foreign.filePath = path("foreign.back");
        Database f(foreign);
        ASSERT_TRUE(f.open(nullptr, Database::OpenMode::Create));
        ASSERT_TRUE(f.exec(QStringLiteral("create table notes(id integer, text text)")));
    }
    ASSERT_TRUE(writeFile(path("text.back"), "not a database at all"));

    breakRoom(QStringLiteral("101"));
    for (const char *name : {"truncated.back", "foreign.back", "text.back", "missing.back"}) {
        const Result r = restoreBackup(db(), path(name), path("safety.back"));
        EXPECT_FALSE(r.ok) << name;
        EXPECT_FALSE(r.message.isEmpty()) << name;
        EXPECT_EQ(roomDescription(QStringLiteral("101")), QStringLiteral("broken")) << name;
        EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo where F_KFcode = '202'")), 0) << name;
    }
    EXPECT_FALSE(QFile::exists(path("safety.back")));
}

TEST_P(DataSafetyTest, AnotherDeskStopsTheRestore)
{
    addStandardHotel(db());
    ASSERT_TRUE(writeBackup(db(), path("good.back")));
    breakRoom(QStringLiteral("101"));
    auto other = fresh().openSecondConnection();
    Transaction busy(*other);
    ASSERT_TRUE(execStatement(*other, QStringLiteral("update t_KFinfo set F_KFmem = 'desk2' where F_KFcode = '102'")));
    const Result r = restoreBackup(db(), path("good.back"), path("safety.back"));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, kDatabaseInUseText);
    busy.rollback();
    EXPECT_EQ(roomDescription(QStringLiteral("101")), QStringLiteral("broken"));
    if (!isSqlite()) {
        // Connected but idle is still in use.
        EXPECT_TRUE(otherDesksConnected(db()));
        EXPECT_EQ(restoreBackup(db(), path("good.back"), path("safety.back")).message, kDatabaseInUseText);
        other.reset();
        // The server lets a closed connection go a moment later.
        bool connected = true;
        for (int i = 0; i < 100 && connected; ++i) {
            connected = otherDesksConnected(db());
            if (connected)
                QThread::msleep(30);
        }
        EXPECT_FALSE(connected);
    }
}

TEST_P(DataSafetyTest, RestorePasswordIsAHashedSetting)
{
    Config &config = dm().config();
    EXPECT_FALSE(restorePasswordMatches(config, QStringLiteral("123456")));
    EXPECT_TRUE(restorePasswordMatches(config, QStringLiteral("583926")));
    const QString stored = config.readString(QStringLiteral("config"), QString::fromLatin1(kRestorePasswordKey));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$")));
    setRestorePassword(config, QStringLiteral("new-secret"));
    EXPECT_FALSE(restorePasswordMatches(config, QStringLiteral("583926")));
    EXPECT_TRUE(restorePasswordMatches(config, QStringLiteral("new-secret")));
}

TEST_P(DataSafetyTest, HistoryCleanupKeepsLiveStaysAndLinesOfKeptStays)
{
    addStandardHotel(db());
    addSettlement(db(), QStringLiteral("JZ1"), QStringLiteral("RZ1"), QStringLiteral("101"), QStringLiteral("2024-05-10 12:00:00"), 100);
    addSettlement(db(), QStringLiteral("JZ2"), QStringLiteral("RZ2"), QStringLiteral("102"), QStringLiteral("2024-05-10 12:00:01"), 100);
    addStay(db(), {QStringLiteral("RZ3"), QStringLiteral("103")});
    addChargeLine(db(), QStringLiteral("RZ3"), QStringLiteral("103"), 5);
    // Archived lines, all dated before the limit; RZ2's belong to a kept stay.
    for (const char *stay : {"RZ1", "RZ2"})
        ASSERT_TRUE(execStatement(db(), QStringLiteral("insert into t_RuZhuDetailold(F_RZcode,F_date) values(:s,'2024-05-01 00:00:00')"),
                                  {{QStringLiteral(":s"), QString::fromLatin1(stay)}}));

    const Result r = cleanupData(db(), {kHistoryChoice}, QDateTime::fromString(QStringLiteral("2024-05-10 12:00:00"), Qt::ISODate));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("数据清理成功！"));
    EXPECT_EQ(columnTexts(db(), {QStringLiteral("select F_RZcode from t_RuZhuDold"), {}}), QStringList{QStringLiteral("RZ2")});
    EXPECT_EQ(columnTexts(db(), {QStringLiteral("select F_RZcode from t_RuZhuDetailold"), {}}), QStringList{QStringLiteral("RZ2")});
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
    while (QString::fromUtf8(cleanupChoices()[choice].caption) != QStringLiteral("客房入住收款"))
        ++choice;
    ASSERT_TRUE(cleanupData(db(), {choice}, QDateTime::currentDateTime()).ok);
    EXPECT_EQ(columnTexts(db(), {QStringLiteral("select F_SKprice from t_SKrec"), {}}), QStringList{QStringLiteral("300")});
}

TEST_P(DataSafetyTest, CleanupRunsAllOrNothing)
{
    addStandardHotel(db());
    EXPECT_TRUE(cleanupData(db(), {}, QDateTime::currentDateTime()).ok);
    EXPECT_GT(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 0);
    ASSERT_EQ(cleanupChoices().size(), 12u);
    for (const CleanupChoice &c : cleanupChoices())
        for (const char *sql : c.statements)
            EXPECT_NE(findTable(QString::fromLatin1(sql).section(QLatin1Char(' '), 2, 2)), nullptr) << sql;

    // The floors go in the same transaction as the rooms; a failure on the way keeps both.
    ASSERT_TRUE(db().exec(QStringLiteral("drop table t_KFtype")));
    const Result r = cleanupData(db(), {1, 4, 5}, QDateTime::currentDateTime());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("操作失败，请检查连接..."));
    EXPECT_GT(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 0);
    EXPECT_GT(countOf(db(), QStringLiteral("select count(*) from t_LCinfo")), 0);
}

HOTEL_INSTANTIATE_DB_TEST(DataSafetyTest);

} // namespace
} // namespace hotel::test
