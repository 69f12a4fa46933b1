/*
 * Tests the room status actions of the front desk. These are the buttons a room's status enables,
 * the question each one asks, and applyStatusAction, which writes the change to the database. The
 * fixture loads the standard hotel into the test database before each parameterized test. The
 * database tests check three things: clearing a reserved room moves its reservation to the archive
 * in one transaction, a failure leaves every row as it was, and an action applies only while the
 * room still has the status the caller passed.
 */
#include "support/HotelBuilder.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "data/SqlQuery.h"
#include "frontdesk/RoomStatusActions.h"

namespace hotel::test {
namespace {

class StatusActionsTest : public DbTest {
protected:
    // DbTest::SetUp must run first so that db() is open before addStandardHotel fills it.
    void SetUp() override
    {
        DbTest::SetUp();
        addStandardHotel(db());
    }
};

// This plain TEST needs no database, because statusActionButtons depends only on the status
// number.
TEST(StatusActionButtonsTable, ButtonsFollowTheRoomsStatus)
{
    struct Case {
        int status;
        bool setVacant, repair, ownUse;
    };
    // Each row gives a status and the expected setVacant, repair and ownUse flags. For example,
    // status 3 enables all three buttons, status 1 enables only set vacant, and statuses 2 and 8
    // enable none.
    const Case cases[] = {{0, false, true, true}, {1, true, false, false}, {2, false, false, false}, {3, true, true, true},
                          {4, true, true, false}, {5, true, false, true},  {8, false, false, false}};
    for (const Case &c : cases) {
        const StatusActionButtons b = statusActionButtons(c.status);
        // Streaming c.status names the failing row in the test output.
        EXPECT_EQ(b.setVacant, c.setVacant) << c.status;
        EXPECT_EQ(b.repair, c.repair) << c.status;
        EXPECT_EQ(b.ownUse, c.ownUse) << c.status;
    }
    EXPECT_EQ(statusActionQuestion(StatusAction::SetVacant, QStringLiteral("101")),
              QStringLiteral("房间 \"101\" 已经整理完成，可以置空接客了吗？"));
    EXPECT_EQ(statusActionQuestion(StatusAction::Repair, QStringLiteral("101")),
              QStringLiteral("房间 \"101\" 需要修理，确实不再接客户了吗？"));
    EXPECT_EQ(statusActionQuestion(StatusAction::OwnUse, QStringLiteral("101")), QStringLiteral("房间 \"101\" 改为自用，不再接客户了吗？"));
}

TEST_P(StatusActionsTest, ClearingAReservedRoomCancelsAndArchivesItsReservation)
{
    // Both rooms are put in status 1, and each gets its own reservation, so the test can show that
    // only the cleared room's reservation moves.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 1 where F_KFcode in ('102','103')")));
    addReservation(db(), {QStringLiteral("YD202405001"), QStringLiteral("102")});
    addReservation(db(), {QStringLiteral("YD202405002"), QStringLiteral("103")});

    // The third argument is the status the caller believes the room has, and here it matches the
    // stored value.
    const Result r = applyStatusAction(db(), QStringLiteral("102"), 1, StatusAction::SetVacant);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("102")), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_YuDingD where F_KFcode = '102'")), 0);
    // Clearing the room leaves no reservation for 102 in t_YuDingD, and its reservation now sits
    // in t_YuDingDold with status 3.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_status from t_YuDingDold where F_YDcode = 'YD202405001'")).toInt(), 3);
    // Another room's reservation is not touched.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_status from t_YuDingD where F_YDcode = 'YD202405002'")).toInt(), 1);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("103")), 1);
}

TEST_P(StatusActionsTest, ClearingIsOneTransaction)
{
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 1 where F_KFcode = '102'")));
    addReservation(db(), {QStringLiteral("YD202405001"), QStringLiteral("102")});
    // The archive already holds this number, so moving the reservation fails half-way.
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("insert into t_YuDingDold(F_YDcode,F_KFcode,F_status) "
                                            "values('YD202405001','109',3)")));

    // The room update and the reservation move must succeed or fail together. After the failed
    // archive insert, the room keeps status 1 and the reservation stays in t_YuDingD.
    const Result r = applyStatusAction(db(), QStringLiteral("102"), 1, StatusAction::SetVacant);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.kind, MessKind::Error);
    EXPECT_FALSE(r.detail.isEmpty()); // the engine's own text is kept
    // The user sees this fixed text, while the engine's error text is kept separately in detail.
    EXPECT_EQ(r.message, QStringLiteral("操作失败，请检查数据连接... "));
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("102")), 1);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_status from t_YuDingD where F_YDcode = 'YD202405001'")).toInt(), 1);
}

TEST_P(StatusActionsTest, TransitionsApplyOnlyWhileTheRoomKeepsItsStatus)
{
    struct Case {
        int from;
        StatusAction action;
        int to;
    };
    // Each row gives a starting status, an action and the expected end status. For example, status
    // 5 with OwnUse ends in status 4.
    const Case cases[] = {{3, StatusAction::SetVacant, 0},
                          {0, StatusAction::Repair, 5},
                          {5, StatusAction::OwnUse, 4},
                          {4, StatusAction::SetVacant, 0},
                          {3, StatusAction::OwnUse, 4}};
    for (const Case &c : cases) {
        // Room 104 is first forced into c.from, so the status passed to applyStatusAction matches
        // the stored one and the action must apply.
        ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = :s where F_KFcode = '104'"),
                                 {{QStringLiteral(":s"), c.from}}));
        const Result r = applyStatusAction(db(), QStringLiteral("104"), c.from, c.action);
        EXPECT_TRUE(r.ok) << c.from;
        // statusActionTarget gives the end status from the action alone, whatever the starting
        // status is.
        EXPECT_EQ(statusActionTarget(c.action), c.to);
        EXPECT_EQ(roomStatusOf(db(), QStringLiteral("104")), c.to);
    }

    // The dialog was opened on a checked-out room; another desk checked a guest in meanwhile.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 3 where F_KFcode = '105'")));
    // The second connection stands for another desk and changes room 105 without going through
    // db().
    auto desk2 = fresh().openSecondConnection();
    ASSERT_TRUE(runStatement(*desk2, QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = '105'")));
    // The caller still passes status 3, but the room now has status 2, so nothing is written. The
    // result is a Warning whose message names the room and its current state.
    const Result late = applyStatusAction(db(), QStringLiteral("105"), 3, StatusAction::SetVacant);
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.kind, MessKind::Warning); // not a database failure
    EXPECT_TRUE(late.message.contains(QStringLiteral("\"105\""))) << late.message.toStdString();
    EXPECT_TRUE(late.message.contains(QStringLiteral("住房"))) << late.message.toStdString();
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("105")), 2);

    // An occupied room has no status action at all.
    EXPECT_FALSE(applyStatusAction(db(), QStringLiteral("105"), 2, StatusAction::SetVacant).ok);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("105")), 2);
}

HOTEL_INSTANTIATE_DB_TEST(StatusActionsTest);

} // namespace
} // namespace hotel::test
