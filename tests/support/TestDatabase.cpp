/*
 * Gives each test its own database holding the schema: on SQLite always, and on PostgreSQL only
 * when HOTEL_TEST_PG is set. For SQLite a template file is built once per program and copied into
 * a new temporary folder for each test. For PostgreSQL each test gets its own schema, which is
 * created and later dropped through a connection opened without a schema. DbTest builds a
 * FreshDatabase in SetUp and hands its connection to a TdmData.
 */
#include "support/TestDatabase.h"

#include "data/DataModule.h"
#include "data/Schema.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace hotel::test {

namespace {

// Keeps the reason of a step that did not go through, for the message that follows.
bool went(const Result &r, QString &error)
{
    // The detail is preferred over the message whenever it is present.
    if (!r)
        error = r.detail.isEmpty() ? r.message : r.detail;
    return r.ok;
}

QString testServerUrl()
{
    return qEnvironmentVariable("HOTEL_TEST_PG").trimmed();
}

DataSource serverSource()
{
    DataSource source;
    QString error;
    if (!parsePostgresUrl(testServerUrl(), source, &error))
        ADD_FAILURE() << "HOTEL_TEST_PG is not a postgresql:// address: " << error.toStdString();
    return source;
}

// An empty database with the schema, built once per test program and copied for each test.
QString sqliteTemplate()
{
    // The folder lives until the program ends; after a failure path stays empty, so the next call
    // tries to build the template again.
    static QTemporaryDir dir;
    static QString path;
    if (path.isEmpty()) {
        const QString file = dir.filePath(QStringLiteral("template.db"));
        DataSource source;
        source.filePath = file;
        Database db(source);
        QString error;
        if (!db.open(&error, Database::OpenMode::Create) || !went(createSchema(db), error)) {
            ADD_FAILURE() << "cannot create the template database: " << error.toStdString();
            return {};
        }
        // Moves any write-ahead log into the main file, so copying template.db alone carries the
        // whole schema.
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.close();
        path = file;
    }
    return path;
}

QAtomicInt schemaCounter;

} // namespace

std::vector<Engine> testEngines()
{
    std::vector<Engine> engines{Engine::SQLite};
    if (!testServerUrl().isEmpty())
        engines.push_back(Engine::PostgreSQL);
    return engines;
}

std::string engineName(const ::testing::TestParamInfo<Engine> &info)
{
    return info.param == Engine::SQLite ? "SQLite" : "PostgreSQL";
}

FreshDatabase::FreshDatabase(Engine engine) : m_dir(std::make_unique<QTemporaryDir>())
{
    QString error;
    if (engine == Engine::SQLite) {
        m_source.engine = Engine::SQLite;
        m_source.filePath = m_dir->filePath(QStringLiteral("data/viRorevO.db"));
        QDir().mkpath(m_dir->filePath(QStringLiteral("data")));
        if (!QFile::copy(sqliteTemplate(), m_source.filePath))
            ADD_FAILURE() << "cannot copy the template database";
        m_db = std::make_unique<Database>(m_source);
        if (!m_db->open(&error))
            ADD_FAILURE() << "cannot open the test database: " << error.toStdString();
        return;
    }
    m_source = serverSource();
    // The process id plus a counter keeps schema names apart; for example, pid 4242 and its third
    // database give t4242_2.
    m_source.schema = QStringLiteral("t%1_%2").arg(QCoreApplication::applicationPid()).arg(schemaCounter.fetchAndAddRelaxed(1));
    {
        // The schema must exist before a connection bound to it can open, so it is created on a
        // copy of the source without a schema.
        DataSource admin = m_source;
        admin.schema.clear();
        Database adminDb(admin);
        if (!adminDb.open(&error) || !adminDb.exec(QStringLiteral("CREATE SCHEMA %1").arg(m_source.schema), &error))
            ADD_FAILURE() << "cannot create a test schema: " << error.toStdString();
    }
    m_db = std::make_unique<Database>(m_source);
    if (!m_db->open(&error) || !went(createSchema(*m_db), error))
        ADD_FAILURE() << "cannot create the test database: " << error.toStdString();
}

FreshDatabase::~FreshDatabase()
{
    // Closes the test's own connection before its schema is dropped.
    m_db.reset();
    if (m_source.engine == Engine::PostgreSQL && !m_source.schema.isEmpty()) {
        DataSource admin = m_source;
        admin.schema.clear();
        Database adminDb(admin);
        if (adminDb.open())
            adminDb.exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(m_source.schema));
    }
}

std::unique_ptr<Database> FreshDatabase::openSecondConnection() const
{
    auto db = std::make_unique<Database>(m_source);
    QString error;
    if (!db->open(&error))
        ADD_FAILURE() << "cannot open a second connection: " << error.toStdString();
    return db;
}

QString FreshDatabase::folder() const
{
    return m_dir->path();
}

QString FreshDatabase::address() const
{
    if (m_source.engine == Engine::SQLite)
        return m_source.filePath;
    const QString server = testServerUrl();
    // Adds the schema as a query parameter, using & when the address already has a query.
    return server + (server.contains(QLatin1Char('?')) ? QStringLiteral("&schema=") : QStringLiteral("?schema=")) + m_source.schema;
}

DbTest::DbTest() = default;
DbTest::~DbTest() = default;

void DbTest::SetUp()
{
    m_fresh = std::make_unique<FreshDatabase>(GetParam());
    m_dm = std::make_unique<TdmData>(m_fresh->folder(), m_fresh->takeDatabase());
    m_dm->session().currentOperator = QStringLiteral("admin");
}

void DbTest::TearDown()
{
    // The data module holding the connection is released before the FreshDatabase that owns the
    // folder.
    m_dm.reset();
    m_fresh.reset();
}

Database &DbTest::db()
{
    return m_dm->db();
}

} // namespace hotel::test
