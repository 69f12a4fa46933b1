// The daily and room-revenue reports on three years of history, each beside the bare aggregate
// statement that computes the same figures.
#include "BenchHotel.h"

#include "data/Database.h"
#include "data/SqlQuery.h"
#include "reports/ReportChart.h"
#include "reports/ReportFamily.h"
#include "reports/ReportQueries.h"
#include "ui/GridModel.h"

#include <QChart>
#include <QChartView>
#include <QDate>
#include <QPixmap>
#include <benchmark/benchmark.h>

using namespace hotel;

namespace {

// The bench hotel is seen on 2026-12-13 with 1095 days of history.
const QDate kLastDay(2026, 12, 13);

ReportFilter rangeOf(int days)
{
    ReportFilter f;
    f.fromDate = kLastDay.addDays(-days + 1);
    f.toDate = kLastDay;
    f.includeOpen = true;
    return f;
}

void readAll(Database &db, const BoundQuery &q)
{
    const Read<RowSet> rows = readRows(db, q);
    benchmark::DoNotOptimize(rows);
}

// The four sources of the figures: deposits and paid settlements, each from the archive and the live
// stays, each bounded on its own time column; tail ends each source's statement.
BoundQuery fourSources(int days, const QString &depositColumns, const QString &settlementColumns, const QString &depositTime,
                       const QString &settlementTime, const QString &tail)
{
    const ReportFilter f = rangeOf(days);
    BoundQuery q;
    QStringList arms;
    int n = 0;
    for (const char *table : {"t_RuZhuDold", "t_RuZhuD"}) {
        for (const bool settlement : {false, true}) {
            const QString from = QStringLiteral(":a%1").arg(n), to = QStringLiteral(":b%1").arg(n);
            ++n;
            const QString time = settlement ? settlementTime : depositTime;
            arms << QStringLiteral("select %1 from %2 where %3 >= %4 and %3 < %5%6")
                        .arg(settlement ? settlementColumns : depositColumns, QString::fromLatin1(table), time, from, to,
                             settlement ? QStringLiteral(" and F_JZcode <> '' and F_JZstatus <> 2") : QString())
                    + tail;
            q.params.push_back({from, f.fromDate->toString(Qt::ISODate)});
            q.params.push_back({to, kLastDay.addDays(1).toString(Qt::ISODate)});
        }
    }
    q.sql = arms.join(QStringLiteral(" union all "));
    return q;
}

// The sums per day of each source, added up per day.
BoundQuery bareDailySums(int days)
{
    const QString rz = QStringLiteral("substr(F_RZtime, 1, 10)"), jz = QStringLiteral("substr(F_JZtime, 1, 10)");
    BoundQuery q = fourSources(days, rz + QStringLiteral(" as k, sum(F_YJKprice) as v"), jz + QStringLiteral(" as k, sum(F_YSprice) as v"),
                               rz, jz, QStringLiteral(" group by k"));
    q.sql = QStringLiteral("select k, sum(v) from (%1) r group by k order by k").arg(q.sql);
    return q;
}

BoundQuery bareRoomSums(int days)
{
    BoundQuery q = fourSources(days, QStringLiteral("F_KFcode as k, sum(F_YJKprice) as v"),
                               QStringLiteral("F_KFcode as k, sum(F_YSprice) as v"), QStringLiteral("substr(F_RZtime, 1, 10)"),
                               QStringLiteral("substr(F_JZtime, 1, 10)"), QStringLiteral(" group by k"));
    q.sql = QStringLiteral("select k, sum(v) from (%1) r group by k order by k").arg(q.sql);
    return q;
}

// The rows of the detail, in date order, without the report's columns and filters.
BoundQuery bareDetailRows(int days)
{
    BoundQuery q = fourSources(days, QStringLiteral("F_RZtime as d, F_RZcode as rz, F_YJKprice as v"),
                               QStringLiteral("F_JZtime as d, F_RZcode as rz, F_YSprice as v"), QStringLiteral("F_RZtime"),
                               QStringLiteral("F_JZtime"), QString());
    q.sql += QStringLiteral(" order by d, rz");
    return q;
}

// A month and the whole history; the server's hotel holds half a year of it.
[[maybe_unused]] const bool reportsRegistered = [] {
    for (const int days : {31, 1095}) {
        const std::string span = "/" + std::to_string(days);
        const auto add = [&](const char *name, BoundQuery (*statement)(int)) {
            registerOnBothEngines((name + span).c_str(), [=](benchmark::State &state, Database &db) {
                for (auto _ : state)
                    readAll(db, statement(days));
            });
        };
        add("BM_DailySummary", [](int d) { return dailySummaryQuery(rangeOf(d)); });
        add("BM_DailySummaryBareSql", bareDailySums);

        // The detail reports: the first 100 rows in the report's grid (with its footer sums), beside
        // the bare first 100 rows (limit 100) of the daily detail's plain rows or of the report's
        // own statement.
        const auto detail = [&](const char *name, ReportKind kind, BoundQuery (*bare)(int)) {
            registerOnBothEngines((std::string("BM_") + name + span).c_str(), [=](benchmark::State &state, Database &db) {
                const ReportShape shape = reportShape(kind);
                const BoundQuery query = shape.query(rangeOf(days));
                GridModel model;
                model.setColumns(shape.columns);
                for (auto _ : state)
                    gridFirstRows(model, db, query, 100);
            });
            registerOnBothEngines((std::string("BM_") + name + "BareSql" + span).c_str(), [=](benchmark::State &state, Database &db) {
                const BoundQuery query = bare ? bare(days) : reportShape(kind).query(rangeOf(days));
                for (auto _ : state)
                    bareFirstRows(db, query, 100);
            });
        };
        detail("DailyDetail", ReportKind::DailyDetail, bareDetailRows);
        detail("RoomDetail", ReportKind::RoomDetail, nullptr);
        detail("GoodsDetail", ReportKind::GoodsDetail, nullptr);
        detail("StaffDetail", ReportKind::StaffDetail, nullptr);
    }
    registerOnBothEngines("BM_RoomSummaryYear", [](benchmark::State &state, Database &db) {
        for (auto _ : state)
            readAll(db, roomSummaryQuery(rangeOf(365)));
    });
    registerOnBothEngines("BM_RoomSummaryYearBareSql", [](benchmark::State &state, Database &db) {
        for (auto _ : state)
            readAll(db, bareRoomSums(365));
    });
    return true;
}();

// The daily summary's line chart of one year, built and drawn at the window's size.
void BM_DailyChartYear(benchmark::State &state)
{
    const RowSet rows = readRows(*benchHotel(state, Engine::SQLite), dailySummaryQuery(rangeOf(365))).value;
    QList<ChartPoint> points;
    for (int i = 0; i < rows.size(); ++i)
        points.push_back({rows.value(i, QStringLiteral("F_XFdate")).toString(), rows.value(i, QStringLiteral("F_XFtotal")).toDouble()});
    const ReportChart shape{QStringLiteral("日营业额汇总柱状图"), QStringLiteral("营业金额"), QStringLiteral("F_XFdate"),
                            QStringLiteral("F_XFtotal"), true};
    for (auto _ : state) {
        QChartView view(makeReportChart(shape, points));
        view.resize(440, 600);
        QPixmap drawn = view.grab();
        benchmark::DoNotOptimize(drawn);
    }
    state.counters["points"] = static_cast<double>(points.size());
}
BENCHMARK(BM_DailyChartYear)->Unit(benchmark::kMillisecond);

} // namespace
