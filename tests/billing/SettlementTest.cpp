// Opening a checkout and storing settlements on both engines.
#include "BillingFixtures.h"
#include "data/Formats.h"

#include "billing/Settlement.h"
#include "data/Database.h"
#include "data/Numbering.h"
#include "data/Session.h"
#include "support/TestDatabase.h"

#include <QDate>

namespace hotel::test {
namespace {

const QString kStay = QStringLiteral("RZ202405001");
const QString kRoom = QStringLiteral("101");

class SettlementTest : public DbTest {
protected:
    // The worked example as the checkout window would confirm it: waived 5.5, 10 per point, 250 handed over.
    Settlement workedExample(Database &db, SettlementKind kind = SettlementKind::Paid, const QString &memberCode = {})
    {
        const CheckoutData data = loadCheckout(db, kRoom);
        EXPECT_TRUE(data.ok) << data.message.toStdString() << data.detail.toStdString();
        Settlement s;
        s.stayCode = data.stay.stayCode;
        s.kind = kind;
        s.checkoutAt = parseStoredTime(QStringLiteral("2024-05-03 11:30:00"));
        s.confirmedAt = parseStoredTime(QStringLiteral("2024-05-03 11:31:00"));
        s.amounts = openingBill(data, s.checkoutAt);
        s.amounts.waived = 5.5;
        recomputeBill(s.amounts, BillField::Waived);
        s.amounts.pointsRule = QStringLiteral("10");
        recomputeBill(s.amounts, BillField::PointsRule);
        s.isMember = !memberCode.isEmpty();
        s.memberCode = memberCode;
        s.paymentKind = kCashPaymentText;
        s.cashier = QStringLiteral("王收银");
        s.handedOver = 250;
        s.change = changeFor(s.amounts.amountDue, s.handedOver);
        s.operatorName = QStringLiteral("admin");
        s.hotelName = QStringLiteral("测试宾馆");
        s.linesTotalSeen = data.linesTotal;
        return s;
    }

    QVariant value(const QString &sql) { return valueOf(db(), sql, QStringLiteral(":rz"), kStay); }
    int roomStatus() { return valueOf(db(), QStringLiteral("select F_status from t_KFinfo where F_KFcode = '101'")).toInt(); }
    double memberTotal(const char *column, const QString &card)
    {
        return valueOf(db(), QStringLiteral("select %1 from t_member where F_hycode = :c").arg(QString::fromLatin1(column)),
                       QStringLiteral(":c"), card).toDouble();
    }
};

TEST_P(SettlementTest, OpeningReadsTheStayItsMemberAndLines)
{
    addMember(db(), QStringLiteral("M001"), 1000, 100);
    addWorkedExampleStay(db(), true, QStringLiteral("M001"));
    const CheckoutData data = loadCheckout(db(), kRoom);
    ASSERT_TRUE(data.ok);
    EXPECT_EQ(data.stay.stayCode, kStay);
    EXPECT_EQ(data.stay.arrival, parseStoredTime(QStringLiteral("2024-05-01 14:00:00")));
    EXPECT_EQ(data.stay.deposit, 300);
    EXPECT_EQ(data.lines.size(), 2u);
    EXPECT_EQ(data.linesTotal, 85.5);
    ASSERT_TRUE(data.member.has_value());
    EXPECT_EQ(data.member->openingConsumption, 1000);
    EXPECT_EQ(data.member->balance, 500);

    // A room without a stay in house opens no checkout.
    addRoom(db(), QStringLiteral("102"), RoomStatus::Vacant);
    EXPECT_FALSE(loadCheckout(db(), QStringLiteral("102")).ok);
}

TEST_P(SettlementTest, MemberLookupRefusesDeactivatedAndUnknownCards)
{
    addMember(db(), QStringLiteral("M001"), 1000, 100);
    addMember(db(), QStringLiteral("M002"), 0, 0, true);
    bool ok = false;
    EXPECT_TRUE(findCheckoutMember(db(), QStringLiteral(" M001 "), &ok).has_value());
    EXPECT_FALSE(findCheckoutMember(db(), QStringLiteral("M002"), &ok).has_value());
    EXPECT_FALSE(findCheckoutMember(db(), QStringLiteral("M404"), &ok).has_value());
    EXPECT_TRUE(ok);
    EXPECT_EQ(memberNotUsableText(QStringLiteral("M002")), QStringLiteral("会员编号 \"M002\"不可用，请检查输入？"));
}

TEST_P(SettlementTest, PaidCheckoutRecordsArchivesAndReturnsTheBill)
{
    addWorkedExampleStay(db());
    const Settlement s = workedExample(db());
    const SettlementResult r = settleStay(db(), s);
    ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();
    EXPECT_EQ(r.settlementNumber, QStringLiteral("JZ202405001"));

    // One settlement row with the worked example's money.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select F_JZcode from t_jieZ where F_RZcode = :rz")).toString(), r.settlementNumber);
    EXPECT_EQ(value(QStringLiteral("select F_YSprice from t_jieZ where F_RZcode = :rz")).toDouble(), 200);
    EXPECT_EQ(value(QStringLiteral("select F_AddJF from t_jieZ where F_RZcode = :rz")).toDouble(), 50.55);
    EXPECT_EQ(value(QStringLiteral("select F_KHZFprice from t_jieZ where F_RZcode = :rz")).toDouble(), 250);
    EXPECT_EQ(value(QStringLiteral("select F_ZLprice from t_jieZ where F_RZcode = :rz")).toDouble(), 50);
    EXPECT_EQ(value(QStringLiteral("select F_KFcode from t_jieZ where F_RZcode = :rz")).toString(), kRoom);
    EXPECT_EQ(value(QStringLiteral("select F_JZdate from t_jieZ where F_RZcode = :rz")).toString(),
              QStringLiteral("2024-05-03 11:30:00"));

    // The stay and its lines live on only in the archive, with the settlement columns.
    EXPECT_EQ(countOf(db(), QStringLiteral("t_RuZhuD"), kStay), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("t_RuZhuDetail"), kStay), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("t_RuZhuDetailold"), kStay), 2);
    EXPECT_EQ(value(QStringLiteral("select F_status from t_RuZhuDold where F_RZcode = :rz")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select F_JZstatus from t_RuZhuDold where F_RZcode = :rz")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select F_SZnum from t_RuZhuDold where F_RZcode = :rz")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select F_JKFprice from t_RuZhuDold where F_RZcode = :rz")).toDouble(), 420);
    EXPECT_EQ(value(QStringLiteral("select F_XFtotal from t_RuZhuDold where F_RZcode = :rz")).toDouble(), 505.5);
    EXPECT_EQ(value(QStringLiteral("select F_JZcode from t_RuZhuDold where F_RZcode = :rz")).toString(), r.settlementNumber);
    EXPECT_EQ(value(QStringLiteral("select F_OperEmp from t_RuZhuDold where F_RZcode = :rz")).toString(), QStringLiteral("admin"));
    EXPECT_EQ(roomStatus(), RoomStatus::CheckedOut);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from LogREC where F_OperType = :t"), QStringLiteral(":t"),
                      kCheckoutLogText).toInt(), 1);

    // The bill comes back for printing with its twelve variables and the settled lines.
    EXPECT_EQ(r.bill.variables.size(), 12);
    EXPECT_EQ(r.bill.variables, checkoutBillVariables(QStringLiteral("测试宾馆"), [] {
        CheckoutStay s;
        s.roomCode = kRoom;
        s.stayCode = kStay;
        s.guestName = QStringLiteral("张三");
        s.guestPhone = QStringLiteral("13800000001");
        return s;
    }(), s.amounts, kCashPaymentText, QStringLiteral("王收银")));
    EXPECT_TRUE(r.bill.variables.contains(qMakePair(QStringLiteral("sYSprice"), QStringLiteral("200.00"))));
    EXPECT_TRUE(r.bill.variables.contains(qMakePair(QStringLiteral("sSYJprice"), QStringLiteral("300.00"))));
    EXPECT_EQ(r.bill.rows.size(), 2u);
}

TEST_P(SettlementTest, MemberTotalsAreRebuiltFromAllSettlementsPlusOpeningValues)
{
    addMember(db(), QStringLiteral("M001"), 1000, 100);
    addMember(db(), QStringLiteral("M002"), 5, 5);
    addSettlementRow(db(), QStringLiteral("JZ202404001"), QStringLiteral("M001"), 300, 30);
    addSettlementRow(db(), QStringLiteral("JZ202404002"), QStringLiteral("M002"), 700, 70);
    addWorkedExampleStay(db(), true, QStringLiteral("M001"));

    const SettlementResult r = settleStay(db(), workedExample(db(), SettlementKind::Paid, QStringLiteral("M001")));
    ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();
    EXPECT_DOUBLE_EQ(memberTotal("F_hyXF", QStringLiteral("M001")), 1000 + 300 + 200);
    EXPECT_DOUBLE_EQ(memberTotal("F_hyJF", QStringLiteral("M001")), 100 + 30 + 50.55);
    EXPECT_EQ(value(QStringLiteral("select F_HyCode from t_jieZ where F_RZcode = :rz")).toString(), QStringLiteral("M001"));
    EXPECT_EQ(memberTotal("F_hyXF", QStringLiteral("M002")), 9999);   // another card is left alone
}

TEST_P(SettlementTest, ChargedToAccountKeepsTheStayLiveAndTakesNoMoney)
{
    addMember(db(), QStringLiteral("M001"), 1000, 100);
    addWorkedExampleStay(db(), true, QStringLiteral("M001"));
    const Settlement paid = workedExample(db(), SettlementKind::Paid, QStringLiteral("M001"));
    const SettlementResult r =
        settleStay(db(), workedExample(db(), SettlementKind::ChargedToAccount, QStringLiteral("M001")));
    ASSERT_TRUE(r.ok) << r.message.toStdString() << r.detail.toStdString();

    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("t_RuZhuDold"), kStay), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("t_RuZhuDetail"), kStay), 2);
    EXPECT_EQ(value(QStringLiteral("select F_status from t_RuZhuD where F_RZcode = :rz")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select F_JZstatus from t_RuZhuD where F_RZcode = :rz")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select F_YSprice from t_RuZhuD where F_RZcode = :rz")).toDouble(), 200);
    EXPECT_EQ(value(QStringLiteral("select F_SKtype from t_RuZhuD where F_RZcode = :rz")).toString(), QString());
    EXPECT_EQ(value(QStringLiteral("select F_JZcode from t_RuZhuD where F_RZcode = :rz")).toString(), r.settlementNumber);
    EXPECT_EQ(roomStatus(), RoomStatus::CheckedOut);
    EXPECT_EQ(memberTotal("F_hyXF", QStringLiteral("M001")), 9999);

    // Settled is settled: the same stay cannot be settled again, paid or not.
    const SettlementResult second = settleStay(db(), paid);
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.message, QStringLiteral("入住单 \"RZ202405001\" 已经结帐，不能重复结帐！"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(), 0);
}

TEST_P(SettlementTest, FailedSaveStoresNothing)
{
    addMember(db(), QStringLiteral("M001"), 1000, 100);
    addWorkedExampleStay(db(), true, QStringLiteral("M001"));
    const Settlement s = workedExample(db(), SettlementKind::Paid, QStringLiteral("M001"));
    // The archive step, the last of the save, fails.
    ASSERT_TRUE(db().exec(QStringLiteral("drop table t_RuZhuDetailold")));

    const SettlementResult r = settleStay(db(), s);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("保存失败，请检测数据库连接！"));
    EXPECT_FALSE(r.detail.isEmpty());
    EXPECT_TRUE(r.bill.variables.isEmpty());

    EXPECT_EQ(value(QStringLiteral("select F_status from t_RuZhuD where F_RZcode = :rz")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select F_JZcode from t_RuZhuD where F_RZcode = :rz")).toString(), QString());
    EXPECT_EQ(countOf(db(), QStringLiteral("t_RuZhuDetail"), kStay), 2);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(), 0);
    EXPECT_EQ(memberTotal("F_hyXF", QStringLiteral("M001")), 9999);
    EXPECT_EQ(roomStatus(), RoomStatus::Occupied);
    EXPECT_EQ(peekDocumentNumber(db(), DocKind::Settlement, QDate(2024, 5, 3)), QStringLiteral("JZ202405001"));
}

TEST_P(SettlementTest, SecondDeskSettlingTheSameStayIsRefused)
{
    addMember(db(), QStringLiteral("M001"), 1000, 100);
    addWorkedExampleStay(db(), true, QStringLiteral("M001"));
    auto otherDesk = fresh().openSecondConnection();
    // Both desks open the checkout of room 101.
    const Settlement here = workedExample(db(), SettlementKind::Paid, QStringLiteral("M001"));
    const Settlement there = workedExample(*otherDesk, SettlementKind::Paid, QStringLiteral("M001"));

    ASSERT_TRUE(settleStay(*otherDesk, there).ok);
    const SettlementResult r = settleStay(db(), here);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("入住单 \"RZ202405001\" 已经结帐，不能重复结帐！"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(), 1);
    EXPECT_EQ(countOf(db(), QStringLiteral("t_RuZhuDold"), kStay), 1);
    EXPECT_DOUBLE_EQ(memberTotal("F_hyXF", QStringLiteral("M001")), 1200);
}

TEST_P(SettlementTest, ChargesChangedSinceOpeningAreRefused)
{
    addWorkedExampleStay(db());
    const Settlement s = workedExample(db());
    // Another desk charges a drink to the room while this checkout is open.
    auto otherDesk = fresh().openSecondConnection();
    addLine(*otherDesk, kStay, kRoom, {QStringLiteral("G03"), QStringLiteral("啤酒"), 10, 1});

    const SettlementResult r = settleStay(db(), s);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("入住单 \"RZ202405001\" 的消费项目已被修改，请重新打开结帐窗口！"));
    EXPECT_EQ(value(QStringLiteral("select F_status from t_RuZhuD where F_RZcode = :rz")).toInt(), 0);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_jieZ")).toInt(), 0);
}

HOTEL_INSTANTIATE_DB_TEST(SettlementTest);

} // namespace
} // namespace hotel::test
