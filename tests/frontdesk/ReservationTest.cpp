/*
 * Exercises the reservation form flow: defaultReservationForm and prepareReservation build a form,
 * saveReservation checks and stores it in New, Board or Edit mode, and loadReservationForm reads a
 * stored one back for editing. The tests check the room status each save leaves behind, the
 * message and focus of each refusal, that a failed commit leaves no trace, and how saving reacts
 * when a second connection occupies the room or takes the form's number first.
 */
#include "support/HotelBuilder.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "data/SqlQuery.h"
#include "frontdesk/Reservation.h"

namespace hotel::test {
namespace {

class ReservationTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        addStandardHotel(db());
    }
    // Operator "admin" is the name the stored rows and defaults are compared with.
    DeskContext desk() const { return {QStringLiteral("admin"), true}; }
    // Counts only the live reservation table, not any archive.
    qint64 reservations() { return countOf(db(), QStringLiteral("select count(*) from t_YuDingD")); }
    // Takes the connection explicitly so a form can also be prepared through a second desk's
    // connection.
    ReservationForm boardForm(Database &on, const QString &room)
    {
        return prepareReservation(on, ReservationMode::Board, room, QStringLiteral("admin")).form;
    }
};

// A plain TEST: the defaults need no database.
TEST(ReservationDefaults, ArrivalNowDepartureTomorrowKeptForAnHour)
{
    struct Case {
        QString now, departure, keepUntil;
    };
    const Case cases[] = {
        {"2024-05-10 14:20:30", "2024-05-11 14:20:30", "2024-05-10 15:20:30"},
        // Near midnight the room is kept into the next day, not until earlier today.
        {"2024-05-31 23:30:00", "2024-06-01 23:30:00", "2024-06-01 00:30:00"},
    };
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    for (const Case &c : cases) {
        // The extra 250 ms checks that the form's times still print as the whole second of now.
        const QDateTime now = QDateTime::fromString(c.now, format).addMSecs(250);
        const ReservationForm f = defaultReservationForm(QStringLiteral("admin"), now);
        EXPECT_EQ(f.arrival.toString(format), c.now);
        EXPECT_EQ(f.departure.toString(format), c.departure);
        EXPECT_EQ(f.keepUntil.toString(format), c.keepUntil);
        EXPECT_EQ(f.operatorName, QStringLiteral("admin"));
        EXPECT_TRUE(f.staff.isEmpty() && f.room.isEmpty() && !f.member);
    }
    EXPECT_EQ(reservationStatusName(4), QStringLiteral("已过期"));
    // A status code without a name gives an empty string.
    EXPECT_EQ(reservationStatusName(7), QString());
}

TEST_P(ReservationTest, BoardReservationMarksTheVacantRoomReserved)
{
    // Preparing on a room fills the room and its type and issues a number starting with "YD".
    ReservationForm form = boardForm(db(), QStringLiteral("201"));
    EXPECT_EQ(form.room, QStringLiteral("201"));
    EXPECT_EQ(form.roomType, QStringLiteral("豪华间"));
    EXPECT_TRUE(form.number.startsWith(QStringLiteral("YD")));
    form.guestName = QStringLiteral("赵六");
    form.arrival = QDateTime::fromString(QStringLiteral("2024-06-01 18:00:00"), QStringLiteral("yyyy-MM-dd HH:mm:ss"));

    // A Board save reserves the vacant room: room and reservation both get status 1.
    const Result r = saveReservation(db(), form, ReservationMode::Board, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.number, form.number);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("201")), 1);
    SqlQuery q(db(), QStringLiteral("select F_status,F_DDtime,F_operEmp,F_YDtime from t_YuDingD where F_ID = :id"));
    q.bind(QStringLiteral(":id"), r.id);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_EQ(q.integer(0), 1);
    EXPECT_EQ(q.text(1), QStringLiteral("2024-06-01 18:00:00"));
    EXPECT_EQ(q.text(2), QStringLiteral("admin"));
    EXPECT_FALSE(q.text(3).isEmpty());

    // The lookup and a second reservation both refuse the now reserved room.
    EXPECT_EQ(lookupReservationRoom(db(), QStringLiteral("201")).message, QStringLiteral("客房编号 \"201\"不存在，请检查输入？"));
    ReservationForm again = defaultReservationForm(QStringLiteral("admin"));
    again.number = QStringLiteral("YD209901001");
    again.room = QStringLiteral("201");
    again.roomType = QStringLiteral("豪华间");
    EXPECT_FALSE(saveReservation(db(), again, ReservationMode::New, desk()).ok);
    EXPECT_EQ(reservations(), 1);
}

TEST_P(ReservationTest, ASaveIsOneCommitWithItsLogLine)
{
    ReservationForm form = boardForm(db(), QStringLiteral("201"));
    form.guestName = QStringLiteral("赵六");
    // A successful save adds exactly one to each counter of the trace, matching the test's name:
    // one commit with its log line.
    SaveTrace before = saveTrace(db());
    ASSERT_TRUE(saveReservation(db(), form, ReservationMode::Board, desk()).ok);
    EXPECT_EQ(saveTrace(db()) - before, (SaveTrace{1, 1}));

    // From here commits that insert into the reservation table fail, so the save is refused and
    // both counters and the row count stay unchanged.
    failCommitsInserting(db(), QStringLiteral("t_YuDingD"));
    ReservationForm refused = boardForm(db(), QStringLiteral("202"));
    refused.guestName = QStringLiteral("钱七");
    before = saveTrace(db());
    EXPECT_FALSE(saveReservation(db(), refused, ReservationMode::Board, desk()).ok);
    EXPECT_EQ(saveTrace(db()) - before, (SaveTrace{0, 0}));
    EXPECT_EQ(reservations(), 1);
}

TEST_P(ReservationTest, AnOccupiedRoomIsNeverReserved)
{
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = '102'")));
    // An occupied room is neither found by the lookup nor locked into a prepared Board form.
    const Read<ReservationRoom> lookup = lookupReservationRoom(db(), QStringLiteral("102"));
    EXPECT_FALSE(lookup.found());
    EXPECT_EQ(prepareReservation(db(), ReservationMode::Board, QStringLiteral("102"), QStringLiteral("admin")).roomLocked, false);

    ReservationForm form = defaultReservationForm(QStringLiteral("admin"));
    form.number = QStringLiteral("YD202405001");
    form.room = QStringLiteral("102");
    form.roomType = QStringLiteral("标准间");
    // The refusal points the form at the room field, quotes the room number and leaves the room
    // occupied.
    const Result r = saveReservation(db(), form, ReservationMode::New, desk());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.focus, DeskField::Room);
    EXPECT_TRUE(r.message.contains(QStringLiteral("\"102\""))) << r.message.toStdString();
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("102")), 2);
    EXPECT_EQ(reservations(), 0);

    // A vacant room taken by another desk after the form was filled.
    ReservationForm late = boardForm(db(), QStringLiteral("103"));
    // The second connection occupies 103 after the form was prepared; the save sees the room's
    // current status and refuses.
    auto desk2 = fresh().openSecondConnection();
    ASSERT_TRUE(runStatement(*desk2, QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = '103'")));
    EXPECT_FALSE(saveReservation(db(), late, ReservationMode::Board, desk()).ok);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("103")), 2);
    EXPECT_EQ(reservations(), 0);
}

TEST_P(ReservationTest, SaveChecksTheFormAndAllowsNoRoom)
{
    // A New form prepared without a room gets its number but no room; only the room type is filled
    // in here.
    ReservationForm form = prepareReservation(db(), ReservationMode::New, {}, QStringLiteral("admin")).form;
    form.roomType = QStringLiteral("标准间");
    struct Case {
        QString number, type;
        QString message;
    };
    // Blank means whitespace only: a single space or two spaces still count as empty, and an
    // automatic number must end in three digits.
    const Case cases[] = {
        {" ", "标准间", "当前预定编号不能为空！"},
        {form.number, "  ", "客房类型不能为空！"},
        {"YD2024ABCDE", "标准间", "采用自动编号，预定编号最后三位必须全为数字！"},
    };
    for (const Case &c : cases) {
        // Each case changes a copy, so every refusal is checked from the otherwise valid form.
        ReservationForm changed = form;
        changed.number = c.number;
        changed.roomType = c.type;
        const Result r = saveReservation(db(), changed, ReservationMode::New, desk());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, c.message);
    }
    EXPECT_EQ(reservations(), 0);

    // A reservation of a room type without a room reserves no room.
    const Result r = saveReservation(db(), form, ReservationMode::New, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(reservations(), 1);
    // A roomless reservation leaves every room vacant.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_KFinfo where F_status <> 0")), 0);
}

TEST_P(ReservationTest, ALostCardIsRefusedAndNotStored)
{
    addMember(db(), QStringLiteral("C003"), QStringLiteral("挂失卡"), 0.5);
    // The card exists but is marked unusable, so the member check refuses it by code and nothing
    // is stored.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_member set F_HYstatus = '不可用' where F_hycode = 'C003'")));
    ReservationForm form = prepareReservation(db(), ReservationMode::New, {}, QStringLiteral("admin")).form;
    form.roomType = QStringLiteral("标准间");
    form.member = true;
    form.memberCode = QStringLiteral("C003");
    const Result r = saveReservation(db(), form, ReservationMode::New, desk());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("会员编号 \"C003\"不可用，请检查输入？"));
    EXPECT_EQ(reservations(), 0);
}

TEST_P(ReservationTest, EditingKeepsItPendingAndFreesARoomItLeaves)
{
    // Two Board saves reserve 101 and 102; a third reservation on 102 is then written directly and
    // bypasses saveReservation's checks.
    const Result first = saveReservation(db(), boardForm(db(), QStringLiteral("101")), ReservationMode::Board, desk());
    ASSERT_TRUE(first.ok);
    const Result second = saveReservation(db(), boardForm(db(), QStringLiteral("102")), ReservationMode::Board, desk());
    ASSERT_TRUE(second.ok);
    // Another pending reservation also holds 102 (entered before the rule).
    addReservation(db(), {QStringLiteral("YD202401009"), QStringLiteral("102")});
    // Something set the first one to an odd state; saving it makes it pending again.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_YuDingD set F_status = 4 where F_ID = :id"), {{QStringLiteral(":id"), first.id}}));

    const Read<ReservationForm> loaded = loadReservationForm(db(), first.id);
    ASSERT_TRUE(loaded.found());
    ReservationForm form = *loaded;
    EXPECT_EQ(form.number, first.number);
    form.guestName = QStringLiteral("改期客人");
    // An Edit save keeps the loaded number and sets the status back to pending, even from 4.
    Result r = saveReservation(db(), form, ReservationMode::Edit, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.number, first.number);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_status from t_YuDingD where F_ID = :v"), first.id).toInt(), 1);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), 1);

    // Moved to 201: 101 is vacant again.
    form.room = QStringLiteral("201");
    form.roomType = QStringLiteral("豪华间");
    // Moving to 201 frees 101 because no other reservation holds it.
    r = saveReservation(db(), form, ReservationMode::Edit, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), 0);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("201")), 1);

    // Moving the second one away from 102 leaves 102 reserved: another reservation still holds it.
    const Read<ReservationForm> loadedOther = loadReservationForm(db(), second.id);
    ASSERT_TRUE(loadedOther.found());
    ReservationForm other = *loadedOther;
    other.room = QStringLiteral("103");
    // 102 stays reserved because YD202401009 still holds it, while 103 becomes reserved.
    ASSERT_TRUE(saveReservation(db(), other, ReservationMode::Edit, desk()).ok);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("102")), 1);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("103")), 1);

    // Once archived (here: deleted by another desk) it cannot be edited any more.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("delete from t_YuDingD where F_ID = :id"), {{QStringLiteral(":id"), first.id}}));
    // With its row gone, the Edit save is refused and the two remaining reservations are
    // untouched.
    r = saveReservation(db(), form, ReservationMode::Edit, desk());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(reservations(), 2);
}

TEST_P(ReservationTest, NumberTakenMeanwhileIsReplaced)
{
    const ReservationForm mine = boardForm(db(), QStringLiteral("101"));
    auto desk2 = fresh().openSecondConnection();
    const ReservationForm theirs = boardForm(*desk2, QStringLiteral("102"));
    // Both connections prepare before either saves, so both are handed the same next number.
    ASSERT_EQ(mine.number, theirs.number);
    ASSERT_TRUE(saveReservation(*desk2, theirs, ReservationMode::Board, desk()).ok);
    // The later save finds its number taken, stores under a new one and reports renumbered rather
    // than failing.
    const Result r = saveReservation(db(), mine, ReservationMode::Board, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.renumbered);
    EXPECT_NE(r.number, theirs.number);
    EXPECT_EQ(reservations(), 2);
}

HOTEL_INSTANTIATE_DB_TEST(ReservationTest);

} // namespace
} // namespace hotel::test
