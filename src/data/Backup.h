#pragma once

#include <QString>

class QDate;

namespace hotel {

class Database;
struct Table;
struct Result;

// Writes a consistent copy of the open database to a new SQLite file at targetPath
// (VACUUM INTO for SQLite; a snapshot of every table for PostgreSQL). The file appears only when complete.
Result copyDatabaseTo(Database &db, const QString &targetPath);

// Copies every row of one schema table from src into the same table of dst (both carry the schema).
Result copyTableRows(Database &src, Database &dst, const Table &table);

// Rebuilds the database (VACUUM) and, on SQLite, empties the write-ahead file, whose pages VACUUM
// leaves there at full size.
Result compactDatabase(Database &db);

// "dp" + yyyyMMdd + ".back" in the folder.
QString dailyBackupPath(const QString &folder, const QDate &day);

enum class BackupOutcome { Written, AlreadyToday, Declined, Failed };

// The once-a-day backup: asks before creating a missing folder, skips when today's file exists,
// and reports failures through ShowMess.
BackupOutcome backupDatabaseDaily(Database &db, const QString &folder, const QDate &today);

} // namespace hotel
