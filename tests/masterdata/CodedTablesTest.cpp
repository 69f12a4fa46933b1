// Room types and floors: generated codes, the save checks, duplicates, deletes and searches.
#include "MasterFixture.h"

#include "data/Database.h"
#include "data/SqlQuery.h"
#include "masterdata/Floors.h"
#include "masterdata/RoomTypes.h"

#include <gtest/gtest.h>

namespace hotel {
namespace {

using test::addFloor;
using test::addRoom;
using test::addType;
using test::countOf;
using test::DbTest;
using test::valueOf;

// The fixture adds nothing; each test inserts its own room types, floors and rooms.
class CodedTables : public DbTest { };

TEST_P(CodedTables, NextCodesCountUpAndSayWhenTheyCannot)
{
    // Empty tables start at 001 and 01.
    Read<QString> type = nextRoomTypeCode(db());
    // Room type codes are three digits wide and floor codes two. After 009 and 09, the next codes
    // are 010 and 10.
    Read<QString> floor = nextFloorCode(db());
    // found() reports that a code was produced; missing() reports that only a message came back.
    ASSERT_TRUE(type.found() && floor.found());
    EXPECT_EQ(*type, QStringLiteral("001"));
    EXPECT_EQ(*floor, QStringLiteral("01"));

    addType(db(), QStringLiteral("009"), QStringLiteral("套房"));
    addFloor(db(), QStringLiteral("09"), QStringLiteral("九楼"));
    EXPECT_EQ(nextRoomTypeCode(db()).value, QStringLiteral("010"));
    EXPECT_EQ(nextFloorCode(db()).value, QStringLiteral("10"));

    // The last code of the width: a message, no code.
    addType(db(), QStringLiteral("999"), QStringLiteral("总统套房"));
    addFloor(db(), QStringLiteral("99"), QStringLiteral("顶楼"));
    type = nextRoomTypeCode(db());
    floor = nextFloorCode(db());
    EXPECT_TRUE(type.missing() && type.message.contains(QStringLiteral("最大值")));
    EXPECT_TRUE(floor.missing() && floor.message.contains(QStringLiteral("最大值")));
    EXPECT_FALSE(type.message.isEmpty());
    EXPECT_TRUE(type.value.isEmpty());
}

// The code ZZ ends in letters, so no next code can be counted from it. The message says it is not
// a number and names ZZ.
TEST_P(CodedTables, HighestCodeWithoutTrailingDigitsGivesAMessage)
{
    addFloor(db(), QStringLiteral("01"), QStringLiteral("一楼"));
    addFloor(db(), QStringLiteral("ZZ"), QStringLiteral("天台")); // typed by hand; the highest code
    const Read<QString> next = nextFloorCode(db());
    EXPECT_TRUE(next.missing() && next.message.contains(QStringLiteral("不是数字")));
    EXPECT_TRUE(next.message.contains(QStringLiteral("ZZ")));
}

// The checks run in this order: first the code is empty or blank, then its last three digits
// (type) or two digits (floor), then the name. For example, "1A2" with an empty name stops at the
// digit check. " 12 " passes the digit check of both tables and fails only on its blank name.
TEST_P(CodedTables, SaveChecksInTheirOrder)
{
    struct Case {
        const char *code;
        const char *name;
        const char *typeMessage;
        const char *floorMessage;
    };
    const Case cases[] = {
        {"", "标准间", "当前类型编号不能为空！", "当前楼层编号不能为空！"},
        {"   ", "标准间", "当前类型编号不能为空！", "当前楼层编号不能为空！"},
        {"00A", "标准间", "采用自动编号，编号最后三位必须全为数字！", "采用自动编号，编号最后二位必须全为数字！"},
        {"1A2", "", "采用自动编号，编号最后三位必须全为数字！", "采用自动编号，编号最后二位必须全为数字！"},
        {"A123", "", "当前类型名称不能为空！", "当前名称不能为空！"}, // only the last digits count
        {" 12 ", "  ", "当前类型名称不能为空！", "当前名称不能为空！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        RoomType type;
        type.code = QString::fromUtf8(c.code);
        type.name = QString::fromUtf8(c.name);
        const Result t = saveRoomType(db(), type, false);
        EXPECT_FALSE(t.ok);
        // A failed format check never proposes a new code.
        EXPECT_FALSE(t.renumbered);
        EXPECT_EQ(t.message, QString::fromUtf8(c.typeMessage));

        Floor floor;
        floor.code = type.code;
        floor.name = type.name;
        const Result f = saveFloor(db(), floor, false);
        EXPECT_FALSE(f.ok);
        EXPECT_FALSE(f.renumbered);
        EXPECT_EQ(f.message, QString::fromUtf8(c.floorMessage));
    }
    // None of the refused saves wrote a row.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFtype")), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_LCinfo")), 0);

    // A prefix before the digits is kept; the stored values are trimmed.
    RoomType type;
    type.code = QStringLiteral(" T001 ");
    type.name = QStringLiteral(" 标准间 ");
    type.price = 188.5;
    type.shareable = true;
    // The last argument false makes this a new row, so saved.id holds the new row id and
    // saved.number holds the stored code.
    const Result saved = saveRoomType(db(), type, false);
    ASSERT_TRUE(saved.ok) << saved.message.toStdString();
    EXPECT_EQ(saved.number, QStringLiteral("T001"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_name from t_KFtype where F_ID = :v"), saved.id).toString(), QStringLiteral("标准间"));
    EXPECT_DOUBLE_EQ(valueOf(db(), QStringLiteral("select F_price from t_KFtype where F_ID = :v"), saved.id).toDouble(), 188.5);
    // shareable set to true is stored as 1 in F_IFkPin.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_IFkPin from t_KFtype where F_ID = :v"), saved.id).toInt(), 1);
}

TEST_P(CodedTables, ATakenCodeIsReplacedByTheNextFreeOneAndNothingIsSaved)
{
    const qint64 standard = addType(db(), QStringLiteral("001"), QStringLiteral("标准间"), 180);
    addType(db(), QStringLiteral("002"), QStringLiteral("大床房"), 260);

    // Editing the standard room and typing the code of the other type.
    RoomType edit;
    edit.id = standard;
    edit.code = QStringLiteral("002");
    edit.name = QStringLiteral("豪华标准间");
    edit.price = 999;
    // The argument true saves over the row edit.id. Because 002 belongs to another row, the result
    // is not ok, renumbered is set to the next free 003, and the message is empty, so the window
    // shows no text.
    Result r = saveRoomType(db(), edit, true);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.renumbered);
    EXPECT_EQ(r.number, QStringLiteral("003"));
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_name from t_KFtype where F_ID = :v"), standard).toString(), QStringLiteral("标准间"));

    // Saving again under the proposed code stores it.
    edit.code = r.number;
    r = saveRoomType(db(), edit, true);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_code from t_KFtype where F_ID = :v"), standard).toString(), QStringLiteral("003"));

    // Its own code is no duplicate.
    edit.name = QStringLiteral("标准间");
    // When the duplicate check runs again on 003, the row's own code is not counted as taken.
    EXPECT_TRUE(saveRoomType(db(), edit, true).ok);

    // A new floor with a taken code, likewise.
    addFloor(db(), QStringLiteral("01"), QStringLiteral("一楼"));
    Floor floor;
    floor.code = QStringLiteral("01");
    floor.name = QStringLiteral("一楼");
    // A new floor with the taken code 01 gets 02 proposed, and nothing is inserted.
    r = saveFloor(db(), floor, false);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.renumbered);
    EXPECT_EQ(r.number, QStringLiteral("02"));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_LCinfo")), 1);
}

// Changing floor 01 to 11 and type 001 to 101 rewrites F_LCcode and F_LXcode in both rooms that
// used them.
TEST_P(CodedTables, ChangingACodeMovesTheRoomsThatUseIt)
{
    const qint64 floorId = addFloor(db(), QStringLiteral("01"), QStringLiteral("一楼"));
    const qint64 typeId = addType(db(), QStringLiteral("001"), QStringLiteral("标准间"));
    addRoom(db(), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("01"));
    addRoom(db(), QStringLiteral("102"), QStringLiteral("001"), QStringLiteral("01"));

    Floor floor{floorId, QStringLiteral("11"), QStringLiteral("一楼东"), QStringLiteral("新装修")};
    ASSERT_TRUE(saveFloor(db(), floor, true).ok);
    RoomType type;
    type.id = typeId;
    type.code = QStringLiteral("101");
    type.name = QStringLiteral("标准间");
    ASSERT_TRUE(saveRoomType(db(), type, true).ok);

    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo where F_LCcode = '11' and F_LXcode = '101'")), 2);
}

TEST_P(CodedTables, ATypeOrFloorThatRoomsUseCannotBeDeleted)
{
    const qint64 floorUsed = addFloor(db(), QStringLiteral("01"), QStringLiteral("一楼"));
    const qint64 floorFree = addFloor(db(), QStringLiteral("02"), QStringLiteral("二楼"));
    const qint64 typeUsed = addType(db(), QStringLiteral("001"), QStringLiteral("标准间"));
    const qint64 typeFree = addType(db(), QStringLiteral("002"), QStringLiteral("大床房"));
    addRoom(db(), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("01"));
    addRoom(db(), QStringLiteral("102"), QStringLiteral("001"), QStringLiteral("01"));

    // The refusal names the type and counts its rooms, here 2.
    Result r = deleteRoomType(db(), typeUsed);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("客房类型 \"标准间\" 还有 2 间客房在用，不能删除！"));
    // roomTypeDeleteRefusal makes the same check without deleting, so a caller can refuse before
    // asking for confirmation.
    EXPECT_EQ(roomTypeDeleteRefusal(db(), typeUsed).message, r.message);
    r = deleteFloor(db(), floorUsed);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("楼层 \"一楼\" 还有 2 间客房在用，不能删除！"));

    // An unused type or floor passes the check and is deleted, leaving one row in each table.
    EXPECT_TRUE(roomTypeDeleteRefusal(db(), typeFree).ok);
    EXPECT_TRUE(deleteRoomType(db(), typeFree).ok);
    EXPECT_TRUE(deleteFloor(db(), floorFree).ok);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFtype")), 1);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_LCinfo")), 1);
}

// The filter fields are code, name and a number. Number 1 gives the types added with true as their
// last argument, and 2 gives the others. Name matches ignore letter case, and the quote and
// percent sign are found as plain text.
TEST_P(CodedTables, SearchesBindTheirTextsAndIgnoreLetterCase)
{
    addType(db(), QStringLiteral("001"), QStringLiteral("Standard 标准间"), 180, false);
    addType(db(), QStringLiteral("002"), QStringLiteral("King 大床房"), 260, true);
    addType(db(), QStringLiteral("003"), QStringLiteral("O'Brien 100%套房"), 500, true);

    // This runs a BoundQuery by binding each parameter pair in turn, and returns the F_code column
    // in row order.
    const auto codes = [this](const BoundQuery &q) {
        SqlQuery query(db(), q.sql);
        for (const auto &p : q.params)
            query.bind(p.first, p.second);
        EXPECT_TRUE(query.exec()) << query.error().toStdString();
        QStringList out;
        while (query.next())
            out << query.text(QStringLiteral("F_code"));
        return out;
    };
    struct Case {
        RoomTypeFilter filter;
        QStringList expected;
    };
    const Case cases[] = {
        {{}, {"001", "002", "003"}},
        {{QStringLiteral("2"), {}, 0}, {"002"}},
        {{{}, QStringLiteral("KING"), 0}, {"002"}},
        {{{}, QStringLiteral("'"), 0}, {"003"}},
        {{{}, QStringLiteral("100%"), 0}, {"003"}},
        {{{}, {}, 1}, {"002", "003"}},
        {{{}, {}, 2}, {"001"}},
        {{{}, QStringLiteral("间"), 1}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(codes(roomTypeListQuery(c.filter)), c.expected) << c.filter.name.toStdString();

    addFloor(db(), QStringLiteral("01"), QStringLiteral("一楼"), QStringLiteral("餐厅在此"));
    addFloor(db(), QStringLiteral("02"), QStringLiteral("二楼"), QStringLiteral("Spa"));
    // The floor filter's third field searches the memo, and the lowercase spa matches Spa.
    EXPECT_EQ(codes(floorListQuery({{}, {}, QStringLiteral("spa")})), QStringList{"02"});
    // Code 0 and name 楼 both match floors 01 and 02.
    EXPECT_EQ(codes(floorListQuery({QStringLiteral("0"), QStringLiteral("楼"), {}})), (QStringList{"01", "02"}));
}

HOTEL_INSTANTIATE_DB_TEST(CodedTables);

} // namespace
} // namespace hotel
