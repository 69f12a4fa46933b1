/*
 * Exercises the front-desk check-in rules against a real database: price and member-card
 * arithmetic on the form, lookups of rooms, cards and pending reservations, the checks
 * `saveCheckIn` makes before writing, and what a save leaves in the tables. Most tests first call
 * `prepareCheckIn` to get a prefilled `StayForm`, adjust it, and then pass it to `saveCheckIn`
 * with a mode and a desk context. They then read the rows back with `valueOf`, `countOf` and
 * `roomStatusOf`. Two tests open a second connection to show what happens when two desks save
 * against the same data.
 */
#include "support/HotelBuilder.h"

#include "data/DataModule.h"
#include "data/Database.h"
#include "data/SqlQuery.h"
#include "frontdesk/CheckIn.h"

#include <QDate>
#include <functional>

namespace hotel::test {
namespace {

// Parameterized fixture: each test starts from the `DbTest` database plus the standard hotel
// rooms, types and prices that the assertions below rely on (for example, room 101 is a 标准间 priced
// at 200).
class CheckInTest : public DbTest {
protected:
    void SetUp() override
    {
        // Base setup comes first, so the hotel rows are added through the connection it provides.
        DbTest::SetUp();
        addStandardHotel(db());
    }
    // The second member is the auto-numbering flag, as the case table in
    // `SaveChecksTheFormBeforeWriting` passes it, so the default desk saves as admin with
    // auto-numbering off.
    DeskContext desk() const { return {QStringLiteral("admin"), false}; }
    // Counting stay rows is how refused saves are shown to have written nothing.
    qint64 stays() { return countOf(db(), QStringLiteral("select count(*) from t_RuZhuD")); }
};

// Plain `TEST` with no database: only the in-memory form rules are exercised.
TEST(CheckInPrices, StayPriceFollowsRoomPriceAndDiscount)
{
    StayForm form;
    setRoomPrice(form, 200);
    EXPECT_DOUBLE_EQ(form.stayPrice, 200);
    form.stayPrice = 150; // typed by hand
    UsableCard card;
    card.rate = 0.85;
    card.name = QStringLiteral("会员甲");
    card.code = QStringLiteral("C001");
    applyMemberCard(form, card);
    // A card prices the stay from the room price, not from the typed one: 200 × 0.85 = 170, so the
    // hand-typed 150 is discarded.
    EXPECT_DOUBLE_EQ(form.stayPrice, 170);
    EXPECT_EQ(form.guestSource, QStringLiteral("会员客户"));
    setRoomPrice(form, 380);
    // The card's rate stays on the form, so a new room price is discounted again: 380 × 0.85 =
    // 323.
    EXPECT_DOUBLE_EQ(form.stayPrice, 323);

    setExtraBed(form, true);
    form.extraBedPrice = 50;
    // Turning the extra bed off resets its price to 0, whatever was typed while it was on.
    setExtraBed(form, false);
    EXPECT_DOUBLE_EQ(form.extraBedPrice, 0);
    setMemberGuest(form, false);
    // Clearing the member flag also clears the card code, so no code from an earlier card is left
    // behind.
    EXPECT_TRUE(form.memberCode.isEmpty());
}

TEST_P(CheckInTest, LookupsOfRoomMemberAndReservation)
{
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 1 where F_KFcode = '102'")));
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = '103'")));

    // Surrounding spaces are trimmed before the lookup, and a room at status 1 is accepted.
    const Read<CheckInRoom> reserved = lookupCheckInRoom(db(), QStringLiteral(" 102 "));
    EXPECT_TRUE(reserved.found());
    EXPECT_EQ(reserved->typeName, QStringLiteral("标准间"));
    EXPECT_DOUBLE_EQ(reserved->price, 200);
    EXPECT_DOUBLE_EQ(reserved->sharedPrice, 150);
    // Status 2 and an unknown room give the same message, so the clerk is not told which case
    // applied.
    EXPECT_EQ(lookupCheckInRoom(db(), QStringLiteral("103")).message, QStringLiteral("客房编号 \"103\"不可用，请检查输入？"));
    EXPECT_EQ(lookupCheckInRoom(db(), QStringLiteral("999")).message, QStringLiteral("客房编号 \"999\"不可用，请检查输入？"));
    EXPECT_EQ(lookupCheckInRoom(db(), QStringLiteral("  ")).message, QStringLiteral("请输入客房编号！"));

    addMember(db(), QStringLiteral("C001"), QStringLiteral("会员甲"), 0.85);
    // The trailing flag makes this a card that `findUsableCard` refuses.
    addMember(db(), QStringLiteral("C002"), QStringLiteral("挂失卡"), 0.5, true);
    const Read<UsableCard> good = findUsableCard(db(), QStringLiteral("C001"));
    ASSERT_TRUE(good.found());
    EXPECT_DOUBLE_EQ(good->rate, 0.85);
    EXPECT_EQ(good->idType, QStringLiteral("身份证"));
    const Read<UsableCard> refusedCard = findUsableCard(db(), QStringLiteral("C002"));
    EXPECT_TRUE(refusedCard.missing());
    EXPECT_EQ(refusedCard.message, QStringLiteral("会员编号 \"C002\"不可用，请检查输入？"));
    // An empty number is reported missing with no message, so the caller can stay silent instead
    // of raising an error.
    const Read<UsableCard> noNumber = findUsableCard(db(), QString());
    EXPECT_TRUE(noNumber.missing());
    EXPECT_TRUE(noNumber.message.isEmpty());

    addReservation(db(), {QStringLiteral("YD202405001"), QStringLiteral("201"), 1, QStringLiteral("赵六"), QStringLiteral("豪华间")});
    // A reservation at status 3 is not pending, and the lookup reports it as not existing.
    addReservation(db(), {QStringLiteral("YD202405002"), QStringLiteral("202"), 3});
    const Read<ReservationImport> pending = lookupPendingReservation(db(), QStringLiteral("YD202405001"));
    ASSERT_TRUE(pending.found());
    EXPECT_EQ(pending->room, QStringLiteral("201"));
    EXPECT_EQ(pending->guestName, QStringLiteral("赵六"));
    EXPECT_DOUBLE_EQ(pending->roomPrice, 380);
    EXPECT_EQ(lookupPendingReservation(db(), QStringLiteral("YD202405002")).message,
              QStringLiteral("客房预订编号 \"YD202405002\"不存在，请检查输入？"));
    const Read<ReservationImport> empty = lookupPendingReservation(db(), QString());
    // An empty reservation code produces the room prompt with focus on the room field, exactly as
    // the test expects.
    EXPECT_EQ(empty.message, QStringLiteral("请输入客房编号！"));
    EXPECT_EQ(empty.focus, DeskField::Room);
}

TEST_P(CheckInTest, SaveChecksTheFormBeforeWriting)
{
    // Starts from a valid New form with room and type filled in, so each case below fails only
    // because of its own change.
    StayForm form = prepareCheckIn(db(), CheckInMode::New, {}, QStringLiteral("admin")).form;
    form.room = QStringLiteral("101");
    form.roomType = QStringLiteral("标准间");
    struct Case {
        const char *name;
        std::function<void(StayForm &)> change;
        bool autoNumbering;
        QString message;
    };
    const Case cases[] = {
        {"no number", [](StayForm &f) { f.number = QStringLiteral("  "); }, false, QStringLiteral("当前入住单号不能为空！")},
        {"no type", [](StayForm &f) { f.roomType.clear(); }, false, QStringLiteral("客房类型不能为空！")},
        {"not digits", [](StayForm &f) { f.number = QStringLiteral("RZ2024050AB"); }, true,
         QStringLiteral("采用自动编号，入住单号最后三位必须全为数字！")},
        {"no room", [](StayForm &f) { f.room = QStringLiteral(" "); }, false, QStringLiteral("请输入客房编号！")},
        {"unknown room", [](StayForm &f) { f.room = QStringLiteral("999"); }, false, QStringLiteral("客房编号 \"999\"不存在，请检查输入！")},
    };
    for (const Case &c : cases) {
        // Each case works on a copy, so only one field is wrong per save.
        StayForm changed = form;
        c.change(changed);
        const Result r = saveCheckIn(db(), changed, CheckInMode::New, {QStringLiteral("admin"), c.autoNumbering});
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
    }
    // None of the refusals wrote a stay or changed room 101's status.
    EXPECT_EQ(stays(), 0);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), 0);
}

TEST_P(CheckInTest, AMemberNumberTheLookupRefusesIsNeverStored)
{
    addMember(db(), QStringLiteral("C001"), QStringLiteral("会员甲"), 0.85);
    addMember(db(), QStringLiteral("C002"), QStringLiteral("停用卡"), 0.5, true);
    addMember(db(), QStringLiteral("C003"), QStringLiteral("挂失卡"), 0.5);
    // C003 was added as usable; setting only its status column is enough for it to be refused.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_member set F_HYstatus = '不可用' where F_hycode = 'C003'")));
    // A card reported lost is refused like a deactivated one, its discount with it.
    EXPECT_EQ(findUsableCard(db(), QStringLiteral("C003")).message, QStringLiteral("会员编号 \"C003\"不可用，请检查输入？"));

    StayForm form = prepareCheckIn(db(), CheckInMode::New, {}, QStringLiteral("admin")).form;
    form.room = QStringLiteral("101");
    form.roomType = QStringLiteral("标准间");
    form.member = true;
    // C404 was never added, yet it gets the same message as the refused cards.
    for (const char *card : {"C002", "C003", "C404"}) {
        form.memberCode = QString::fromLatin1(card);
        const Result r = saveCheckIn(db(), form, CheckInMode::New, {QStringLiteral("admin"), false});
        EXPECT_FALSE(r.ok) << card;
        EXPECT_EQ(r.message, QStringLiteral("会员编号 \"%1\"不可用，请检查输入？").arg(QString::fromLatin1(card)));
        EXPECT_EQ(r.focus, DeskField::MemberCode);
    }
    EXPECT_EQ(stays(), 0);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), 0);

    // The same form saves once the card is usable, which shows the earlier refusals came from the
    // card alone.
    form.memberCode = QStringLiteral("C001");
    ASSERT_TRUE(saveCheckIn(db(), form, CheckInMode::New, {QStringLiteral("admin"), false}).ok);
    EXPECT_EQ(stays(), 1);
}

TEST_P(CheckInTest, VacantRoomFromTheBoardExpiresOnlyThatRoomsReservations)
{
    addReservation(db(), {QStringLiteral("YD202405001"), QStringLiteral("101")});
    addReservation(db(), {QStringLiteral("YD202405002"), QStringLiteral("102")});
    // Room 102 is set to status 1, so its reservation should outlive the check-in into 101.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 1 where F_KFcode = '102'")));

    // For a vacant room picked on the board, the form is prefilled from room 101 and the room
    // field is locked.
    CheckInPrefill prefill = prepareCheckIn(db(), CheckInMode::BoardVacant, QStringLiteral("101"), QStringLiteral("admin"));
    ASSERT_TRUE(prefill.roomLocked);
    EXPECT_EQ(prefill.form.roomType, QStringLiteral("标准间"));
    EXPECT_DOUBLE_EQ(prefill.form.stayPrice, 200);
    EXPECT_EQ(prefill.form.staff, QStringLiteral("admin"));
    EXPECT_TRUE(prefill.form.number.startsWith(QStringLiteral("RZ")));
    // The spaces are trimmed at save, as the stored name shows.
    prefill.form.guestName = QStringLiteral("  张三 ");

    const Result r = saveCheckIn(db(), prefill.form, CheckInMode::BoardVacant, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.number, prefill.form.number);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), 2);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KHname from t_RuZhuD where F_ID = :v"), r.id).toString(), QStringLiteral("张三"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_status from t_RuZhuD where F_ID = :v"), r.id).toInt(), 0);
    // The reservation for the room just taken is moved to `t_YuDingDold` with status 4 and removed
    // from `t_YuDingD`. The reservation for another room keeps its status 1.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_status from t_YuDingDold where F_YDcode = 'YD202405001'")).toInt(), 4);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_YuDingD where F_KFcode = '101'")), 0);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_status from t_YuDingD where F_YDcode = 'YD202405002'")).toInt(), 1);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from LogREC where F_OperType = :v"), QStringLiteral("增加客房入住单记录！")), 1);
}

TEST_P(CheckInTest, ReservedRoomFromTheBoardChecksInItsReservation)
{
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 1 where F_KFcode in ('201','202')")));
    addReservation(db(), {QStringLiteral("YD202405001"), QStringLiteral("201"), 1, QStringLiteral("赵六"), QStringLiteral("豪华间")});
    addReservation(db(), {QStringLiteral("YD202405002"), QStringLiteral("202"), 1, QStringLiteral("钱七"), QStringLiteral("豪华间")});

    // Only the reservation on room 201 is prefilled; the one on 202 is left alone.
    CheckInPrefill prefill = prepareCheckIn(db(), CheckInMode::BoardReserved, QStringLiteral("201"), QStringLiteral("admin"));
    ASSERT_TRUE(prefill.roomLocked);
    EXPECT_EQ(prefill.form.reservationCode, QStringLiteral("YD202405001"));
    EXPECT_EQ(prefill.form.guestName, QStringLiteral("赵六"));
    EXPECT_DOUBLE_EQ(prefill.form.roomPrice, 380);
    EXPECT_DOUBLE_EQ(prefill.form.rate, 1);

    const Result r = saveCheckIn(db(), prefill.form, CheckInMode::BoardReserved, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("201")), 2);
    // Checking in a reservation moves it with status 2, unlike the 4 given when a vacant-room save
    // expires one.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_status from t_YuDingDold where F_YDcode = 'YD202405001'")).toInt(), 2);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_YuDingD where F_YDcode = 'YD202405001'")), 0);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_status from t_YuDingD where F_YDcode = 'YD202405002'")).toInt(), 1);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("202")), 1);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_YDcode from t_RuZhuD where F_ID = :v"), r.id).toString(), QStringLiteral("YD202405001"));

    // A reserved room without a pending reservation: nothing is prefilled; the save touches no reservation.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 1 where F_KFcode = '104'")));
    // Room 104 is at status 1 but has no pending reservation, so the form is neither locked nor
    // given a room.
    CheckInPrefill bare = prepareCheckIn(db(), CheckInMode::BoardReserved, QStringLiteral("104"), QStringLiteral("admin"));
    EXPECT_FALSE(bare.roomLocked);
    EXPECT_TRUE(bare.form.room.isEmpty());
    bare.form.room = QStringLiteral("104");
    bare.form.roomType = QStringLiteral("标准间");
    ASSERT_TRUE(saveCheckIn(db(), bare.form, CheckInMode::BoardReserved, desk()).ok);
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("104")), 2);
    // The one row left is the reservation on room 202.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_YuDingD")), 1);
}

// One commit per save, and it carries the save's log line: a check-in refused at its commit leaves
// neither the stay nor a line.
TEST_P(CheckInTest, ASaveIsOneCommitWithItsLogLine)
{
    CheckInPrefill first = prepareCheckIn(db(), CheckInMode::BoardVacant, QStringLiteral("101"), QStringLiteral("admin"));
    first.form.guestName = QStringLiteral("张三");
    SaveTrace before = saveTrace(db());
    ASSERT_TRUE(saveCheckIn(db(), first.form, CheckInMode::BoardVacant, desk()).ok);
    // A successful save moves the trace by exactly one of each counter.
    EXPECT_EQ(saveTrace(db()) - before, (SaveTrace{1, 1}));

    // From here on, any commit that inserts into `t_RuZhuD` fails.
    failCommitsInserting(db(), QStringLiteral("t_RuZhuD"));
    CheckInPrefill second = prepareCheckIn(db(), CheckInMode::BoardVacant, QStringLiteral("102"), QStringLiteral("admin"));
    second.form.guestName = QStringLiteral("李四");
    const qint64 staysBefore = stays();
    before = saveTrace(db());
    const Result r = saveCheckIn(db(), second.form, CheckInMode::BoardVacant, desk());
    EXPECT_FALSE(r.ok);
    // The failed commit moves neither counter, so no log line survives without its stay.
    EXPECT_EQ(saveTrace(db()) - before, (SaveTrace{0, 0}));
    EXPECT_EQ(stays(), staysBefore);
    // The room status update went back with the stay, leaving 102 vacant.
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("102")), 0);
}

TEST_P(CheckInTest, PricesAreStoredAsTheRulesLeaveThem)
{
    addMember(db(), QStringLiteral("C001"), QStringLiteral("会员甲"), 0.85);
    StayForm form = prepareCheckIn(db(), CheckInMode::BoardVacant, QStringLiteral("101"), QStringLiteral("admin")).form;
    form.stayPrice = 120; // typed, then a card is taken
    // Trace: typed 120, then the card sets the stay price to 200 × 0.85 = 170. The bed is switched
    // on at 60 and then off, which brings it back to 0. The deposit is 500.
    setMemberGuest(form, true);
    const Read<UsableCard> card = findUsableCard(db(), QStringLiteral("C001"));
    ASSERT_TRUE(card.found());
    applyMemberCard(form, *card);
    setExtraBed(form, true);
    form.extraBedPrice = 60;
    setExtraBed(form, false);
    form.deposit = 500;

    const Result r = saveCheckIn(db(), form, CheckInMode::BoardVacant, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // Column order fixes the indexes read below.
    SqlQuery q(db(),
               QStringLiteral("select F_KFprice,F_RZrate,F_RZprice,F_IFjiaC,F_jiaCprice,F_YJKprice,F_IFhuiY,F_HYcode,"
                              "F_KHlaiyuan,F_OperEmp from t_RuZhuD where F_ID = :id"));
    q.bind(QStringLiteral(":id"), r.id);
    ASSERT_TRUE(q.exec() && q.next());
    EXPECT_DOUBLE_EQ(q.number(0), 200);
    EXPECT_DOUBLE_EQ(q.number(1), 0.85);
    EXPECT_DOUBLE_EQ(q.number(2), 170);
    // The bed that was switched off is stored as off with price 0, not as 60.
    EXPECT_EQ(q.integer(3), 0);
    EXPECT_DOUBLE_EQ(q.number(4), 0);
    EXPECT_DOUBLE_EQ(q.number(5), 500);
    EXPECT_EQ(q.integer(6), 1);
    EXPECT_EQ(q.text(7), QStringLiteral("C001"));
    EXPECT_EQ(q.text(8), QStringLiteral("会员客户"));
    EXPECT_EQ(q.text(9), QStringLiteral("admin"));
}

TEST_P(CheckInTest, TextWithANulCharacterIsStoredWithoutIt)
{
    StayForm form = prepareCheckIn(db(), CheckInMode::BoardVacant, QStringLiteral("101"), QStringLiteral("admin")).form;
    // NULs are dropped wherever they appear, including at the start of the memo.
    form.guestName = QStringLiteral("张") + QChar(0) + QStringLiteral("三");
    form.memo = QChar(0) + QStringLiteral("靠窗");
    const Result r = saveCheckIn(db(), form, CheckInMode::BoardVacant, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KHname from t_RuZhuD where F_ID = :v"), r.id).toString(), QStringLiteral("张三"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_memo1 from t_RuZhuD where F_ID = :v"), r.id).toString(), QStringLiteral("靠窗"));
}

TEST_P(CheckInTest, NumberTakenMeanwhileIsReplacedByTheNextOne)
{
    const StayForm first = prepareCheckIn(db(), CheckInMode::BoardVacant, QStringLiteral("101"), QStringLiteral("admin")).form;
    auto desk2 = fresh().openSecondConnection();
    // Neither desk has saved yet, so both are shown the same next number.
    StayForm second = prepareCheckIn(*desk2, CheckInMode::BoardVacant, QStringLiteral("102"), QStringLiteral("clerk")).form;
    ASSERT_EQ(first.number, second.number);

    const Result a = saveCheckIn(*desk2, second, CheckInMode::BoardVacant, {QStringLiteral("clerk"), true});
    ASSERT_TRUE(a.ok) << a.message.toStdString();
    // The first desk to save keeps the shown number.
    EXPECT_FALSE(a.renumbered);
    const Result b = saveCheckIn(db(), first, CheckInMode::BoardVacant, desk());
    ASSERT_TRUE(b.ok) << b.message.toStdString();
    EXPECT_TRUE(b.renumbered);
    EXPECT_NE(b.number, a.number);
    // The replacement keeps the prefix: "RZ" plus yyyyMM makes 8 characters, so only the sequence
    // part changes.
    EXPECT_EQ(b.number.left(8), first.number.left(8));
    // The renumbered stay still belongs to room 101.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KFcode from t_RuZhuD where F_RZcode = :v"), b.number).toString(), QStringLiteral("101"));
    EXPECT_EQ(stays(), 2);
}

TEST_P(CheckInTest, NumberShownBeforeTheMonthChangedMovesOnSilently)
{
    // The window was opened before midnight at the end of last month and is saved now.
    StayForm form = prepareCheckIn(db(), CheckInMode::BoardVacant, QStringLiteral("101"), QStringLiteral("admin")).form;
    // The number prefix for the previous month, for example RZ plus the previous month in yyyyMM
    // form.
    const QString lastMonth = QStringLiteral("RZ") + QDate::currentDate().addMonths(-1).toString(QStringLiteral("yyyyMM"));
    form.number = lastMonth + QStringLiteral("001");
    const Result r = saveCheckIn(db(), form, CheckInMode::BoardVacant, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_FALSE(r.renumbered);
    // A number from an earlier month moves to this month's sequence without the renumbered flag.
    // The fixture has no stays this month, so the number becomes 001.
    EXPECT_EQ(r.number, QStringLiteral("RZ") + QDate::currentDate().toString(QStringLiteral("yyyyMM")) + QStringLiteral("001"));

    // Had another save stored that number, the clerk is told.
    addStay(db(), {lastMonth + QStringLiteral("002"), QStringLiteral("103")});
    StayForm late = prepareCheckIn(db(), CheckInMode::BoardVacant, QStringLiteral("102"), QStringLiteral("admin")).form;
    late.number = lastMonth + QStringLiteral("002");
    const Result taken = saveCheckIn(db(), late, CheckInMode::BoardVacant, desk());
    ASSERT_TRUE(taken.ok) << taken.message.toStdString();
    // The flag is set because the shown number itself was already stored, even though its month
    // would have moved anyway.
    EXPECT_TRUE(taken.renumbered);
}

TEST_P(CheckInTest, SecondDeskCannotCheckIntoTheSameRoom)
{
    const StayForm mine = prepareCheckIn(db(), CheckInMode::BoardVacant, QStringLiteral("101"), QStringLiteral("admin")).form;
    auto desk2 = fresh().openSecondConnection();
    // The second desk prepares the same vacant room before either desk saves.
    StayForm theirs = prepareCheckIn(*desk2, CheckInMode::BoardVacant, QStringLiteral("101"), QStringLiteral("clerk")).form;
    theirs.guestName = QStringLiteral("第二位客人");

    ASSERT_TRUE(saveCheckIn(db(), mine, CheckInMode::BoardVacant, desk()).ok);
    // Counted after the first save, so the comparison at the end checks only the refused one.
    const qint64 logLines = countOf(db(), QStringLiteral("select count(*) from LogREC"));

    const Result r = saveCheckIn(*desk2, theirs, CheckInMode::BoardVacant, {QStringLiteral("clerk"), false});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.focus, DeskField::Room);
    // The message names the room and says it is occupied (住房).
    EXPECT_TRUE(r.message.contains(QStringLiteral("\"101\""))) << r.message.toStdString();
    EXPECT_TRUE(r.message.contains(QStringLiteral("住房"))) << r.message.toStdString();
    EXPECT_EQ(stays(), 1);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_RuZhuD where F_KHname = :v"), QStringLiteral("第二位客人")), 0);
    // A refused save adds no log line.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from LogREC")), logLines);
}

TEST_P(CheckInTest, EditingAStayToAnotherRoomFreesTheRoomItLeft)
{
    const Result in = saveCheckIn(db(), prepareCheckIn(db(), CheckInMode::BoardVacant, QStringLiteral("101"), QStringLiteral("admin")).form,
                                  CheckInMode::BoardVacant, desk());
    ASSERT_TRUE(in.ok);
    // Room 103 is made occupied so that the move onto it can be refused.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_KFinfo set F_status = 2 where F_KFcode = '103'")));

    // Reloading the saved stay gives back its number and room for editing.
    const Read<StayForm> loaded = loadStayForm(db(), in.id);
    ASSERT_TRUE(loaded.found());
    StayForm form = *loaded;
    EXPECT_EQ(form.number, in.number);
    EXPECT_EQ(form.room, QStringLiteral("101"));

    // Onto an occupied room: refused, nothing changes.
    form.room = QStringLiteral("103");
    Result r = saveCheckIn(db(), form, CheckInMode::Edit, desk());
    EXPECT_FALSE(r.ok);
    // The refused edit leaves the stay in its old room.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_KFcode from t_RuZhuD where F_ID = :v"), in.id).toString(), QStringLiteral("101"));

    // Its own room: fine, the number stays.
    form.room = QStringLiteral("101");
    form.guestName = QStringLiteral("改名");
    // The stay's own room is not counted as occupied, and an edit keeps the existing number.
    r = saveCheckIn(db(), form, CheckInMode::Edit, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.number, in.number);
    EXPECT_FALSE(r.renumbered);

    // A vacant room: the stay moves, 101 is vacant again.
    form.room = QStringLiteral("104");
    r = saveCheckIn(db(), form, CheckInMode::Edit, desk());
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("104")), 2);
    // Moving the stay frees the room it left and occupies the new one, without adding a second
    // stay.
    EXPECT_EQ(roomStatusOf(db(), QStringLiteral("101")), 0);
    EXPECT_EQ(stays(), 1);
    // Only the two accepted edits are logged; the refused one left no log line.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from LogREC where F_OperType = :v"), QStringLiteral("修改客房入住单记录！")), 2);
}

// Instantiates the parameterized `CheckInTest` cases through the project's macro.
HOTEL_INSTANTIATE_DB_TEST(CheckInTest);

} // namespace
} // namespace hotel::test
