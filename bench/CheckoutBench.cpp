// Opening the checkout of a stay with 500 charge lines and settling it, beside the bare SQL it runs.
#include "BenchHotel.h"

#include "billing/Settlement.h"
#include "data/Database.h"
#include "data/Numbering.h"
#include "data/SqlQuery.h"
#include "frontdesk/CheckIn.h"
#include "frontdesk/FrontDeskCommon.h"

#include <QDate>
#include <QDateTime>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace hotel;

namespace {

// Each line costs 3, so a stay's lines total 1500.
constexpr int kLines = 500;

// An in-house stay with 500 lines in a vacant room; returns the stay number.
QString stayWithLines(Database &db, const QString &room)
{
    StayForm form;
    // The number is only peeked. The lines and the return value use saved.number, the number the
    // check-in actually stored.
    form.number = peekDocumentNumber(db, DocKind::Stay, QDate::currentDate()).value;
    form.room = room;
    form.roomType = QStringLiteral("标准间");
    form.roomPrice = 268;
    form.stayPrice = 268;
    form.deposit = 500;
    form.guestName = QStringLiteral("测试客人");
    form.operatorName = QStringLiteral("admin");
    const Result saved = saveCheckIn(db, form, CheckInMode::BoardVacant, DeskContext{QStringLiteral("admin"), false});
    // A failure is only printed here and the lines are still written. The benchmark skips with an
    // error when loading or settling then fails.
    if (!saved.ok)
        std::fprintf(stderr, "check-in of %s failed: %s\n", qUtf8Printable(room), qUtf8Printable(saved.message));
    // All 500 inserts commit once, through one statement rebound for each line.
    Transaction tx(db);
    SqlQuery line(db,
                  QStringLiteral("insert into t_RuZhuDetail(F_RZcode,F_KFcode,F_KHname,F_goodCode,F_goodName,F_unit,"
                                 "F_price,F_amount,F_rate,F_totalPrice,F_date) values(:s,:r,'测试客人','001','矿泉水','瓶',3,1,1,3,:d)"));
    for (int i = 0; i < kLines; ++i) {
        line.bind(QStringLiteral(":s"), saved.number)
            .bind(QStringLiteral(":r"), room)
            .bind(QStringLiteral(":d"), QStringLiteral("2026-12-13 12:00:00"))
            .exec();
    }
    tx.commit();
    return saved.number;
}

// Clears every table the settled stay may occupy, then sets the room back to status 0 so that
// nextVacantRoom can hand it out again.
void removeSettled(Database &db, const QString &room, const QString &stay)
{
    Transaction tx(db);
    const Params p{{QStringLiteral(":s"), stay}};
    runStatement(db, QStringLiteral("delete from t_jieZ where F_RZcode = :s"), p);
    runStatement(db, QStringLiteral("delete from t_RuZhuDetailold where F_RZcode = :s"), p);
    runStatement(db, QStringLiteral("delete from t_RuZhuDold where F_RZcode = :s"), p);
    runStatement(db, QStringLiteral("delete from t_RuZhuDetail where F_RZcode = :s"), p);
    runStatement(db, QStringLiteral("delete from t_RuZhuD where F_RZcode = :s"), p);
    runStatement(db, QStringLiteral("update t_KFinfo set F_status = 0 where F_KFcode = :r"), {{QStringLiteral(":r"), room}});
    tx.commit();
}

// Each value is passed to DoNotOptimize so that the reads are not discarded.
void readEveryValue(const SqlQuery &row, int columns)
{
    for (int c = 0; c < columns; ++c) {
        QVariant value = row.value(c);
        benchmark::DoNotOptimize(value);
    }
}

void BM_CheckoutOpenAndSettle500(benchmark::State &state, Database &db)
{
    for (auto _ : state) {
        // Creating the stay and its 500 lines is kept out of the timing.
        state.PauseTiming();
        const QString room = nextVacantRoom(db);
        const QString stay = stayWithLines(db, room);
        state.ResumeTiming();

        // The timed part covers loading the checkout, computing the bill and settling it.
        const CheckoutData data = loadCheckout(db, room);
        Settlement s;
        s.stayCode = data.stay.stayCode;
        s.checkoutAt = QDateTime::currentDateTime();
        s.amounts = openingBill(data, s.checkoutAt);
        s.paymentKind = QStringLiteral("现金");
        s.cashier = QStringLiteral("admin");
        // Handing over exactly the amount due leaves no change and nothing outstanding.
        s.handedOver = s.amounts.amountDue;
        s.operatorName = QStringLiteral("admin");
        const SettledStay settled = settleStay(db, s);

        state.PauseTiming();
        // Cleanup comes before the error check, so a failing round still frees its room.
        removeSettled(db, room, stay);
        if (!data.result.ok || !settled.result.ok) {
            // Reports the first step that failed, either loading or settling.
            state.SkipWithError(qUtf8Printable(data.result.ok ? settled.result.message : data.result.message));
            break;
        }
        state.ResumeTiming();
    }
}
// Writing 500 lines per round is not timed but takes long on a server: a fixed count keeps the run short.
HOTEL_BENCHMARK_ON_BOTH_ENGINES(BM_CheckoutOpenAndSettle500, 60);

// The queries and statements of the same checkout, written plainly.
void BM_CheckoutBareSql(benchmark::State &state, Database &db)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QString room = nextVacantRoom(db);
        const QString stay = stayWithLines(db, room);
        state.ResumeTiming();

        // The stay and its lines, every value of them, as the bill shows them.
        SqlQuery open(db, QStringLiteral("select * from t_RuZhuD where F_KFcode = :r and F_status = 0"));
        open.bind(QStringLiteral(":r"), room).exec();
        // Only the first matching stay is read.
        open.next();
        readEveryValue(open, open.record().count());
        SqlQuery lines(db, QStringLiteral("select * from t_RuZhuDetail where F_RZcode = :s order by F_ID"));
        lines.bind(QStringLiteral(":s"), stay).exec();
        // Summed from F_totalPrice while the lines are read: 500 lines x 3 = 1500.
        double total = 0;
        const int lineColumns = lines.record().count();
        while (lines.next()) {
            readEveryValue(lines, lineColumns);
            total += lines.number(QStringLiteral("F_totalPrice"));
        }
        {
            Transaction tx(db);
            // The settlement number is claimed inside the transaction, so it commits or rolls back
            // together with the rows that use it.
            const QString number = claimDocumentNumber(db, DocKind::Settlement, QDate::currentDate()).value;
            const Params p{{QStringLiteral(":s"), stay}};
            runStatement(
                db, QStringLiteral("update t_RuZhuD set F_status = 1, F_JZcode = :j, F_XFtotal = :t where F_RZcode = :s and F_status = 0"),
                {{QStringLiteral(":s"), stay}, {QStringLiteral(":j"), number}, {QStringLiteral(":t"), total}});
            runStatement(db, QStringLiteral("update t_KFinfo set F_status = 3 where F_KFcode = :r"), {{QStringLiteral(":r"), room}});
            // The bill prints the lines as they are settled.
            SqlQuery settled(db, QStringLiteral("select * from t_RuZhuDetail where F_RZcode = :s order by F_ID"));
            settled.bind(QStringLiteral(":s"), stay).exec();
            while (settled.next())
                readEveryValue(settled, lineColumns);
            runStatement(
                db, QStringLiteral("insert into t_jieZ(F_JZcode,F_RZcode,F_KFcode,F_YSprice) values(:j,:s,:r,:t)"),
                {{QStringLiteral(":j"), number}, {QStringLiteral(":s"), stay}, {QStringLiteral(":r"), room}, {QStringLiteral(":t"), total}});
            // Copies to the old tables with select *, which needs the same column order on both
            // sides, and then deletes from the current tables.
            runStatement(db, QStringLiteral("insert into t_RuZhuDold select * from t_RuZhuD where F_RZcode = :s"), p);
            runStatement(db, QStringLiteral("delete from t_RuZhuD where F_RZcode = :s"), p);
            runStatement(db, QStringLiteral("insert into t_RuZhuDetailold select * from t_RuZhuDetail where F_RZcode = :s"), p);
            runStatement(db, QStringLiteral("delete from t_RuZhuDetail where F_RZcode = :s"), p);
            tx.commit();
        }

        state.PauseTiming();
        // This variant does not check its statements' results; it only cleans up.
        removeSettled(db, room, stay);
        state.ResumeTiming();
    }
}
// Writing 500 lines per round is not timed but takes long on a server: a fixed count keeps the run short.
HOTEL_BENCHMARK_ON_BOTH_ENGINES(BM_CheckoutBareSql, 60);

} // namespace
