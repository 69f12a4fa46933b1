#pragma once

#include "data/Numbering.h"
#include "data/Session.h"
#include "data/SqlQuery.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace hotel {

class Config;
class Database;
struct DataSource;
enum class BackupOutcome;

// The data module: owns the program's one database connection, config.ini and the run's session values,
// and offers the services that need them (the operator, the folder) under their familiar names.
// Statements go through the free functions of SqlQuery.h and the services; failures of the services
// here are shown through ShowMess with the fixed texts and reported as false / empty.
class TdmData {
public:
    // Reads config.ini in programDir; connect with connectDatabase().
    explicit TdmData(const QString &programDir);
    // Uses an already opened database (tests, tools).
    TdmData(const QString &programDir, std::unique_ptr<Database> db);
    ~TdmData();
    TdmData(const TdmData &) = delete;
    TdmData &operator=(const TdmData &) = delete;

    // Opens the database that `ds` names. The embedded default file is created on first start;
    // any other database must exist and carry this program's schema (older ones are upgraded).
    Result connectDatabase();
    // Opens a given source instead (the file chosen after a failed start).
    Result connectTo(const DataSource &source, bool createIfMissing);
    bool connected() const;
    // Closes and opens the connection again (after compaction or restore).
    Result reconnect();
    void disconnect();

    Database &db() { return *m_db; }
    Config &config() { return *m_config; }
    Session &session() { return m_session; }
    const Session &session() const { return m_session; }
    // The folder of config.ini and data/ (beside the program, or the user's data folder when installed).
    const QString &programDir() const { return m_programDir; }
    // The folder of the files the program ships (README.md, sample workbooks); programDir unless set.
    QString sharedDir() const { return m_sharedDir.isEmpty() ? m_programDir : m_sharedDir; }
    void setSharedDir(const QString &dir) { m_sharedDir = dir; }
    QString databasePassword() const;

    // Shared services.
    void WriteLog(const QString &text);
    QString NextDocNo(DocKind kind);
    bool HasRight(const QString &code); // OperLimit lookup for the current operator
    bool CanUse(const QString &code);   // the administrator, or HasRight
    BackupOutcome BackupDatabase();     // the once-a-day copy into the backup folder
    QString backupFolder();             // SysInfo.F_BakPath, or "backup" beside the program
    bool CompactDatabase();

    // Reads SysInfo and KeyValue into the session (hotel name, numbering switch, captions, formats).
    bool loadSessionSettings();

private:
    QString m_programDir;
    QString m_sharedDir;
    std::unique_ptr<Config> m_config;
    std::unique_ptr<Database> m_db;
    Session m_session;
};

} // namespace hotel
