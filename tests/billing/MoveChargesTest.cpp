// Moving a stored charge line to the stay of another occupied room.
#include "BillingFixtures.h"

#include "billing/MoveCharges.h"
#include "data/Database.h"
#include "data/Session.h"
#include "support/TestDatabase.h"

namespace hotel::test {
namespace {

// Every move in this file starts from a line on kSource's stay. kTarget is the in-house stay the
// line should land on.
const QString kSource = QStringLiteral("RZ202405001");
const QString kTarget = QStringLiteral("RZ202405002");

// Besides the two occupied rooms, the fixture adds room 103 with stay RZ202405003 at status 1.
// That stay has to be rejected as a target, both when moving a line and when looking one up.
class MoveChargesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addTwoOccupiedRooms(db(), QStringLiteral("大床房")); // kSource in 101, kTarget in 102
        addBillingRoom(db(), QStringLiteral("103"), RoomStatus::Occupied);
        StayTerms settled;
        settled.stay.number = QStringLiteral("RZ202405003");
        settled.stay.room = QStringLiteral("103");
        // Status 1 means this stay is not in house. A move to it is refused with the same message
        // as a number that does not exist.
        settled.stay.status = 1;
        addStayWithTerms(db(), settled);
        // lineId keeps the stored id of the single goods line: 3 at 12.5, with a note. request()
        // copies this id, and the "line gone" case adds an offset to it to reach a line that does
        // not exist.
        lineId = addGoodsLine(db(), kSource, QStringLiteral("101"),
                              {QStringLiteral("G01"), QStringLiteral("果盘"), 12.5, 3, QStringLiteral("少放糖")});
    }

    // The line as the consumption window shows it.
    MoveRequest request(const QString &target)
    {
        MoveRequest r;
        r.sourceStayCode = kSource;
        r.line.id = lineId;
        r.line.goodsCode = QStringLiteral("G01");
        r.line.goodsName = QStringLiteral("果盘");
        r.line.unit = QStringLiteral("盘");
        r.line.price = 12.5;
        r.line.quantity = 3;
        // The first test expects the request's unit, rate 0.8 and amount 37.5 (12.5 × 3) on the
        // moved row, so these values must agree with the stored line.
        r.line.rate = 0.8;
        r.line.amount = 37.5;
        r.targetStayCode = target;
        // This time becomes the moved row's F_date, which is checked as the text "2024-05-02
        // 21:15:30".
        r.at = parseTime("2024-05-02 21:15:30");
        return r;
    }

    // The text must match the fixed "yyyy-MM-dd HH:mm:ss" layout; text in any other layout gives
    // an invalid QDateTime.
    static QDateTime parseTime(const char *text)
    {
        return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }

    // Reads one column of the detail row now filed under kTarget. The column name is spliced into
    // the SQL text, so only literal column names belong here.
    QVariant moved(const char *column)
    {
        return valueOf(db(), QStringLiteral("select %1 from t_RuZhuDetail where F_RZcode = :v").arg(QString::fromLatin1(column)), kTarget);
    }

    qint64 lineId = 0;
};

TEST_P(MoveChargesTest, MovedLineKeepsItsMoneyAndTakesTheTargetsRoomAndGuest)
{
    addGoods(db(), QStringLiteral("G01"), QStringLiteral("果盘"), 12.5, 10);
    // The target number is typed with spaces around it. r.number comes back as "RZ202405002",
    // which shows the target is trimmed before lookup.
    const Result r = moveChargeLine(db(), request(QStringLiteral(" RZ202405002 ")));
    ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();
    EXPECT_EQ(r.message, QStringLiteral("项目\"果盘\"转房成功！"));
    EXPECT_EQ(r.number, QStringLiteral("RZ202405002"));

    // Zero rows under kSource and one under kTarget show that the line is moved, not copied.
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDetail"), kSource), 0);
    ASSERT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDetail"), kTarget), 1);
    EXPECT_EQ(moved("F_KFcode").toString(), QStringLiteral("102"));
    EXPECT_EQ(moved("F_KHname").toString(), QStringLiteral("李四"));
    EXPECT_EQ(moved("F_KHphone").toString(), QStringLiteral("13900000002"));
    EXPECT_EQ(moved("F_goodCode").toString(), QStringLiteral("G01"));
    EXPECT_EQ(moved("F_goodName").toString(), QStringLiteral("果盘"));
    EXPECT_EQ(moved("F_unit").toString(), QStringLiteral("盘"));
    EXPECT_EQ(moved("F_price").toDouble(), 12.5);
    EXPECT_EQ(moved("F_amount").toDouble(), 3);
    EXPECT_EQ(moved("F_rate").toDouble(), 0.8);
    // The goods were sold once; moving the line sells nothing more.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_amount from t_goods where F_code = 'G01'")).toDouble(), 10);
    EXPECT_EQ(moved("F_totalPrice").toDouble(), 37.5);
    EXPECT_EQ(moved("F_date").toString(), QStringLiteral("2024-05-02 21:15:30"));
    // No room type, employee or note travels with the copy.
    EXPECT_EQ(moved("F_memo1").toString(), QString());
    EXPECT_EQ(moved("F_KFtype").toString(), QString());
    EXPECT_EQ(moved("F_YWemp").toString(), QString());
    // F_flag is checked as 1 on the moved row.
    EXPECT_EQ(moved("F_flag").toInt(), 1);
}

// After each refusal, exactly the original line must remain under kSource, and no other detail row
// may exist. This catches a copy that was written but whose source was never removed.
TEST_P(MoveChargesTest, RefusedMovesChangeNothing)
{
    struct Case {
        const char *name;
        QString target;
        qint64 lineOffset; // added to the stored line's id: a line that no longer exists
        bool settleSource;
        QString message;
    };
    const Case cases[] = {
        {"empty target", QStringLiteral("  "), 0, false, QStringLiteral("输入房号不能为空！")},
        {"same stay", kSource, 0, false, QStringLiteral("不能转入当前入住单，请选择其他房间的入住单！")},
        {"unknown target", QStringLiteral("RZ209901001"), 0, false,
         QStringLiteral("转入单号 \"RZ209901001\" 不是在住客房的入住单，请重新选择！")},
        {"settled target", QStringLiteral("RZ202405003"), 0, false,
         QStringLiteral("转入单号 \"RZ202405003\" 不是在住客房的入住单，请重新选择！")},
        {"line gone", kTarget, 1000, false, QStringLiteral("项目\"果盘\"已不存在，可能已被转房或删除！")},
        {"source settled", kTarget, 0, true, QStringLiteral("入住单 \"RZ202405001\" 已结帐或不在住，不能转房！")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the last case settles the source. The update is never undone, so any later case
        // would also be refused for a settled source instead of for its own reason.
        if (c.settleSource) {
            ASSERT_TRUE(db().exec(QStringLiteral("update t_RuZhuD set F_status = 1 where F_RZcode = 'RZ202405001'")));
        }
        MoveRequest req = request(c.target);
        req.line.id += c.lineOffset;
        const Result r = moveChargeLine(db(), req);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDetail"), kSource), 1);
        // Counting every detail row, not just those of the two stays, shows that no half-written
        // copy landed anywhere.
        EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_RuZhuDetail")).toInt(), 1);
    }
}

TEST_P(MoveChargesTest, TypedTargetNumberFindsOnlyStaysInHouse)
{
    // A typed number finds only an in-house stay, and the result carries that stay's room and
    // guest.
    const Read<MoveTarget> target = findMoveTarget(db(), kTarget);
    ASSERT_TRUE(target.found());
    EXPECT_EQ(target->roomCode, QStringLiteral("102"));
    EXPECT_EQ(target->guestName, QStringLiteral("李四"));
    EXPECT_TRUE(findMoveTarget(db(), QStringLiteral("RZ202405003")).missing());
    // The line's own stay is no target, whatever its state.
    const Read<MoveTarget> own = findMoveTarget(db(), QStringLiteral(" %1 ").arg(kSource), kSource);
    EXPECT_TRUE(own.missing());
    EXPECT_EQ(own.message, kMoveToSameStayText);
}

HOTEL_INSTANTIATE_DB_TEST(MoveChargesTest);

} // namespace
} // namespace hotel::test
