/*
 * Shows one report as a RegisterWindow built from a ReportShape. The constructor builds the filter
 * panel from the shape's control bits, a two-format print menu, a period label in the status bar
 * and, for shapes with a chart, a chart view beside the grid. reportFilter collects the panel's
 * values into a ReportFilter, and listQuery hands it to the shape's query function. formShow holds
 * back the query the base would run on opening. After that, each run goes through runReport, which
 * queries, refreshes the record count and period text and rebuilds the chart from the grid's rows.
 */
#include "reports/ReportWindow.h"

#include "reports/ReportChart.h"

#include "data/DataModule.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/print/Printing.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

// The toolbar every report gets through registerShapeOf.
constexpr unsigned kReportButtons = ListWindow::Query | ListWindow::kNavigation | ListWindow::Print | ListWindow::Set | ListWindow::Expert
    | ListWindow::Exit;
// Filter slots per grid row, each a label and an editor: slot 5 lands in row 1, label in grid
// column 2, editor in column 3.
constexpr int kFilterColumns = 4;
// The chart view's minimum width; the constructor also widens the window by it.
constexpr int kChartWidth = 440;
const QString kReportCountText = QStringLiteral("记录数/");

// Only the fields a RegisterWindow uses are copied; controls, chart, query and date captions stay
// in m_shape.
RegisterShape registerShapeOf(const ReportShape &shape)
{
    RegisterShape r;
    r.objectName = shape.objectName;
    r.caption = shape.caption;
    r.layoutName = shape.layoutName;
    r.columns = shape.columns;
    r.templateName = shape.templateName;
    r.exportSheet = shape.exportSheet;
    r.buttons = kReportButtons;
    return r; // the date ranges are the report's own: a change of date does not run a report
}

// A null widget is a control the shape leaves out; it yields an empty text, which adds no
// condition to the query.
QString trimmed(const QLineEdit *edit)
{
    return edit ? edit->text().trimmed() : QString();
}

QString trimmed(const QComboBox *combo)
{
    return combo ? combo->currentText().trimmed() : QString();
}

// At opening a range shows the first of the month and today, unticked: no date limit.
std::unique_ptr<DateFilter> rangeEnd(QWidget *panel, const QString &names, const QDate &date)
{
    auto end = std::make_unique<DateFilter>(panel, names, date, QTime(0, 0), false);
    end->check()->setChecked(false);
    end->date()->setMinimumWidth(110);
    return end;
}

} // namespace

// buildFilters runs before the chart is made, so the constructor's updateChart sees a grid that is
// not yet open and draws an empty chart.
ReportWindow::ReportWindow(TdmData &dm, const ReportShape &shape, QWidget *parent)
    : RegisterWindow(dm, registerShapeOf(shape), parent), m_shape(shape)
{
    grid()->setTitleSorting(shape.sortable);
    grid()->setFooterVisible(true);
    buildFilters();

    // 打印 runs format one; its menu offers both.
    if (QToolButton *print = button(Print)) {
        auto *menu = new QMenu(print);
        QAction *one = menu->addAction(QStringLiteral("打印格式一"));
        one->setObjectName(QStringLiteral("nPrint"));
        connect(one, &QAction::triggered, this, [this] { printRecords(); });
        QAction *two = menu->addAction(QStringLiteral("打印格式二"));
        two->setObjectName(QStringLiteral("nPrint1"));
        connect(two, &QAction::triggered, this, [this] { printGridFormat(); });
        print->setMenu(menu);
        print->setPopupMode(QToolButton::MenuButtonPopup);
    }

    // The family's own count text, from opening on: "记录数/" and after a query the number of rows.
    recordCountLabel()->setText(kReportCountText);
    // Filled by runReport with the period of the run.
    m_periodLabel = new QLabel(statusBar());
    m_periodLabel->setObjectName(QStringLiteral("lblPeriod"));
    statusBar()->addPermanentWidget(m_periodLabel);

    // m_chartView stays null without a chart; runReport and updateChart test it before any chart
    // work.
    if (shape.chart) {
        m_chartView = new QChartView(this);
        m_chartView->setObjectName(QStringLiteral("DBChart1"));
        m_chartView->setRenderHint(QPainter::Antialiasing);
        m_chartView->setMinimumWidth(kChartWidth);
        bodyLayout()->addWidget(m_chartView, 1);
        updateChart();
        resize(width() + kChartWidth, height());
    }
}

ReportWindow::~ReportWindow() = default;

// Places the label and editor at the current slot and advances it, so controls fill rows of
// kFilterColumns in call order.
QLineEdit *ReportWindow::addEdit(QGridLayout *grid, int &slot, const QString &caption, const QString &name)
{
    auto *edit = new QLineEdit(filterPanel());
    edit->setObjectName(name);
    grid->addWidget(new QLabel(caption, filterPanel()), slot / kFilterColumns, 2 * (slot % kFilterColumns), Qt::AlignRight);
    grid->addWidget(edit, slot / kFilterColumns, 2 * (slot % kFilterColumns) + 1);
    ++slot;
    return edit;
}

// Editable with NoInsert: typed text filters through currentText without being added to the list.
// The entries function is called with the window's database.
QComboBox *ReportWindow::addCombo(QGridLayout *grid, int &slot, const QString &caption, const QString &name,
                                  std::function<Read<QStringList>(Database &)> entries)
{
    auto *combo = new QComboBox(filterPanel());
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    fillListOnEntry(combo, [this, entries] { return entries(db()); });
    grid->addWidget(new QLabel(caption, filterPanel()), slot / kFilterColumns, 2 * (slot % kFilterColumns), Qt::AlignRight);
    grid->addWidget(combo, slot / kFilterColumns, 2 * (slot % kFilterColumns) + 1);
    ++slot;
    return combo;
}

// Date ranges go into filterRow before its closing stretch; the other controls fill a grid in
// filterRows in the fixed order of the checks below. The room detail's eight controls make two
// full rows of four.
void ReportWindow::buildFilters()
{
    QWidget *panel = filterPanel();
    QBoxLayout *row = filterRow();
    const QDate today = QDate::currentDate();
    // The first of the current month, the start of each range at opening.
    const QDate first(today.year(), today.month(), 1);
    auto addRange = [&](const QString &caption, std::unique_ptr<DateFilter> &from, std::unique_ptr<DateFilter> &to, const QString &suffix) {
        from = rangeEnd(panel, QStringLiteral("From"), first);
        to = rangeEnd(panel, QStringLiteral("To"), today);
        // Only the second range gets a suffix, so its widget names do not clash with the first
        // range's.
        if (!suffix.isEmpty()) {
            // dtpFromDate1, cbFromDate1 ...
            for (QWidget *w : {static_cast<QWidget *>(from->check()), static_cast<QWidget *>(from->date()),
                               static_cast<QWidget *>(to->check()), static_cast<QWidget *>(to->date())})
                w->setObjectName(w->objectName() + suffix);
        }
        // The row of filterRow() ends in a stretch: insert before it.
        const int at = row->count() - 1;
        auto *range = new QHBoxLayout;
        range->addWidget(new QLabel(caption, panel));
        range->addWidget(new QLabel(QStringLiteral("自"), panel));
        from->addTo(range);
        range->addWidget(new QLabel(QStringLiteral("至"), panel));
        to->addTo(range);
        range->addSpacing(16);
        row->insertLayout(at, range);
    };
    // The first range is always built, so reportFilter and periodCaption may dereference m_from
    // and m_to.
    addRange(m_shape.dateCaption, m_from, m_to, {});
    if (!m_shape.secondDateCaption.isEmpty())
        addRange(m_shape.secondDateCaption, m_from2, m_to2, QStringLiteral("1"));
    // Toggling the box runs the report again at once.
    if (m_shape.controls & ReportControl::IncludeOpen) {
        m_includeOpen = new QCheckBox(QStringLiteral("包含未结帐"), panel);
        m_includeOpen->setObjectName(QStringLiteral("cbJieZ"));
        row->insertWidget(row->count() - 1, m_includeOpen);
        connect(m_includeOpen, &QCheckBox::toggled, this, [this] { runReport(); });
    }

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // Only the editor columns (odd) stretch; label columns keep their natural width.
    for (int c = 0; c < kFilterColumns; ++c)
        grid->setColumnStretch(2 * c + 1, 1);
    filterRows()->addLayout(grid);
    int slot = 0;
    const unsigned c = m_shape.controls;
    if (c & ReportControl::Room)
        m_room = addEdit(grid, slot, QStringLiteral("客房编号："), QStringLiteral("edtKFcode"));
    if (c & ReportControl::RoomType)
        m_roomType = addCombo(grid, slot, QStringLiteral("客房类型："), QStringLiteral("cbbKFtype"), reportRoomTypeNames);
    if (c & ReportControl::Stay)
        m_stay = addEdit(grid, slot, QStringLiteral("入住单号："), QStringLiteral("edtRZcode"));
    if (c & ReportControl::Member)
        m_member = addEdit(grid, slot, QStringLiteral("会员编号："), QStringLiteral("edtHYcode"));
    if (c & ReportControl::Staff)
        m_staff = addCombo(grid, slot, QStringLiteral("服务人员："), QStringLiteral("cbbYWemp"), reportStaffNames);
    if (c & ReportControl::Guest)
        m_guest = addEdit(grid, slot, QStringLiteral("宾客姓名："), QStringLiteral("edtKHname"));
    if (c & ReportControl::Source)
        m_source = addCombo(grid, slot, QStringLiteral("客户来源："), QStringLiteral("cbbKHlaiYuan"), reportGuestSources);
    if (c & ReportControl::GoodName)
        m_goodName = addEdit(grid, slot, QStringLiteral("项目名称："), QStringLiteral("edtGoodName"));
    if (c & ReportControl::PaymentKind)
        m_paymentKind = addCombo(grid, slot, QStringLiteral("收款方式："), QStringLiteral("cbbSKtype"), reportPaymentKinds);
    if (c & ReportControl::Collector)
        m_collector = addCombo(grid, slot, QStringLiteral("收 款 人："), QStringLiteral("cbbSKemp"), reportStaffNames);
}

// Members of controls the shape leaves out are null and give empty texts; m_from2 and m_to2 exist
// only with a second date caption.
ReportFilter ReportWindow::reportFilter() const
{
    ReportFilter f;
    f.fromDate = m_from->captionDate();
    f.toDate = m_to->captionDate();
    if (m_from2) {
        f.fromDate2 = m_from2->captionDate();
        f.toDate2 = m_to2->captionDate();
    }
    f.room = trimmed(m_room);
    f.roomType = trimmed(m_roomType);
    f.stay = trimmed(m_stay);
    f.member = trimmed(m_member);
    f.staff = trimmed(m_staff);
    f.guest = trimmed(m_guest);
    f.source = trimmed(m_source);
    f.goodName = trimmed(m_goodName);
    f.paymentKind = trimmed(m_paymentKind);
    f.collector = trimmed(m_collector);
    f.includeOpen = m_includeOpen && m_includeOpen->isChecked();
    return f;
}

// The base's filter is ignored: a report reads only its own panel.
BoundQuery ReportWindow::listQuery(const RegisterFilter &) const
{
    return m_shape.query(reportFilter());
}

// Always the first range; runReport picks the second range itself for the status bar.
QString ReportWindow::periodCaption() const
{
    return PeriodCaption(m_from->captionDate(), m_to->captionDate());
}

ReportVariables ReportWindow::reportVariables() const
{
    return standardReportVariables(dm().session().hotelName, periodCaption());
}

// m_showing makes queryRecords do nothing while the base shows the window, so opening runs no
// report; the list buttons stay off until the first run.
void ReportWindow::formShow()
{
    m_showing = true;
    RegisterWindow::formShow(); // layout; no report yet
    m_showing = false;
    setListButtonsEnabled(false);
}

// Query requests outside opening run the report.
void ReportWindow::queryRecords()
{
    if (!m_showing)
        runReport();
}

// Enables the list buttons, runs the base query under a wait cursor, then updates the record
// count, the period text and the chart in that order.
void ReportWindow::runReport()
{
    setListButtonsEnabled(true);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RegisterWindow::queryRecords();
    if (m_chartView)
        grid()->fetchAll(); // the chart shows every row
    // The label is held through QPointer, so a count arriving after the label is gone sets
    // nothing.
    grid()->showRecordCount([label = QPointer<QLabel>(recordCountLabel())](int count) {
        if (label)
            label->setText(kReportCountText + QString::number(count));
    });
    // The room detail states the period of its settlements: its 结帐日期 range.
    m_periodLabel->setText(m_from2 ? PeriodCaption(m_from2->captionDate(), m_to2->captionDate()) : periodCaption());
    // After fetchAll, so a chart gets every row rather than only those read so far.
    updateChart();
    QApplication::restoreOverrideCursor();
}

// Format two prints the grid's own data with the report caption and the first range's period.
void ReportWindow::printGridFormat()
{
    PrintOptions options;
    options.parent = this;
    PrintGrid(grid()->gridData(), m_shape.caption, 0, QStringLiteral("date"), periodCaption(), options);
}

// One point per grid row, the label field as text and the value field as a number; a closed grid
// gives zero rows and an empty chart.
void ReportWindow::updateChart()
{
    if (!m_chartView)
        return;
    const ReportChart &shape = *m_shape.chart;
    QList<ChartPoint> points;
    const int rows = grid()->isOpen() ? grid()->rowCount() : 0;
    for (int row = 0; row < rows; ++row)
        points.push_back({grid()->value(row, shape.labelField).toString(), grid()->value(row, shape.valueField).toDouble()});
    // The old chart is taken before setChart and deleted after it, because the view stops owning
    // it once replaced.
    QChart *old = m_chartView->chart();
    m_chartView->setChart(makeReportChart(shape, points));
    delete old; // the view gives up the chart it showed
}

} // namespace hotel
