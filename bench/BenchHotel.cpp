#include "BenchHotel.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"
#include "sample/SampleHotel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace hotel {

namespace {

QString benchFile()
{
    const QString configured = qEnvironmentVariable("HOTEL_BENCH_DB");
    if (!configured.isEmpty())
        return configured;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bench-data/hotel-50x100x1095.db"));
}

void build(const QString &path)
{
    std::fprintf(stderr, "building the bench hotel in %s (about a minute) ...\n", qUtf8Printable(path));
    DataSource source;
    source.filePath = path + QStringLiteral(".part");
    QFile::remove(source.filePath);
    {
        Database db(source);
        QString error;
        SampleOptions options;
        options.floors = 50;
        options.roomsPerFloor = 100;
        options.historyDays = 1095;
        options.now = QDateTime::fromString(QStringLiteral("2026-12-13 15:00:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!db.open(&error, Database::OpenMode::Create) || !createSchema(db, &error)
            || !fillSampleHotel(db, options, &error)) {
            std::fprintf(stderr, "cannot build the bench hotel: %s\n", qUtf8Printable(error));
            std::exit(1);
        }
        db.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QFile::rename(source.filePath, path);
}

// Closed by closeBenchHotel() while the application object still exists.
std::unique_ptr<Database> db;

} // namespace

void closeBenchHotel()
{
    db.reset();
}

Database &benchHotel()
{
    if (!db) {
        const QString path = benchFile();
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!QFileInfo::exists(path))
            build(path);
        DataSource source;
        source.filePath = path;
        db = std::make_unique<Database>(source);
        QString error;
        if (!db->open(&error) || !upgradeSchema(*db, &error)) {
            std::fprintf(stderr, "cannot open %s: %s\n", qUtf8Printable(path), qUtf8Printable(error));
            std::exit(1);
        }
    }
    return *db;
}

QString nextVacantRoom(Database &db)
{
    static QStringList rooms;
    static qsizetype next = 0;
    if (rooms.isEmpty()) {
        SqlQuery q(db, QStringLiteral("select F_KFcode from t_KFinfo where F_status = 0 order by F_KFcode"));
        q.exec();
        while (q.next())
            rooms << q.text(0);
        if (rooms.isEmpty()) {
            std::fprintf(stderr, "the bench hotel has no vacant room\n");
            std::exit(1);
        }
    }
    return rooms[next++ % rooms.size()];
}

} // namespace hotel
