/*
 * Runs a two-tab list window over the operators' work log and the shift handovers. Each tab has
 * its own filter row and DataGrid: the base grid serves the work log, and m_shiftGrid serves the
 * shift log. onShiftPage reads the tab index and decides which grid, query, title and buttons
 * every action uses. Queries run on 查询, on a page switch or after a clearing. They are skipped
 * while formShow runs.
 */
#include "reports/ufrmLogMan.h"

#include "data/Messages.h"
#include "reports/WorkLog.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/GridExport.h"
#include "ui/RegisterWindow.h"
#include "ui/print/Printing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

constexpr unsigned kLogButtons = ListWindow::Delete | ListWindow::kNavigation | ListWindow::Query | ListWindow::Print | ListWindow::Expert
    | ListWindow::Exit;

const QString kWorkLogTitle = QStringLiteral("工作日志列表");
const QString kShiftLogTitle = QStringLiteral("交班日志列表");

// The combo is editable with NoInsert, so typed text works as a filter without being added to the
// entries.
QComboBox *filterCombo(QWidget *parent, const QString &name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(110);
    return combo;
}

// One page: its filter row above its grid.
QWidget *page(QWidget *parent, QHBoxLayout *filters, DataGrid *grid)
{
    auto *w = new QWidget(parent);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(4, 4, 4, 4);
    // The stretch after the filters keeps them packed at the left of the row, and the grid's
    // stretch of 1 takes all the spare height.
    filters->addStretch(1);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    return w;
}

void addRange(QHBoxLayout *row, QWidget *parent, const DateFilter &from, const DateFilter &to)
{
    row->addWidget(new QLabel(QStringLiteral("操作日期"), parent));
    from.addTo(row);
    row->addWidget(new QLabel(QStringLiteral("至"), parent));
    to.addTo(row);
}

} // namespace

TfrmLogMan::TfrmLogMan(TdmData &dm, QWidget *parent) : ListWindow(dm, kLogButtons, parent)
{
    setObjectName(QStringLiteral("frmLogMan"));
    setWindowTitle(QStringLiteral("工作日志管理"));
    // The Delete button gets a new caption because deleteRecord empties the whole work log rather
    // than removing one row.
    if (QToolButton *clear = button(Delete))
        clear->setText(QStringLiteral("清除"));

    // F_OperClock is the alias that workLogQuery adds for F_OperDate, so the same value shows once
    // as a date and once as a time.
    grid()->setColumns({GridColumn{QStringLiteral("F_EmpName"), QStringLiteral("操作员"), 100},
                        GridColumn{QStringLiteral("F_OperType"), QStringLiteral("操作类型"), 260},
                        GridColumn{QStringLiteral("F_OperDate"), QStringLiteral("操作日期"), 100}.format(QStringLiteral("yyyy-mm-dd")),
                        GridColumn{QStringLiteral("F_OperClock"), QStringLiteral("操作时间"), 90}.format(QStringLiteral("hh:nn:ss"))});
    m_shiftGrid = new DataGrid(this);
    m_shiftGrid->setObjectName(QStringLiteral("DBGridEh2"));
    auto money = [](const char *field, const char *title) {
        return GridColumn{QString::fromLatin1(field), QString::fromUtf8(title), 90}.format(QStringLiteral("0.00##")).right();
    };
    m_shiftGrid->setColumns({GridColumn{QStringLiteral("F_fromDate"), QStringLiteral("开始日期"), 140},
                             GridColumn{QStringLiteral("F_toDate"), QStringLiteral("交班日期"), 140}, money("F_beginPrice", "前班余额"),
                             money("F_enterPrice", "本班收入"), money("F_SJprice", "上交营业款"), money("F_BCprice", "补充营业款"),
                             money("F_endPrice", "交班金额"), GridColumn{QStringLiteral("F_BanCI"), QStringLiteral("班次"), 70},
                             GridColumn{QStringLiteral("F_JBemp"), QStringLiteral("交班员工"), 80},
                             GridColumn{QStringLiteral("F_memo1"), QStringLiteral("备注"), 160}});
    setLayoutName(QStringLiteral("rzlistgl"));
    setGridLayoutName(m_shiftGrid, QStringLiteral("jblistgl"));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_pages->addTab(buildWorkLogPage(), QStringLiteral(" 工作日志 "));
    m_pages->addTab(buildShiftPage(), QStringLiteral(" 交班日志 "));
    gridSplitter()->hide(); // the grids live on the pages
    bodyLayout()->addWidget(m_pages, 1);
    // This is connected after both addTab calls, so inserting the pages does not run a query
    // during construction.
    connect(m_pages, &QTabWidget::currentChanged, this, &TfrmLogMan::pageChanged);

    // Navigation acts on the grid of the page shown.
    for (Button b : {First, Prior, Next, Last}) {
        // disconnect(this) drops every existing connection from the button to this window before
        // the page-aware handler is added. In the reverse order, the new lambda would be dropped
        // as well.
        QToolButton *tb = button(b);
        tb->disconnect(this);
        connect(tb, &QToolButton::clicked, this, [this, b] {
            DataGrid *g = currentGrid();
            switch (b) {
            case First: g->first(); break;
            case Prior: g->prior(); break;
            case Next: g->next(); break;
            default: g->last(); break;
            }
        });
    }
    resize(900, 600);
}

TfrmLogMan::~TfrmLogMan() = default;

QWidget *TfrmLogMan::buildWorkLogPage()
{
    // The range defaults to the first of the current month at 00:00:01 through today at 23:59:59.
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    m_from = std::make_unique<DateFilter>(this, QStringLiteral("From"), first, QTime(0, 0, 1));
    m_to = std::make_unique<DateFilter>(this, QStringLiteral("To"), today, QTime(23, 59, 59));
    m_operator = filterCombo(this, QStringLiteral("cbbEmpName"));
    fillListOnEntry(m_operator, [this] { return workLogOperators(db()); });
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("操 作 员"), this));
    row->addWidget(m_operator);
    row->addSpacing(12);
    addRange(row, this, *m_from, *m_to);
    // Adding the base grid() to this page's layout reparents it, so it leaves its original place
    // in the window.
    return page(this, row, grid());
}

QWidget *TfrmLogMan::buildShiftPage()
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    // Both tabs create DateFilters named From and To. The loop below appends 1 to this tab's
    // widget names to keep the two sets apart.
    m_from1 = std::make_unique<DateFilter>(this, QStringLiteral("From"), first, QTime(0, 0, 1));
    m_to1 = std::make_unique<DateFilter>(this, QStringLiteral("To"), today, QTime(23, 59, 59));
    // cbFromDate1, dtpFromDate1, dtpFromTime1 ...
    for (const DateFilter *f : {m_from1.get(), m_to1.get()})
        for (QWidget *w : {static_cast<QWidget *>(f->check()), static_cast<QWidget *>(f->date()), static_cast<QWidget *>(f->time())})
            w->setObjectName(w->objectName() + QLatin1Char('1'));
    m_shift = filterCombo(this, QStringLiteral("cbbBanCI"));
    fillListOnEntry(m_shift, [this] { return shiftNames(db()); });
    m_employee = filterCombo(this, QStringLiteral("cbbJBemp"));
    // The employee list reuses the work log's operator names, not the names stored in the handover
    // rows.
    fillListOnEntry(m_employee, [this] { return workLogOperators(db()); });
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("班次"), this));
    row->addWidget(m_shift);
    row->addWidget(new QLabel(QStringLiteral("交班员工"), this));
    row->addWidget(m_employee);
    row->addSpacing(12);
    addRange(row, this, *m_from1, *m_to1);
    return page(this, row, m_shiftGrid);
}

bool TfrmLogMan::onShiftPage() const
{
    return m_pages->currentIndex() == 1;
}

DataGrid *TfrmLogMan::currentGrid() const
{
    return onShiftPage() ? m_shiftGrid : grid();
}

void TfrmLogMan::formShow()
{
    // While m_showing is set, queryRecords returns at once during the base formShow. The three
    // buttons then stay disabled until a query enables them again.
    m_showing = true;
    ListWindow::formShow(); // layouts; the first query waits for 查询
    m_showing = false;
    for (Button b : {Delete, Print, Expert})
        setButtonEnabled(b, false);
}

void TfrmLogMan::pageChanged()
{
    // A page switch reruns the query for the newly shown page, so its buttons and record count
    // follow that page.
    queryRecords();
}

void TfrmLogMan::queryRecords()
{
    if (m_showing)
        return;
    setButtonEnabled(Delete, !onShiftPage());
    setButtonEnabled(Print, true);
    setButtonEnabled(Expert, true);
    BoundQuery q;
    // The braces fill the filter structs in declaration order, so on the shift page the employee
    // text must come before the shift text.
    if (onShiftPage())
        q = shiftLogQuery({m_from1->filterText(), m_to1->filterText(), m_employee->currentText(), m_shift->currentText()});
    else
        q = workLogQuery({m_from->filterText(), m_to->filterText(), m_operator->currentText()});
    QString error;
    DataGrid *g = currentGrid();
    if (!g->open(db(), q.sql, q.params, &error))
        showResult(this, Result::failed(kOpenFailedText, error));
    recordCountLabel()->setText(QStringLiteral("记录数/") + QString::number(g->recordCount()));
}

void TfrmLogMan::deleteRecord()
{
    // The shift handovers are the cash desk's record: only the work log is ever cleared.
    if (onShiftPage() || grid()->isEmpty())
        return;
    if (ShowMess(QStringLiteral("真的要清除当前所有工作日志记录吗？"), MessKind::Question) != kAnswerYes)
        return;
    // clearWorkLog deletes every LogREC row, not just the rows on screen. The query that follows
    // refreshes the grid and the count.
    showResult(this, clearWorkLog(db()));
    queryRecords();
}

void TfrmLogMan::printRecords()
{
    DataGrid *g = currentGrid();
    if (g->isEmpty())
        return;
    PrintOptions options;
    options.parent = this;
    PrintGrid(g->gridData(), onShiftPage() ? kShiftLogTitle : kWorkLogTitle, 1, QStringLiteral("date"), QString(), options);
}

void TfrmLogMan::exportRecords()
{
    ExportGridToFile(currentGrid(), onShiftPage() ? kShiftLogTitle : kWorkLogTitle, 1, this);
}

} // namespace hotel
