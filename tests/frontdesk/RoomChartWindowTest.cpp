/*
 * Drives the room chart window, TfrmRoomChart with its RoomChartView, through combo boxes, key
 * clicks, mouse drags, print and export against a database holding the standard hotel. The Openers
 * the chart calls for other windows are lambdas that record each request in `opened` and return
 * false, so a test sees what would open without showing anything. One test uses the real openers
 * from registerFrontDesk instead and intercepts the reservation window. The helpers insert a stay
 * or reservation and also write the room's status directly, so the chart's rules see a taken room.
 */
#include "support/HotelBuilder.h"
#include "support/MessageRecorder.h"
#include "support/WindowDriver.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "data/SqlQuery.h"
#include "frontdesk/FrontDeskWindows.h"
#include "frontdesk/RoomChartView.h"
#include "frontdesk/ufrmRoomChart.h"
#include "ui/CommandRegistry.h"
#include "ui/GridColumn.h"
#include "ui/Openers.h"
#include "ui/print/PrintCapture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QLabel>
#include <QTest>

namespace hotel::test {
namespace {

class RoomChartWindowTest : public DbTest {
protected:
    const QDate T = QDate::currentDate();
    Openers openers;
    // Filled in call order by the opener lambdas, so tests compare the whole sequence.
    QStringList opened; // what the chart asked the other windows to do

    void SetUp() override
    {
        // The base SetUp runs first so db() is ready before the hotel and openers are set up.
        DbTest::SetUp();
        addStandardHotel(db()); // 一楼 101..106 标准间, 二楼 201..202 豪华间
        // The mode passed by the chart is recorded with the id; opening a stay from the chart is
        // expected with mode 1.
        openers.editStay = [this](TdmData &, QWidget *, int mode, qint64 id) {
            opened << QStringLiteral("stay %1 mode %2").arg(id).arg(mode);
            return false;
        };
        openers.editReservation = [this](TdmData &, QWidget *, qint64 id) {
            opened << QStringLiteral("reservation %1").arg(id);
            return false;
        };
        openers.checkInRoom = [this](TdmData &, QWidget *, const QString &room) {
            opened << QStringLiteral("check in ") + room;
            return false;
        };
        // The requested nights are recorded as day offsets from T, so one night from day 2 reads
        // "2..3".
        openers.reserveRoomOn = [this](TdmData &, QWidget *, const QString &room, const QDate &from, const QDate &to) {
            opened << QStringLiteral("reserve %1 %2..%3").arg(room).arg(T.daysTo(from)).arg(T.daysTo(to));
            return false;
        };
    }

    static QString at(const QDate &day, const char *time = "14:00:00")
    {
        return day.toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
    }

    // Unlike a bare addStay, this also writes a status straight into t_KFinfo for the room, and
    // the drag test refuses a move into such a room with a “住房” message.
    qint64 stay(const QString &number, const QString &room, const QDate &arrival, int nights)
    {
        StayRow row{number, room};
        row.arrival = at(arrival);
        const qint64 id = addStay(db(), row);
        runStatement(db(), QStringLiteral("update t_RuZhuD set F_ZSnum = :n where F_ID = :id"),
                     {{QStringLiteral(":n"), nights}, {QStringLiteral(":id"), id}});
        runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = :r"), {{QStringLiteral(":r"), room}});
        return id;
    }

    // The status written here is what makes Enter on 201 tonight produce a “将到” message instead of
    // a booking.
    qint64 reservation(const QString &number, const QString &room, const QDate &arrival, const QDate &departure)
    {
        ReservationRow row{number, room};
        row.arrival = at(arrival);
        const qint64 id = addReservation(db(), row);
        runStatement(db(), QStringLiteral("update t_YuDingD set F_LDtime = :d where F_ID = :id"),
                     {{QStringLiteral(":d"), at(departure, "12:00:00")}, {QStringLiteral(":id"), id}});
        runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 1 where F_KFcode = :r"), {{QStringLiteral(":r"), room}});
        return id;
    }

    // The 1300×700 size matters: the first test expects this width to show at least 31 days.
    std::unique_ptr<TfrmRoomChart> openChart()
    {
        auto chart = std::make_unique<TfrmRoomChart>(dm(), openers);
        chart->resize(1300, 700);
        EXPECT_TRUE(showActive(chart.get()));
        return chart;
    }

    static QStringList captions(RoomChartView *view)
    {
        QStringList out;
        // Rows with a negative room index are group headings and show their caption; the others
        // show their room code.
        for (const ChartRow &row : view->rows())
            out << (row.room < 0 ? row.caption : view->data().rooms[row.room].code);
        return out;
    }

    static int rowOf(RoomChartView *view, const QString &room) { return view->rowOfRoom(view->data().roomIndex(room)); }

    // The room the chart shows a reservation or stay in, by its number.
    static QString roomOfBar(RoomChartView *view, const QString &number)
    {
        for (const ChartBar &bar : view->data().bars)
            if (bar.number == number)
                return view->data().rooms[bar.room].code;
        return {};
    }

    // Press, a short move, a move to the target and release, all on the viewport, where the view
    // receives its mouse events. The press also makes the pressed cell current, which the rights
    // test relies on.
    static void drag(RoomChartView *view, const QPoint &from, const QPoint &to)
    {
        QWidget *port = view->viewport();
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, from + QPoint(8, 0));
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
    }
};

TEST_P(RoomChartWindowTest, OpensOnYesterdayWithTheFreeRoomsAndFollowsItsFilters)
{
    stay(QStringLiteral("RZ000000001"), QStringLiteral("101"), T.addDays(-1), 2);
    auto chart = openChart();
    RoomChartView *view = chart->chartView();
    EXPECT_EQ(chart->windowTitle(), QStringLiteral("远期房态图"));
    EXPECT_EQ(view->firstVisibleDay(), T.addDays(-1));
    // The range opens yesterday and spans at least 31 days.
    EXPECT_GE(view->firstVisibleDay().daysTo(view->lastVisibleDay()) + 1, 31);
    EXPECT_EQ(captions(view),
              QStringList({QStringLiteral("一楼（6 间）"), QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103"),
                           QStringLiteral("104"), QStringLiteral("105"), QStringLiteral("106"), QStringLiteral("二楼（2 间）"),
                           QStringLiteral("201"), QStringLiteral("202")}));
    // 101 is taken tonight, so 7 of 8 rooms are free and 5 of them are standard; tomorrow is its
    // departure day, so all 8 are free.
    EXPECT_EQ(view->freeCounts().totalOn(T), 7);
    EXPECT_EQ(view->freeCounts().typeOn(0, T), 5);
    EXPECT_EQ(view->freeCounts().totalOn(T.addDays(1)), 8);
    EXPECT_EQ(control<QLabel>(chart.get(), "lblInfo")->text(), QStringLiteral("共 8 间客房，显示 8 间"));

    // Index 1 groups by room type, with headings counting each type; index 0 returns to floors
    // before the floor filter is tried.
    control<QComboBox>(chart.get(), "cbbGroup")->setCurrentIndex(1);
    EXPECT_EQ(captions(view).first(), QStringLiteral("标准间（6 间）"));
    EXPECT_TRUE(captions(view).contains(QStringLiteral("豪华间（2 间）")));
    control<QComboBox>(chart.get(), "cbbGroup")->setCurrentIndex(0);
    // Floor index 2 leaves only the second floor's heading and rooms; the free box then hides 101,
    // which is taken tonight, and the info label counts 7 shown.
    control<QComboBox>(chart.get(), "cbbFloor")->setCurrentIndex(2);
    EXPECT_EQ(captions(view), QStringList({QStringLiteral("二楼（2 间）"), QStringLiteral("201"), QStringLiteral("202")}));
    control<QComboBox>(chart.get(), "cbbFloor")->setCurrentIndex(0);
    control<QCheckBox>(chart.get(), "cbFree")->setChecked(true); // tonight
    EXPECT_FALSE(captions(view).contains(QStringLiteral("101")));
    EXPECT_EQ(control<QLabel>(chart.get(), "lblInfo")->text(), QStringLiteral("共 8 间客房，显示 7 间"));
    control<QCheckBox>(chart.get(), "cbFree")->setChecked(false);

    // Another desk books 202; F5 shows it.
    reservation(QStringLiteral("YD000000009"), QStringLiteral("202"), T.addDays(5), T.addDays(7));
    EXPECT_TRUE(roomOfBar(view, QStringLiteral("YD000000009")).isEmpty());
    QTest::keyClick(view, Qt::Key_F5);
    EXPECT_EQ(roomOfBar(view, QStringLiteral("YD000000009")), QStringLiteral("202"));
    EXPECT_EQ(view->freeCounts().typeOn(1, T.addDays(5)), 1);
}

TEST_P(RoomChartWindowTest, ArrowsMoveTheCellAndEnterOpensWhatIsUnderIt)
{
    const qint64 stayId = stay(QStringLiteral("RZ000000001"), QStringLiteral("101"), T.addDays(-1), 2);
    const qint64 reservationId = reservation(QStringLiteral("YD000000001"), QStringLiteral("201"), T.addDays(1), T.addDays(3));
    auto chart = openChart();
    RoomChartView *view = chart->chartView();
    view->setFocus();
    // The view opens with the current cell on the first room and today.
    ASSERT_EQ(view->currentRow(), rowOf(view, QStringLiteral("101")));
    ASSERT_EQ(view->currentDay(), T);

    // Enter on an occupied cell opens that stay; Up from the first room stays put because a
    // heading row cannot be current.
    QTest::keyClick(view, Qt::Key_Return); // the stay
    QTest::keyClick(view, Qt::Key_Up);     // the floor heading is no cell
    EXPECT_EQ(view->currentRow(), rowOf(view, QStringLiteral("101")));
    QTest::keyClick(view, Qt::Key_Down);
    // 102 is vacant tonight, so Enter asks for a check-in; two nights later, Enter on the same
    // room asks for a one-night reservation from that day.
    QTest::keyClick(view, Qt::Key_Return); // vacant tonight: check-in
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Right);
    QTest::keyClick(view, Qt::Key_Enter); // vacant later: a reservation of that night
    // Four presses reach 103 to 106, and the fifth skips the second floor's heading to land on
    // 201.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(view, Qt::Key_Down); // 106, then over 二楼 to 201
    EXPECT_EQ(view->currentRow(), rowOf(view, QStringLiteral("201")));
    QTest::keyClick(view, Qt::Key_Return); // the reservation on night 2
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Left);
    MessageRecorder messages;
    // Back on tonight, 201's reserved status refuses a new booking with one message and opens
    // nothing, so exactly four requests were recorded.
    QTest::keyClick(view, Qt::Key_Return); // 201 is reserved: no new booking tonight
    EXPECT_EQ(opened,
              QStringList({QStringLiteral("stay %1 mode 1").arg(stayId), QStringLiteral("check in 102"), QStringLiteral("reserve 102 2..3"),
                           QStringLiteral("reservation %1").arg(reservationId)}));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("“将到”"))) << messages.last().toStdString();
}

TEST_P(RoomChartWindowTest, ADragTheRulesRefuseSnapsBackAndAnAcceptedOneIsStored)
{
    reservation(QStringLiteral("YD000000001"), QStringLiteral("101"), T.addDays(2), T.addDays(4));
    stay(QStringLiteral("RZ000000001"), QStringLiteral("103"), T.addDays(-1), 1);
    auto chart = openChart();
    RoomChartView *view = chart->chartView();
    const QDate middle = T.addDays(3);
    auto reservedRoom = [&] {
        return valueOf(db(), QStringLiteral("select F_KFcode from t_YuDingD where F_YDcode = :v"), QStringLiteral("YD000000001")).toString();
    };

    MessageRecorder messages;
    // Dragging the middle night moves the whole reservation; 103 holds a stay leaving today, so
    // nothing overlaps, yet the room's state refuses the move with a “住房” message and the bar
    // snaps back.
    drag(view, view->cellRect(rowOf(view, QStringLiteral("101")), middle).center(),
         view->cellRect(rowOf(view, QStringLiteral("103")), middle).center());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("“住房”"))) << messages.last().toStdString();
    EXPECT_EQ(reservedRoom(), QStringLiteral("101"));
    EXPECT_EQ(roomOfBar(view, QStringLiteral("YD000000001")), QStringLiteral("101"));

    // 102 is acceptable: no new message, the table and the chart both show 102, and the two rooms
    // swap Vacant and Reserved.
    drag(view, view->cellRect(rowOf(view, QStringLiteral("101")), middle).center(),
         view->cellRect(rowOf(view, QStringLiteral("102")), middle).center());
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(reservedRoom(), QStringLiteral("102"));
    EXPECT_EQ(roomOfBar(view, QStringLiteral("YD000000001")), QStringLiteral("102"));
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), RoomStatus::Vacant);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("102")), RoomStatus::Reserved);

    // Its right end, two nights later.
    const int row = rowOf(view, QStringLiteral("102"));
    // Two pixels left of the day-4 cell is the right edge of the bar's last night; dragging it to
    // the left edge of day 6 sets the departure to day 6, keeping 12:00.
    const QPoint end(view->cellRect(row, T.addDays(4)).left() - 2, view->cellRect(row, T.addDays(4)).center().y());
    drag(view, end, QPoint(view->cellRect(row, T.addDays(6)).left(), end.y()));
    EXPECT_EQ(messages.count(), 1) << messages.last().toStdString();
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_LDtime from t_YuDingD where F_YDcode = :v"), QStringLiteral("YD000000001")).toString(),
              at(T.addDays(6), "12:00:00"));
}

TEST_P(RoomChartWindowTest, WithoutTheRightsNothingIsMovedOrOpened)
{
    reservation(QStringLiteral("YD000000001"), QStringLiteral("101"), T.addDays(2), T.addDays(4));
    // The comment names the rights this operator lacks: the drag then moves nothing and shows no
    // message, and Enter opens nothing but shows one message about 客房预订.
    dm().session().currentOperator = QStringLiteral("nobody"); // no 302, no 303
    auto chart = openChart();
    RoomChartView *view = chart->chartView();
    const QDate middle = T.addDays(3);
    MessageRecorder messages;
    drag(view, view->cellRect(rowOf(view, QStringLiteral("101")), middle).center(),
         view->cellRect(rowOf(view, QStringLiteral("102")), middle).center());
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(roomOfBar(view, QStringLiteral("YD000000001")), QStringLiteral("101"));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return); // the drag's press made that cell current
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().contains(QStringLiteral("客房预订"))) << messages.last().toStdString();
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KFcode from t_YuDingD where F_YDcode = :v"), QStringLiteral("YD000000001")).toString(),
              QStringLiteral("101"));
}

TEST_P(RoomChartWindowTest, ALaterEmptyCellOpensTheReservationWindowWithItsNight)
{
    CommandRegistry registry;
    Openers program;
    // The real openers from registerFrontDesk are used here, with command 306 registered alongside
    // them.
    registerFrontDesk(registry, program);
    EXPECT_TRUE(registry.contains(QStringLiteral("306")));
    QStringList shown;
    // Intercepts the modal reservation window, records its arrival, departure and keep-until dates
    // as day offsets plus its room field, then rejects it, which makes reserveRoomOn return false.
    onModal(QStringLiteral("frmRoomYuDingEdit"), [&](QWidget *window) {
        for (const char *name : {"dtpDDdate", "dtpLDdate", "dtpBLdate"})
            shown << QString::number(T.daysTo(control<QDateEdit>(window, name)->date()));
        shown << control<QLineEdit>(window, "cbeKFcode")->text();
        static_cast<QDialog *>(window)->done(QDialog::Rejected);
    });
    EXPECT_FALSE(program.reserveRoomOn(dm(), nullptr, QStringLiteral("102"), T.addDays(2), T.addDays(3)));
    // Arrival 2 and departure 3 come from the requested night, and keep-until falls on the arrival
    // day.
    EXPECT_EQ(shown, QStringList({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("102")}));
}

TEST_P(RoomChartWindowTest, PrintsAndExportsTheVisibleRange)
{
    reservation(QStringLiteral("YD000000001"), QStringLiteral("201"), T.addDays(1), T.addDays(3));
    auto chart = openChart();
    PrintCapture capture;
    // PrintCapture catches the job instead of printing; exactly one job, in print mode and
    // landscape, whose HTML holds the title, the reservation number, the free-room total row and a
    // coloured cell spanning two columns.
    click(chart.get(), "bbPrint");
    ASSERT_EQ(capture.printed().size(), 1);
    const PrintJob &job = capture.printed().first().job;
    EXPECT_EQ(capture.printed().first().options.mode, PrintMode::Print);
    EXPECT_TRUE(job.page.landscape);
    for (const QString &part :
         {QStringLiteral("远期房态图"), QStringLiteral("YD000000001"), QStringLiteral("空房合计"), QStringLiteral("colspan=\"2\" bgcolor")})
        EXPECT_TRUE(job.html.contains(part)) << part.toStdString();

    const GridData counts = chart->dayCountsData();
    RoomChartView *view = chart->chartView();
    // One row per visible day; with the range starting yesterday, row 2 is tomorrow, where 201's
    // reservation leaves 7 rooms free in all and 1 of the deluxe type (column 4).
    ASSERT_EQ(counts.rows.size(), view->firstVisibleDay().daysTo(view->lastVisibleDay()) + 1);
    ASSERT_EQ(counts.columns.size(), 5); // day, weekday, total, two types
    EXPECT_EQ(counts.rows[2][0].toString(), T.addDays(1).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(counts.rows[2][2].toInt(), 7);
    EXPECT_EQ(counts.rows[2][4].toInt(), 1);
}

HOTEL_INSTANTIATE_DB_TEST(RoomChartWindowTest);

} // namespace
} // namespace hotel::test
