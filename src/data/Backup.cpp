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

bool copyTables(Database &src, Database &dst, QString *error)
{
    for (const Table &t : schemaTables()) {
        for (const QString &sql : createStatements(t, Engine::SQLite))
            if (!dst.exec(sql, error))
                return false;
    }
    Transaction tx(dst);
    for (const Table &t : schemaTables())
        if (!copyTableRows(src, dst, t, error))
            return false;
    return tx.commit(error);
}

} // namespace

bool copyTableRows(Database &src, Database &dst, const Table &t, QString *error)
{
    QStringList names, params;
    for (const Column &c : t.columns) {
        names << c.name;
        params << QLatin1Char(':') + c.name;
    }
    SqlQuery read(src, QStringLiteral("select %1 from %2").arg(names.join(QLatin1Char(',')), t.name));
    if (!read.exec()) {
        if (error)
            *error = read.error();
        return false;
    }
    const QString insert =
        QStringLiteral("insert into %1(%2) values(%3)").arg(t.name, names.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    while (read.next()) {
        SqlQuery write(dst, insert);
        for (int i = 0; i < static_cast<int>(t.columns.size()); ++i) {
            // A NULL stays NULL: bind() would store an empty text for a null text value.
            const QVariant value = read.value(i);
            write.bind(params[i], value.isNull() ? QVariant() : value);
        }
        if (!write.exec()) {
            if (error)
                *error = write.error();
            return false;
        }
    }
    return true;
}

bool copyDatabaseTo(Database &db, const QString &targetPath, QString *error)
{
    if (QFileInfo::exists(targetPath)) {
        if (error)
            *error = QStringLiteral("文件已存在：%1").arg(targetPath);
        return false;
    }
    const QString partial = targetPath + QStringLiteral(".part");
    QFile::remove(partial);
    bool ok = false;
    if (db.isSqlite()) {
        ok = execStatement(db, QStringLiteral("VACUUM INTO :path"), {{QStringLiteral(":path"), partial}}, error);
    } else {
        DataSource target;
        target.engine = Engine::SQLite;
        target.filePath = partial;
        Database out(target);
        if (out.open(error, Database::OpenMode::Create)) {
            // One snapshot for every table, so the copy is consistent while other desks keep working.
            const bool own = db.transactionDepth() == 0;
            if (own)
                db.exec(QStringLiteral("BEGIN TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY"));
            ok = copyTables(db, out, error);
            if (own)
                db.exec(QStringLiteral("COMMIT"));
            if (ok)
                ok = out.exec(QStringLiteral("PRAGMA journal_mode=DELETE"), error);
            out.close();
        }
    }
    if (ok && !QFile::rename(partial, targetPath)) {
        ok = false;
        if (error)
            *error = QStringLiteral("无法写入文件：%1").arg(targetPath);
    }
    if (!ok) {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-wal"));
        QFile::remove(partial + QStringLiteral("-shm"));
    }
    return ok;
}

bool compactDatabase(Database &db, QString *error)
{
    // VACUUM cannot run inside a transaction; the caller has no open one at this point.
    if (!db.exec(QStringLiteral("VACUUM"), error))
        return false;
    if (!db.isSqlite())
        return true;
    // The checkpoint answers (busy, pages in the log, pages moved); busy means another process reads.
    SqlQuery checkpoint(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    if (!checkpoint.exec() || !checkpoint.next()) {
        if (error)
            *error = checkpoint.error();
        return false;
    }
    return true;
}

QString dailyBackupPath(const QString &folder, const QDate &day)
{
    return QDir(folder).filePath(QStringLiteral("dp") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".back"));
}

BackupOutcome backupDatabaseDaily(Database &db, const QString &folderSetting, const QDate &today)
{
    const QString folder = folderSetting.trimmed();
    if (!QFileInfo(folder).isDir()) {
        if (ShowMess(QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"), MessKind::Question) != kAnswerYes)
            return BackupOutcome::Declined;
        if (folder.isEmpty() || !QDir().mkpath(folder)) {
            ShowMess(QStringLiteral("目录") + folder + QStringLiteral(" 创建失败,请检测路径是否合法!"), MessKind::Error);
            return BackupOutcome::Failed;
        }
    }
    const QString target = dailyBackupPath(folder, today);
    if (QFileInfo::exists(target))
        return BackupOutcome::AlreadyToday;
    QString error;
    if (!copyDatabaseTo(db, target, &error)) {
        ShowMess(QStringLiteral("数据备份失败！"), MessKind::Error);
        return BackupOutcome::Failed;
    }
    return BackupOutcome::Written;
}

} // namespace hotel
