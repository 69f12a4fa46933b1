// Rooms: the save checks, duplicate numbers, status edits against another desk, rooms in use, the list.
#include "MasterFixture.h"

#include "data/Database.h"
#include "data/SqlQuery.h"
#include "masterdata/Rooms.h"

#include <gtest/gtest.h>

namespace hotel {
namespace {

using test::addReservation;
using test::addRoom;
using test::addSmallHotel;
using test::addStay;
using test::countOf;
using test::DbTest;
using test::failCommitsInserting;
using test::SaveTrace;
using test::saveTrace;
using test::valueOf;

// Each test starts from addSmallHotel, so type 001 and floor 01, which room() uses, exist.
class Rooms : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addSmallHotel(db());
    }
    // Builds a room that passes every required-field check, so each test can change one field to
    // exercise one rule.
    Room room(const QString &code) const
    {
        Room r;
        r.code = code;
        r.typeCode = QStringLiteral("001");
        r.floorCode = QStringLiteral("01");
        return r;
    }
    // Builds, from what is stored now, the RoomOrigin that saveRoom compares against. A missing
    // room fails the test and yields an empty origin.
    RoomOrigin originOf(const QString &code)
    {
        const Read<Room> stored = loadRoom(db(), idOf(code));
        EXPECT_TRUE(stored.found());
        return stored ? RoomOrigin{stored->id, stored->code, stored->status} : RoomOrigin{};
    }
    qint64 idOf(const QString &code)
    {
        return valueOf(db(), QStringLiteral("select F_ID from t_KFinfo where F_KFcode = :v"), code).toLongLong();
    }
    int statusOf(const QString &code)
    {
        return valueOf(db(), QStringLiteral("select F_status from t_KFinfo where F_KFcode = :v"), code).toInt();
    }
    // Runs roomListQuery's SQL with its bound parameters and returns the room numbers in result
    // order. An SQL error fails the test.
    QStringList listed(const RoomFilter &filter)
    {
        const BoundQuery q = roomListQuery(filter);
        SqlQuery query(db(), q.sql);
        for (const auto &p : q.params)
            query.bind(p.first, p.second);
        EXPECT_TRUE(query.exec()) << query.error().toStdString();
        QStringList rooms;
        while (query.next())
            rooms << query.text(QStringLiteral("F_KFcode"));
        return rooms;
    }
};

// Blank means empty after trimming: a number of one space or a type of two spaces is refused just
// like a missing floor. Each refusal names the control to focus and stores nothing.
TEST_P(Rooms, NumberTypeAndFloorAreRequired)
{
    struct Case {
        Room room;
        const char *message;
        const char *focus;
    };
    Room noType = room(QStringLiteral("101"));
    noType.typeCode = QStringLiteral("  ");
    Room noFloor = room(QStringLiteral("101"));
    noFloor.floorCode.clear();
    const Case cases[] = {{room(QStringLiteral(" ")), "当前客房编号不能为空！", "edtKFcode"},
                          {noType, "当前客房类型不能为空！", "cbbFxName"},
                          {noFloor, "当前楼层不能为空！", "cbbLCname"}};
    for (const Case &c : cases) {
        const Result r = saveRoom(db(), c.room);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.renumbered);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(r.focus, QString::fromLatin1(c.focus));
    }
    // None of the refused saves stored a row.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 0);
}

// The window's log line is written in the save's transaction; without an operator the save logs nothing.
TEST_P(Rooms, ASaveIsOneCommitWithItsLogLine)
{
    SaveTrace before = saveTrace(db());
    ASSERT_TRUE(saveRoom(db(), room(QStringLiteral("101")), nullptr, QStringLiteral("admin")).ok);
    // The difference {1, 1} is one commit carrying its one log line; without an operator name it
    // is {1, 0}.
    EXPECT_EQ(saveTrace(db()) - before, (SaveTrace{1, 1}));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from LogREC where F_OperType = :v and F_EmpName = 'admin'"),
                      QStringLiteral("增加客房档案记录！")),
              1);
    before = saveTrace(db());
    ASSERT_TRUE(saveRoom(db(), room(QStringLiteral("102"))).ok);
    EXPECT_EQ(saveTrace(db()) - before, (SaveTrace{1, 0}));

    // From here on, commits that insert into t_KFinfo fail. The save reports failure, neither a
    // commit nor a log line is counted, and only 101 and 102 remain.
    failCommitsInserting(db(), QStringLiteral("t_KFinfo"));
    before = saveTrace(db());
    EXPECT_FALSE(saveRoom(db(), room(QStringLiteral("103")), nullptr, QStringLiteral("admin")).ok);
    EXPECT_EQ(saveTrace(db()) - before, (SaveTrace{0, 0}));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo")), 2);
}

TEST_P(Rooms, ADuplicateNumberIsRefusedAndARoomKeepsItsOwn)
{
    // The number and the description are trimmed before storing: " 101 " becomes 101, and the
    // result reports that number.
    Room first = room(QStringLiteral(" 101 "));
    first.description = QStringLiteral(" 朝南 ");
    first.status = 5;
    const Result saved = saveRoom(db(), first);
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_EQ(saved.number, QStringLiteral("101"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KFmem from t_KFinfo where F_ID = :v"), saved.id).toString(), QStringLiteral("朝南"));
    EXPECT_EQ(statusOf(QStringLiteral("101")), 5);
    ASSERT_TRUE(saveRoom(db(), room(QStringLiteral("102"))).ok);

    // Without an origin the save is a new room, so an existing number is refused.
    Result again = saveRoom(db(), room(QStringLiteral("101")));
    EXPECT_FALSE(again.ok);
    EXPECT_FALSE(again.renumbered);
    EXPECT_EQ(again.message, QStringLiteral("客房编号重复，请重新输入！"));

    // Editing 101 without changing its number is accepted; taking 102's number is not.
    const RoomOrigin origin = originOf(QStringLiteral("101"));
    Room edit = room(QStringLiteral("101"));
    edit.status = 5;
    edit.remark = QStringLiteral("窗外施工");
    // With 101's origin, keeping the number 101 is not a duplicate of itself. Switching to 102 is
    // refused, and only the accepted save stored the remark.
    EXPECT_TRUE(saveRoom(db(), edit, &origin).ok);
    edit.code = QStringLiteral("102");
    again = saveRoom(db(), edit, &origin);
    EXPECT_EQ(again.message, QStringLiteral("客房编号重复，请重新输入！"));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo where F_mem = '窗外施工'")), 1);
}

TEST_P(Rooms, AnEditNeverOverwritesAStatusAnotherDeskChanged)
{
    addRoom(db(), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("01"), 0);
    // The origin records status 0, the status the editor opened with.
    const RoomOrigin loaded = originOf(QStringLiteral("101")); // vacant when the editor opened

    // Meanwhile another desk checks a guest in.
    std::unique_ptr<Database> desk2 = fresh().openSecondConnection();
    ASSERT_TRUE(runStatement(*desk2, QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = '101'")));

    // The status untouched: the other fields are saved, the check-in stays.
    Room edit = room(QStringLiteral("101"));
    // Keeping the loaded status means the status is not written, so desk2's 2 survives while the
    // description is saved.
    edit.status = loaded.status;
    edit.description = QStringLiteral("新换床垫");
    ASSERT_TRUE(saveRoom(db(), edit, &loaded).ok);
    EXPECT_EQ(statusOf(QStringLiteral("101")), 2);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo where F_KFmem = '新换床垫'")), 1);

    // The status changed from the loaded one: refused, nothing saved, the status found is reported.
    edit.status = 5;
    edit.description = QStringLiteral("维修中");
    // Status 5 differs from the loaded 0, and the stored 2 differs from it too, so the whole save
    // is refused. The message names 住房, the status found.
    const Result r = saveRoom(db(), edit, &loaded);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.renumbered);
    EXPECT_EQ(r.focus, QStringLiteral("rgStatus")); // the editor shows the status found
    EXPECT_TRUE(r.message.contains(QStringLiteral("住房"))) << r.message.toStdString();
    EXPECT_EQ(statusOf(QStringLiteral("101")), 2);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo where F_KFmem = '维修中'")), 0);

    // With the current status as the loaded one the change goes through.
    const RoomOrigin reloaded{loaded.id, loaded.code, 2};
    EXPECT_TRUE(saveRoom(db(), edit, &reloaded).ok);
    EXPECT_EQ(statusOf(QStringLiteral("101")), 5);
}

// Only an in-house stay (status 0) or a pending reservation (status 1) holds a room. 103's settled
// stay and cancelled reservation do not, so 103 may be renamed and deleted.
TEST_P(Rooms, ARoomThatAStayOrReservationHoldsCannotBeRenamedOrDeleted)
{
    addRoom(db(), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("01"), 2);
    addRoom(db(), QStringLiteral("102"), QStringLiteral("001"), QStringLiteral("01"), 1);
    addRoom(db(), QStringLiteral("103"), QStringLiteral("001"), QStringLiteral("01"), 0);
    addStay(db(), {QStringLiteral("RZ202405001"), QStringLiteral("101"), 0});        // in house
    addReservation(db(), {QStringLiteral("YD202405001"), QStringLiteral("102"), 1}); // pending
    addStay(db(), {QStringLiteral("RZ202404001"), QStringLiteral("103"), 1});        // settled long ago
    addReservation(db(), {QStringLiteral("YD202404001"), QStringLiteral("103"), 4}); // cancelled

    struct Case {
        const char *room;
        const char *renameMessage; // empty: allowed
        const char *deleteMessage;
    };
    const Case cases[] = {
        {"101", "客房编号 \"101\" 还有在住的入住单，不能修改客房编号！", "客房编号 \"101\" 还有在住的入住单，不能删除！"},
        {"102", "客房编号 \"102\" 还有未到的预订单，不能修改客房编号！", "客房编号 \"102\" 还有未到的预订单，不能删除！"},
        {"103", "", ""},
    };
    for (const Case &c : cases) {
        const QString code = QString::fromLatin1(c.room);
        SCOPED_TRACE(c.room);
        const RoomOrigin origin = originOf(code);
        // Appending A renames the room while keeping its loaded status, so only the rename rule is
        // tested.
        Room renamed = room(code + QStringLiteral("A"));
        renamed.status = origin.status;
        const Result r = saveRoom(db(), renamed, &origin);
        const qint64 id = origin.id;
        // An empty renameMessage marks a room that nothing holds.
        if (*c.renameMessage) {
            EXPECT_EQ(r.message, QString::fromUtf8(c.renameMessage));
            EXPECT_EQ(idOf(code), id);
            // Other changes to a held room are fine.
            Room same = room(code);
            same.status = origin.status;
            same.remark = QStringLiteral("改备注");
            // A held room refuses only a number change; a new remark under the same number saves.
            EXPECT_TRUE(saveRoom(db(), same, &origin).ok);

            const Result d = deleteRoom(db(), id);
            EXPECT_FALSE(d.ok);
            EXPECT_EQ(d.message, QString::fromUtf8(c.deleteMessage));
            // roomInUseText builds the same text with the verb it is given, so the delete refusal
            // and the check agree.
            EXPECT_EQ(roomInUseText(db(), code, QStringLiteral("删除")).message, d.message);
            EXPECT_EQ(idOf(code), id);
        } else {
            // 103 is renamed to 103A, and its F_ID is then deleted.
            EXPECT_TRUE(r.ok) << r.message.toStdString();
            EXPECT_TRUE(deleteRoom(db(), id).ok);
            EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo where F_ID = :v"), id), 0);
        }
    }
}

// A RoomFilter gives a search field index, search text, status item, grouping and group name.
// Status items are the stored status plus one, with 0 meaning any status.
TEST_P(Rooms, TheListFiltersByFieldStatusAndSideList)
{
    addRoom(db(), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("01"), 0, QStringLiteral("Sea view"));
    addRoom(db(), QStringLiteral("102"), QStringLiteral("002"), QStringLiteral("01"), 2);
    addRoom(db(), QStringLiteral("201"), QStringLiteral("001"), QStringLiteral("02"), 2, QStringLiteral("近电梯"));
    addRoom(db(), QStringLiteral("202"), QStringLiteral("002"), QStringLiteral("02"), 5);
    // Rooms 301 and 302 appear in no result, not even the unfiltered one, so only rooms whose type
    // and floor rows exist are listed.
    addRoom(db(), QStringLiteral("301"), QStringLiteral("009"), QStringLiteral("02"), 0); // type has no row
    addRoom(db(), QStringLiteral("302"), QStringLiteral("001"), QStringLiteral("03"), 0); // floor has no row

    struct Case {
        RoomFilter filter;
        QStringList rooms;
    };
    // Field 0 searches the number, so 20 matches 201 and 202. Field 3 searches the description
    // regardless of case, so SEA finds Sea view. A lone quote still gives a valid query that
    // matches nothing.
    const Case cases[] = {
        {{}, {"101", "102", "201", "202"}},
        {{0, QStringLiteral("20"), 0, RoomGroup::Types, {}}, {"201", "202"}},
        {{3, QStringLiteral("SEA"), 0, RoomGroup::Types, {}}, {"101"}},
        {{2, QStringLiteral("'"), 0, RoomGroup::Types, {}}, {}},
        {{-1, {}, 3, RoomGroup::Types, {}}, {"102", "201"}}, // 住房
        {{-1, {}, 6, RoomGroup::Types, {}}, {"202"}},        // 维修
        {{-1, {}, 0, RoomGroup::Floors, QStringLiteral("二楼")}, {"201", "202"}},
        {{-1, {}, 3, RoomGroup::Floors, QStringLiteral("二楼")}, {"201"}},
        {{-1, {}, 0, RoomGroup::Types, QStringLiteral("大床房")}, {"102", "202"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listed(c.filter), c.rooms) << c.filter.searchText.toStdString() << " " << c.filter.statusItem;

    // Group names come from the floor rows in code order. Floor 03 is used by room 302 but has no
    // row, so it is not among them.
    const Read<QStringList> names = roomGroupNames(db(), RoomGroup::Floors);
    EXPECT_EQ(*names, (QStringList{QStringLiteral("一楼"), QStringLiteral("二楼")}));
    EXPECT_TRUE(names.found());
}

HOTEL_INSTANTIATE_DB_TEST(Rooms);

} // namespace
} // namespace hotel
