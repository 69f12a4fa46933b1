/*
 * Tests the window-free room-board logic of frontdesk/RoomBoard: listing rooms by floor and status
 * filter, hotel or floor totals with the occupancy-rate row, quick find by number suffix, and
 * command enabling by status and visibility by right. It also covers rights read from an
 * operator's limits, the detail lines of the selected room, the texts carried by failed reads and
 * the charge lines of a stay. Database cases build rooms with the HotelBuilder helpers on DbTest's
 * connection, while pure cases construct BoardRoom and RoomTotals values directly. Every Read
 * result is checked with found(), failed() or missing() before its value is used.
 */
#include "support/HotelBuilder.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "data/SqlQuery.h"
#include "frontdesk/RoomBoard.h"

namespace hotel::test {
namespace {

// Plain DbTest fixture, named so its cases can be instantiated per engine.
class BoardTest : public DbTest { };

// Turns rooms into their captions in list order, such as "101 空房", so whole board contents compare
// as one list.
QStringList captions(const QList<BoardRoom> &rooms)
{
    QStringList out;
    for (const BoardRoom &r : rooms)
        out << r.caption();
    return out;
}

TEST_P(BoardTest, StatusFiltersListTheTickedStatusesAndAlwaysTheUnknownOnes)
{
    addFloor(db(), QStringLiteral("01"), QStringLiteral("一楼"));
    addFloor(db(), QStringLiteral("02"), QStringLiteral("二楼"));
    addRoomType(db(), QStringLiteral("001"), QStringLiteral("标准间"), 200);
    // Rooms 101 to 107 get these statuses in order; 8 is a code with no filter box of its own.
    const int statuses[] = {0, 1, 2, 3, 4, 5, 8};
    for (int i = 0; i < 7; ++i)
        addRoom(db(), QStringLiteral("10%1").arg(i + 1), QStringLiteral("001"), QStringLiteral("01"), statuses[i]);
    addRoom(db(), QStringLiteral("201"), QStringLiteral("001"), QStringLiteral("02"), 0);
    // A room whose floor is not on record is never on the board.
    addRoom(db(), QStringLiteral("901"), QStringLiteral("001"), QStringLiteral("09"), 0);

    struct Case {
        const char *name;
        QString floor;
        StatusFilter filter;
        QStringList expected;
    };
    const QString floor1 = QStringLiteral("一楼");
    // A filter is six ticks in box order, with index 0 for vacant, 1 for reserved and 5 for
    // repair. Room 107, with unknown status 8, is listed under every filter. When nothing is
    // ticked, every status is listed, and an empty floor name means all floors.
    const Case cases[] = {
        {"default boxes", floor1, kDefaultStatusFilter, {"101 空房", "102 将到", "103 住房", "104 将离", "107 其他"}},
        {"nothing ticked lists every status",
         floor1,
         {false, false, false, false, false, false},
         {"101 空房", "102 将到", "103 住房", "104 将离", "105 自用", "106 维修", "107 其他"}},
        {"only reserved", floor1, {false, true, false, false, false, false}, {"102 将到", "107 其他"}},
        {"only repair", floor1, {false, false, false, false, false, true}, {"106 维修", "107 其他"}},
        {"no floor name: every floor", QString(), {true, false, false, false, false, false}, {"101 空房", "107 其他", "201 空房"}},
        {"unknown floor name", QStringLiteral("三楼"), kDefaultStatusFilter, {}},
    };
    for (const Case &c : cases) {
        const Read<QList<BoardRoom>> rooms = loadBoardRooms(db(), c.floor, c.filter);
        ASSERT_TRUE(rooms.found()) << rooms.detail.toStdString();
        EXPECT_EQ(captions(*rooms), c.expected) << c.name;
    }
    EXPECT_EQ(roomCountText(5), QStringLiteral("共显示 5 个房间"));
    // Floor names come from the floor rows, so the unrecorded floor of room 901 adds no name.
    EXPECT_EQ(*boardFloorNames(db()), QStringList({QStringLiteral("一楼"), QStringLiteral("二楼")}));
}

TEST(BoardTotals, OccupancyRateRowFollowsTheRoomCount)
{
    struct Case {
        int total, occupied;
        // An empty rate means the case expects no rate row, only four lines.
        QString rate; // empty: no rate row
    };
    // The rate is occupied divided by total, times 100, rounded to two decimals with trailing
    // zeros dropped. For example, 3 and 2 give 66.666…, shown as "66.67", and 8 and 3 give "37.5".
    // A total of 0 omits the row rather than dividing by zero.
    const Case cases[] = {{8, 3, "37.5"}, {3, 2, "66.67"}, {0, 0, {}}, {4, 4, "100"}, {5, 0, "0"}, {6, 1, "16.67"}};
    for (const Case &c : cases) {
        RoomTotals totals;
        totals.total = c.total;
        totals.occupied = c.occupied;
        const QList<DetailLine> lines = totals.lines();
        ASSERT_EQ(lines.size(), c.rate.isEmpty() ? 4 : 5) << c.total;
        EXPECT_EQ(lines[0], (DetailLine{QStringLiteral("房间总数"), QString::number(c.total)}));
        EXPECT_EQ(lines[1], (DetailLine{QStringLiteral("入 住 数"), QString::number(c.occupied)}));
        if (!c.rate.isEmpty()) {
            EXPECT_EQ(lines[4], (DetailLine{QStringLiteral("入 住 率"), c.rate})) << c.total << "/" << c.occupied;
        }
    }
}

TEST_P(BoardTest, TotalsCountTheFloorOrTheWholeHotel)
{
    addStandardHotel(db());
    // The standard hotel has eight rooms; after these updates three are occupied and one is
    // reserved.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode in ('101','102','201')")));
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 1 where F_KFcode = '103'")));

    // true asks for the whole hotel, so the floor name passed is ignored: 3 of 8 occupied gives
    // 37.5, and 4 remain vacant.
    const Read<RoomTotals> hotelTotals = loadRoomTotals(db(), true, QStringLiteral("一楼"));
    ASSERT_TRUE(hotelTotals.found());
    EXPECT_EQ(hotelTotals->lines(),
              (QList<DetailLine>{{"房间总数", "8"}, {"入 住 数", "3"}, {"预 订 数", "1"}, {"空 房 数", "4"}, {"入 住 率", "37.5"}}));

    // The second floor has two rooms, one of them occupied, so the rate is 50.
    const Read<RoomTotals> floorTotals = loadRoomTotals(db(), false, QStringLiteral("二楼"));
    ASSERT_TRUE(floorTotals.found());
    EXPECT_EQ(floorTotals->total, 2);
    EXPECT_EQ(floorTotals->occupied, 1);
    EXPECT_EQ(floorTotals->lines().last(), (DetailLine{"入 住 率", "50"}));

    // An unknown floor is not a failure. It reads as found, with zero totals and no rate row.
    const Read<RoomTotals> none = loadRoomTotals(db(), false, QStringLiteral("没有的楼层"));
    ASSERT_TRUE(none.found());
    EXPECT_EQ(none->lines().size(), 4);
}

TEST(BoardFind, FindsTheFirstRoomWhoseNumberEndsWithTheText)
{
    // The room numbers overlap in their endings so the first-match rule can be seen.
    const QList<BoardRoom> rooms{{"101", 0}, {"201", 2}, {"1010", 1}};
    struct Case {
        QString text;
        int index;
    };
    // The text is trimmed, and the first room whose number ends with it wins. "01" picks 101
    // before 1010. An empty text matches the first room, since every number ends with it. "10" and
    // "0" can only be 1010.
    const Case cases[] = {{"01", 0}, {" 201 ", 1}, {"", 0}, {"10", 2}, {"0", 2}, {"5", -1}, {"空房", -1}};
    // Maps a Read with no result to -1 so found and missing cases compare alike.
    const auto indexOf = [](const Read<int> &found) { return found.found() ? *found : -1; };
    for (const Case &c : cases)
        EXPECT_EQ(indexOf(findBoardRoom(rooms, QStringLiteral("一楼"), c.text)), c.index) << c.text.toStdString();

    const Read<int> missing = findBoardRoom(rooms.mid(0, 2), QStringLiteral("一楼"), QStringLiteral(" 10 "));
    EXPECT_EQ(indexOf(missing), -1);
    // The miss message names the floor and the trimmed text, as an Information message.
    EXPECT_EQ(missing.message, QStringLiteral("楼层 \"一楼\" 房间编号 \"10\" 不存在！"));
    EXPECT_EQ(missing.kind, MessKind::Information);
    EXPECT_EQ(indexOf(findBoardRoom({}, QStringLiteral("二楼"), QString())), -1);
}

TEST(BoardCommandsTable, EnabledByStatusVisibleByRights)
{
    struct Case {
        int status;
        bool reserve, checkIn, addCharges, checkout, changeStatus;
    };
    // Columns follow the Case fields. Status 0 allows reserve, check-in and status change; 1
    // allows check-in and status change; 2 allows charges and checkout but no status change. Every
    // other code, including -1, allows only the status change.
    const Case cases[] = {
        {0, true, true, false, false, true},   {1, false, true, false, false, true},   {2, false, false, true, true, false},
        {3, false, false, false, false, true}, {4, false, false, false, false, true},  {5, false, false, false, false, true},
        {8, false, false, false, false, true}, {-1, false, false, false, false, true},
    };
    for (const Case &c : cases) {
        // Default BoardRights, which the block below narrows by clearing one flag, so these rows
        // test the status rule alone.
        const BoardCommands cmd = boardCommands(c.status, BoardRights());
        EXPECT_EQ(cmd.reserve.enabled, c.reserve) << c.status;
        EXPECT_EQ(cmd.checkIn.enabled, c.checkIn) << c.status;
        EXPECT_EQ(cmd.addCharges.enabled, c.addCharges) << c.status;
        EXPECT_EQ(cmd.checkout.enabled, c.checkout) << c.status;
        EXPECT_EQ(cmd.changeStatus.enabled, c.changeStatus) << c.status;
        // Refresh is usable whatever the status.
        EXPECT_TRUE(cmd.refresh.usable());
    }

    // Without right 304 the command is hidden, enabled or not, and a double-click cannot reach it.
    BoardRights rights;
    rights.addCharges = false;
    const BoardCommands occupied = boardCommands(2, rights);
    EXPECT_FALSE(occupied.addCharges.visible);
    EXPECT_TRUE(occupied.checkout.usable());
    // A double-click maps the status to one command and yields None when that command is not
    // usable. It does not fall back to checkout.
    EXPECT_EQ(doubleClickCommand(2, occupied), BoardCommand::None);

    // Vacant and reserved rooms check in, occupied ones add charges, repair opens the status
    // change, and unknown codes do nothing.
    EXPECT_EQ(doubleClickCommand(0, boardCommands(0, {})), BoardCommand::CheckIn);
    EXPECT_EQ(doubleClickCommand(1, boardCommands(1, {})), BoardCommand::CheckIn);
    EXPECT_EQ(doubleClickCommand(2, boardCommands(2, {})), BoardCommand::AddCharges);
    EXPECT_EQ(doubleClickCommand(5, boardCommands(5, {})), BoardCommand::ChangeStatus);
    EXPECT_EQ(doubleClickCommand(8, boardCommands(8, {})), BoardCommand::None);
    // Check-in is started in a different mode for a vacant room than for a reserved one.
    EXPECT_EQ(checkInModeForStatus(0), 3);
    EXPECT_EQ(checkInModeForStatus(1), 4);
}

TEST_P(BoardTest, RightsComeFromTheOperatorsLimits)
{
    // The grant is made by the right's name, looked up from its code in Limits.
    const QString limit = valueOf(db(), QStringLiteral("select F_name from Limits where F_code = :v"), QStringLiteral("302")).toString();
    ASSERT_FALSE(limit.isEmpty());
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into OperLimit(F_OperName,F_lmtName) values('clerk',:n)"),
                             {{QStringLiteral(":n"), limit}}));

    const BoardRights clerk = *loadBoardRights(db(), QStringLiteral("clerk"));
    // Right 302 alone grants only reserve.
    EXPECT_TRUE(clerk.reserve);
    EXPECT_FALSE(clerk.checkIn);
    EXPECT_FALSE(clerk.addCharges);
    EXPECT_FALSE(clerk.checkout);

    // The administrator name is matched after trimming and regardless of case, and gets every
    // board right without any grant row.
    const BoardRights admin = *loadBoardRights(db(), QStringLiteral(" ADMIN "));
    EXPECT_TRUE(admin.reserve && admin.checkIn && admin.addCharges && admin.checkout);
}

// Returns the value of the first line with that key. The "<missing>" marker makes an absent key
// fail the comparison visibly.
QString lineValue(const QList<DetailLine> &lines, const QString &key)
{
    for (const DetailLine &l : lines)
        if (l.key == key)
            return l.value;
    return QStringLiteral("<missing>");
}

TEST_P(BoardTest, DetailsFollowTheSelectedRoomsStatus)
{
    addStandardHotel(db());
    // Occupied 101: an older stay settled on account is still live; the panel shows the guest in house.
    addStay(db(), {QStringLiteral("RZ202401001"), QStringLiteral("101"), 1, QStringLiteral("旧客人")});
    addStay(db(), {QStringLiteral("RZ202405001"), QStringLiteral("101"), 0, QStringLiteral("张三")});
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("update t_RuZhuD set F_RZrate = 0.85, F_RZprice = 170, F_IFjiaC = 1 "
                                            "where F_RZcode = 'RZ202405001'")));
    CurrentRoomInfo room;
    // Selecting an occupied room looks up the stay of the guest in house and takes its stay code.
    room = *selectBoardRoom(db(), {QStringLiteral("101"), 2}, room);
    EXPECT_EQ(room.stayCode, QStringLiteral("RZ202405001"));
    EXPECT_EQ(room.statusName, QStringLiteral("住房"));
    auto lines = loadRoomDetails(db(), room);
    ASSERT_TRUE(lines.found());
    EXPECT_EQ(lineValue(*lines, "入住编号"), QStringLiteral("RZ202405001"));
    EXPECT_EQ(lineValue(*lines, "宾客姓名"), QStringLiteral("张三"));
    // The price line shows the room type's price with two decimals, not the stay's F_RZprice of
    // 170.
    EXPECT_EQ(lineValue(*lines, "客房价格"), QStringLiteral("200.00"));
    EXPECT_EQ(lineValue(*lines, "折    扣"), QStringLiteral("0.85"));
    // F_IFjiaC of 1 is shown as "是".
    EXPECT_EQ(lineValue(*lines, "是否加床"), QStringLiteral("是"));
    EXPECT_EQ(lineValue(*lines, "入住时间"), QStringLiteral("2024-05-10 12:00:00"));

    // Checked-out 102: the latest of its settlements.
    addSettlement(db(), QStringLiteral("JZ202403001"), QStringLiteral("RZ202403001"), QStringLiteral("102"),
                  QStringLiteral("2024-03-02 10:00:00"), 380);
    addSettlement(db(), QStringLiteral("JZ202405002"), QStringLiteral("RZ202405002"), QStringLiteral("102"),
                  QStringLiteral("2024-05-12 10:00:00"), 400.5);
    addSettlement(db(), QStringLiteral("JZ202405003"), QStringLiteral("RZ202405003"), QStringLiteral("103"),
                  QStringLiteral("2024-05-20 10:00:00"), 999);
    // Status 3 shows settlements. The stay code is not cleared, because only an occupied selection
    // replaces it.
    room = *selectBoardRoom(db(), {QStringLiteral("102"), 3}, room);
    EXPECT_EQ(room.stayCode, QStringLiteral("RZ202405001")); // kept from the occupied room
    lines = loadRoomDetails(db(), room);
    ASSERT_TRUE(lines.found());
    // Of 102's two settlements the latest by time is shown; 103's settlement is ignored. The
    // amount 400.5 is formatted as "400.50".
    EXPECT_EQ(lineValue(*lines, "结帐编号"), QStringLiteral("JZ202405002"));
    EXPECT_EQ(lineValue(*lines, "实收金额"), QStringLiteral("400.50"));
    EXPECT_EQ(lineValue(*lines, "服务人员"), QStringLiteral("小王"));

    // Reserved 103: its pending reservation.
    addReservation(db(), {QStringLiteral("YD202405001"), QStringLiteral("103")});
    // A reserved selection shows its pending reservation, ending with the remarks line.
    lines = loadRoomDetails(db(), *selectBoardRoom(db(), {QStringLiteral("103"), 1}, room));
    ASSERT_TRUE(lines.found());
    EXPECT_EQ(lineValue(*lines, "预订编号"), QStringLiteral("YD202405001"));
    EXPECT_EQ(lines->last().key, QStringLiteral("备    注"));

    // Repair 104: the room itself, with the board's status name.
    lines = loadRoomDetails(db(), *selectBoardRoom(db(), {QStringLiteral("104"), 5}, room));
    ASSERT_TRUE(lines.found());
    EXPECT_EQ(lineValue(*lines, "客房类型"), QStringLiteral("标准间"));
    EXPECT_EQ(lineValue(*lines, "状    态"), QStringLiteral("维修"));
    EXPECT_EQ(lineValue(*lines, "楼    层"), QStringLiteral("一楼"));

    // Unknown code: the panel keeps what it showed.
    EXPECT_TRUE(loadRoomDetails(db(), *selectBoardRoom(db(), {QStringLiteral("105"), 8}, room)).missing());
}

TEST_P(BoardTest, FailedReadsCarryTheTextsTheBoardShows)
{
    addStandardHotel(db());
    // Renaming the stay table makes every stay lookup fail without touching the rooms.
    ASSERT_TRUE(db().exec(QStringLiteral("alter table t_RuZhuD rename to t_RuZhuDGone")));
    // The room stays chosen without a stay number, so the commands still act on what the user picked.
    const CurrentRoomInfo before{0, roomStatusName(0), QStringLiteral("102"), QStringLiteral("RZ202405009")};
    // The failed read still carries the newly picked room and status but clears the stay code, so
    // commands act on the user's choice and not on the previous stay.
    const Read<CurrentRoomInfo> room = selectBoardRoom(db(), {QStringLiteral("101"), 2}, before);
    EXPECT_TRUE(room.failed());
    EXPECT_EQ(room.message, kOperationFailedText);
    EXPECT_EQ(room->roomCode, QStringLiteral("101"));
    EXPECT_EQ(room->status, 2);
    EXPECT_TRUE(room->stayCode.isEmpty());
    const Read<QList<DetailLine>> details = loadRoomDetails(db(), *room);
    EXPECT_TRUE(details.failed());
    EXPECT_EQ(details.message, kOperationFailedText);

    // Without the floor table, floor names and room lists report kOpenFailedText, while totals
    // report kOperationFailedText.
    ASSERT_TRUE(db().exec(QStringLiteral("alter table t_LCinfo rename to t_LCinfoGone")));
    EXPECT_EQ(boardFloorNames(db()).message, kOpenFailedText);
    EXPECT_EQ(loadBoardRooms(db(), QStringLiteral("一楼"), kDefaultStatusFilter).message, kOpenFailedText);
    const Read<RoomTotals> totals = loadRoomTotals(db(), false, QStringLiteral("一楼"));
    EXPECT_TRUE(totals.failed());
    EXPECT_EQ(totals.message, kOperationFailedText);
}

TEST_P(BoardTest, ChargeLinesAreThoseOfTheStayInTheRoom)
{
    addStandardHotel(db());
    // Two lines for the stay in 101 and one for another stay in 102.
    addChargeLine(db(), QStringLiteral("RZ202405001"), QStringLiteral("101"), 5);
    addChargeLine(db(), QStringLiteral("RZ202405001"), QStringLiteral("101"), 7);
    addChargeLine(db(), QStringLiteral("RZ202405002"), QStringLiteral("102"), 9);
    // The query filters by both room and stay code. Row 1 is the second line added, with total 7.
    const Read<RowSet> rows = readRows(db(), chargeLinesQuery(QStringLiteral("101"), QStringLiteral("RZ202405001")));
    ASSERT_TRUE(rows.found());
    ASSERT_EQ(rows->size(), 2);
    EXPECT_DOUBLE_EQ(rows->value(1, QStringLiteral("F_totalPrice")).toDouble(), 7);
}

// Runs the board cases once per configured database engine.
HOTEL_INSTANTIATE_DB_TEST(BoardTest);

} // namespace
} // namespace hotel::test
