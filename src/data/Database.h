#pragma once

#include <QString>
#include <QVariant>
#include <memory>

class QSqlDatabase;

namespace hotel {

enum class Engine { SQLite, PostgreSQL };

// Where the data lives: an SQLite file, or a PostgreSQL server (optionally one schema of it).
struct DataSource {
    Engine engine = Engine::SQLite;
    QString filePath; // SQLite
    QString host;     // PostgreSQL: host name or socket folder
    int port = 5432;
    QString user;
    QString password; // from the URL, else from the configured database password
    QString databaseName;
    QString schema;          // optional search_path, used by tests for a throwaway schema
    QString display() const; // for messages: never shows the password
};

// Reads the `ds` setting: blank means the embedded file below the program folder.
DataSource dataSourceFromSetting(const QString &ds, const QString &programDir, const QString &defaultPassword);
// Parses "postgresql://user[:password]@host[:port]/db[?host=/socket/dir&port=N&schema=S]".
bool parsePostgresUrl(const QString &url, DataSource &out, QString *error);
QString defaultDatabasePath(const QString &programDir);
// The application_name every PostgreSQL connection of the program sets (one per database and schema).
QString hotelApplicationName(const DataSource &source);

// One connection to the database. Owns a uniquely named QSqlDatabase connection.
class Database {
public:
    explicit Database(DataSource source);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // A missing SQLite file is an error unless the caller means to create one.
    enum class OpenMode { MustExist, Create };
    bool open(QString *error = nullptr, OpenMode mode = OpenMode::MustExist);
    void close();
    bool isOpen() const;

    Engine engine() const { return m_source.engine; }
    bool isSqlite() const { return m_source.engine == Engine::SQLite; }
    const DataSource &source() const { return m_source; }
    QString connectionName() const { return m_name; }
    QSqlDatabase connection() const;

    // Runs a statement without parameters (DDL, pragmas). Returns false and fills error on failure.
    bool exec(const QString &sql, QString *error = nullptr);
    QString lastError() const { return m_lastError; }

    // Transaction nesting: only the outermost level talks to the engine.
    bool beginTransaction(QString *error = nullptr);
    bool commitTransaction(QString *error = nullptr);
    void rollbackTransaction();
    int transactionDepth() const { return m_depth; }
    // Transactions committed on the engine since the connection opened: a durable save costs one
    // wait for the disk per commit.
    int commitCount() const { return m_commits; }

    // Expires with this object: lets a later event tell whether the database is still there.
    std::weak_ptr<const void> lifetime() const { return m_lifetime; }

private:
    DataSource m_source;
    QString m_name;
    QString m_lastError;
    int m_depth = 0;
    bool m_rollbackOnly = false;
    int m_commits = 0;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

// Rolls back unless commit() was called. Nested guards join the outer transaction.
class Transaction {
public:
    explicit Transaction(Database &db);
    ~Transaction();
    Transaction(Transaction &&other) noexcept;
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    Transaction &operator=(Transaction &&) = delete;

    bool isActive() const { return m_active; }
    bool commit(QString *error = nullptr);
    void rollback();
    const QString &error() const { return m_error; }

private:
    Database *m_db;
    bool m_active = false;
    QString m_error;
};

} // namespace hotel
