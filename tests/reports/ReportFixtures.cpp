/*
 * Writes report fixtures straight into the stay, settlement and charge-line tables with
 * runStatement. A failing statement is recorded as a non-fatal test failure and the fixture
 * carries on. addReportStay chooses the live or archive table from the settlement fields and adds
 * the t_jieZ row for paid stays. addThreeDayHotel builds the standard data set from these two
 * writers. rowsOf and columnTotal read report results back for the tests.
 */
#include "ReportFixtures.h"

#include "data/Database.h"

#include <gtest/gtest.h>

namespace hotel::test {

namespace {

// ADD_FAILURE does not stop the test, so later assertions still run and show what the missing row
// changed.
void run(Database &db, const QString &sql, const Params &params)
{
    const Result done = runStatement(db, sql, params);
    if (!done)
        ADD_FAILURE() << "fixture statement failed: " << sql.toStdString() << ": " << done.detail.toStdString();
}

} // namespace

void addReportStay(Database &db, const ReportStay &s)
{
    // A stay counts as settled when it has a settlement number, and as paid when settled but not
    // charged to account. Only paid stays go to t_RuZhuDold; open and charged ones stay in
    // t_RuZhuD.
    const bool settled = !s.settlement.isEmpty();
    const bool paid = settled && !s.chargedToAccount;
    const QString table = paid ? QStringLiteral("t_RuZhuDold") : QStringLiteral("t_RuZhuD");
    // F_status is 1 for any settled stay. F_JZstatus is 0 when open, 1 when paid and 2 when
    // charged to account. For RZ003 that gives t_RuZhuD with F_JZstatus 2 and no payment kind.
    run(db,
        QStringLiteral("insert into %1(F_RZcode,F_KFcode,F_KFtype,F_KHname,F_KHphone,F_HYcode,F_KHlaiyuan,F_RZtime,"
                       "F_YJKprice,F_YWemp,F_status,F_JZcode,F_JZtime,F_YSprice,F_SKtype,F_SKemp,F_JZstatus) "
                       "values(:c,:r,:t,:g,'13800000000',:m,:src,:a,:dep,:emp,:st,:jz,:jt,:ys,:sk,:ske,:js)")
            .arg(table),
        {{QStringLiteral(":c"), s.number},
         {QStringLiteral(":r"), s.room},
         {QStringLiteral(":t"), s.type},
         {QStringLiteral(":g"), s.guest},
         {QStringLiteral(":m"), s.member},
         {QStringLiteral(":src"), s.source},
         {QStringLiteral(":a"), s.arrival},
         {QStringLiteral(":dep"), s.deposit},
         {QStringLiteral(":emp"), s.staff},
         {QStringLiteral(":st"), settled ? 1 : 0},
         {QStringLiteral(":jz"), s.settlement},
         {QStringLiteral(":jt"), s.checkout},
         {QStringLiteral(":ys"), s.received},
         // A charge to account takes no payment kind and no collector, as the checkout stores it.
         {QStringLiteral(":sk"), paid ? s.paymentKind : QString()},
         {QStringLiteral(":ske"), paid ? s.collector : QString()},
         {QStringLiteral(":js"), !settled ? 0 : (s.chargedToAccount ? 2 : 1)}});
    // The t_jieZ row takes its date from the checkout and exists only for paid stays.
    if (paid)
        run(db,
            QStringLiteral("insert into t_jieZ(F_JZcode,F_JZdate,F_KFcode,F_RZcode,F_KHname,F_SKtype,F_SKemp,F_YSprice,"
                           "F_HyCode) values(:j,:d,:r,:s,:g,:k,:e,:y,:m)"),
            {{QStringLiteral(":j"), s.settlement},
             {QStringLiteral(":d"), s.checkout},
             {QStringLiteral(":r"), s.room},
             {QStringLiteral(":s"), s.number},
             {QStringLiteral(":g"), s.guest},
             {QStringLiteral(":k"), s.paymentKind},
             {QStringLiteral(":e"), s.collector},
             {QStringLiteral(":y"), s.received},
             {QStringLiteral(":m"), s.member}});
}

// Room type, guest and rate are fixed. The unit price is derived as total / amount, so 24 over 3
// bottles gives 8, and an amount of 0 gives 0 instead of dividing by zero. Archived lines go to
// t_RuZhuDetailold.
void addReportLine(Database &db, const ReportLine &l)
{
    run(db,
        QStringLiteral("insert into %1(F_RZcode,F_KFcode,F_KFtype,F_KHname,F_goodCode,F_goodName,F_unit,F_price,"
                       "F_amount,F_rate,F_totalPrice,F_date,F_YWemp) values(:s,:r,'标准间','张三',:c,:n,:u,:p,:a,1,:t,:d,:e)")
            .arg(l.archived ? QStringLiteral("t_RuZhuDetailold") : QStringLiteral("t_RuZhuDetail")),
        {{QStringLiteral(":s"), l.stay},
         {QStringLiteral(":r"), l.room},
         {QStringLiteral(":c"), l.code},
         {QStringLiteral(":n"), l.name},
         {QStringLiteral(":u"), l.unit},
         {QStringLiteral(":p"), l.amount == 0 ? 0 : l.total / l.amount},
         {QStringLiteral(":a"), l.amount},
         {QStringLiteral(":t"), l.total},
         {QStringLiteral(":d"), l.date},
         {QStringLiteral(":e"), l.staff}});
}

void addThreeDayHotel(Database &db)
{
    // Aggregate order: number, room, arrival, deposit, staff. s1 is paid and archived with a
    // t_jieZ row.
    ReportStay s1{QStringLiteral("RZ001"), QStringLiteral("101"), QStringLiteral("2024-05-03 10:00:00"), 500, QStringLiteral("小李")};
    s1.member = QStringLiteral("HY01");
    s1.source = QStringLiteral("网络预订");
    s1.settlement = QStringLiteral("JZ001");
    s1.checkout = QStringLiteral("2024-05-05 11:00:00");
    s1.received = 800;
    s1.collector = QStringLiteral("小王");
    addReportStay(db, s1);

    // RZ002 arrives 30 seconds before midnight and stays open, so it tests both the day boundary
    // and includeOpen.
    ReportStay s2{QStringLiteral("RZ002"), QStringLiteral("102"), QStringLiteral("2024-05-04 23:59:30"), 300, QStringLiteral("小王")};
    s2.guest = QStringLiteral("李四");
    s2.source = QStringLiteral("散客");
    addReportStay(db, s2);

    // Charged to account, so it stays live with no collector; the 650 is kept on the stay itself.
    ReportStay s3{QStringLiteral("RZ003"), QStringLiteral("201"), QStringLiteral("2024-05-03 14:00:00"), 200, QStringLiteral("小李")};
    s3.type = QStringLiteral("豪华间");
    s3.settlement = QStringLiteral("JZ002");
    s3.checkout = QStringLiteral("2024-05-04 12:00:00");
    s3.received = 650;
    s3.chargedToAccount = true;
    addReportStay(db, s3);

    // Arrives before the period but is settled inside it, by credit card.
    ReportStay s4{QStringLiteral("RZ004"), QStringLiteral("103"), QStringLiteral("2024-05-01 09:00:00"), 100, QStringLiteral("小王")};
    s4.settlement = QStringLiteral("JZ003");
    s4.checkout = QStringLiteral("2024-05-03 09:00:00");
    s4.received = 420.5;
    s4.collector = QStringLiteral("小李");
    s4.paymentKind = QStringLiteral("信用卡");
    addReportStay(db, s4);

    // Open and after the period; only unlimited reports count its deposit of 90.
    addReportStay(db, {QStringLiteral("RZ005"), QStringLiteral("104"), QStringLiteral("2024-05-06 08:00:00"), 90, QStringLiteral("小李")});

    // RZ001's lines are archived and RZ002's live. The lines at 23:59:59 on the 5th and 00:00 on
    // the 6th test the end of the date range.
    addReportLine(db,
                  {QStringLiteral("RZ001"), QStringLiteral("101"), QStringLiteral("001"), QStringLiteral("矿泉水"), QStringLiteral("瓶"), 2,
                   6, QStringLiteral("2024-05-03 18:00:00"), true, QStringLiteral("小李")});
    addReportLine(db,
                  {QStringLiteral("RZ001"), QStringLiteral("101"), QStringLiteral("002"), QStringLiteral("啤酒"), QStringLiteral("瓶"), 3,
                   24, QStringLiteral("2024-05-04 20:00:00"), true, QStringLiteral("小李")});
    addReportLine(db,
                  {QStringLiteral("RZ002"), QStringLiteral("102"), QStringLiteral("002"), QStringLiteral("啤酒"), QStringLiteral("箱"), 1,
                   96, QStringLiteral("2024-05-05 23:59:59"), false, QStringLiteral("小王")});
    addReportLine(db,
                  {QStringLiteral("RZ002"), QStringLiteral("102"), QStringLiteral("001"), QStringLiteral("矿泉水"), QStringLiteral("瓶"), 1,
                   3, QStringLiteral("2024-05-06 00:00:00"), false, QStringLiteral("小王")});
}

// A failed query is recorded as a non-fatal failure together with its SQL; the returned value is
// whatever the failed read holds.
RowSet rowsOf(Database &db, const BoundQuery &query)
{
    const Read<RowSet> rows = readRows(db, query);
    if (!rows)
        ADD_FAILURE() << "report query failed: " << rows.detail.toStdString() << "\n" << query.sql.toStdString();
    return rows.value;
}

double columnTotal(const RowSet &rows, const QString &field)
{
    double total = 0;
    for (int row = 0; row < rows.size(); ++row)
        total += rows.value(row, field).toDouble();
    return total;
}

} // namespace hotel::test
