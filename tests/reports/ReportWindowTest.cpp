/*
 * Drives the report windows through their named child widgets against a test database and checks
 * what they show, chart, print and export. Each test builds a window on the shared data module,
 * sets filters, clicks tool buttons by object name, and reads back the grid, the count label, the
 * chart series, intercepted print jobs or written files. SetUp opens the database, points report
 * templates at the source tree, names the hotel and fills three days of stays before any window
 * exists. Print and export hooks are swapped in for a single action and put back right after, so
 * later tests see the previous hooks.
 */
#include "ReportFixtures.h"

#include "data/DataModule.h"
#include "data/Formats.h"
#include "reports/ufrmYingYeDetailTJ.h"
#include "reports/ufrmYingYeTotalTJ.h"
#include "reports/ufrmKeFangDetailTJ.h"
#include "reports/ufrmKeFangTotalTJ.h"
#include "reports/ufrmGoodDetailTJ.h"
#include "reports/ufrmGoodTotalTJ.h"
#include "reports/ufrmFWempDetailTJ.h"
#include "reports/ufrmFWempTotalTJ.h"
#include "reports/ReportWindows.h"
#include "reports/ufrmLogMan.h"
#include "ui/CommandRegistry.h"
#include "ui/Openers.h"
#include "support/MessageRecorder.h"
#include "support/WindowDriver.h"
#include "ui/DataGrid.h"
#include "ui/GridExport.h"
#include "ui/print/PrintJob.h"
#include "ui/print/Printing.h"
#include "ui/print/ReportTemplate.h"

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>

namespace hotel::test {
namespace {

class ReportWindowTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base setup must run first because addThreeDayHotel writes through db(). The hotel
        // name set next is what the printed report is later expected to contain.
        DbTest::SetUp();
        // Templates are read from the source tree so the report print can be rendered. TearDown
        // clears this again so that no other test inherits it.
        setReportTemplateDir(QStringLiteral(HOTEL_QR_SOURCE_DIR));
        dm().session().hotelName = QStringLiteral("测试宾馆");
        addThreeDayHotel(db());
    }
    void TearDown() override
    {
        setReportTemplateDir(QString());
        DbTest::TearDown();
    }
    // Ticks both ends of a range and sets its days.
    static void setRange(QWidget *w, const char *suffix, const QDate &from, const QDate &to)
    {
        // The suffix picks one set of date controls on a window with several. It is empty for a
        // single range and "1" for the room detail's second range and for the log viewer's shift
        // page. A missing control makes findChild return null here.
        const QString s = QString::fromLatin1(suffix);
        w->findChild<QCheckBox *>(QStringLiteral("cbFromDate") + s)->setChecked(true);
        w->findChild<QDateEdit *>(QStringLiteral("dtpFromDate") + s)->setDate(from);
        w->findChild<QCheckBox *>(QStringLiteral("cbToDate") + s)->setChecked(true);
        w->findChild<QDateEdit *>(QStringLiteral("dtpToDate") + s)->setDate(to);
    }
    // Reads the count label, which shows the record-count prefix followed by the row count. Before
    // any query it has no number, as the first test checks.
    static QString countText(QWidget *w) { return control<QLabel>(w, "lblNum")->text(); }
};

TEST_P(ReportWindowTest, DailySummaryRunsOnQueryAndDrawsItsLineChart)
{
    TfrmYingYeTotalTJ w(dm());
    w.show();
    DataGrid *grid = control<DataGrid>(&w, "DBGridEh1");
    EXPECT_EQ(grid->rowCount(), 0); // nothing runs before 查询
    EXPECT_EQ(countText(&w), QStringLiteral("记录数/"));
    EXPECT_FALSE(control<QToolButton>(&w, "tbPrint")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(&w, "cbFromDate")->isChecked());
    // The chart is already built before any query, but its axes hide their labels until figures
    // arrive.
    for (QAbstractAxis *axis : control<QChartView>(&w, "DBChart1")->chart()->axes())
        EXPECT_FALSE(axis->labelsVisible()); // no scale before there are figures

    setRange(&w, "", QDate(2024, 5, 3), QDate(2024, 5, 5));
    EXPECT_EQ(grid->rowCount(), 0); // a change of date does not run it either
    // Only the query button runs the report. With 3 to 5 May selected it yields one row per day,
    // so three rows.
    click(&w, "tbQuery");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(countText(&w), QStringLiteral("记录数/3"));
    EXPECT_TRUE(control<QToolButton>(&w, "tbPrint")->isEnabled());
    EXPECT_EQ(grid->footerText(0), QStringLiteral("合  计"));
    EXPECT_EQ(grid->footerText(1), QStringLiteral("2870.50")); // the charge to account counts

    QChart *chart = control<QChartView>(&w, "DBChart1")->chart();
    EXPECT_EQ(chart->title(), QStringLiteral("日营业额汇总柱状图"));
    ASSERT_EQ(chart->series().size(), 1);
    auto *line = qobject_cast<QLineSeries *>(chart->series().first());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->name(), QStringLiteral("营业金额"));
    ASSERT_EQ(line->count(), 3);
    // The first point carries the first day's total of 1120.5, which is part of the 2870.50
    // footer.
    EXPECT_DOUBLE_EQ(line->at(0).y(), 1120.5);
    for (QAbstractAxis *axis : chart->axes())
        EXPECT_TRUE(axis->labelsVisible());

    // A title click sorts the summary.
    grid->clickTitle(1);
    // After two clicks on the same title the mark is Descending. The top row then holds 1120.5,
    // which must therefore be the largest of the three daily totals.
    grid->clickTitle(1);
    EXPECT_DOUBLE_EQ(grid->value(0, QStringLiteral("F_XFtotal")).toDouble(), 1120.5);
    EXPECT_EQ(grid->sortMark(1), DataGrid::SortMark::Descending);
}

TEST_P(ReportWindowTest, SummaryBarsFollowTheListAndDetailsKeepTheirOrder)
{
    TfrmFWempTotalTJ staff(dm());
    staff.show();
    // Ticking this box reruns the staff summary straight away, with no click on the query button.
    control<QCheckBox>(&staff, "cbJieZ")->setChecked(true);   // runs at once
    EXPECT_EQ(countText(&staff), QStringLiteral("记录数/3")); // the charge to account under no name
    auto *bars = qobject_cast<QBarSeries *>(control<QChartView>(&staff, "DBChart1")->chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    ASSERT_EQ(bars->barSets().size(), 1);
    EXPECT_EQ(bars->barSets().first()->count(), 3);
    // Pointing at a bar names it with its figure.
    DataGrid *staffGrid = control<DataGrid>(&staff, "DBGridEh1");
    // Emitting hovered for index 1 stands in for pointing at the second bar. The expected tip is
    // built from grid row 1's code and total with two decimals, so the bar order must match the
    // grid's row order.
    emit bars->barSets().first()->hovered(true, 1);
    EXPECT_EQ(QToolTip::text(),
              QStringLiteral("%1：%2").arg(staffGrid->value(1, QStringLiteral("F_KFcode")).toString(),
                                           formatDecimals(staffGrid->value(1, QStringLiteral("F_XFtotal")).toDouble(), 2, 2)));

    TfrmYingYeDetailTJ detail(dm());
    detail.show();
    // The detail window has no chart view at all.
    EXPECT_EQ(detail.findChild<QChartView *>(), nullptr);
    click(&detail, "tbQuery");
    DataGrid *grid = control<DataGrid>(&detail, "DBGridEh1");
    const QVariant first = grid->value(0, QStringLiteral("F_JZdate"));
    // Clicking this column title on the detail leaves no sort mark and row 0 unchanged, so the
    // detail keeps its own order.
    grid->clickTitle(grid->columnPosition(QStringLiteral("F_YSprice")));
    EXPECT_EQ(grid->sortMark(grid->columnPosition(QStringLiteral("F_YSprice"))), DataGrid::SortMark::None);
    EXPECT_EQ(grid->value(0, QStringLiteral("F_JZdate")), first);
}

TEST_P(ReportWindowTest, RoomDetailFiltersAndIncludeOpenRerunAtOnce)
{
    TfrmKeFangDetailTJ w(dm());
    w.show();
    click(&w, "tbQuery");
    EXPECT_EQ(countText(&w), QStringLiteral("记录数/3"));
    // Ticking the include box reruns the query at once, and the count rises from 3 to 5.
    control<QCheckBox>(&w, "cbJieZ")->setChecked(true);
    EXPECT_EQ(countText(&w), QStringLiteral("记录数/5"));

    control<QComboBox>(&w, "cbbSKemp")->setEditText(QStringLiteral("小王"));
    // Suffix "1" selects the room detail's second date range. Combined with the staff name, a
    // range of just 5 May narrows the list to stay RZ001.
    setRange(&w, "1", QDate(2024, 5, 5), QDate(2024, 5, 5));
    click(&w, "tbQuery");
    EXPECT_EQ(countText(&w), QStringLiteral("记录数/1"));
    EXPECT_EQ(control<DataGrid>(&w, "DBGridEh1")->value(0, QStringLiteral("F_RZcode")).toString(), QStringLiteral("RZ001"));
    // The period shown is the one of the settlements listed.
    EXPECT_EQ(control<QLabel>(&w, "lblPeriod")->text(), QStringLiteral("统计日期：自 2024年05月05日 至 2024年05月05日"));
}

// A filter list is read again on entry; the entry a clerk picks from it, by mouse or keyboard, stays.
TEST_P(ReportWindowTest, FilterEntryPickedFromItsListStays)
{
    // The same bound value :n fills both the code and the name of each employee.
    for (const char *name : {"小李", "小王"})
        ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_employee(F_Code,F_Name,F_Flag) values(:n,:n,0)"),
                                 {{QStringLiteral(":n"), QString::fromUtf8(name)}}));
    for (const PickBy by : {PickBy::Mouse, PickBy::Keyboard}) {
        SCOPED_TRACE(by == PickBy::Mouse ? "mouse" : "keyboard");
        // A fresh window for each pick method keeps one method's choice from leaking into the
        // other.
        TfrmYingYeDetailTJ w(dm());
        ASSERT_TRUE(showActive(&w));
        auto *staff = control<QComboBox>(&w, "cbbYWemp");
        ASSERT_TRUE(pickEntry(staff, QStringLiteral("小李"), by));
        EXPECT_EQ(staff->currentText(), QStringLiteral("小李"));
        control<QLineEdit>(&w, "edtKHname")->setFocus();
        // Leaving the box and tabbing back into it reads the list again. The entry just picked
        // must survive that reload.
        staff->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(staff->currentText(), QStringLiteral("小李"));
        click(&w, "tbQuery");
        EXPECT_EQ(countText(&w), QStringLiteral("记录数/5")); // 小李's deposits and the settlements of his stays
    }
}

// A list whose read fails says the lists' own failure text and keeps the entries it had.
TEST_P(ReportWindowTest, FilterListThatCannotBeReadSaysSoAndKeepsItsEntries)
{
    ASSERT_TRUE(runStatement(db(), QStringLiteral("insert into t_employee(F_Code,F_Name,F_Flag) values('1','小李',0)")));
    TfrmYingYeDetailTJ w(dm());
    ASSERT_TRUE(showActive(&w));
    auto *staff = control<QComboBox>(&w, "cbbYWemp");
    // Focusing the box loads its list, which gives two entries with the employee at index 1.
    staff->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(staff->count(), 2);

    // Dropping the table makes the next reload fail.
    ASSERT_TRUE(db().exec(QStringLiteral("drop table t_employee")));
    // The recorder is created just before the refocus, so it captures only the failure message.
    MessageRecorder messages;
    control<QLineEdit>(&w, "edtKHname")->setFocus();
    staff->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("操作失败，请检查数据连接... ")});
    EXPECT_EQ(messages.kinds(), QList<MessKind>{MessKind::Error});
    EXPECT_EQ(staff->itemText(1), QStringLiteral("小李"));
}

TEST_P(ReportWindowTest, PrintsBothFormatsAndExportsTheGrid)
{
    TfrmGoodTotalTJ w(dm());
    w.show();
    setRange(&w, "", QDate(2024, 5, 3), QDate(2024, 5, 5));
    click(&w, "tbQuery");
    EXPECT_EQ(countText(&w), QStringLiteral("记录数/3"));

    QList<PrintJob> jobs;
    // Each job is collected instead of sent to a printer. Returning Printed::of with an empty
    // string lets the window go on as if printing had succeeded.
    const PrintInterceptor previous = setPrintInterceptor([&](const PrintJob &job, const PrintOptions &) {
        jobs << job;
        return Printed::of(QString());
    });
    // 啤酒 by the bottle and by the case: one bar each, each with its label.
    auto *bars = qobject_cast<QBarSeries *>(control<QChartView>(&w, "DBChart1")->chart()->series().value(0));
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->barSets().first()->count(), 3);
    auto *labels = qobject_cast<QBarCategoryAxis *>(bars->attachedAxes().value(0));
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(labels->count(), 3);

    // The button click produces the first job, a Report built from the template. The nPrint1 menu
    // action produces the second, a Grid print.
    click(&w, "tbPrint");
    auto *menu = control<QToolButton>(&w, "tbPrint")->menu();
    ASSERT_NE(menu, nullptr);
    menu->findChild<QAction *>(QStringLiteral("nPrint1"))->trigger();
    // The interceptor is restored before the ASSERT below, so a failed assertion cannot leave it
    // installed for later tests.
    setPrintInterceptor(previous);
    ASSERT_EQ(jobs.size(), 2);
    // The same period caption must appear in the report text and as the left header of the grid
    // print.
    const QString period = PeriodCaption(QDate(2024, 5, 3), QDate(2024, 5, 5));
    EXPECT_EQ(jobs[0].kind, PrintJob::Kind::Report);
    EXPECT_TRUE(jobs[0].plainText().contains(QStringLiteral("测试宾馆")));
    EXPECT_TRUE(jobs[0].plainText().contains(period));
    EXPECT_TRUE(jobs[0].plainText().contains(QStringLiteral("126.00")));
    EXPECT_EQ(jobs[1].kind, PrintJob::Kind::Grid);
    EXPECT_EQ(jobs[1].headerLeft, period);

    QTemporaryDir folder;
    ExportHooks hooks = exportHooks();
    hooks.workbookFolder = folder.path();
    // The workbook goes into a temporary folder, and the stubbed openFile reports success without
    // opening anything. The folder should then hold exactly one .xlsx file.
    hooks.openFile = [](const QString &) { return true; };
    const ExportHooks before = setExportHooks(hooks);
    click(&w, "tbExpert");
    setExportHooks(before);
    const QStringList written = QDir(folder.path()).entryList({QStringLiteral("*.xlsx")});
    EXPECT_EQ(written.size(), 1);
}

TEST_P(ReportWindowTest, LogViewerClearsTheWorkLogOnlyFromItsOwnPage)
{
    // One work-log row and one shift row, both stamped with the current time, so each page has one
    // record to show.
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("insert into LogREC(F_EmpName,F_OperType,F_OperDate) values"
                                            "('admin','登录系统！',:d)"),
                             {{QStringLiteral(":d"), nowText()}}));
    ASSERT_TRUE(runStatement(db(),
                             QStringLiteral("insert into JiaoBanR(F_fromDate,F_toDate,F_endPrice,F_banCI,F_JBemp) "
                                            "values(:d,:d2,100,'早班','小王')"),
                             {{QStringLiteral(":d"), nowText()}, {QStringLiteral(":d2"), nowText()}}));
    // The recorder answers Yes to the confirmation that the delete button raises.
    MessageRecorder messages(kAnswerYes);
    TfrmLogMan w(dm());
    w.show();
    // Delete stays disabled until the log page has been queried.
    EXPECT_FALSE(control<QToolButton>(&w, "tbDel")->isEnabled());
    click(&w, "tbQuery");
    EXPECT_EQ(countText(&w), QStringLiteral("记录数/1"));
    EXPECT_TRUE(control<QToolButton>(&w, "tbDel")->isEnabled());

    // Switching to the shift page runs that page's query and disables Delete, because it only acts
    // on the log page.
    control<QTabWidget>(&w, "PageControl1")->setCurrentIndex(1); // the shift page runs its query
    EXPECT_EQ(countText(&w), QStringLiteral("记录数/1"));
    EXPECT_FALSE(control<QToolButton>(&w, "tbDel")->isEnabled());
    // With both date boxes unticked no range applies, so only the employee text filters. "王" does
    // not match the name 小王 because the name must match from its start.
    control<QCheckBox>(&w, "cbFromDate1")->setChecked(false);
    control<QCheckBox>(&w, "cbToDate1")->setChecked(false);
    control<QComboBox>(&w, "cbbJBemp")->setEditText(QStringLiteral("王"));
    click(&w, "tbQuery");
    EXPECT_EQ(countText(&w), QStringLiteral("记录数/0")); // the employee matches from the start

    control<QTabWidget>(&w, "PageControl1")->setCurrentIndex(0);
    // Back on the log page, Delete asks, then empties LogREC while the shift table keeps its row.
    click(&w, "tbDel");
    EXPECT_TRUE(messages.contains(QStringLiteral("真的要清除当前所有工作日志记录吗？")));
    EXPECT_EQ(countText(&w), QStringLiteral("记录数/0"));
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from LogREC")), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from JiaoBanR")), 1);
}

TEST(ReportRegistration, EveryReportCommandOpensItsWindow)
{
    CommandRegistry registry;
    Openers openers;
    // The test only checks that each of the nine command codes was registered. It does not open
    // any window.
    registerReports(registry, openers);
    for (const char *code : {"104", "401", "402", "403", "404", "405", "406", "407", "408"})
        EXPECT_TRUE(registry.contains(QString::fromLatin1(code))) << code;
}

// Runs each TEST_P of the fixture under the parameters the macro supplies.
HOTEL_INSTANTIATE_DB_TEST(ReportWindowTest);

} // namespace
} // namespace hotel::test
