/*
 * Backs up, checks and restores the open database through SQLite files. A backup is written by
 * copyDatabaseTo under a temporary name and renamed into place. A restore first copies the chosen
 * file into a private folder with a lock file, then opens and verifies that copy: integrity,
 * schema version and every declared column. Only after that does it empty each schema table and
 * refill it from the copy inside one transaction. The lock file in each work folder lets
 * removeRestoreLeftovers tell a running restore's folder from a dead one's. The restore password
 * is kept hashed in the config and seeded on first use.
 */
#include "admin/BackupRestore.h"

#include "data/Backup.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Passwords.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>

namespace hotel {

namespace {

const QString kBackupFailedText = QStringLiteral("数据备份失败！");
const QString kNotABackupText = QStringLiteral("所选文件不是本系统的备份文件，或者该文件已经被损坏，不能恢复！");

// Work folders are this prefix plus QTemporaryDir's XXXXXX pattern; removeRestoreLeftovers finds
// them by the same prefix, so the two must stay in step.
const QString kWorkPrefix = QStringLiteral(".restore-");
const QString kWorkLock = QStringLiteral("lock");

// A private copy of the chosen file, opened and brought up to the current schema, so the file itself is
// never written and a damaged one is found before anything changes.
struct BackupCopy {
    // With a stale time of 0 the lock never expires by age, so only a lock left by a dead owner
    // gives way. A folder that could not be made or locked leaves locked false, and openBackupCopy
    // then refuses.
    explicit BackupCopy(const QString &workFolder) : dir(QDir(workFolder).filePath(kWorkPrefix + QStringLiteral("XXXXXX")))
    {
        if (dir.isValid()) {
            lock = std::make_unique<QLockFile>(dir.filePath(kWorkLock));
            lock->setStaleLockTime(0);
            locked = lock->tryLock(0);
        }
    }
    // The copied database is closed before the lock is released. The QTemporaryDir, declared
    // first, is destroyed last and deletes the folder after both.
    ~BackupCopy()
    {
        db.reset();
        if (lock)
            lock->unlock();
    }
    BackupCopy(const BackupCopy &) = delete;
    BackupCopy &operator=(const BackupCopy &) = delete;

    QTemporaryDir dir;
    std::unique_ptr<QLockFile> lock;
    bool locked = false;
    std::unique_ptr<Database> db;
};

// Every refusal uses the same not-a-backup text, whether the file is missing, not SQLite, damaged,
// of an unknown schema version or short of a declared column. Only a work folder that could not be
// made or locked is reported as a failure.
Result openBackupCopy(const QString &path, BackupCopy &copy)
{
    const QString local = copy.dir.filePath(QStringLiteral("restore.db"));
    if (!copy.dir.isValid() || !copy.locked)
        return Result::failed(kRestoreFailedText, copy.dir.errorString());
    if (!QFileInfo(path).isFile() || !QFile::copy(path, local))
        return Result::refused(kNotABackupText, {}, MessKind::Error);
    DataSource source;
    source.engine = Engine::SQLite;
    source.filePath = local;
    copy.db = std::make_unique<Database>(source);
    QString error;
    if (!copy.db->open(&error))
        return Result::refused(kNotABackupText, {}, MessKind::Error);
    // SQLite's integrity_check returns the single text ok for a sound file and lists the problems
    // otherwise.
    const Read<QVariant> check = readValue(*copy.db, QStringLiteral("PRAGMA integrity_check"));
    if (!check || check->toString() != QLatin1String("ok"))
        return Result::refused(kNotABackupText, {}, MessKind::Error);
    // Version 0 and versions newer than this program's are refused; an older version is upgraded
    // in the private copy only, never in the chosen file.
    const int version = schemaVersion(*copy.db);
    if (version < 1 || version > kSchemaVersion || !upgradeSchema(*copy.db))
        return Result::refused(kNotABackupText, {}, MessKind::Error);
    // Column names are compared case-insensitively and extra columns are allowed; only a declared
    // column the backup lacks makes it refused.
    for (const Table &t : schemaTables()) {
        QStringList have;
        for (const QString &name : tableColumns(*copy.db, t.name))
            have << name.toLower();
        for (const Column &c : t.columns)
            if (!have.contains(c.name.toLower()))
                return Result::refused(kNotABackupText, {}, MessKind::Error);
    }
    return Result::success();
}

// Decides from the driver's message text whether the database was locked or busy; such errors
// become the in-use refusal instead of a failure.
bool isBusyError(const QString &error)
{
    return error.contains(QLatin1String("lock"), Qt::CaseInsensitive) || error.contains(QLatin1String("busy"), Qt::CaseInsensitive);
}

// On PostgreSQL the restored rows keep their old keys, so each table whose first column is an auto
// id has its sequence moved past them. Example: keys up to 57 give setval(…, 58, false), so the
// next insert gets 58; an empty table restarts at 1.
Result resetKeySequences(Database &db)
{
    if (db.isSqlite())
        return Result::success(); // AUTOINCREMENT follows the largest key inserted
    for (const Table &t : schemaTables()) {
        if (t.columns.empty() || t.columns.front().type != ColumnType::AutoId)
            continue;
        const QString key = t.columns.front().name;
        // Table and column names come from the schema declaration.
        const Result reset = runStatement(
            db,
            QStringLiteral("select setval(pg_get_serial_sequence(:t, :c), coalesce((select max(%1) from %2), 0) + 1, false)").arg(key, t.name),
            {{QStringLiteral(":t"), t.name.toLower()}, {QStringLiteral(":c"), key.toLower()}});
        if (!reset)
            return reset;
    }
    return Result::success();
}

} // namespace

// Reads the folder from the first SysInfo row by F_ID. On failure the read's state and detail are
// kept, but the user message becomes the general failure text.
Read<QString> storedBackupFolder(Database &db)
{
    const Read<QVariant> r = readValue(db, QStringLiteral("select F_BakPath from SysInfo order by F_ID"));
    if (r.failed()) {
        Read<QString> failed = Read<QString>::from(r);
        failed.message = kOperationFailedText;
        return failed;
    }
    return Read<QString>::of(r->toString());
}

Result saveBackupFolder(Database &db, const QString &folder)
{
    // Updates every SysInfo row, not only the one storedBackupFolder reads.
    Result saved = runStatement(db, QStringLiteral("update SysInfo set F_BakPath = :path"), {{QStringLiteral(":path"), folder.trimmed()}});
    if (saved.failed())
        saved.message = kOperationFailedText;
    return saved;
}

Result writeBackup(Database &db, const QString &targetPath)
{
    // A .new file left by an earlier attempt is removed first, so the copy starts from nothing.
    const QString temporary = targetPath + QStringLiteral(".new");
    QFile::remove(temporary);
    // The copy's detail is preferred as the reason; its message stands in when no detail was
    // given.
    if (const Result copied = copyDatabaseTo(db, temporary); !copied)
        return Result::failed(kBackupFailedText, copied.detail.isEmpty() ? copied.message : copied.detail);
    // rename() replaces the old file in one step: there is always one whole backup under the name.
    std::error_code code;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(targetPath).toStdString(), code);
    if (code) {
        QFile::remove(temporary);
        return Result::failed(kBackupFailedText, QString::fromStdString(code.message()));
    }
    return Result::success();
}

// An empty stored value writes the hash of the initial password to the config, so this check
// compares the typed text with the initial password and later checks go through verifyPassword.
bool restorePasswordMatches(Config &config, const QString &typed)
{
    const QString stored = config.readString(QStringLiteral("config"), QString::fromLatin1(kRestorePasswordKey));
    if (stored.isEmpty()) {
        setRestorePassword(config, QString::fromLatin1(kInitialRestorePassword));
        return typed == QLatin1String(kInitialRestorePassword);
    }
    return verifyPassword(stored, typed);
}

void setRestorePassword(Config &config, const QString &plain)
{
    config.writeString(QStringLiteral("config"), QString::fromLatin1(kRestorePasswordKey), hashPassword(plain));
    config.sync();
}

// For an SQLite file the work folder is the file's own folder; a server database, or SQLite
// without a file path, uses the fallback.
QString restoreWorkFolder(Database &db, const QString &fallbackFolder)
{
    if (db.isSqlite() && !db.source().filePath.isEmpty())
        return QFileInfo(db.source().filePath).absolutePath();
    return fallbackFolder;
}

QString restoreWorkFolder(TdmData &dm)
{
    return restoreWorkFolder(dm.db(), QFileInfo(dm.config().filePath()).absolutePath());
}

void removeRestoreLeftovers(const QString &workFolder)
{
    const QDir folder(workFolder);
    // QDir::Hidden is needed because the folder names start with a dot, which counts as hidden on
    // Unix-like systems.
    const QStringList found = folder.entryList({kWorkPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : found) {
        QDir work(folder.filePath(name));
        // A live restore holds the lock; a dead one's lock is stale and given up.
        QLockFile lock(work.filePath(kWorkLock));
        lock.setStaleLockTime(0);
        // The lock is taken only to prove no live restore owns the folder, and it is released
        // before the folder is removed.
        if (!lock.tryLock(0))
            continue;
        lock.unlock();
        work.removeRecursively();
    }
}

// The copy and its folder go when copy leaves scope, so checking touches neither the chosen file
// nor the open database.
Result checkBackupFile(const QString &path, const QString &workFolder)
{
    BackupCopy copy(workFolder);
    return openBackupCopy(path, copy);
}

// Counts only other sessions on the same database that carry this program's application name;
// sessions of other programs do not count.
Read<bool> otherDesksConnected(Database &db)
{
    if (db.isSqlite())
        return Read<bool>::of(false);
    const Read<QVariant> r = readValue(db,
                                       QStringLiteral("select count(*) from pg_stat_activity where datname = current_database() "
                                                      "and pid <> pg_backend_pid() and application_name = :app"),
                                       {{QStringLiteral(":app"), hotelApplicationName(db.source())}});
    if (!r)
        return Read<bool>::from(r);
    return Read<bool>::of(r->toLongLong() > 0);
}

// The name format is restore-yyyyMMdd-HHmmss.back. Two restores in the same second share a name,
// and writeBackup then replaces the earlier file.
QString safetyCopyPath(const QString &folder, const QDateTime &now)
{
    return QDir(folder).filePath(QStringLiteral("restore-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".back"));
}

// The order of steps matters. The file is checked before anything else, other desks before the
// safety copy, and the safety copy is complete before any row is deleted.
Result restoreBackup(Database &db, const QString &backupPath, const QString &safetyCopy, const QString &workFolder)
{
    BackupCopy copy(workFolder);
    const Result checked = openBackupCopy(backupPath, copy);
    if (!checked)
        return checked;
    const Read<bool> others = otherDesksConnected(db);
    if (!others)
        return Result::failed(kRestoreFailedText, others.detail);
    if (*others)
        return Result::refused(kDatabaseInUseText);

    if (!safetyCopy.isEmpty()) {
        const Result saved = writeBackup(db, safetyCopy);
        if (!saved)
            return Result::failed(kRestoreFailedText, saved.detail);
    }

    QString error;
    Transaction tx(db);
    // A transaction that cannot start because another process holds the SQLite lock becomes the
    // in-use refusal rather than a failure.
    if (!tx.isActive())
        return isBusyError(tx.error()) ? Result::refused(kDatabaseInUseText) : Result::failed(kRestoreFailedText, tx.error());
    if (!db.isSqlite()) {
        QStringList names;
        for (const Table &t : schemaTables())
            names << t.name;
        // A desk in the middle of a save holds a lock: the restore gives way instead of waiting.
        if (!db.exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE NOWAIT").arg(names.join(QLatin1Char(','))), &error))
            return Result::refused(kDatabaseInUseText);
    }
    // Each table is emptied and refilled in turn inside the same transaction; any return before
    // the commit leaves that transaction uncommitted.
    for (const Table &t : schemaTables()) {
        if (!db.exec(QStringLiteral("delete from %1").arg(t.name), &error))
            return isBusyError(error) ? Result::refused(kDatabaseInUseText) : Result::failed(kRestoreFailedText, error);
        if (const Result copied = copyTableRows(*copy.db, db, t); !copied)
            return isBusyError(copied.detail) ? Result::refused(kDatabaseInUseText) : Result::failed(kRestoreFailedText, error);
    }
    // On SQLite this returns success at once and does nothing.
    const Result reset = resetKeySequences(db);
    if (!reset)
        error = reset.detail;
    if (!reset || !tx.commit(&error))
        return isBusyError(error) ? Result::refused(kDatabaseInUseText) : Result::failed(kRestoreFailedText, error);
    return Result::success();
}

} // namespace hotel
