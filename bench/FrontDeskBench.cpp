// The board's floor switch, a check-in save and the stay register, each beside the bare SQL it runs.
#include "BenchHotel.h"

#include "data/Database.h"
#include "data/Numbering.h"
#include "data/SqlQuery.h"
#include "frontdesk/CheckIn.h"
#include "frontdesk/DeskPicker.h"
#include "frontdesk/FrontDeskCommon.h"
#include "frontdesk/RoomBoard.h"
#include "frontdesk/ReservationRegister.h"
#include "frontdesk/StayRegister.h"
#include "ui/DataGrid.h"
#include "ui/StayColumns.h"

#include <QDate>
#include <benchmark/benchmark.h>

using namespace hotel;

namespace {

// What the board does on a floor tab: the rooms, the floor's totals, the first room's details.
void BM_FloorSwitch(benchmark::State &state, Database &db)
{
    // The floor list is loaded once, outside the timed loop.
    const QStringList floors = *boardFloorNames(db);
    qsizetype i = 0;
    for (auto _ : state) {
        // Round-robin over the floors; with 3 floors the rounds visit 0, 1, 2, 0 and so on.
        const QString floor = floors[i++ % floors.size()];
        const QList<BoardRoom> rooms = *loadBoardRooms(db, floor, kDefaultStatusFilter);
        const RoomTotals totals = *loadRoomTotals(db, false, floor);
        benchmark::DoNotOptimize(totals);
        // rooms.value(0) yields a default BoardRoom when the floor has no rooms.
        const CurrentRoomInfo current = *selectBoardRoom(db, rooms.value(0), CurrentRoomInfo());
        auto details = loadRoomDetails(db, current);
        benchmark::DoNotOptimize(details);
    }
}
HOTEL_BENCHMARK_ON_BOTH_ENGINES(BM_FloorSwitch);

// The same statements as the board runs, without anything around them.
void BM_FloorSwitchBareSql(benchmark::State &state, Database &db)
{
    const QStringList floors = *boardFloorNames(db);
    qsizetype i = 0;
    // Runs a one-parameter statement and returns column 0 of its first row, or an empty QVariant
    // when there is none.
    auto first = [&](const QString &sql, const QString &name, const QVariant &value) {
        SqlQuery q(db, sql);
        q.bind(name, value).exec();
        return q.next() ? q.value(0) : QVariant();
    };
    for (auto _ : state) {
        const QString floor = floors[i++ % floors.size()];
        SqlQuery rooms(db,
                       QStringLiteral("select kf.F_KFcode,kf.F_status from t_KFinfo kf where kf.F_LCcode in "
                                      "(select lc.F_code from t_LCinfo lc where lc.F_name = :floor) "
                                      "and (kf.F_status in (:s0,:s1,:s2,:s3) or kf.F_status > :last) order by kf.F_KFcode"));
        // Statuses 0 to 3 and anything above 5 are bound as plain values.
        rooms.bind(QStringLiteral(":floor"), floor)
            .bind(QStringLiteral(":s0"), 0)
            .bind(QStringLiteral(":s1"), 1)
            .bind(QStringLiteral(":s2"), 2)
            .bind(QStringLiteral(":s3"), 3)
            .bind(QStringLiteral(":last"), 5)
            .exec();
        QString room;
        int status = -1;
        // Every row is read, but only the first room and its status are kept for the detail step.
        while (rooms.next())
            if (room.isEmpty()) {
                room = rooms.text(0);
                status = rooms.integer(1);
            }
        // Looks up the floor's code by name, because the totals statement filters by code.
        const QVariant code = first(QStringLiteral("select F_code from t_LCinfo where F_name = :name order by F_code"),
                                    QStringLiteral(":name"), floor);
        // coalesce makes each sum 0 rather than null on a floor with no rooms.
        first(QStringLiteral("select count(*), coalesce(sum(case when F_status = 2 then 1 else 0 end),0),"
                             " coalesce(sum(case when F_status = 1 then 1 else 0 end),0),"
                             " coalesce(sum(case when F_status = 0 then 1 else 0 end),0) from t_KFinfo where (1=1) and F_LCcode = :floor"),
              QStringLiteral(":floor"), code);
        QString details;
        // The detail statement depends on the first room's status. An empty floor keeps -1 and
        // takes the default branch with an empty room.
        switch (status) {
        case 1:
            details = QStringLiteral("select * from t_YuDingD where F_KFcode = :room and F_status = 1 order by F_ID desc limit 1");
            break;
        case 2:
            // Status 2 runs one extra lookup before its details.
            first(QStringLiteral("select F_RZcode from t_RuZhuD where F_KFcode = :room and F_status = 0 order by F_ID desc limit 1"),
                  QStringLiteral(":room"), room);
            details = QStringLiteral("select * from t_RuZhuD where F_KFcode = :room and F_status = 0 order by F_ID desc limit 1");
            break;
        case 3:
            details = QStringLiteral(
                "select jz.F_JZcode,jz.F_JZdate,rz.F_SZnum from t_RuZhuDold rz join t_jieZ jz on jz.F_JZcode = rz.F_JZcode "
                "where rz.F_KFcode = :room and jz.F_RZcode = rz.F_RZcode and jz.F_KFcode = rz.F_KFcode "
                "order by jz.F_JZdate desc, jz.F_ID desc limit 1");
            break;
        default:
            details = QStringLiteral("select kf.F_KFcode,fx.F_name,lc.F_name from t_KFinfo kf join t_KFtype fx on kf.F_LXcode = fx.F_code "
                                     "join t_LCinfo lc on kf.F_LCcode = lc.F_code where kf.F_KFcode = :room");
        }
        // Only the first value of the details is kept.
        benchmark::DoNotOptimize(first(details, QStringLiteral(":room"), room));
    }
}
HOTEL_BENCHMARK_ON_BOTH_ENGINES(BM_FloorSwitchBareSql);

StayForm guestFor(Database &db, const QString &room)
{
    StayForm form;
    // Peeked anew each round, because the previous round's stay row has been deleted by then.
    form.number = peekDocumentNumber(db, DocKind::Stay, QDate::currentDate()).value;
    form.room = room;
    form.roomType = QStringLiteral("标准间");
    form.roomPrice = 268;
    form.stayPrice = 268;
    form.guestName = QStringLiteral("测试客人");
    form.idType = QStringLiteral("身份证");
    form.idNumber = QStringLiteral("110101199001011234");
    form.operatorName = QStringLiteral("admin");
    return form;
}

void undoCheckIn(Database &db, const QString &room)
{
    // Removes every open stay on the room, not only the one just saved.
    runStatement(db, QStringLiteral("delete from t_RuZhuD where F_KFcode = :r and F_status = 0"), {{QStringLiteral(":r"), room}});
    runStatement(db, QStringLiteral("update t_KFinfo set F_status = 0 where F_KFcode = :r"), {{QStringLiteral(":r"), room}});
}

void BM_CheckInSave(benchmark::State &state, Database &db)
{
    const DeskContext desk{QStringLiteral("admin"), false};
    for (auto _ : state) {
        state.PauseTiming();
        const QString room = nextVacantRoom(db);
        const StayForm form = guestFor(db, room);
        state.ResumeTiming();
        // Only the save itself is timed.
        const Result saved = saveCheckIn(db, form, CheckInMode::BoardVacant, desk);
        state.PauseTiming();
        // Undone before the error check, so a failed save still leaves the room vacant.
        undoCheckIn(db, room);
        if (!saved.ok) {
            state.SkipWithError(qUtf8Printable(saved.message));
            break;
        }
        state.ResumeTiming();
    }
}
HOTEL_BENCHMARK_ON_BOTH_ENGINES(BM_CheckInSave);

// The same rows stored by hand in one transaction: the room claimed, the stay numbered and inserted
// with the form's columns, the room's pending reservations expired, the work-log line.
void BM_CheckInBareSql(benchmark::State &state, Database &db)
{
    // 29 columns, in the same order as their placeholders.
    const QStringList columns{"F_RZcode",   "F_KFcode", "F_KFtype",    "F_KFprice",  "F_RZrate",   "F_RZprice", "F_IFjiaC", "F_jiaCprice",
                              "F_YJKprice", "F_IFhuiY", "F_HYcode",    "F_zaoCan",   "F_jiaoXing", "F_baoMi",   "F_vip",    "F_KHname",
                              "F_KHphone",  "F_KHunit", "F_KHlaiyuan", "F_KHZJtype", "F_KHZJcode", "F_ZSnum",   "F_RZnum",  "F_YDcode",
                              "F_memo1",    "F_YWemp",  "F_RZtime",    "F_OperEmp",  "F_status"};
    QStringList placeholders;
    for (const QString &column : columns)
        placeholders << QLatin1Char(':') + column;
    const QString insertSql =
        QStringLiteral("insert into t_RuZhuD(%1) values(%2)").arg(columns.join(QLatin1Char(',')), placeholders.join(QLatin1Char(',')));
    for (auto _ : state) {
        state.PauseTiming();
        const QString room = nextVacantRoom(db);
        state.ResumeTiming();
        Transaction tx(db);
        // The room is claimed only while its status is 0 or 1.
        SqlQuery claim(db, QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = :r and F_status in (0,1)"));
        claim.bind(QStringLiteral(":r"), room).exec();
        const QString number = claimDocumentNumber(db, DocKind::Stay, QDate::currentDate()).value;
        SqlQuery insert(db, insertSql);
        // Every placeholder is first bound to "0", and then the few with real values are bound
        // again, so no placeholder is left unbound.
        for (const QString &placeholder : placeholders)
            insert.bind(placeholder, QStringLiteral("0"));
        insert.bind(QStringLiteral(":F_RZcode"), number)
            .bind(QStringLiteral(":F_KFcode"), room)
            .bind(QStringLiteral(":F_KHname"), QStringLiteral("测试客人"))
            .bind(QStringLiteral(":F_RZtime"), QStringLiteral("2026-12-13 15:00:00"))
            .bind(QStringLiteral(":F_status"), 0)
            .exec();
        // Pending reservations on the room, those with status 1, move to status 4.
        SqlQuery expire(db, QStringLiteral("update t_YuDingD set F_status = 4 where F_status = 1 and F_KFcode = :r"));
        expire.bind(QStringLiteral(":r"), room).exec();
        SqlQuery log(db, QStringLiteral("insert into LogREC(F_EmpName,F_OperType,F_OperDate) values(:e,:t,:d)"));
        log.bind(QStringLiteral(":e"), QStringLiteral("admin"))
            .bind(QStringLiteral(":t"), QStringLiteral("增加客房入住单记录！"))
            .bind(QStringLiteral(":d"), QStringLiteral("2026-12-13 15:00:00"))
            .exec();
        tx.commit();
        state.PauseTiming();
        // Undo runs untimed, using the same statements as BM_CheckInSave.
        undoCheckIn(db, room);
        state.ResumeTiming();
    }
}
HOTEL_BENCHMARK_ON_BOTH_ENGINES(BM_CheckInBareSql);

// The stay and reservation registers, every row: the time from the clerk's query until the window's
// grid (its columns as the window sets them) holds its first rows, beside the bare first 100 rows of
// the same statement (limit 100).
void registerFirstRows(benchmark::State &state, Database &db, const QList<GridColumn> &columns, const BoundQuery &query)
{
    // The grid and its columns are set up once, outside the timed loop. Each round only reopens
    // the statement.
    DataGrid grid;
    grid.setColumns(columns);
    for (auto _ : state) {
        grid.open(db, query.sql, query.params);
        benchmark::DoNotOptimize(grid.rowCount());
    }
}

void BM_StayRegisterFirstRows(benchmark::State &state, Database &db)
{
    registerFirstRows(state, db, stayColumns(), stayRegisterQuery(StayRegisterFilter()));
}
HOTEL_BENCHMARK_ON_BOTH_ENGINES(BM_StayRegisterFirstRows);

void BM_StayRegisterBareSql(benchmark::State &state, Database &db)
{
    const BoundQuery query = stayRegisterQuery(StayRegisterFilter());
    // The bare reading stops at 100 rows.
    for (auto _ : state)
        bareFirstRows(db, query, 100);
}
HOTEL_BENCHMARK_ON_BOTH_ENGINES(BM_StayRegisterBareSql);

void BM_ReservationRegisterFirstRows(benchmark::State &state, Database &db)
{
    registerFirstRows(state, db, reservationColumns(), reservationRegisterQuery(ReservationRegisterFilter()));
}
HOTEL_BENCHMARK_ON_BOTH_ENGINES(BM_ReservationRegisterFirstRows);

void BM_ReservationRegisterBareSql(benchmark::State &state, Database &db)
{
    const BoundQuery query = reservationRegisterQuery(ReservationRegisterFilter());
    for (auto _ : state)
        bareFirstRows(db, query, 100);
}
HOTEL_BENCHMARK_ON_BOTH_ENGINES(BM_ReservationRegisterBareSql);

} // namespace
