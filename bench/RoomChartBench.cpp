// The forward room chart on the large hotel: opening it on 31 days, reading its data, and repainting
// one screen while scrolling, each beside the bare SQL it runs.
#include "BenchHotel.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "data/SqlQuery.h"
#include "frontdesk/RoomChart.h"
#include "frontdesk/RoomChartView.h"
#include "frontdesk/ufrmRoomChart.h"
#include "ui/Openers.h"

#include <QCoreApplication>
#include <QDate>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace hotel;

namespace {

// The window needs a data module: a second connection to the bench hotel, as another desk would open.
struct ChartDesk {
    QTemporaryDir folder;
    std::unique_ptr<TdmData> dm;
    Openers openers;

    explicit ChartDesk(Database &hotel)
    {
        auto db = std::make_unique<Database>(hotel.source());
        QString error;
        if (!db->open(&error))
            std::fprintf(stderr, "cannot open the bench hotel again: %s\n", qUtf8Printable(error));
        dm = std::make_unique<TdmData>(folder.path(), std::move(db));
        dm->session().currentOperator = QStringLiteral("admin");
    }
};

// From the command to a painted window on a 1600 x 1000 screen, 31 days from yesterday.
void BM_ChartOpen(benchmark::State &state, Database &db)
{
    ChartDesk desk(db);
    for (auto _ : state) {
        TfrmRoomChart chart(*desk.dm, desk.openers);
        chart.resize(1600, 1000);
        chart.show();
        QCoreApplication::processEvents();
        chart.chartView()->viewport()->repaint();
        benchmark::DoNotOptimize(chart.chartView()->freeCounts().total.size());
    }
}
HOTEL_BENCHMARK_ON_BOTH_ENGINES(BM_ChartOpen);

// The rooms, the bars of 31 days and a month on each side, the free rooms per night.
void BM_ChartLoad(benchmark::State &state, Database &db)
{
    const QDate today = QDate::currentDate();
    for (auto _ : state) {
        ChartData data;
        loadChartRooms(db, data);
        loadChartBars(db, data, today.addDays(-32), today.addDays(61), today);
        benchmark::DoNotOptimize(countFreeRooms(data).total.size());
    }
}
HOTEL_BENCHMARK_ON_BOTH_ENGINES(BM_ChartLoad);

// The statements the chart reads, every row stepped through, nothing around them.
void BM_ChartLoadBareSql(benchmark::State &state, Database &db)
{
    const QString to = QDate::currentDate().addDays(61).toString(QStringLiteral("yyyy-MM-dd"));
    const char *statements[] = {
        "select F_code,F_name from t_KFtype order by F_code",
        "select kf.F_KFcode,kf.F_LXcode,fx.F_name,kf.F_LCcode,lc.F_name,kf.F_status,fx.F_price from t_KFinfo kf "
        "left join t_KFtype fx on kf.F_LXcode = fx.F_code left join t_LCinfo lc on kf.F_LCcode = lc.F_code "
        "order by kf.F_LCcode,kf.F_KFcode",
        "select F_ID,F_RZcode,F_KFcode,F_KHname,F_KHphone,F_RZtime,F_ZSnum,F_RZprice,F_YJKprice,F_IFhuiY,F_HYcode "
        "from t_RuZhuD where F_status = 0 and F_RZtime < :to",
        "select F_ID,F_YDcode,F_KFcode,F_KHname,F_KHphone,F_DDtime,F_LDtime,F_IFhuiY,F_HYcode from t_YuDingD "
        "where F_status = 1 and F_DDtime < :to",
    };
    const int columns[] = {2, 7, 11, 9};
    for (auto _ : state) {
        int rows = 0;
        for (int s = 0; s < 4; ++s) {
            const char *sql = statements[s];
            SqlQuery q(db, QString::fromLatin1(sql));
            if (QByteArray(sql).contains(":to"))
                q.bind(QStringLiteral(":to"), to);
            q.exec();
            while (q.next()) {
                for (int c = 0; c < columns[s]; ++c)
                    benchmark::DoNotOptimize(q.value(c));
                ++rows;
            }
        }
        benchmark::DoNotOptimize(rows);
    }
}
HOTEL_BENCHMARK_ON_BOTH_ENGINES(BM_ChartLoadBareSql);

// One screen repainted after a scroll: a page of rooms down, then a week on.
void BM_ChartRepaintScreen(benchmark::State &state)
{
    Database *db = benchHotel(state, Engine::SQLite);
    if (!db)
        return;
    ChartDesk desk(*db);
    TfrmRoomChart chart(*desk.dm, desk.openers);
    chart.resize(1600, 1000);
    chart.show();
    QCoreApplication::processEvents();
    RoomChartView *view = chart.chartView();
    QScrollBar *rows = view->verticalScrollBar();
    QScrollBar *days = view->horizontalScrollBar();
    const int dayStart = days->value();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++step;
        const int row = (step * rows->pageStep()) % std::max(1, rows->maximum());
        const int day = dayStart + (step % 4) * 7 * view->dayWidth();
        state.ResumeTiming();
        rows->setValue(row);
        days->setValue(day);
        view->viewport()->repaint();
    }
    state.counters["rooms"] = static_cast<double>(view->data().rooms.size());
}
BENCHMARK(BM_ChartRepaintScreen)->Unit(benchmark::kMillisecond);

} // namespace
