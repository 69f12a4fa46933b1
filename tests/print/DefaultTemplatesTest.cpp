/*
 * Checks that the report templates shipped in the source tree render the hotel name, the report
 * title and formatted data when printed through reportPrintJob. ShippedTemplates points the global
 * template directory at the source tree before each test and clears it afterwards. The
 * table-driven test feeds each report a one-row dataset and searches the job's plain text. The
 * bill test supplies only window variables with an empty dataset. ReportFromQuery builds the
 * dataset from a live SQL query on each engine, so engine-specific field-name case is exercised.
 */
#include "ui/print/PrintJob.h"
#include "ui/print/Printing.h"
#include "ui/print/ReportTemplate.h"

#include "support/TestDatabase.h"

#include "data/SqlQuery.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <gtest/gtest.h>

namespace hotel {
namespace {

// Passed in the variables; every template is expected to print it.
const QString kHotel = QStringLiteral("锦江宾馆");

class ShippedTemplates : public ::testing::Test {
protected:
    // The template directory is global state, so it is set for each test and cleared in TearDown
    // to keep it from leaking into other tests.
    void SetUp() override { setReportTemplateDir(QStringLiteral(HOTEL_QR_SOURCE_DIR)); }
    void TearDown() override { setReportTemplateDir(QString()); }
};

// One report to print, fed a single row holding a single field, and the text that value must
// produce on paper.
struct TemplateCase {
    const char *name;
    const char *title;
    const char *field; // a field of the printing window's data set
    QVariant value;
    const char *shown; // how the value reads on paper
};

TEST_F(ShippedTemplates, EveryReportHasATemplateShowingHotelTitleAndRows)
{
    // Money values print with two decimals (37.5 as 37.50), counts print plainly (3), and a
    // timestamp prints as its date only. Coded fields print as labels: F_vip 1 as √, F_IFnew 1 as
    // 储值卡, F_status 5 as 维修.
    const TemplateCase cases[] = {
        {"frRoomYuDingMan", "客房预订统计表", "F_YDcode", "YD202405001", "YD202405001"},
        {"frRoomRuZhuMan", "客房入住统计表", "F_RZcode", "RZ202405001", "RZ202405001"},
        {"frXiaoFeiBill", "客房消费单", "F_goodName", "青岛啤酒", "青岛啤酒"},
        {"frJieZhangBill", "客房结帐单", "F_totalprice", 37.5, "37.50"},
        {"frAwokeMan1", "客房事务提醒列表", "F_vip", 1, "√"},
        {"frAwokeMan2", "押金不足客房列表", "F_MLprice", 205.5, "205.50"},
        {"frHYcltGL", "会员档案资料统计表", "F_IFnew", 1, "储值卡"},
        {"frkfinfoman", "客房档案信息统计表", "F_status", 5, "维修"},
        {"frLCinfoGL", "楼层信息统计表", "F_name", "三楼", "三楼"},
        {"frGoodList", "商品资料统计列表", "F_price1", 12.5, "12.50"},
        {"frEmpMan", "员工档案资料", "F_Name", "王小二", "王小二"},
        {"frYingYeDetailTJ", "日营业额明细统计", "F_YSprice", 500, "500.00"},
        {"frYingYeTotalTJ", "日营业额汇总统计", "F_XFdate", "2024-05-03 00:00:00", "2024-05-03"},
        {"frKeFangDetailTJ", "客房营业明细统计表", "F_JKFprice", 420, "420.00"},
        {"frKeFangTotalTJ", "客房营业额汇总统计", "F_KFcode", "8201", "8201"},
        {"frGoodDetailTJ", "商品销售明细统计", "F_amount", 3, "3"},
        {"frGoodTotalTJ", "商品销售汇总统计", "F_totalPrice", 85.5, "85.50"},
        {"frFWempDetailTJ", "服务人员收款明细统计", "F_SKemp", "李收银", "李收银"},
        {"frFWempTotalTJ", "服务人员收款汇总统计", "F_KFcode", "李收银", "李收银"},
    };
    // Extra bill variables are added so the bill templates, which also read window variables, have
    // values to print.
    ReportVariables variables = standardReportVariables(kHotel, QStringLiteral("统计日期：自 启用系统 至 记帐最后一天"));
    variables.insert(QStringLiteral("sKFcode"), QStringLiteral("8201"));
    variables.insert(QStringLiteral("sYSprice"), QStringLiteral("200.00"));
    for (const TemplateCase &c : cases) {
        SCOPED_TRACE(c.name);
        ReportDataset data;
        data.rows << QVariantMap{{QString::fromUtf8(c.field), c.value}};
        const Read<PrintJob> job = reportPrintJob(QString::fromUtf8(c.name), variables, {data});
        // A failed job stops this case and prints the reason it gives.
        ASSERT_TRUE(job) << job.message.toStdString();
        // The named template must be located in the configured directory.
        EXPECT_TRUE(job->templateFound);
        const QString text = job->plainText();
        EXPECT_TRUE(text.contains(kHotel));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.title)));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.shown))) << text.toStdString();
    }
}

// Both bills print the room, stay number, guest name and phone from the window variables. With no
// charge rows they print 无消费项目 instead of lines. Only the checkout bill also prints the money
// totals, payment type and cashier.
TEST_F(ShippedTemplates, BillsShowTheWindowsVariables)
{
    // The hotel name is given directly as sCurKHname rather than through standardReportVariables.
    const ReportVariables variables = {{QStringLiteral("sCurKHname"), kHotel},
                                       {QStringLiteral("sKFcode"), QStringLiteral("8201")},
                                       {QStringLiteral("sRZcode"), QStringLiteral("RZ202405001")},
                                       {QStringLiteral("sKHname"), QStringLiteral("张三")},
                                       {QStringLiteral("sKHphone"), QStringLiteral("13800138000")},
                                       {QStringLiteral("sJKFprice"), QStringLiteral("420.00")},
                                       {QStringLiteral("sJQTprice"), QStringLiteral("85.50")},
                                       {QStringLiteral("sSYJprice"), QStringLiteral("300.00")},
                                       {QStringLiteral("sMLprice"), QStringLiteral("5.50")},
                                       {QStringLiteral("sYSprice"), QStringLiteral("200.00")},
                                       {QStringLiteral("sSKtype"), QStringLiteral("现金")},
                                       {QStringLiteral("sSKemp"), QStringLiteral("李收银")}};
    for (const QString &name : {QStringLiteral("frXiaoFeiBill"), QStringLiteral("frJieZhangBill")}) {
        SCOPED_TRACE(name.toStdString());
        // A bill printed at checkout may have no charge lines at all.
        const Read<PrintJob> job = reportPrintJob(name, variables, {ReportDataset()});
        ASSERT_TRUE(job);
        const QString text = job->plainText();
        for (const QString &value :
             {QStringLiteral("8201"), QStringLiteral("RZ202405001"), QStringLiteral("张三"), QStringLiteral("13800138000")})
            EXPECT_TRUE(text.contains(value)) << value.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("无消费项目")));
    }
    // Only the checkout bill is checked for the money and payment variables.
    const QString bill = reportPrintJob(QStringLiteral("frJieZhangBill"), variables, {ReportDataset()})->plainText();
    for (const QString &value : {QStringLiteral("420.00"), QStringLiteral("85.50"), QStringLiteral("300.00"), QStringLiteral("5.50"),
                                 QStringLiteral("200.00"), QStringLiteral("现金"), QStringLiteral("李收银")})
        EXPECT_TRUE(bill.contains(value)) << value.toStdString();
}

// A register's query printed on both engines: PostgreSQL hands back field names in lower case.
class ReportFromQuery : public test::DbTest { };

// A room joined to its type and floor is printed with frkfinfoman. The aliases fx_name and lc_name
// supply the type and floor names. F_status 2 must print as 住房 and F_IFkPin 1 as 是.
TEST_P(ReportFromQuery, QueryFieldsFillTheShippedTemplate)
{
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_KFtype (F_code, F_name, F_price) values (:c, :n, :p)"),
                             {{":c", "901"}, {":n", "豪华间"}, {":p", 388.0}}));
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_LCinfo (F_code, F_name) values (:c, :n)"), {{":c", "91"}, {":n", "九楼"}}));
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("insert into t_KFinfo (F_KFcode, F_LXcode, F_LCcode, F_EDRnum, F_Cnum, F_status, F_IFkPin) "
                                            "values (:k, :t, :f, 2, 1, 2, 1)"),
                             {{":k", "9101"}, {":t", "901"}, {":f", "91"}}));
    // A plain QSqlQuery on the test connection, so the model holds the engine's own field names.
    QSqlQuery query(db().connection());
    ASSERT_TRUE(
        query.prepare(QStringLiteral("select kf.*, fx.F_name as fx_name, lc.F_name as lc_name from t_KFinfo kf, t_KFtype fx, t_LCinfo lc "
                                     "where kf.F_LXcode = fx.F_code and kf.F_LCcode = lc.F_code and kf.F_KFcode = :k")));
    query.bindValue(QStringLiteral(":k"), QStringLiteral("9101"));
    ASSERT_TRUE(query.exec());
    QSqlQueryModel model;
    model.setQuery(std::move(query));
    // The model's single row becomes the report's dataset.
    const ReportDataset data = datasetFromModel(&model);
    ASSERT_EQ(data.rows.size(), 1);

    // This fixture is not ShippedTemplates, so the directory is set just for this call and cleared
    // at once so later tests see no directory.
    setReportTemplateDir(QStringLiteral(HOTEL_QR_SOURCE_DIR));
    const Read<PrintJob> job = reportPrintJob(QStringLiteral("frkfinfoman"), standardReportVariables(kHotel), {data});
    setReportTemplateDir(QString());
    ASSERT_TRUE(job);
    const QString text = job->plainText();
    for (const QString &value :
         {QStringLiteral("9101"), QStringLiteral("豪华间"), QStringLiteral("九楼"), QStringLiteral("住房"), QStringLiteral("是")})
        EXPECT_TRUE(text.contains(value)) << value.toStdString() << "\n" << text.toStdString();
}

// Runs the query test once for each database engine.
HOTEL_INSTANTIATE_DB_TEST(ReportFromQuery);

} // namespace
} // namespace hotel
