// Opening a checkout and storing settlements on both engines.
#include "BillingFixtures.h"
#include "data/Formats.h"

#include "billing/Consumption.h"
#include "billing/Settlement.h"
#include "data/Database.h"
#include "data/Numbering.h"
#include "data/Session.h"
#include "data/SqlQuery.h"
#include "support/TestDatabase.h"

#include <QDate>

namespace hotel::test {
namespace {

// The stay and room created by addWorkedExampleStay. Every test here settles this stay or a stay
// put in its room.
const QString kStay = QStringLiteral("RZ202405001");
const QString kRoom = QStringLiteral("101");

class SettlementTest : public DbTest {
protected:
    // The worked example as the checkout window would confirm it: waived 5.5, 10 per point, 250 handed over.
    Settlement workedExample(Database &db, SettlementKind kind = SettlementKind::Paid, const QString &memberCode = {})
    {
        // The settlement is built from a freshly opened checkout, as the window does. Passing a
        // second connection as db lets a test open the same checkout from another desk.
        const CheckoutData data = loadCheckout(db, kRoom);
        EXPECT_TRUE(data.result.ok) << data.result.message.toStdString() << data.result.detail.toStdString();
        Settlement s;
        s.stayCode = data.stay.stayCode;
        s.kind = kind;
        s.checkoutAt = parseStoredTime(QStringLiteral("2024-05-03 11:30:00"));
        s.confirmedAt = parseStoredTime(QStringLiteral("2024-05-03 11:31:00"));
        // openingBill derives days and charges up to checkoutAt from what loadCheckout read. Every
        // later amount edit starts from this bill.
        s.amounts = openingBill(data, s.checkoutAt);
        s.amounts.waived = 5.5;
        // Each edit is followed by recomputeBill, naming the field that changed, so the amounts
        // that depend on it are derived again before the next edit. The waiver takes the due
        // amount from 205.5 to 200; the points rule of 10 gives the 50.55 points stored later
        // (505.5 ÷ 10).
        recomputeBill(s.amounts, BillField::Waived);
        s.amounts.pointsRule = QStringLiteral("10");
        recomputeBill(s.amounts, BillField::PointsRule);
        s.isMember = !memberCode.isEmpty();
        s.memberCode = memberCode;
        s.paymentKind = kCashPaymentText;
        s.cashier = QStringLiteral("王收银");
        s.handedOver = 250;
        // changeFor(200, 250) yields the 50 that is stored as F_ZLprice.
        s.change = changeFor(s.amounts.amountDue, s.handedOver);
        s.operatorName = QStringLiteral("admin");
        s.hotelName = QStringLiteral("测试宾馆");
        // linesTotalSeen keeps the line total as it was when the checkout was opened. The test for
        // charges changed since opening relies on settleStay refusing when the stored lines no
        // longer add up to it.
        s.linesTotalSeen = data.linesTotal;
        return s;
    }

    // Binds kStay to :v, so each query here reads the worked-example stay.
    QVariant value(const QString &sql) { return valueOf(db(), sql, kStay); }
    int roomStatus() { return valueOf(db(), QStringLiteral("select F_status from t_KFinfo where F_KFcode = '101'")).toInt(); }
    // The column name is spliced into the SQL text, so only literal column names are passed in.
    double memberTotal(const char *column, const QString &card)
    {
        return valueOf(db(), QStringLiteral("select %1 from t_member where F_hycode = :v").arg(QString::fromLatin1(column)), card).toDouble();
    }
};

TEST_P(SettlementTest, OpeningReadsTheStayItsMemberAndLines)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    addWorkedExampleStay(db(), QStringLiteral("M001"));
    const CheckoutData data = loadCheckout(db(), kRoom);
    ASSERT_TRUE(data.result.ok);
    EXPECT_EQ(data.stay.stayCode, kStay);
    EXPECT_EQ(data.stay.arrival, parseStoredTime(QStringLiteral("2024-05-01 14:00:00")));
    EXPECT_EQ(data.stay.deposit, 300);
    // The stay has two goods lines that add up to 85.5.
    EXPECT_EQ(data.lines.size(), 2u);
    EXPECT_EQ(data.linesTotal, 85.5);
    ASSERT_TRUE(data.member.has_value());
    EXPECT_EQ(data.member->openingConsumption, 1000);
    EXPECT_EQ(data.member->balance, 500);

    // A room without a stay in house opens no checkout.
    addBillingRoom(db(), QStringLiteral("102"), RoomStatus::Vacant);
    // A vacant room has no stay in house, so opening its checkout fails.
    EXPECT_FALSE(loadCheckout(db(), QStringLiteral("102")).result.ok);
}

TEST_P(SettlementTest, MemberLookupRefusesDeactivatedAndUnknownCards)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    addMemberCard(db(), QStringLiteral("M002"), 0, 0, true);
    // A code with spaces around it is still found, so lookups trim the code. The card added with
    // the deactivation flag and a code never added both come back missing.
    EXPECT_TRUE(findUsableCard(db(), QStringLiteral(" M001 ")).found());
    EXPECT_TRUE(findUsableCard(db(), QStringLiteral("M002")).missing());
    EXPECT_TRUE(findUsableCard(db(), QStringLiteral("M404")).missing());
    EXPECT_EQ(memberNotUsableText(QStringLiteral("M002")), QStringLiteral("会员编号 \"M002\"不可用，请检查输入？"));
}

TEST_P(SettlementTest, PaidCheckoutRecordsArchivesAndReturnsTheBill)
{
    addWorkedExampleStay(db());
    const Settlement s = workedExample(db());
    const SettledStay r = settleStay(db(), s);
    ASSERT_TRUE(r.result.ok) << r.result.message.toStdString() << r.result.detail.toStdString();
    // The first settlement of May 2024 on a fresh database gets number JZ202405001.
    EXPECT_EQ(r.result.number, QStringLiteral("JZ202405001"));

    // One settlement row with the worked example's money.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select F_JZcode from t_jieZ where F_RZcode = :v")).toString(), r.result.number);
    // The stored money is the worked example's: 200 due, 50.55 points, 250 handed over, 50 change.
    EXPECT_EQ(value(QStringLiteral("select F_YSprice from t_jieZ where F_RZcode = :v")).toDouble(), 200);
    EXPECT_EQ(value(QStringLiteral("select F_AddJF from t_jieZ where F_RZcode = :v")).toDouble(), 50.55);
    EXPECT_EQ(value(QStringLiteral("select F_KHZFprice from t_jieZ where F_RZcode = :v")).toDouble(), 250);
    EXPECT_EQ(value(QStringLiteral("select F_ZLprice from t_jieZ where F_RZcode = :v")).toDouble(), 50);
    EXPECT_EQ(value(QStringLiteral("select F_KFcode from t_jieZ where F_RZcode = :v")).toString(), kRoom);
    EXPECT_EQ(value(QStringLiteral("select F_JZdate from t_jieZ where F_RZcode = :v")).toString(), QStringLiteral("2024-05-03 11:30:00"));

    // The stay and its lines live on only in the archive, with the settlement columns.
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuD"), kStay), 0);
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDetail"), kStay), 0);
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDetailold"), kStay), 2);
    EXPECT_EQ(value(QStringLiteral("select F_status from t_RuZhuDold where F_RZcode = :v")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select F_JZstatus from t_RuZhuDold where F_RZcode = :v")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select F_SZnum from t_RuZhuDold where F_RZcode = :v")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select F_JKFprice from t_RuZhuDold where F_RZcode = :v")).toDouble(), 420);
    EXPECT_EQ(value(QStringLiteral("select F_XFtotal from t_RuZhuDold where F_RZcode = :v")).toDouble(), 505.5);
    EXPECT_EQ(value(QStringLiteral("select F_JZcode from t_RuZhuDold where F_RZcode = :v")).toString(), r.result.number);
    EXPECT_EQ(value(QStringLiteral("select F_OperEmp from t_RuZhuDold where F_RZcode = :v")).toString(), QStringLiteral("admin"));
    // The room is marked checked out, and exactly one checkout line is written to LogREC.
    EXPECT_EQ(roomStatus(), RoomStatus::CheckedOut);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from LogREC where F_OperType = :v"), kCheckoutLogText).toInt(), 1);

    // The bill comes back for printing with its twelve variables and the settled lines.
    EXPECT_EQ(r.bill.variables.size(), 12);
    EXPECT_EQ(r.bill.variables,
              checkoutBillVariables(
                  QStringLiteral("测试宾馆"),
                  [] {
                      CheckoutStay s;
                      s.roomCode = kRoom;
                      s.stayCode = kStay;
                      s.guestName = QStringLiteral("张三");
                      s.guestPhone = QStringLiteral("13800000001");
                      return s;
                  }(),
                  s.amounts, kCashPaymentText, QStringLiteral("王收银")));
    EXPECT_TRUE(r.bill.variables.contains(qMakePair(QStringLiteral("sYSprice"), QStringLiteral("200.00"))));
    EXPECT_TRUE(r.bill.variables.contains(qMakePair(QStringLiteral("sSYJprice"), QStringLiteral("300.00"))));
    EXPECT_EQ(r.bill.rows.size(), 2u);
}

TEST_P(SettlementTest, MemberTotalsGrowByWhatTheStayCostTheGuest)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    addMemberCard(db(), QStringLiteral("M002"), 5, 5);
    // M002 gets an earlier settlement row of 700. After M001 settles, M002 still holds 9999 and
    // M001 rises from its stored 9999, not from 1000. Totals are therefore added to the stored
    // column, not recounted from settlement rows.
    addSettlementRow(db(), QStringLiteral("JZ202404002"), QStringLiteral("M002"), 700, 70);
    addWorkedExampleStay(db(), QStringLiteral("M001"));

    const SettledStay r = settleStay(db(), workedExample(db(), SettlementKind::Paid, QStringLiteral("M001")));
    ASSERT_TRUE(r.result.ok) << r.result.message.toStdString() << r.result.detail.toStdString();
    // Total 505.5 less 5.5 waived; the 300 deposit is the guest's own money and no consumption.
    EXPECT_DOUBLE_EQ(memberTotal("F_hyXF", QStringLiteral("M001")), 9999 + 500);
    EXPECT_DOUBLE_EQ(memberTotal("F_hyJF", QStringLiteral("M001")), 9999 + 50.55);
    EXPECT_EQ(value(QStringLiteral("select F_HyCode from t_jieZ where F_RZcode = :v")).toString(), QStringLiteral("M001"));
    EXPECT_EQ(memberTotal("F_hyXF", QStringLiteral("M002")), 9999); // another card is left alone
}

TEST_P(SettlementTest, ChargedToAccountKeepsTheStayLiveAndTakesNoMoney)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    addWorkedExampleStay(db(), QStringLiteral("M001"));
    // Built before the on-account settlement, this paid settlement reuses the same opened checkout
    // for the repeated attempt below.
    const Settlement paid = workedExample(db(), SettlementKind::Paid, QStringLiteral("M001"));
    const SettledStay r = settleStay(db(), workedExample(db(), SettlementKind::ChargedToAccount, QStringLiteral("M001")));
    ASSERT_TRUE(r.result.ok) << r.result.message.toStdString() << r.result.detail.toStdString();

    // Charging to account writes no settlement row and no archive; the stay and its lines stay
    // live. The stay holds status 1, settlement state 2, the amount due of 200, no payment kind
    // and the settlement number. The room is still checked out, and the member's total is left at
    // 9999.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(), 0);
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDold"), kStay), 0);
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDetail"), kStay), 2);
    EXPECT_EQ(value(QStringLiteral("select F_status from t_RuZhuD where F_RZcode = :v")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select F_JZstatus from t_RuZhuD where F_RZcode = :v")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select F_YSprice from t_RuZhuD where F_RZcode = :v")).toDouble(), 200);
    EXPECT_EQ(value(QStringLiteral("select F_SKtype from t_RuZhuD where F_RZcode = :v")).toString(), QString());
    EXPECT_EQ(value(QStringLiteral("select F_JZcode from t_RuZhuD where F_RZcode = :v")).toString(), r.result.number);
    EXPECT_EQ(roomStatus(), RoomStatus::CheckedOut);
    EXPECT_EQ(memberTotal("F_hyXF", QStringLiteral("M001")), 9999);

    // Settled is settled: the same stay cannot be settled again, paid or not.
    const SettledStay second = settleStay(db(), paid);
    EXPECT_FALSE(second.result.ok);
    EXPECT_EQ(second.result.message, QStringLiteral("入住单 \"RZ202405001\" 已经结帐，不能重复结帐！"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(), 0);
}

TEST_P(SettlementTest, ASettlementIsOneCommitWithItsLogLine)
{
    addWorkedExampleStay(db());
    // The trace difference must be exactly one commit and one log line, so the whole settlement is
    // saved as a single commit.
    const SaveTrace before = saveTrace(db());
    ASSERT_TRUE(settleStay(db(), workedExample(db())).result.ok);
    EXPECT_EQ(saveTrace(db()) - before, (SaveTrace{1, 1}));
}

TEST_P(SettlementTest, ASettlementRefusedAtItsCommitLeavesNoLogLine)
{
    addWorkedExampleStay(db());
    // failCommitsInserting makes the commit fail once it includes an insert into t_jieZ. Nothing
    // may then be logged or stored, and the stay stays live.
    failCommitsInserting(db(), QStringLiteral("t_jieZ"));
    const SaveTrace before = saveTrace(db());
    EXPECT_FALSE(settleStay(db(), workedExample(db())).result.ok);
    EXPECT_EQ(saveTrace(db()) - before, (SaveTrace{0, 0}));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(), 0);
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuD"), kStay), 1);
}

TEST_P(SettlementTest, FailedSaveStoresNothing)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    addWorkedExampleStay(db(), QStringLiteral("M001"));
    const Settlement s = workedExample(db(), SettlementKind::Paid, QStringLiteral("M001"));
    // The archive step, the last of the save, fails.
    ASSERT_TRUE(db().exec(QStringLiteral("drop table t_RuZhuDetailold")));

    // Everything written before the failing archive step is rolled back. The stay is still in
    // house with no number, the lines are still live, no settlement row exists, the member total
    // is unchanged and the room is still occupied. The next number is still JZ202405001, so a
    // failed save uses up no number.
    const SettledStay r = settleStay(db(), s);
    EXPECT_FALSE(r.result.ok);
    EXPECT_EQ(r.result.message, QStringLiteral("保存失败，请检测数据库连接！"));
    EXPECT_FALSE(r.result.detail.isEmpty());
    EXPECT_TRUE(r.bill.variables.isEmpty());

    EXPECT_EQ(value(QStringLiteral("select F_status from t_RuZhuD where F_RZcode = :v")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select F_JZcode from t_RuZhuD where F_RZcode = :v")).toString(), QString());
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDetail"), kStay), 2);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(), 0);
    EXPECT_EQ(memberTotal("F_hyXF", QStringLiteral("M001")), 9999);
    EXPECT_EQ(roomStatus(), RoomStatus::Occupied);
    EXPECT_EQ(peekDocumentNumber(db(), DocKind::Settlement, QDate(2024, 5, 3)).value, QStringLiteral("JZ202405001"));
}

TEST_P(SettlementTest, SecondDeskSettlingTheSameStayIsRefused)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    addWorkedExampleStay(db(), QStringLiteral("M001"));
    // A second connection to the same database plays another desk.
    auto otherDesk = fresh().openSecondConnection();
    // Both desks open the checkout of room 101.
    const Settlement here = workedExample(db(), SettlementKind::Paid, QStringLiteral("M001"));
    const Settlement there = workedExample(*otherDesk, SettlementKind::Paid, QStringLiteral("M001"));

    // The other desk settles first. This desk's settlement, built from the same opened checkout,
    // is refused, and the member's total grows only once.
    ASSERT_TRUE(settleStay(*otherDesk, there).result.ok);
    const SettledStay r = settleStay(db(), here);
    EXPECT_FALSE(r.result.ok);
    EXPECT_EQ(r.result.message, QStringLiteral("入住单 \"RZ202405001\" 已经结帐，不能重复结帐！"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(), 1);
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDold"), kStay), 1);
    EXPECT_DOUBLE_EQ(memberTotal("F_hyXF", QStringLiteral("M001")), 9999 + 500); // counted once
}

TEST_P(SettlementTest, ChargesChangedSinceOpeningAreRefused)
{
    addWorkedExampleStay(db());
    const Settlement s = workedExample(db());
    // Another desk charges a drink to the room while this checkout is open.
    auto otherDesk = fresh().openSecondConnection();
    // A line added through the other connection changes the stay's line total after this checkout
    // was opened. It no longer matches linesTotalSeen, so the settlement is refused and the stay
    // stays in house.
    addGoodsLine(*otherDesk, kStay, kRoom, {QStringLiteral("G03"), QStringLiteral("啤酒"), 10, 1});

    const SettledStay r = settleStay(db(), s);
    EXPECT_FALSE(r.result.ok);
    EXPECT_EQ(r.result.message, QStringLiteral("入住单 \"RZ202405001\" 的消费项目已被修改，请重新打开结帐窗口！"));
    EXPECT_EQ(value(QStringLiteral("select F_status from t_RuZhuD where F_RZcode = :v")).toInt(), 0);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(), 0);
}

TEST_P(SettlementTest, StoredAmountsKeepFourDecimalsAndAddUp)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    addFloorAndType(db());
    addBillingRoom(db(), kRoom, RoomStatus::Occupied);
    StayTerms stay;
    stay.stay.number = kStay;
    stay.stay.room = kRoom;
    stay.stay.arrival = QStringLiteral("2024-05-01 14:00:00");
    stay.price = 133.3333;
    stay.deposit = 100.5;
    stay.memberCode = QStringLiteral("M001");
    addStayWithTerms(db(), stay);
    addGoodsLine(db(), kStay, kRoom, {QStringLiteral("G01"), QStringLiteral("纸巾"), 0.3333, 3});

    const CheckoutData data = loadCheckout(db(), kRoom);
    ASSERT_TRUE(data.result.ok);
    Settlement s;
    s.stayCode = kStay;
    s.checkoutAt = parseStoredTime(QStringLiteral("2024-05-03 11:30:00"));
    s.amounts = openingBill(data, s.checkoutAt);
    s.amounts.waived = 0.0001;
    recomputeBill(s.amounts, BillField::Waived);
    s.isMember = true;
    s.memberCode = QStringLiteral("M001");
    s.paymentKind = kCashPaymentText;
    s.handedOver = 200;
    s.change = changeFor(s.amounts.amountDue, s.handedOver);
    s.linesTotalSeen = data.linesTotal;
    const SettledStay r = settleStay(db(), s);
    ASSERT_TRUE(r.result.ok) << r.result.message.toStdString() << r.result.detail.toStdString();

    const auto stored = [this](const char *sql) { return value(QString::fromLatin1(sql)).toDouble(); };
    const double roomCharge = stored("select F_JKFprice from t_RuZhuDold where F_RZcode = :v");
    const double other = stored("select F_JQTprice from t_RuZhuDold where F_RZcode = :v");
    const double total = stored("select F_XFtotal from t_RuZhuDold where F_RZcode = :v");
    const double waived = stored("select F_MLprice from t_RuZhuDold where F_RZcode = :v");
    const double due = stored("select F_YSprice from t_RuZhuDold where F_RZcode = :v");
    // Four decimals survive each step. The room charge is 133.3333 × 2 = 266.6666 and the lines
    // are 0.3333 × 3 = 0.9999, for a total of 267.6665. Less 0.0001 waived and the 100.5 deposit,
    // 167.1664 is due; 200 handed over gives 32.8336 change. The member's total grows by 267.6665
    // − 0.0001 = 267.6664.
    EXPECT_DOUBLE_EQ(roomCharge, 266.6666);
    EXPECT_DOUBLE_EQ(other, 0.9999);
    EXPECT_DOUBLE_EQ(total, 267.6665);
    EXPECT_DOUBLE_EQ(waived, 0.0001);
    EXPECT_DOUBLE_EQ(due, 167.1664);
    EXPECT_NEAR(total, roomCharge + other, 1e-9);
    EXPECT_NEAR(due, total - waived - 100.5, 1e-9);
    EXPECT_DOUBLE_EQ(stored("select F_YSprice from t_jieZ where F_RZcode = :v"), due);
    EXPECT_DOUBLE_EQ(stored("select F_ZLprice from t_jieZ where F_RZcode = :v"), 32.8336);
    EXPECT_DOUBLE_EQ(memberTotal("F_hyXF", QStringLiteral("M001")), 9999 + 267.6664);
    EXPECT_TRUE(r.bill.variables.contains(qMakePair(QStringLiteral("sJKFprice"), QStringLiteral("266.6666"))));
}

TEST_P(SettlementTest, TheInHouseStayIsOpenedBesideALaterOneChargedToAccount)
{
    addWorkedExampleStay(db());
    StayTerms onAccount;
    onAccount.stay.number = QStringLiteral("RZ202405002");
    onAccount.stay.room = kRoom;
    // A later stay in the same room, settled on account, is still a live row of t_RuZhuD. Both the
    // checkout and the charge header must still pick the in-house stay RZ202405001 beside it.
    onAccount.stay.status = StayStatus::Settled;
    addStayWithTerms(db(), onAccount);
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("update t_RuZhuD set F_JZstatus = 2, F_JZcode = 'JZ202405001' "
                                            "where F_RZcode = 'RZ202405002'"),
                             {}));

    const CheckoutData data = loadCheckout(db(), kRoom);
    ASSERT_TRUE(data.result.ok) << data.result.message.toStdString();
    EXPECT_EQ(data.stay.stayCode, kStay);
    EXPECT_EQ(data.linesTotal, 85.5);
    // Charges go to the same stay.
    const Read<StayHeader> header = loadStayHeader(db(), kRoom);
    ASSERT_TRUE(header.found());
    EXPECT_EQ(header->stayCode, kStay);
    EXPECT_TRUE(header->inHouse());
}

TEST_P(SettlementTest, NextNumberCountsLiveStaysChargedToAccount)
{
    addWorkedExampleStay(db());
    StayTerms onAccount;
    onAccount.stay.number = QStringLiteral("RZ202405002");
    onAccount.stay.room = QStringLiteral("102");
    onAccount.stay.status = StayStatus::Settled;
    addStayWithTerms(db(), onAccount);
    // The on-account stay holds JZ202405007 but has no t_jieZ row. The next number still counts it
    // as used, so the worked example gets JZ202405008 rather than JZ202405001.
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("update t_RuZhuD set F_JZstatus = 2, F_JZcode = 'JZ202405007' "
                                            "where F_RZcode = 'RZ202405002'"),
                             {}));

    EXPECT_EQ(peekDocumentNumber(db(), DocKind::Settlement, QDate(2024, 5, 3)).value, QStringLiteral("JZ202405008"));
    const SettledStay r = settleStay(db(), workedExample(db()));
    ASSERT_TRUE(r.result.ok) << r.result.message.toStdString() << r.result.detail.toStdString();
    EXPECT_EQ(r.result.number, QStringLiteral("JZ202405008"));
}

TEST_P(SettlementTest, CardDeactivatedSinceCheckInIsRefusedBeforeAnyMoney)
{
    addMemberCard(db(), QStringLiteral("M001"), 1000, 100);
    addMemberCard(db(), QStringLiteral("M002"), 0, 0);
    addWorkedExampleStay(db(), QStringLiteral("M002"));
    // Setting F_useFlag to 1 deactivates M002 after the stay was checked in with it.
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_member set F_useFlag = 1 where F_hycode = 'M002'"), {}));

    struct Case {
        const char *card;
        SettlementKind kind;
        bool ok;
    };
    // An empty code passes: the stay was opened as a member stay but no card was given. A refused
    // code is quoted in the message exactly as passed, spaces included. Charging to account skips
    // the card check, so the deactivated M002 passes there.
    const Case cases[] = {
        {"M001", SettlementKind::Paid, true},
        {"", SettlementKind::Paid, true}, // a member stay without a card number
        {" M002 ", SettlementKind::Paid, false},
        {"M404", SettlementKind::Paid, false},
        {"M002", SettlementKind::ChargedToAccount, true}, // charging to account leaves the card alone
    };
    for (const Case &c : cases) {
        const Result check = checkMemberCard(db(), c.kind, QString::fromLatin1(c.card));
        EXPECT_EQ(check.ok, c.ok) << c.card;
        if (!c.ok) {
            EXPECT_EQ(check.message, memberNotUsableText(QString::fromLatin1(c.card)));
            // The refusal names cbeHYcode as the field to focus.
            EXPECT_EQ(check.focus, QStringLiteral("cbeHYcode"));
        }
    }
    // The settlement itself refuses with the same text.
    const SettledStay r = settleStay(db(), workedExample(db(), SettlementKind::Paid, QStringLiteral("M002")));
    EXPECT_FALSE(r.result.ok);
    EXPECT_EQ(r.result.message, memberNotUsableText(QStringLiteral("M002")));
    // The refusal comes before anything is stored, so the stay is still in house.
    EXPECT_EQ(value(QStringLiteral("select F_status from t_RuZhuD where F_RZcode = :v")).toInt(), StayStatus::InHouse);
}

HOTEL_INSTANTIATE_DB_TEST(SettlementTest);

} // namespace
} // namespace hotel::test
