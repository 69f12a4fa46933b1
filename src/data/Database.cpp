#include "data/Database.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <utility>

namespace hotel {

namespace {
QAtomicInt connectionCounter;

QString newConnectionName()
{
    return QStringLiteral("hotel-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
}
} // namespace

QString DataSource::display() const
{
    if (engine == Engine::SQLite)
        return QDir::toNativeSeparators(filePath);
    QString where = host.isEmpty() ? QStringLiteral("localhost") : host;
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(user, where).arg(port).arg(databaseName);
}

QString defaultDatabasePath(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("data/viRorevO.db"));
}

bool parsePostgresUrl(const QString &text, DataSource &out, QString *error)
{
    QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("postgresql") && scheme != QLatin1String("postgres"))) {
        if (error)
            *error = QStringLiteral("数据库地址格式不正确：%1").arg(url.toString(QUrl::RemovePassword));
        return false;
    }
    out.engine = Engine::PostgreSQL;
    out.host = url.host();
    out.port = url.port(5432);
    out.user = url.userName();
    if (!url.password().isEmpty())
        out.password = url.password();
    out.databaseName = url.path().mid(1);
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("host")))
        out.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (query.hasQueryItem(QStringLiteral("port")))
        out.port = query.queryItemValue(QStringLiteral("port")).toInt();
    if (query.hasQueryItem(QStringLiteral("schema")))
        out.schema = query.queryItemValue(QStringLiteral("schema"));
    if (out.databaseName.isEmpty()) {
        if (error)
            *error = QStringLiteral("数据库地址中缺少数据库名称。");
        return false;
    }
    return true;
}

DataSource dataSourceFromSetting(const QString &ds, const QString &programDir, const QString &defaultPassword)
{
    DataSource source;
    source.password = defaultPassword;
    const QString trimmed = ds.trimmed();
    if (trimmed.isEmpty()) {
        source.filePath = defaultDatabasePath(programDir);
    } else if (trimmed.startsWith(QLatin1String("postgres"), Qt::CaseInsensitive) && trimmed.contains(QLatin1String("://"))) {
        DataSource pg = source;
        if (parsePostgresUrl(trimmed, pg, nullptr))
            return pg;
        source.filePath = ds; // not a usable address: opening fails and the user is asked for a file
    } else {
        source.filePath = ds;
    }
    return source;
}

Database::Database(DataSource source) : m_source(std::move(source)), m_name(newConnectionName()) { }

Database::~Database()
{
    close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_name) && connection().isOpen();
}

QString hotelApplicationName(const DataSource &source)
{
    // PostgreSQL keeps at most 63 bytes of it; test schemas are short.
    return (QStringLiteral("hotel:") + source.schema).left(60);
}

bool Database::open(QString *error, OpenMode mode)
{
    close();
    if (m_source.engine == Engine::SQLite && mode == OpenMode::MustExist && !QFileInfo(m_source.filePath).isFile()) {
        m_lastError = QStringLiteral("数据库文件不存在：%1").arg(QDir::toNativeSeparators(m_source.filePath));
        if (error)
            *error = m_lastError;
        return false;
    }
    QSqlDatabase db;
    if (m_source.engine == Engine::SQLite) {
        if (mode == OpenMode::Create)
            QDir().mkpath(QFileInfo(m_source.filePath).absolutePath());
        db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                            : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(m_source.filePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    } else {
        db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                            : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name);
        db.setHostName(m_source.host);
        db.setPort(m_source.port);
        db.setUserName(m_source.user);
        db.setPassword(m_source.password);
        db.setDatabaseName(m_source.databaseName);
        db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    }
    if (!db.open()) {
        m_lastError = db.lastError().text();
        if (error)
            *error = m_lastError;
        return false;
    }
    if (m_source.engine == Engine::SQLite) {
        // WAL lets two local processes read while one writes. FULL syncs the log at every commit:
        // with NORMAL a settlement reported as saved could still be lost to a power cut.
        if (!exec(QStringLiteral("PRAGMA journal_mode=WAL"), error) || !exec(QStringLiteral("PRAGMA synchronous=FULL"), error)
            || !exec(QStringLiteral("PRAGMA foreign_keys=OFF"), error)) {
            close();
            return false;
        }
    } else {
        if (!exec(QStringLiteral("SET client_min_messages TO WARNING"), error)) {
            close();
            return false;
        }
        // Desks of one hotel name themselves alike, so a restore can tell whether another desk is connected.
        QSqlQuery name(db);
        name.prepare(QStringLiteral("select set_config('application_name', :name, false)"));
        name.bindValue(QStringLiteral(":name"), hotelApplicationName(m_source));
        if (!name.exec()) {
            m_lastError = name.lastError().text();
            if (error)
                *error = m_lastError;
            close();
            return false;
        }
        if (!m_source.schema.isEmpty()) {
            const QString schema = QString(m_source.schema).replace(QLatin1Char('"'), QLatin1String("\"\""));
            if (!exec(QStringLiteral("SET search_path TO \"%1\"").arg(schema), error)) {
                close();
                return false;
            }
        }
    }
    m_depth = 0;
    m_rollbackOnly = false;
    return true;
}

void Database::close()
{
    if (!QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    m_depth = 0;
}

bool Database::exec(const QString &sql, QString *error)
{
    QSqlQuery q(connection());
    if (!q.exec(sql)) {
        m_lastError = q.lastError().text();
        if (error)
            *error = m_lastError;
        return false;
    }
    return true;
}

bool Database::beginTransaction(QString *error)
{
    if (m_depth > 0) {
        ++m_depth;
        return true;
    }
    // IMMEDIATE takes SQLite's write lock up front, so a read-then-write save
    // waits for another desk instead of failing half-way with a busy snapshot.
    const QString begin = isSqlite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    if (!exec(begin, error))
        return false;
    m_depth = 1;
    m_rollbackOnly = false;
    return true;
}

bool Database::commitTransaction(QString *error)
{
    if (m_depth <= 0)
        return false;
    if (m_depth > 1) {
        --m_depth;
        return true;
    }
    if (m_rollbackOnly) {
        rollbackTransaction();
        if (error)
            *error = QStringLiteral("transaction was rolled back by an inner step");
        return false;
    }
    if (!exec(QStringLiteral("COMMIT"), error)) {
        rollbackTransaction();
        return false;
    }
    m_depth = 0;
    ++m_commits;
    return true;
}

void Database::rollbackTransaction()
{
    if (m_depth <= 0)
        return;
    if (m_depth > 1) {
        --m_depth;
        m_rollbackOnly = true;
        return;
    }
    exec(QStringLiteral("ROLLBACK"));
    m_depth = 0;
    m_rollbackOnly = false;
}

Transaction::Transaction(Database &db) : m_db(&db)
{
    m_active = db.beginTransaction(&m_error);
}

Transaction::Transaction(Transaction &&other) noexcept : m_db(other.m_db), m_active(other.m_active), m_error(std::move(other.m_error))
{
    other.m_active = false;
}

Transaction::~Transaction()
{
    rollback();
}

bool Transaction::commit(QString *error)
{
    if (!m_active) {
        if (error)
            *error = m_error.isEmpty() ? QStringLiteral("no transaction") : m_error;
        return false;
    }
    m_active = false;
    if (!m_db->commitTransaction(&m_error)) {
        if (error)
            *error = m_error;
        return false;
    }
    return true;
}

void Transaction::rollback()
{
    if (m_active) {
        m_active = false;
        m_db->rollbackTransaction();
    }
}

} // namespace hotel
