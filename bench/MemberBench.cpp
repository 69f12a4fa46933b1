// The member register's filter per keystroke over 100,000 members, beside the bare query it runs.
#include "BenchHotel.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"
#include "members/Members.h"
#include "ui/DataGrid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace hotel;

namespace {

// The member count, used only when a fresh file is filled.
constexpr int kMembers = 100000;

void fill(Database &db)
{
    // Each name combines surnames[i % 10], given[(i / 10) % 12] and given[(i / 120) % 12], giving
    // 1440 distinct names. For example, i = 130 takes surnames[0], given[1] and given[1].
    static const char *const surnames[] = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周"};
    static const char *const given[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳"};
    static const char *const levels[] = {"普通会员", "银卡会员", "金卡会员"};
    // All 100,000 inserts commit once, through one statement rebound for each member.
    Transaction tx(db);
    SqlQuery insert(db,
                    QStringLiteral("insert into t_member(F_name,F_sex,F_movephone,F_homephone,F_hycode,F_jibie,F_IFnew,"
                                   "F_unit,F_address,F_HYstatus,F_birthday,F_fromDate,F_toDate,F_useFlag) "
                                   "values(:n,:s,:m,:h,:c,:l,:k,:u,:a,'可  用','1980-05-06 00:00:00',"
                                   "'2024-01-01 00:00:00','2027-01-01 00:00:00',:d)"));
    for (int i = 0; i < kMembers; ++i) {
        insert
            .bind(QStringLiteral(":n"),
                  QString::fromUtf8(surnames[i % 10]) + QString::fromUtf8(given[(i / 10) % 12]) + QString::fromUtf8(given[(i / 120) % 12]))
            .bind(QStringLiteral(":s"), i % 2 ? QStringLiteral("女") : QStringLiteral("男"))
            .bind(QStringLiteral(":m"), QStringLiteral("139%1").arg(i * 7919 % 100000000, 8, 10, QLatin1Char('0')))
            .bind(QStringLiteral(":h"), i % 3 ? QString() : QStringLiteral("0571%1").arg(i, 7, 10, QLatin1Char('0')))
            .bind(QStringLiteral(":c"), QString::number(80000001 + i))
            .bind(QStringLiteral(":l"), QString::fromUtf8(levels[i % 3]))
            .bind(QStringLiteral(":k"), i % 4 == 3 ? 0 : i % 3)
            .bind(QStringLiteral(":u"), i % 5 ? QString() : QStringLiteral("某某公司%1").arg(i % 200))
            .bind(QStringLiteral(":a"), QStringLiteral("某市某路%1号").arg(i % 999))
            .bind(QStringLiteral(":d"), i % 53 == 52);
        // The first failing insert ends the process.
        if (!insert.exec()) {
            std::fprintf(stderr, "cannot fill members: %s\n", qUtf8Printable(insert.error()));
            std::exit(1);
        }
    }
    tx.commit();
}

Database &memberDatabase()
{
    // Opened once per process. closeBenchHotels does not reset it.
    static std::unique_ptr<Database> db;
    if (db)
        return *db;
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bench-data/members-100k.db"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Checked before opening, so the schema is created and the members filled only for a file that
    // did not exist yet.
    const bool fresh = !QFileInfo::exists(path);
    DataSource source;
    source.filePath = path;
    db = std::make_unique<Database>(source);
    QString error;
    if (!db->open(&error, Database::OpenMode::Create)) {
        std::fprintf(stderr, "cannot open %s: %s\n", qUtf8Printable(path), qUtf8Printable(error));
        std::exit(1);
    }
    // An existing file is taken to be already filled, and its schema is left as it is.
    if (const Result created = fresh ? createSchema(*db) : Result::success(); !created) {
        std::fprintf(stderr, "cannot create %s: %s\n", qUtf8Printable(path),
                     qUtf8Printable(created.detail.isEmpty() ? created.message : created.detail));
        std::exit(1);
    }
    if (fresh)
        fill(*db);
    return *db;
}

// What one keystroke in the name search costs: the statement for the text typed so far.
MemberListFilter keystroke(int i)
{
    // The five texts are cycled by round, so round 6 types the same text as round 1.
    static const QStringList typed = {QStringLiteral("王"), QStringLiteral("王伟"), QStringLiteral("李"), QStringLiteral("李芳敏"),
                                      QStringLiteral("张")};
    MemberListFilter f;
    f.searchEntry = static_cast<int>(MemberSearch::Name);
    f.searchText = typed[i % typed.size()];
    return f;
}

void BM_MemberFilterFirstRows(benchmark::State &state)
{
    Database &db = memberDatabase();
    int i = 0;
    DataGrid grid;
    // The grid's columns are set once, outside the timed loop.
    grid.setColumns({GridColumn{"F_hycode", "会员卡号", 90}, GridColumn{"F_name", "姓名", 70}});
    for (auto _ : state) {
        const BoundQuery q = memberListQuery(keystroke(i++));
        grid.open(db, q.sql, q.params);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}
BENCHMARK(BM_MemberFilterFirstRows)->Unit(benchmark::kMillisecond);

void BM_MemberFilterBareSql(benchmark::State &state)
{
    Database &db = memberDatabase();
    int i = 0;
    for (auto _ : state) {
        // Reads at most 256 rows of each keystroke's statement.
        openFirstRows(db, memberListQuery(keystroke(i++)), 256);
    }
}
BENCHMARK(BM_MemberFilterBareSql)->Unit(benchmark::kMillisecond);

} // namespace
