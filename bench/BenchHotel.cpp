/*
 * Opens the sample hotel databases that benchmarks run on, building each one the first time it is
 * needed. There is one SQLite file and, when HOTEL_BENCH_PG is set, one PostgreSQL schema, each
 * held in a file-scope pointer so that every benchmark in the process shares one connection per
 * engine. registerOnBothEngines wraps a benchmark function in two registered benchmarks whose
 * bodies call benchHotel, so the databases are opened when a benchmark first runs, not when it is
 * registered. Any setup failure prints a message and ends the process through giveUp. The other
 * helpers read a statement's first rows plainly or through a GridModel, and hand out vacant rooms
 * in turn.
 */
#include "BenchHotel.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"
#include "sample/SampleHotel.h"
#include "ui/GridModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace hotel {

namespace {

// Keeps the reason of a step that did not go through, for the message that follows.
bool went(const Result &r, QString &error)
{
    // The detail is preferred when the result carries one. On success the string is left
    // untouched, so in a chain of went calls joined by || the text of the first failure survives,
    // because evaluation stops there.
    if (!r)
        error = r.detail.isEmpty() ? r.message : r.detail;
    return r.ok;
}

// Created on first use by openSqliteHotel and openServerHotel, and destroyed only by
// closeBenchHotels.
std::unique_ptr<Database> sqliteHotel;
std::unique_ptr<Database> serverHotel;

// Ends the process with status 1. No caller recovers, since no benchmark can run without its
// hotel.
[[noreturn]] void giveUp(const QString &what, const QString &error)
{
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(what), qUtf8Printable(error));
    std::exit(1);
}

SampleOptions hotelOptions(int floors, int roomsPerFloor, int historyDays)
{
    SampleOptions options;
    options.floors = floors;
    options.roomsPerFloor = roomsPerFloor;
    options.historyDays = historyDays;
    // Hands the generator a fixed now, so each build gets the same moment whenever it runs.
    options.now = QDateTime::fromString(QStringLiteral("2026-12-13 15:00:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return options;
}

QString benchFile()
{
    const QString configured = qEnvironmentVariable("HOTEL_BENCH_DB");
    if (!configured.isEmpty())
        return configured;
    // The default is resolved from the executable's directory rather than the working directory,
    // so runs started from anywhere find the same file.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bench-data/hotel-50x100x1095.db"));
}

void buildFile(const QString &path)
{
    std::fprintf(stderr, "building the bench hotel in %s (about a minute) ...\n", qUtf8Printable(path));
    DataSource source;
    // The build writes to a .part file and renames it only once every step went through. A build
    // stopped by giveUp never leaves a file at path, and path's existence is what openSqliteHotel
    // takes as finished.
    source.filePath = path + QStringLiteral(".part");
    // Drops any .part file left by an earlier run that stopped midway.
    QFile::remove(source.filePath);
    {
        Database db(source);
        QString error;
        // 50 floors x 100 rooms x 1095 days. Each step runs only if the one before it went
        // through.
        if (!db.open(&error, Database::OpenMode::Create) || !went(createSchema(db), error)
            || !went(fillSampleHotel(db, hotelOptions(50, 100, 1095)).result(), error))
            giveUp(QStringLiteral("cannot build the bench hotel"), error);
        // Folds the write-ahead log back into the main file and empties it, so the renamed file
        // holds the whole hotel by itself.
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    // db has been closed by the end of the scope above before the file is moved.
    QFile::rename(source.filePath, path);
}

Database &openSqliteHotel()
{
    if (!sqliteHotel) {
        const QString path = benchFile();
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Building happens only when the file is missing, so later runs reuse it. Remove the file,
        // or name another one in HOTEL_BENCH_DB, to build it again.
        if (!QFileInfo::exists(path))
            buildFile(path);
        DataSource source;
        source.filePath = path;
        sqliteHotel = std::make_unique<Database>(source);
        QString error;
        // upgradeSchema also runs on a file that an earlier run built.
        if (!sqliteHotel->open(&error) || !went(upgradeSchema(*sqliteHotel), error))
            giveUp(QStringLiteral("cannot open ") + path, error);
    }
    return *sqliteHotel;
}

Database *openServerHotel()
{
    const QString address = qEnvironmentVariable("HOTEL_BENCH_PG").trimmed();
    // Returns null without touching serverHotel, so benchHotel can skip the benchmark.
    if (address.isEmpty())
        return nullptr;
    if (!serverHotel) {
        DataSource source;
        QString error;
        if (!parsePostgresUrl(address, source, &error))
            giveUp(QStringLiteral("HOTEL_BENCH_PG"), error);
        // HOTEL_BENCH_PG_DAYS: a longer history on the server (three years: 1095), in a schema of its own.
        const int days = std::clamp(qEnvironmentVariableIntValue("HOTEL_BENCH_PG_DAYS"), 0, 1095);
        // An unset or non-numeric variable reads as 0 and falls back to 180 days. For example,
        // 2000 is clamped to 1095, and -5 is clamped to 0 and so becomes 180.
        const int historyDays = days > 0 ? days : 180;
        if (source.schema.isEmpty())
            source.schema = QStringLiteral("bench_10x100x%1").arg(historyDays);
        {
            DataSource server = source;
            // The schema may not exist yet, so it is created over a connection that has no schema
            // set.
            server.schema.clear();
            Database admin(server);
            // Doubles any embedded quote so the name stays a single quoted identifier; for
            // example, a"b becomes "a""b".
            const QString schema = QString(source.schema).replace(QLatin1Char('"'), QLatin1String("\"\""));
            if (!admin.open(&error) || !admin.exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS \"%1\"").arg(schema), &error))
                giveUp(QStringLiteral("cannot prepare the bench schema"), error);
        }
        serverHotel = std::make_unique<Database>(source);
        if (!serverHotel->open(&error))
            giveUp(QStringLiteral("cannot open ") + source.display(), error);
        // A negative version is taken to mean an empty schema. It is created first and then
        // brought up to date like an existing one.
        if (schemaVersion(*serverHotel) < 0 && !went(createSchema(*serverHotel), error))
            giveUp(QStringLiteral("cannot create the bench schema"), error);
        if (!went(upgradeSchema(*serverHotel), error))
            giveUp(QStringLiteral("cannot upgrade the bench schema"), error);
        // The hotel is written in one transaction: no rooms means it was never finished.
        if (readValue(*serverHotel, QStringLiteral("select count(*) from t_KFinfo")).value.toInt() == 0) {
            std::fprintf(stderr, "building the PostgreSQL bench hotel in schema %s ...\n", qUtf8Printable(source.schema));
            if (!went(fillSampleHotel(*serverHotel, hotelOptions(10, 100, historyDays)).result(), error))
                giveUp(QStringLiteral("cannot build the PostgreSQL bench hotel"), error);
            // Refreshes the planner's statistics after the bulk fill.
            serverHotel->exec(QStringLiteral("ANALYZE"));
        }
    }
    return serverHotel.get();
}

} // namespace

Database *benchHotel(benchmark::State &state, Engine engine)
{
    if (engine == Engine::SQLite)
        return &openSqliteHotel();
    Database *db = openServerHotel();
    // The skip only marks the benchmark. The null return is still passed back, and the registered
    // lambda checks for it before running.
    if (!db)
        state.SkipWithError("set HOTEL_BENCH_PG to a postgresql:// address to measure PostgreSQL");
    return db;
}

bool registerOnBothEngines(const char *name, HotelBenchmark run, int serverIterations)
{
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        const std::string full = std::string(name) + (engine == Engine::SQLite ? "/SQLite" : "/PostgreSQL");
        // engine and run are captured by value, because the lambda outlives this loop.
        auto *b = benchmark::RegisterBenchmark(full.c_str(), [engine, run](benchmark::State &state) {
            if (Database *db = benchHotel(state, engine))
                run(state, *db);
        });
        b->Unit(benchmark::kMillisecond);
        // Only PostgreSQL gets a fixed count of rounds; SQLite always lets the library choose.
        if (engine == Engine::PostgreSQL && serverIterations > 0)
            b->Iterations(serverIterations);
    }
    // The constant true lets the macro store the call in a static bool, so registration happens
    // during static initialisation.
    return true;
}

void closeBenchHotels()
{
    sqliteHotel.reset();
    serverHotel.reset();
}

void openFirstRows(Database &db, const BoundQuery &query, int rows)
{
    SqlQuery q(db, query.sql);
    for (const auto &[name, value] : query.params)
        q.bind(name, value);
    // A failure is only reported. The loop below then reads no rows.
    if (!q.exec())
        std::fprintf(stderr, "statement failed: %s\n", qUtf8Printable(q.error()));
    // Every value of those rows, as any reader of them must.
    const int columns = q.record().count();
    int read = 0;
    // read is checked before next(), so no row past the limit is fetched.
    while (read < rows && q.next()) {
        for (int c = 0; c < columns; ++c) {
            QVariant value = q.value(c);
            benchmark::DoNotOptimize(value);
        }
        ++read;
    }
    benchmark::DoNotOptimize(read);
}

void bareFirstRows(Database &db, const BoundQuery &query, int rows)
{
    // Appends " limit N" to the text, so with rows 100 the statement ends in "limit 100". The
    // statement must therefore end where a limit clause can follow.
    openFirstRows(db, BoundQuery{query.sql + QStringLiteral(" limit %1").arg(rows), query.params}, rows);
}

void gridFirstRows(GridModel &model, Database &db, const BoundQuery &query, int rows)
{
    QString error;
    if (!model.open(db, query.sql, query.params, &error))
        giveUp(QStringLiteral("grid statement failed"), error);
    // Fewer rows than asked for pass only when the model has fetched everything. For example, a
    // statement with 40 rows in all passes with rows 100.
    if (model.rowCount() < rows && !model.fetchedAll())
        giveUp(QStringLiteral("grid"), QStringLiteral("fewer first rows than %1").arg(rows));
    benchmark::DoNotOptimize(model.rowCount());
}

QString nextVacantRoom(Database &db)
{
    struct Cycle {
        QStringList rooms;
        qsizetype next = 0;
    };
    // The list is kept per connection name for the whole process and is loaded only once.
    static QHash<QString, Cycle> cycles;
    Cycle &cycle = cycles[db.connectionName()];
    if (cycle.rooms.isEmpty()) {
        SqlQuery q(db, QStringLiteral("select F_KFcode from t_KFinfo where F_status = 0 order by F_KFcode"));
        q.exec();
        while (q.next())
            cycle.rooms << q.text(0);
        if (cycle.rooms.isEmpty())
            giveUp(QStringLiteral("bench"), QStringLiteral("the bench hotel has no vacant room"));
    }
    // With three vacant rooms, successive calls return rooms 0, 1, 2, 0 and so on. The benchmarks
    // set each room back to status 0 after every round, so it is vacant again when its turn comes.
    return cycle.rooms[cycle.next++ % cycle.rooms.size()];
}

} // namespace hotel
