// The daily and room-revenue reports on three years of history, each beside the bare aggregate
// statement that computes the same figures.
#include "BenchHotel.h"

#include "data/Database.h"
#include "data/SqlQuery.h"
#include "reports/ReportChart.h"
#include "reports/ReportQueries.h"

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

// What a grid does on opening: run the statement and read its first screenful.
void openFirstRows(Database &db, const BoundQuery &q, int rows)
{
    SqlQuery query(db, q.sql);
    for (const auto &[name, value] : q.params)
        query.bind(name, value);
    if (!query.exec())
        std::fprintf(stderr, "report failed: %s\n", qUtf8Printable(query.error()));
    for (int i = 0; i < rows && query.next(); ++i)
        benchmark::DoNotOptimize(query.value(0));
}

void readAll(Database &db, const BoundQuery &q)
{
    RowSet rows;
    fetchRows(db, q, rows);
    benchmark::DoNotOptimize(rows);
}

BoundQuery bareDailySums(int days)
{
    const ReportFilter f = rangeOf(days);
    return {QStringLiteral("select d, sum(v) from ("
                           "select substr(F_RZtime,1,10) as d, F_YJKprice as v from t_RuZhuDold where F_RZtime >= :a1 and F_RZtime < :b1 "
                           "union all select substr(F_JZtime,1,10), F_YSprice from t_RuZhuDold where F_JZtime >= :a2 and F_JZtime < :b2 "
                           "union all select substr(F_RZtime,1,10), F_YJKprice from t_RuZhuD where F_RZtime >= :a3 and F_RZtime < :b3"
                           ") r group by d order by d"),
            {{QStringLiteral(":a1"), f.fromDate->toString(Qt::ISODate)}, {QStringLiteral(":b1"), kLastDay.addDays(1).toString(Qt::ISODate)},
             {QStringLiteral(":a2"), f.fromDate->toString(Qt::ISODate)}, {QStringLiteral(":b2"), kLastDay.addDays(1).toString(Qt::ISODate)},
             {QStringLiteral(":a3"), f.fromDate->toString(Qt::ISODate)}, {QStringLiteral(":b3"), kLastDay.addDays(1).toString(Qt::ISODate)}}};
}

BoundQuery bareRoomSums(int days)
{
    BoundQuery q = bareDailySums(days);
    q.sql.replace(QStringLiteral("substr(F_RZtime,1,10)"), QStringLiteral("F_KFcode"))
        .replace(QStringLiteral("substr(F_JZtime,1,10)"), QStringLiteral("F_KFcode"));
    return q;
}

// The rows of the detail, in date order, without the report's columns and filters.
BoundQuery bareDetailRows(int days)
{
    BoundQuery q = bareDailySums(days);
    q.sql = QStringLiteral("select F_RZtime as d, F_RZcode as rz, F_YJKprice as v from t_RuZhuDold where F_RZtime >= :a1 and F_RZtime < :b1 "
                           "union all select F_JZtime, F_RZcode, F_YSprice from t_RuZhuDold where F_JZtime >= :a2 and F_JZtime < :b2 "
                           "union all select F_RZtime, F_RZcode, F_YJKprice from t_RuZhuD where F_RZtime >= :a3 and F_RZtime < :b3 "
                           "order by d, rz");
    return q;
}

void BM_DailySummary(benchmark::State &state)
{
    Database &db = *benchHotel(state, Engine::SQLite);
    for (auto _ : state)
        readAll(db, dailySummaryQuery(rangeOf(static_cast<int>(state.range(0)))));
}
BENCHMARK(BM_DailySummary)->Arg(31)->Arg(1095)->Unit(benchmark::kMillisecond);

void BM_DailySummaryBareSql(benchmark::State &state)
{
    Database &db = *benchHotel(state, Engine::SQLite);
    for (auto _ : state)
        readAll(db, bareDailySums(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_DailySummaryBareSql)->Arg(31)->Arg(1095)->Unit(benchmark::kMillisecond);

void BM_DailyDetail(benchmark::State &state)
{
    Database &db = *benchHotel(state, Engine::SQLite);
    for (auto _ : state)
        openFirstRows(db, dailyDetailQuery(rangeOf(static_cast<int>(state.range(0)))), 100);
}
BENCHMARK(BM_DailyDetail)->Arg(31)->Arg(1095)->Unit(benchmark::kMillisecond);

void BM_DailyDetailBareSql(benchmark::State &state)
{
    Database &db = *benchHotel(state, Engine::SQLite);
    for (auto _ : state)
        openFirstRows(db, bareDetailRows(static_cast<int>(state.range(0))), 100);
}
BENCHMARK(BM_DailyDetailBareSql)->Arg(31)->Arg(1095)->Unit(benchmark::kMillisecond);

void BM_RoomSummaryYear(benchmark::State &state)
{
    Database &db = *benchHotel(state, Engine::SQLite);
    for (auto _ : state)
        readAll(db, roomSummaryQuery(rangeOf(365)));
}
BENCHMARK(BM_RoomSummaryYear)->Unit(benchmark::kMillisecond);

void BM_RoomSummaryYearBareSql(benchmark::State &state)
{
    Database &db = *benchHotel(state, Engine::SQLite);
    for (auto _ : state)
        readAll(db, bareRoomSums(365));
}
BENCHMARK(BM_RoomSummaryYearBareSql)->Unit(benchmark::kMillisecond);

// The daily summary's line chart of one year, built and drawn at the window's size.
void BM_DailyChartYear(benchmark::State &state)
{
    RowSet rows;
    fetchRows(*benchHotel(state, Engine::SQLite), dailySummaryQuery(rangeOf(365)), rows);
    QList<ChartPoint> points;
    for (int i = 0; i < rows.size(); ++i)
        points.push_back({rows.value(i, QStringLiteral("F_XFdate")).toString(),
                          rows.value(i, QStringLiteral("F_XFtotal")).toDouble()});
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
