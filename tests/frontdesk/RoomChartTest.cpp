/*
 * Tests the room chart's data layer against a database: loading rooms and their bars (stays,
 * reservations, blocked and dirty rooms) for a date range, counting free rooms per night and type,
 * finding guests, moving a reservation, stretching a stay, and upgrading an older schema. Each
 * test builds the standard hotel and inserts rows through helpers. The helpers then patch the
 * nights, departure and keep-until columns with direct SQL. Results are read back from ChartData
 * or by querying the tables. Every date is an offset from T, so expectations read as day counts
 * such as "stay -2..1".
 */
#include "support/HotelBuilder.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"
#include "frontdesk/RoomChart.h"

#include <QDate>

namespace hotel::test {
namespace {

// Dates are relative to today: the chart and the saves always reckon from the current day.
class RoomChartTest : public DbTest {
protected:
    // Fixed when the fixture is built, so every offset in one test refers to the same day;
    // loadChartBars also receives it as the chart's today.
    const QDate T = QDate::currentDate();

    // Gives the date-and-time text the tables store and the tests compare column values against;
    // arrivals default to 14:00.
    static QString at(const QDate &day, const char *time = "14:00:00")
    {
        return day.toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time);
    }

    // addStay is followed by a direct update of F_ZSnum, which the chart reads as the stay's
    // nights: arriving at -2 with 3 nights gives the bar "stay -2..1". The default guest is the
    // name the tooltip check looks for.
    qint64 stay(const QString &number, const QString &room, const QDate &arrival, int nights, const QString &guest = QStringLiteral("张三"))
    {
        StayRow row{number, room};
        row.arrival = at(arrival);
        row.guest = guest;
        const qint64 id = addStay(db(), row);
        // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's fatal assertions only compile in
        // functions returning void and this helper returns the id.
        EXPECT_TRUE(runStatement(db(), QStringLiteral("update t_RuZhuD set F_ZSnum = :n where F_ID = :id"),
                                 {{QStringLiteral(":n"), nights}, {QStringLiteral(":id"), id}}));
        return id;
    }

    // Departure is set to 12:00 of its day and F_BLtime, the keep-until time, to 18:00 of the
    // arrival day; the move test checks that both times of day survive a move.
    qint64 reservation(const QString &number, const QString &room, const QDate &arrival, const QDate &departure,
                       const QString &guest = QStringLiteral("王五"))
    {
        ReservationRow row{number, room};
        row.arrival = at(arrival);
        row.guest = guest;
        const qint64 id = addReservation(db(), row);
        EXPECT_TRUE(runStatement(db(), QStringLiteral("update t_YuDingD set F_LDtime = :d, F_BLtime = :k where F_ID = :id"),
                                 {{QStringLiteral(":d"), at(departure, "12:00:00")},
                                  {QStringLiteral(":k"), at(arrival, "18:00:00")},
                                  {QStringLiteral(":id"), id}}));
        return id;
    }

    // ASSERT_TRUE is usable here because the helper returns void; a failed update stops the test
    // before it can check against a wrong room state.
    void setStatus(const QString &room, int status)
    {
        ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = :s where F_KFcode = :r"),
                                 {{QStringLiteral(":s"), status}, {QStringLiteral(":r"), room}}));
    }

    // Rooms are loaded into the same ChartData before the bars, because bars refer to rooms by
    // index and barsOf looks them up through roomIndex. Both results must be ok, and their detail
    // is printed otherwise.
    ChartData chart(const QDate &from, const QDate &to)
    {
        ChartData data;
        const Result rooms = loadChartRooms(db(), data);
        EXPECT_TRUE(rooms.ok) << rooms.detail.toStdString();
        const Result bars = loadChartBars(db(), data, from, to, T);
        EXPECT_TRUE(bars.ok) << bars.detail.toStdString();
        return data;
    }

    // "kind start..end" of each bar of a room, ends as days from today ("open" for none).
    QStringList barsOf(const ChartData &data, const QString &room)
    {
        QStringList out;
        const int index = data.roomIndex(room);
        // QList::value gives an empty list for an index it does not hold, so a room with no bars
        // yields an empty result.
        for (int bar : data.roomBars.value(index)) {
            const ChartBar &b = data.bars[bar];
            // Indexed by the numeric value of b.kind, so this order has to follow that of the kind
            // values.
            const char *kinds[] = {"stay", "reservation", "blocked", "dirty"};
            // Both ends are printed as day offsets from T; a bar with no valid end prints "open",
            // and an overdue bar gets a suffix.
            out << QStringLiteral("%1 %2..%3%4")
                       .arg(QLatin1String(kinds[static_cast<int>(b.kind)]))
                       .arg(T.daysTo(b.start))
                       .arg(b.end.isValid() ? QString::number(T.daysTo(b.end)) : QStringLiteral("open"))
                       .arg(b.overdue ? QStringLiteral(" overdue") : QString());
        }
        return out;
    }

    // Counts the log rows whose operation type equals the given text; the edit tests use it to
    // show one line per accepted save and none for a refusal.
    qint64 logLines(const QString &text)
    {
        return countOf(db(), QStringLiteral("select count(*) from LogREC where F_OperType = :v"), text);
    }

    // Desk context for the saves: operator "admin", the false flag, and a clock at 10:00 of T.
    DeskContext desk() const { return DeskContext{QStringLiteral("admin"), false, QDateTime(T, QTime(10, 0))}; }
};

TEST_P(RoomChartTest, BarsComeFromStaysReservationsAndRoomStates)
{
    addStandardHotel(db());
    stay(QStringLiteral("RZ000000001"), QStringLiteral("101"), T.addDays(-2), 3); // leaves tomorrow
    stay(QStringLiteral("RZ000000002"), QStringLiteral("102"), T.addDays(-5), 2); // should have left 3 days ago
    // Zero nights is drawn as one night, giving the bar -1..0 in the expectations below.
    stay(QStringLiteral("RZ000000003"), QStringLiteral("106"), T.addDays(-1), 0); // no nights given: one
    StayRow settled{QStringLiteral("RZ000000004"), QStringLiteral("106"), StayStatus::Settled};
    settled.arrival = at(T.addDays(-1));
    // Room 106 must still show only the in-house stay's bar, because a settled stay is left out.
    addStay(db(), settled); // on account: no bar
    reservation(QStringLiteral("YD000000001"), QStringLiteral("103"), T.addDays(3), T.addDays(5));
    reservation(QStringLiteral("YD000000002"), QStringLiteral("201"), T.addDays(2), T.addDays(1)); // departure muddled
    setStatus(QStringLiteral("104"), RoomStatus::Repair);
    // A room in this state gets a dirty bar covering today only, 0..1; the repair and own-use
    // rooms get open-ended blocked bars starting today.
    setStatus(QStringLiteral("105"), RoomStatus::CheckedOut);
    setStatus(QStringLiteral("202"), RoomStatus::OwnUse);

    // The range starts yesterday. The stay in 102 arrived five days ago and is still included,
    // because as an overdue stay its end is drawn at tomorrow (1) rather than at -3.
    const ChartData data = chart(T.addDays(-1), T.addDays(30));
    EXPECT_EQ(barsOf(data, QStringLiteral("101")), QStringList{QStringLiteral("stay -2..1")});
    // Overdue: two nights from -5 should have ended at -3, but the bar runs to tomorrow and
    // carries the overdue flag.
    EXPECT_EQ(barsOf(data, QStringLiteral("102")), QStringList{QStringLiteral("stay -5..1 overdue")});
    EXPECT_EQ(barsOf(data, QStringLiteral("103")), QStringList{QStringLiteral("reservation 3..5")});
    EXPECT_EQ(barsOf(data, QStringLiteral("104")), QStringList{QStringLiteral("blocked 0..open")});
    EXPECT_EQ(barsOf(data, QStringLiteral("105")), QStringList{QStringLiteral("dirty 0..1")});
    EXPECT_EQ(barsOf(data, QStringLiteral("106")), QStringList{QStringLiteral("stay -1..0")});
    // A departure before the arrival is drawn as a single night after the arrival, 2..3.
    EXPECT_EQ(barsOf(data, QStringLiteral("201")), QStringList{QStringLiteral("reservation 2..3")});
    EXPECT_EQ(barsOf(data, QStringLiteral("202")), QStringList{QStringLiteral("blocked 0..open")});

    // The tooltip names the guest, the numbers, the dates and the money.
    const ChartBar &overdue = data.bars[data.roomBars[data.roomIndex(QStringLiteral("102"))].first()];
    // The tooltip text is built from the bar and its room; each fragment below must appear,
    // including the overdue marker and the room code with its type name.
    const QString tip = chartBarText(overdue, data.rooms[data.roomIndex(QStringLiteral("102"))]);
    for (const QString &part : {QStringLiteral("张三"), QStringLiteral("RZ000000002"), QStringLiteral("102 标准间"),
                                QStringLiteral("已超期"), QStringLiteral("200.00"), QStringLiteral("押 金 款：0.00")})
        EXPECT_TRUE(tip.contains(part)) << tip.toStdString() << " / " << part.toStdString();

    // A later range holds only what reaches into it: the open blocks, no stays.
    const ChartData later = chart(T.addDays(10), T.addDays(20));
    EXPECT_TRUE(barsOf(later, QStringLiteral("101")).isEmpty());
    EXPECT_TRUE(barsOf(later, QStringLiteral("102")).isEmpty());
    EXPECT_EQ(barsOf(later, QStringLiteral("104")), QStringList{QStringLiteral("blocked 0..open")});
}

TEST_P(RoomChartTest, FreeRoomsPerNightByTypeTurnOverOnTheDepartureMorning)
{
    // Eight rooms in two types; typeOn takes the index into typeNames, whose order the assertion
    // below pins down.
    addStandardHotel(db());                                                                        // 101..106 标准间, 201..202 豪华间
    stay(QStringLiteral("RZ000000001"), QStringLiteral("101"), T.addDays(-1), 2);                  // nights -1 and 0
    reservation(QStringLiteral("YD000000001"), QStringLiteral("201"), T.addDays(1), T.addDays(2)); // night 1
    setStatus(QStringLiteral("201"), RoomStatus::Reserved);
    setStatus(QStringLiteral("106"), RoomStatus::Repair); // from tonight on

    const ChartData data = chart(T.addDays(-1), T.addDays(3));
    const FreeCounts free = countFreeRooms(data);
    ASSERT_EQ(data.typeNames, QStringList({QStringLiteral("标准间"), QStringLiteral("豪华间")}));
    struct Night {
        int day;
        int total, standard, deluxe;
    };
    // 8 rooms; last night 101 only; tonight 101 and the repair; tomorrow 101 is free again, 201 is taken.
    const Night nights[] = {{-1, 7, 5, 2}, {0, 6, 4, 2}, {1, 6, 5, 1}, {2, 7, 5, 2}};
    for (const Night &n : nights) {
        SCOPED_TRACE(n.day);
        const QDate night = T.addDays(n.day);
        EXPECT_EQ(free.totalOn(night), n.total);
        EXPECT_EQ(free.typeOn(0, night), n.standard);
        EXPECT_EQ(free.typeOn(1, night), n.deluxe);
    }
    // The stay covers nights -1 and 0, so 101 is taken tonight and free from its departure day on.
    EXPECT_FALSE(roomFreeOn(data, data.roomIndex(QStringLiteral("101")), T));
    EXPECT_TRUE(roomFreeOn(data, data.roomIndex(QStringLiteral("101")), T.addDays(1)));
}

TEST_P(RoomChartTest, GuestsAreFoundByNamePhoneOrNumber)
{
    addStandardHotel(db());
    stay(QStringLiteral("RZ000000001"), QStringLiteral("101"), T, 1, QStringLiteral("欧阳明"));
    reservation(QStringLiteral("YD000000001"), QStringLiteral("102"), T.addDays(4), T.addDays(5), QStringLiteral("明月"));
    struct Case {
        QString text;
        QStringList numbers;
    };
    // Matches are by name substring, a case-insensitive number, a room code or a phone. The
    // expected numbers are compared in order, the stay before the reservation. A percent sign in
    // the search text must find nothing here.
    const Case cases[] = {
        {QStringLiteral("明"), {QStringLiteral("RZ000000001"), QStringLiteral("YD000000001")}},
        {QStringLiteral("yd000000001"), {QStringLiteral("YD000000001")}},
        {QStringLiteral("101"), {QStringLiteral("RZ000000001")}},
        {QStringLiteral("13800"), {QStringLiteral("YD000000001")}}, // the reservation's phone
        {QStringLiteral("100%"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Read<QList<ChartMatch>> found = findChartGuests(db(), c.text);
        // found() must hold even when the list is empty, so no match is still a successful read.
        EXPECT_TRUE(found.found()) << found.detail.toStdString();
        QStringList numbers;
        for (const ChartMatch &m : *found)
            numbers << m.number;
        EXPECT_EQ(numbers, c.numbers);
    }
}

TEST_P(RoomChartTest, ReservationMovesThatTheRulesRefuseChangeNothing)
{
    addStandardHotel(db());
    const qint64 id = reservation(QStringLiteral("YD000000001"), QStringLiteral("101"), T.addDays(2), T.addDays(4));
    setStatus(QStringLiteral("101"), RoomStatus::Reserved);
    reservation(QStringLiteral("YD000000002"), QStringLiteral("103"), T.addDays(3), T.addDays(5));
    setStatus(QStringLiteral("103"), RoomStatus::Reserved);
    // One night from yesterday: the stay ends today, so it does not overlap nights 2..4, and the
    // refusal there has to come from the room's status.
    stay(QStringLiteral("RZ000000001"), QStringLiteral("104"), T.addDays(-1), 1); // leaves today
    setStatus(QStringLiteral("104"), RoomStatus::Occupied);
    setStatus(QStringLiteral("105"), RoomStatus::Repair);

    struct Case {
        const char *what;
        QString room;
        int from, to;
        QString says;
    };
    // Each refusal message must name the cause: the clashing reservation's number, the quoted room
    // state, the date rule broken, or the missing room code.
    const Case cases[] = {
        {"overlaps another reservation", QStringLiteral("103"), 2, 4, QStringLiteral("YD000000002")},
        {"no overlap, but the room is not vacant", QStringLiteral("104"), 2, 4, QStringLiteral("“住房”")},
        {"out of order from today on", QStringLiteral("105"), 2, 4, QStringLiteral("“维修”")},
        {"arrival moved into the past", QStringLiteral("101"), -1, 4, QStringLiteral("预抵日期不能早于今天")},
        {"no night left", QStringLiteral("101"), 2, 2, QStringLiteral("预离日期必须晚于预抵日期")},
        {"no such room", QStringLiteral("999"), 2, 4, QStringLiteral("999")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = moveReservation(db(), id, c.room, T.addDays(c.from), T.addDays(c.to), desk());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(c.says)) << r.message.toStdString();
        // After every refusal the reservation keeps its room and its arrival text, so a refused
        // move writes neither column.
        EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KFcode from t_YuDingD where F_ID = :v"), id).toString(), QStringLiteral("101"));
        EXPECT_EQ(valueOf(db(), QStringLiteral("select F_DDtime from t_YuDingD where F_ID = :v"), id).toString(), at(T.addDays(2)));
    }
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), RoomStatus::Reserved);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("104")), RoomStatus::Occupied);
    // No refusal writes the edit log line that an accepted move writes.
    EXPECT_EQ(logLines(QStringLiteral("修改客房预订记录！")), 0);
}

TEST_P(RoomChartTest, AnAcceptedMoveIsSavedAndLoggedLikeTheEditWindow)
{
    addStandardHotel(db());
    const qint64 id = reservation(QStringLiteral("YD000000001"), QStringLiteral("106"), T.addDays(2), T.addDays(4));
    setStatus(QStringLiteral("106"), RoomStatus::Reserved);

    // To a vacant room of another type, same nights.
    Result r = moveReservation(db(), id, QStringLiteral("201"), T.addDays(2), T.addDays(4), desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    auto column = [&](const char *name) {
        return valueOf(db(), QStringLiteral("select %1 from t_YuDingD where F_ID = :v").arg(QLatin1String(name)), id).toString();
    };
    EXPECT_EQ(column("F_KFcode"), QStringLiteral("201"));
    EXPECT_EQ(column("F_KFtype"), QStringLiteral("豪华间"));
    EXPECT_EQ(column("F_YDcode"), QStringLiteral("YD000000001"));
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("201")), RoomStatus::Reserved);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("106")), RoomStatus::Vacant);
    EXPECT_EQ(logLines(QStringLiteral("修改客房预订记录！")), 1);

    // Its ends: a night later in, two later out; times of day kept, keep-until moves with the arrival.
    r = moveReservation(db(), id, QStringLiteral("201"), T.addDays(3), T.addDays(6), desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(column("F_DDtime"), at(T.addDays(3)));
    EXPECT_EQ(column("F_LDtime"), at(T.addDays(6), "12:00:00"));
    EXPECT_EQ(column("F_BLtime"), at(T.addDays(3), "18:00:00"));
    EXPECT_EQ(logLines(QStringLiteral("修改客房预订记录！")), 2);

    // No overlap with a reservation that arrives the morning it leaves, but that room is reserved.
    reservation(QStringLiteral("YD000000002"), QStringLiteral("202"), T.addDays(6), T.addDays(8));
    setStatus(QStringLiteral("202"), RoomStatus::Reserved);
    EXPECT_FALSE(moveReservation(db(), id, QStringLiteral("202"), T.addDays(3), T.addDays(6), desk()).ok)
        << "only a vacant room takes a reservation";
    EXPECT_EQ(column("F_KFcode"), QStringLiteral("201"));
}

TEST_P(RoomChartTest, StretchingAStaySetsItsNightsThroughTheCheckInSave)
{
    addStandardHotel(db());
    const qint64 id = stay(QStringLiteral("RZ000000001"), QStringLiteral("101"), T.addDays(-1), 2);
    setStatus(QStringLiteral("101"), RoomStatus::Occupied);
    // A reservation left on the room (entered before the guest came) from the night after next.
    reservation(QStringLiteral("YD000000001"), QStringLiteral("101"), T.addDays(3), T.addDays(5));

    // Arrival -1 with the departure moved to 3 gives four nights (-1, 0, 1, 2); the pending
    // reservation arrives on day 3, so the ends touch without overlapping.
    Result r = stretchStay(db(), id, T.addDays(3), desk()); // two nights more, up to the reservation
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_ZSnum from t_RuZhuD where F_ID = :v"), id).toInt(), 4);
    EXPECT_EQ(logLines(QStringLiteral("修改客房入住单记录！")), 1);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), RoomStatus::Occupied);

    struct Case {
        int departure;
        QString says;
    };
    // A departure of 4 would share night 3 with the reservation, whose number the message names; a
    // departure before today is refused by its own date rule.
    const Case refused[] = {
        {4, QStringLiteral("YD000000001")}, // into the reservation
        {-1, QStringLiteral("预离日期不能早于今天")},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.departure);
        r = stretchStay(db(), id, T.addDays(c.departure), desk());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.message.contains(c.says)) << r.message.toStdString();
    }
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_ZSnum from t_RuZhuD where F_ID = :v"), id).toInt(), 4);

    // Shortened to leave today is fine; a settled stay is not stretched.
    ASSERT_TRUE(stretchStay(db(), id, T, desk()).ok);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_ZSnum from t_RuZhuD where F_ID = :v"), id).toInt(), 1);
    // With F_status set to 1, the stretch is refused; the log holds only the two accepted saves.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_RuZhuD set F_status = 1 where F_ID = :id"), {{QStringLiteral(":id"), id}}));
    EXPECT_FALSE(stretchStay(db(), id, T.addDays(2), desk()).ok);
    EXPECT_EQ(logLines(QStringLiteral("修改客房入住单记录！")), 2);
}

TEST_P(RoomChartTest, AnOlderDatabaseGetsTheChartsRightAndIndexes)
{
    // Rebuilds the state of an older database: the Limits row with code 306 removed, the two chart
    // indexes dropped and the version set back to 7, after which checkSchema must report problems.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from Limits where F_code = :v"), QStringLiteral("306")), 1);
    ASSERT_TRUE(runStatement(db(), QStringLiteral("delete from Limits where F_code = '306'")));
    ASSERT_TRUE(db().exec(QStringLiteral("DROP INDEX ix_yudingd_arrival")));
    ASSERT_TRUE(db().exec(QStringLiteral("DROP INDEX ix_ruzhud_inhouse")));
    ASSERT_TRUE(db().exec(QStringLiteral("update schema_version set version = 7")));
    EXPECT_FALSE(checkSchema(db()).isEmpty());
    // Result converts to bool, so a failed upgrade ends the test with its detail; afterwards
    // checkSchema must find nothing and the Limits row is back with its name.
    if (const Result upgraded = upgradeSchema(db()); !upgraded)
        FAIL() << upgraded.detail.toStdString();
    EXPECT_EQ(checkSchema(db()), QStringList());
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_name from Limits where F_code = :v"), QStringLiteral("306")).toString(),
              QStringLiteral("远期房态"));
}

HOTEL_INSTANTIATE_DB_TEST(RoomChartTest);

} // namespace
} // namespace hotel::test
