/*
 * Produces backup and compact copies of the database. copyDatabaseTo writes a new SQLite file
 * under a ".part" name and renames it only on success. On SQLite it uses VACUUM INTO; for another
 * engine it creates the schema in a fresh SQLite file and copies every table inside one read
 * snapshot, with copyTables and copyTableRows. backupDatabaseDaily adds the folder check and the
 * one-file-per-day rule on top of copyDatabaseTo, and compactDatabase vacuums in place.
 */
#include "data/Backup.h"

#include "data/Database.h"
#include "data/Messages.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlRecord>

namespace hotel {

namespace {

// Every table is created first, with SQLite DDL. Then all rows go in under one transaction on the
// target, and the first failure stops the copy.
Result copyTables(Database &src, Database &dst)
{
    QString error;
    for (const Table &t : schemaTables()) {
        for (const QString &sql : createStatements(t, Engine::SQLite))
            if (!dst.exec(sql, &error))
                return Result::failed(kSaveFailedText, error);
    }
    Transaction tx(dst);
    for (const Table &t : schemaTables())
        if (const Result copied = copyTableRows(src, dst, t); !copied)
            return copied;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    return Result::success();
}

} // namespace

// Columns are listed by the schema, not by select *, so the select and the insert use the same
// names in the same order; for columns F_ID and F_name the insert is "insert into T(F_ID,F_name)
// values(:F_ID,:F_name)".
Result copyTableRows(Database &src, Database &dst, const Table &t)
{
    QStringList names, params;
    for (const Column &c : t.columns) {
        names << c.name;
        params << QLatin1Char(':') + c.name;
    }
    SqlQuery read(src, QStringLiteral("select %1 from %2").arg(names.join(QLatin1Char(',')), t.name));
    if (!read.exec())
        return Result::failed(kOpenFailedText, read.error());
    const QString insert =
        QStringLiteral("insert into %1(%2) values(%3)").arg(t.name, names.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    while (read.next()) {
        // A fresh statement is prepared for each row read, and the first failing insert ends the
        // copy.
        SqlQuery write(dst, insert);
        for (int i = 0; i < static_cast<int>(t.columns.size()); ++i) {
            // A NULL stays NULL: bind() would store an empty text for a null text value.
            const QVariant value = read.value(i);
            write.bind(params[i], value.isNull() ? QVariant() : value);
        }
        if (!write.exec())
            return Result::failed(kSaveFailedText, write.error());
    }
    return Result::success();
}

Result copyDatabaseTo(Database &db, const QString &targetPath)
{
    // An existing file is never overwritten.
    if (QFileInfo::exists(targetPath))
        return Result::refused(QStringLiteral("文件已存在：%1").arg(targetPath), {}, MessKind::Error);
    const QString partial = targetPath + QStringLiteral(".part");
    // A leftover .part from an earlier failed run would otherwise block VACUUM INTO or the rename.
    QFile::remove(partial);
    Result outcome;
    if (db.isSqlite()) {
        outcome = runStatement(db, QStringLiteral("VACUUM INTO :path"), {{QStringLiteral(":path"), partial}});
    } else {
        DataSource target;
        target.engine = Engine::SQLite;
        target.filePath = partial;
        Database out(target);
        QString error;
        if (!out.open(&error, Database::OpenMode::Create)) {
            outcome = Result::failed(kSaveFailedText, error);
        } else {
            // One snapshot for every table, so the copy is consistent while other desks keep working.
            const bool own = db.transactionDepth() == 0;
            if (own)
                db.exec(QStringLiteral("BEGIN TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY"));
            outcome = copyTables(db, out);
            if (own)
                db.exec(QStringLiteral("COMMIT"));
            // Switching the copy out of write-ahead logging folds everything into the one file
            // before the rename.
            if (outcome && !out.exec(QStringLiteral("PRAGMA journal_mode=DELETE"), &error))
                outcome = Result::failed(kSaveFailedText, error);
            out.close();
        }
    }
    if (outcome && !QFile::rename(partial, targetPath))
        outcome = Result::refused(QStringLiteral("无法写入文件：%1").arg(targetPath), {}, MessKind::Error);
    // On failure the partial file and any -wal or -shm files beside it are removed, so no
    // incomplete backup is left behind.
    if (!outcome) {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-wal"));
        QFile::remove(partial + QStringLiteral("-shm"));
    }
    return outcome;
}

Result compactDatabase(Database &db)
{
    // VACUUM cannot run inside a transaction; the caller has no open one at this point.
    QString error;
    if (!db.exec(QStringLiteral("VACUUM"), &error))
        return Result::failed(kSaveFailedText, error);
    // Other engines have no log file to empty.
    if (!db.isSqlite())
        return Result::success();
    // The checkpoint answers (busy, pages in the log, pages moved); busy means another process reads.
    SqlQuery checkpoint(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    // A checkpoint that yields no row counts as a failure.
    if (!checkpoint.exec() || !checkpoint.next())
        return Result::failed(kSaveFailedText, checkpoint.error());
    return Result::success();
}

// The file name holds the day as eight digits, so each day has exactly one name per folder.
QString dailyBackupPath(const QString &folder, const QDate &day)
{
    return QDir(folder).filePath(QStringLiteral("dp") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".back"));
}

BackupOutcome backupDatabaseDaily(Database &db, const QString &folderSetting, const QDate &today)
{
    // The folder is trimmed; a name with only spaces becomes empty and fails after the question.
    const QString folder = folderSetting.trimmed();
    if (!QFileInfo(folder).isDir()) {
        if (ShowMess(QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"), MessKind::Question) != kAnswerYes)
            return BackupOutcome::Declined;
        // mkpath also creates any missing parent folders.
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            ShowMess(QStringLiteral("目录") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!"), MessKind::Error);
            return BackupOutcome::Failed;
        }
    }
    const QString target = dailyBackupPath(folder, today);
    // A file for today, from an earlier run, ends the backup without writing.
    if (QFileInfo::exists(target))
        return BackupOutcome::AlreadyToday;
    if (!copyDatabaseTo(db, target)) {
        ShowMess(QStringLiteral("数据备份失败！"), MessKind::Error);
        return BackupOutcome::Failed;
    }
    return BackupOutcome::Written;
}

} // namespace hotel
