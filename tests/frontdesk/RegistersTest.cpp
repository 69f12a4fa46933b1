/*
 * Checks the front-desk register, picker and delete functions against a database seeded with the
 * standard hotel. Each test adds stays, reservations or rooms, builds a query from a filter struct
 * and compares one returned column with an expected list. The fixture's column helper keeps rows
 * in the order the query returns them, so every expected list also checks each query's ordering.
 * Room status values follow what the cases show: 0 is vacant, 1 reserved and 2 occupied.
 */
#include "support/HotelBuilder.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "data/SqlQuery.h"
#include "frontdesk/ReservationRegister.h"
#include "frontdesk/RoomPicker.h"
#include "frontdesk/StayRegister.h"

#include <QDate>
#include <QTime>

namespace hotel::test {
namespace {

class RegistersTest : public DbTest {
protected:
    // The base SetUp runs first because addStandardHotel writes through db(), which it prepares.
    void SetUp() override
    {
        DbTest::SetUp();
        addStandardHotel(db());
    }
    // Runs the query and collects the named column as strings in row order; the EXPECT lets a
    // failed read report its detail and SQL while the test goes on.
    QStringList column(const BoundQuery &query, const QString &name)
    {
        const Read<RowSet> rows = readRows(db(), query);
        EXPECT_TRUE(rows.found()) << rows.detail.toStdString() << "\n" << query.sql.toStdString();
        QStringList out;
        for (int i = 0; i < rows->size(); ++i)
            out << rows->value(i, name).toString();
        return out;
    }
};

TEST_P(RegistersTest, StayRegisterFilters)
{
    // Fields are code, room, settled-on-account flag, guest, room type, check-in time, remark and
    // source; only the second stay is settled.
    addStay(db(), {"RZ202405001", "101", 0, "Zhang San", "标准间", "2024-05-01 09:00:00", "", "散客"});
    addStay(db(), {"RZ202405002", "102", 1, "李四", "标准间", "2024-05-15 20:00:00", "100%满意", "协议"});
    addStay(db(), {"RZ202406001", "201", 0, "王五", "豪华间", "2024-06-02 08:00:00", "", "协议"});
    // A null remark, unlike the empty strings of the other two, is what the "empty remark text
    // hides a null remark" case relies on.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_RuZhuD set F_memo1 = null where F_RZcode = 'RZ202406001'")));

    // Search entries and side groups are looked up by label rather than position, and the assert
    // below stops the test if any label returned -1.
    const int guest = static_cast<int>(staySearchEntries().indexOf(QStringLiteral("宾客姓名")));
    const int memo = static_cast<int>(staySearchEntries().indexOf(QStringLiteral("备    注")));
    const int room = static_cast<int>(staySearchEntries().indexOf(QStringLiteral("客房编号")));
    const int source = static_cast<int>(staySideGroups().indexOf(QStringLiteral("客户来源")));
    const int type = static_cast<int>(staySideGroups().indexOf(QStringLiteral("客房类型")));
    ASSERT_TRUE(guest >= 0 && memo >= 0 && room >= 0 && source >= 0 && type >= 0);

    struct Case {
        const char *name;
        StayRegisterFilter filter;
        QStringList expected;
    };
    // Filter fields run from, to, search entry index (-1 for none), text, side group index and
    // side value; e.g. the room text "20" matches only room 201.
    const Case cases[] = {
        {"no filter: settled on account too", {}, {"RZ202405001", "RZ202405002", "RZ202406001"}},
        {"from date", {"2024-05-10 00:00:01"}, {"RZ202405002", "RZ202406001"}},
        {"date range", {"2024-05-01 00:00:01", "2024-05-31 23:59:59"}, {"RZ202405001", "RZ202405002"}},
        {"guest name in any letter case", {{}, {}, guest, " zhang "}, {"RZ202405001"}},
        {"percent sign is a plain character", {{}, {}, memo, "100%"}, {"RZ202405002"}},
        {"empty remark text hides a null remark", {{}, {}, memo, ""}, {"RZ202405001", "RZ202405002"}},
        {"room", {{}, {}, room, "20"}, {"RZ202406001"}},
        {"quote in the text is just text", {{}, {}, guest, "' or 1=1 --"}, {}},
        {"side list source", {{}, {}, -1, {}, source, "协议"}, {"RZ202405002", "RZ202406001"}},
        {"side list type with date", {"2024-06-01 00:00:00", {}, -1, {}, type, "豪华间"}, {"RZ202406001"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(column(stayRegisterQuery(c.filter), QStringLiteral("F_RZcode")), c.expected) << c.name;

    // The source side list gives each value once, though the data holds one source twice.
    EXPECT_EQ(*staySideList(db(), source), QStringList({QStringLiteral("协议"), QStringLiteral("散客")}));

    // The picker: open stays only, never the caller's own.
    EXPECT_EQ(column(stayPickerQuery({"RZ202405001"}), QStringLiteral("F_RZcode")), QStringList({"RZ202406001"}));
    // The second field matches room type text and the fourth the guest name regardless of case;
    // each finds one open stay.
    EXPECT_EQ(column(stayPickerQuery({{}, "豪", {}, {}}), QStringLiteral("F_RZcode")), QStringList({"RZ202406001"}));
    EXPECT_EQ(column(stayPickerQuery({{}, {}, {}, "ZHANG"}), QStringLiteral("F_RZcode")), QStringList({"RZ202405001"}));
}

TEST_P(RegistersTest, DeletingAStayTakesItsChargeLinesAndFreesItsRoom)
{
    // Both rooms are occupied up front so each delete shows whether it put its room back to
    // vacant.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode in ('101','102')")));
    const qint64 stay = addStay(db(), {"RZ202405001", "101"});
    addChargeLine(db(), "RZ202405001", "101", 10);
    addChargeLine(db(), "RZ202405001", "101", 20);
    // This charge line belongs to the shared room's first stay; it survives the first delete and
    // is the single line counted afterwards.
    addChargeLine(db(), "RZ202405002", "102", 30);
    // 102 is shared by two guests: deleting one stay leaves the room occupied.
    const qint64 shared = addStay(db(), {"RZ202405002", "102"});
    addStay(db(), {"RZ202405003", "102"});
    // A stay settled on account no longer holds its room.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 3 where F_KFcode = '103'")));
    const qint64 settled = addStay(db(), {"RZ202404001", "103", 1});

    EXPECT_EQ(stayDeleteQuestion("RZ202405001"), QStringLiteral("真的要删除入住单号 \"RZ202405001\" 的入住记录及其消费明细吗？"));
    // Deleting removes the stay row and every charge line with its code, then frees room 101
    // because no other stay holds it.
    const Result r = deleteStay(db(), stay);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_RuZhuD where F_RZcode = 'RZ202405001'")), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_RuZhuDetail where F_RZcode = 'RZ202405001'")), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_RuZhuDetail")), 1);
    EXPECT_EQ(roomStatusOf(db(), "101"), 0);

    ASSERT_TRUE(deleteStay(db(), shared).ok);
    // RZ202405003 still lives in 102, so the room stays occupied.
    EXPECT_EQ(roomStatusOf(db(), "102"), 2);
    ASSERT_TRUE(deleteStay(db(), settled).ok);
    // The settled stay no longer holds 103, so its delete leaves the room's status as it was.
    EXPECT_EQ(roomStatusOf(db(), "103"), 3);
}

TEST_P(RegistersTest, ReservationRegisterFiltersAndDelete)
{
    // Rooms 101 and 201 are marked reserved to match the pending reservations added on them.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 1 where F_KFcode in ('101','201')")));
    // Fields are code, room, status, guest, room type, arrival and source; Dave's reservation has
    // no room and status 4.
    const qint64 a = addReservation(db(), {"YD202405001", "101", 1, "Alice", "标准间", "2024-05-03 10:00:00", "散客"});
    addReservation(db(), {"YD202405002", "201", 1, "Bob", "豪华间", "2024-05-20 10:00:00", "协议"});
    const qint64 c = addReservation(db(), {"YD202405003", "201", 1, "Carol", "豪华间", "2024-06-20 10:00:00", "协议"});
    addReservation(db(), {"YD202405004", "", 4, "Dave", "标准间", "2024-05-21 10:00:00"});

    const int phone = static_cast<int>(reservationSearchEntries().indexOf(QStringLiteral("联系电话")));
    const int name = static_cast<int>(reservationSearchEntries().indexOf(QStringLiteral("宾客姓名")));
    struct Case {
        const char *name;
        ReservationRegisterFilter filter;
        QStringList expected;
    };
    // Filter fields run from, to, search entry, text, status item, side group and side value;
    // status item 3 matches none of the four reservations.
    const Case cases[] = {
        {"all", {}, {"YD202405001", "YD202405002", "YD202405003", "YD202405004"}},
        {"arrival range", {"2024-05-10 00:00:00", "2024-05-31 23:59:59"}, {"YD202405002", "YD202405004"}},
        {"status 已过期", {{}, {}, -1, {}, 4}, {"YD202405004"}},
        {"status 已取消 lists nothing", {{}, {}, -1, {}, 3}, {}},
        {"name", {{}, {}, name, "car"}, {"YD202405003"}},
        {"phone, empty text", {{}, {}, phone, ""}, {"YD202405001", "YD202405002", "YD202405003", "YD202405004"}},
        {"side type", {{}, {}, -1, {}, 0, 0, "豪华间"}, {"YD202405002", "YD202405003"}},
        {"side source with status", {{}, {}, -1, {}, 1, 1, "协议"}, {"YD202405002", "YD202405003"}},
    };
    for (const Case &cs : cases)
        EXPECT_EQ(column(reservationRegisterQuery(cs.filter), QStringLiteral("F_YDcode")), cs.expected) << cs.name;
    // Side group 0 lists the room types, each once.
    EXPECT_EQ(*reservationSideList(db(), 0), QStringList({QStringLiteral("标准间"), QStringLiteral("豪华间")}));

    // Picker: pending ones only.
    EXPECT_EQ(column(reservationPickerQuery({}), QStringLiteral("F_YDcode")), QStringList({"YD202405001", "YD202405002", "YD202405003"}));
    // The third field matches guest names by part and regardless of case, so "bo" finds Bob only.
    EXPECT_EQ(column(reservationPickerQuery({{}, {}, "bo"}), QStringLiteral("F_YDcode")), QStringList({"YD202405002"}));

    EXPECT_EQ(reservationDeleteQuestion("YD202405001"), QStringLiteral("真的要删除预定编号 \"YD202405001\" 的客房档案记录吗？"));
    // Deleting frees 101 and writes nothing to the archive table.
    ASSERT_TRUE(deleteReservation(db(), a).ok);
    EXPECT_EQ(roomStatusOf(db(), "101"), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_YuDingDold")), 0);
    // 201 still has another pending reservation.
    ASSERT_TRUE(deleteReservation(db(), c).ok);
    // YD202405002 still holds 201 as pending, so the room stays reserved.
    EXPECT_EQ(roomStatusOf(db(), "201"), 1);
}

TEST_P(RegistersTest, RoomPickerOffersRoomsByCallerAndFilters)
{
    // 102 becomes reserved, 103 occupied and 202 gets a description for the text filter.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 1 where F_KFcode = '102'")));
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = '103'")));
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_KFmem = '海景' where F_KFcode = '202'")));
    addRoom(db(), "301", "009", "01"); // a type not on record: never offered

    using K = RoomPickerKind;
    struct Case {
        const char *name;
        RoomPickerFilter filter;
        QStringList expected;
    };
    // Filter fields are kind, status item, type prefix and text, where the text is matched against
    // floor name, description and room number; the check-in picker offers no occupied room even
    // under the occupied item.
    const Case cases[] = {
        {"reservation: vacant only", {K::Reservation, 1}, {"101", "104", "105", "106", "201", "202"}},
        {"check-in: vacant or reserved", {K::CheckIn, 0}, {"101", "102", "104", "105", "106", "201", "202"}},
        {"check-in: reserved", {K::CheckIn, 2}, {"102"}},
        {"check-in: occupied lists nothing", {K::CheckIn, 3}, {}},
        {"type prefix", {K::CheckIn, 0, "豪"}, {"201", "202"}},
        {"floor name", {K::CheckIn, 0, {}, "二楼"}, {"201", "202"}},
        {"description", {K::Reservation, 1, {}, "海景"}, {"202"}},
        {"any room number with a 0", {K::CheckIn, 0, {}, "0"}, {"101", "102", "104", "105", "106", "201", "202"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(column(roomPickerQuery(c.filter), QStringLiteral("F_KFcode")), c.expected) << c.name;

    const Read<RowSet> read = readRows(db(), roomPickerQuery({K::CheckIn, 0, "豪"}));
    ASSERT_TRUE(read.found());
    const RowSet &rows = *read;
    // pickedRoom takes its price from a column other than fx_PFprice: 380 against 300 in the same
    // row.
    const PickedRoom picked = pickedRoom(rows, 0);
    EXPECT_EQ(picked.room, QStringLiteral("201"));
    EXPECT_EQ(picked.typeName, QStringLiteral("豪华间"));
    EXPECT_DOUBLE_EQ(picked.price, 380);
    EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("fx_PFprice")).toDouble(), 300);
    EXPECT_EQ(rows.value(0, QStringLiteral("lc_name")).toString(), QStringLiteral("二楼"));
    // A reservation picker starts on the vacant item, and the caller cannot change it.
    EXPECT_EQ(roomPickerInitialStatusItem(K::Reservation), 1);
    EXPECT_FALSE(roomPickerStatusEditable(K::Reservation));
}

HOTEL_INSTANTIATE_DB_TEST(RegistersTest);

} // namespace
} // namespace hotel::test
