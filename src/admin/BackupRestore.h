#pragma once

// Manual backup and restore of the database the program has open. A backup is always an SQLite file of
// this program's schema, whatever the engine; a restore replaces every table's rows in one transaction.

#include "data/Result.h"

#include <QString>

class QDateTime;

namespace hotel {

class Config;
class Database;
class TdmData;

Read<QString> storedBackupFolder(Database &db);
Result saveBackupFolder(Database &db, const QString &folder);

// Writes a consistent copy to targetPath under a temporary name and then puts it in place, replacing
// the file there (the window has asked). Refused with "数据备份失败！".
Result writeBackup(Database &db, const QString &targetPath);

// The restore password is kept in config.ini as an Argon2id hash; a missing setting means the
// initial password.
inline const char *const kRestorePasswordKey = "restorepass"; // [config]
inline const char *const kInitialRestorePassword = "583926";
bool restorePasswordMatches(Config &config, const QString &typed);
void setRestorePassword(Config &config, const QString &plain);

// A backup is checked and read through a private copy in a folder ".restore-*" made inside the work
// folder: beside the database file, never in a shared temporary folder, since it holds the guests' data.
// The copy goes when the work ends; a lock file in it tells a later start whether its owner died.
QString restoreWorkFolder(Database &db, const QString &fallbackFolder);
// The program's: beside the database file, or beside config.ini for a shared database.
QString restoreWorkFolder(TdmData &dm);
// Removes what a killed restore left in the work folder (run at start). Copies still in use stay.
void removeRestoreLeftovers(const QString &workFolder);

// Whether the chosen file is a complete backup of this program (integrity check, every table and
// column). Refused with the reason for the user when it is not; nothing is touched.
Result checkBackupFile(const QString &path, const QString &workFolder);

// Whether other desks are connected to the same database (PostgreSQL); always false on SQLite, whose
// lock stops the restore instead.
Read<bool> otherDesksConnected(Database &db);

inline const QString kDatabaseInUseText = QStringLiteral("数据库正在被使用！请确定已关闭其它使用该数据库程序！");
inline const QString kRestoreFailedText = QStringLiteral("恢复失败！");

// Where the safety copy of the current data goes before a restore.
QString safetyCopyPath(const QString &folder, const QDateTime &now);

// Checks the file, refuses while another desk is connected, saves the current data to safetyCopy (none
// when empty: a database just created), then replaces the rows of every table with the backup's, value
// for value, in one transaction. On any failure the database is unchanged; a refusal for another desk
// carries kDatabaseInUseText.
Result restoreBackup(Database &db, const QString &backupPath, const QString &safetyCopy, const QString &workFolder);

} // namespace hotel
