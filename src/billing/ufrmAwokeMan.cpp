/*
 * Shows two room lists in tabs. The first lists reminders for stays whose arrival time lies
 * between two date bounds, filtered by four check boxes. The second lists stays whose deposit
 * falls short as of a chosen date and time. Switching tabs or pressing refresh queries the shown
 * tab, and printing and report design work on the shown grid with its own template. The "remind at
 * start" box is written to the config whenever the dialog ends; openRemindersAtStart reads that
 * setting and the operator's right to decide whether to open the window after login.
 */
#include "billing/ufrmAwokeMan.h"

#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "data/Services.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/GridLayout.h"
#include "ui/RegisterWindow.h"
#include "ui/StayColumns.h"
#include "ui/Utility.h"
#include "ui/print/Printing.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace hotel {

namespace {

// Money format for the reminder columns and for the money columns of the shortfall grid.
const QString kPrice = QStringLiteral("0.00##");
const QString kReminderLayout = QStringLiteral("awokeman1");
const QString kShortfallLayout = QStringLiteral("awokeman2");
const QString kReminderTemplate = QStringLiteral("frAwokeMan1");
const QString kShortfallTemplate = QStringLiteral("frAwokeMan2");
// The dialog and openRemindersAtStart both read and write cfg::kRemindAtStart under this section,
// so they share one setting.
const char *const kSettingsSection = "set";

// The stay's own columns, with the money in the reminders' plainer format.
QList<GridColumn> reminderColumns()
{
    // The stay columns are reused. F_RZrate loses its display format; every other formatted column
    // gets kPrice and a width of 70; unformatted columns stay as they are.
    QList<GridColumn> columns = stayColumns();
    for (GridColumn &column : columns) {
        if (column.fieldName == QLatin1String("F_RZrate")) {
            column.displayFormat.clear();
        } else if (!column.displayFormat.isEmpty()) {
            column.displayFormat = kPrice;
            column.width = 70;
        }
    }
    return columns;
}

QList<GridColumn> shortfallColumns()
{
    // Fixed column set for the shortfall grid; the summed columns show totals in the footer, which
    // buildShortfallTab turns on.
    return {
        GridColumn{"F_RZcode", "入住单号", 100}.footer(QStringLiteral("合  计")),
        GridColumn{"F_KHname", "客户姓名", 80},
        GridColumn{"F_KHphone", "联系电话", 100},
        GridColumn{"F_KHZJtype", "证件类型", 80},
        GridColumn{"F_KHZJcode", "证件号码", 140},
        GridColumn{"F_RZnum", "入住人数", 60}.right().sum(),
        GridColumn{"F_RZtime", "入住时间", 135},
        GridColumn{"F_KFcode", "客房编号", 70},
        GridColumn{"F_KFtype", "客房类型", 80},
        GridColumn{"F_KFprice", "客房价格", 70}.format(kPrice).right().sum(),
        GridColumn{"F_RZrate", "折扣", 50}.right(),
        GridColumn{"F_RZprice", "入住价格", 70}.format(kPrice).right().sum(),
        GridColumn{"F_IFjiaC", "是否加床", 60}.check(),
        GridColumn{"F_jiaCprice", "加床价格", 70}.format(kPrice).right().sum(),
        GridColumn{"F_SZnum", "实住天数", 60}.right().sum(),
        GridColumn{"F_JZcode", "结帐单号", 100},
        GridColumn{"F_JZtime", "结帐时间", 135},
        GridColumn{"F_JKFprice", "房费金额", 80}.format(kPrice).right().sum(),
        GridColumn{"F_JQTprice", "其他消费", 80}.format(kPrice).right().sum(),
        GridColumn{"F_XFtotal", "消费合计", 80}.format(kPrice).right().sum(),
        GridColumn{"F_YJKprice", "押金款", 80}.format(kPrice).right().sum(),
        GridColumn{"F_MLprice", "不足金额", 80}.format(kPrice).right().sum(),
        GridColumn{"F_YWemp", "服务人员", 80},
    };
}

QPushButton *button(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // In a dialog a push button that is auto-default becomes the default when focused and Enter
    // clicks it; these buttons never do.
    b->setAutoDefault(false);
    return b;
}

// A tab: its titled panel holds the filter row over the grid.
QWidget *tabPage(const QString &title, QLayout *filters, DataGrid *grid, QWidget *page)
{
    auto *panel = new QGroupBox(title, page);
    auto *inner = new QVBoxLayout(panel);
    inner->addLayout(filters);
    // Stretch 1 gives the grid all spare height below the filter row.
    inner->addWidget(grid, 1);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(panel);
    return page;
}

} // namespace

TfrmAwokeMan::TfrmAwokeMan(TdmData &dm, QWidget *parent, const QDateTime &now) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmAwokeMan"));
    setWindowTitle(QStringLiteral("客房事务提醒"));

    auto *btnRefresh = button(QStringLiteral("刷新(&R)"), "btnRefresh", this);
    auto *btnPrint = button(QStringLiteral("打印(&P)"), "btnPrint", this);
    m_btnSet = button(QStringLiteral("报表设置"), "btnSet", this);
    auto *btnClose = button(QStringLiteral("关闭(&C)"), "btnClose", this);
    m_cbAwoke = new QCheckBox(QStringLiteral("每次启动弹出提醒窗口"), this);
    m_cbAwoke->setObjectName(QStringLiteral("cbAwoke"));
    connect(btnRefresh, &QPushButton::clicked, this, &TfrmAwokeMan::refresh);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmAwokeMan::btnPrintClick);
    connect(m_btnSet, &QPushButton::clicked, this, &TfrmAwokeMan::btnSetClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto *top = new QHBoxLayout;
    for (QPushButton *b : {btnRefresh, btnPrint, m_btnSet, btnClose})
        top->addWidget(b);
    top->addStretch();
    top->addWidget(m_cbAwoke);

    // The arrival bounds: from the first of the month to the end of today.
    const QDate today = now.date();
    // On the 17th of a month, From is the 1st at 00:00:01 and To is the 17th at 23:59:59. Both
    // filters must exist before buildReminderTab, which adds them to its filter row.
    m_from = std::make_unique<DateFilter>(this, QStringLiteral("From"), QDate(today.year(), today.month(), 1), QTime(0, 0, 1));
    m_to = std::make_unique<DateFilter>(this, QStringLiteral("To"), today, QTime(23, 59, 59));
    // The date and time edits start on this dialog and move to the shortfall page in
    // buildShortfallTab; the shortfall query starts at the time the dialog was built.
    m_dtpCurDate = new QDateEdit(today, this);
    m_dtpCurDate->setObjectName(QStringLiteral("dtpCurDate"));
    m_dtpCurDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_dtpCurDate->setCalendarPopup(true);
    m_dtpCurTime = new QTimeEdit(now.time(), this);
    m_dtpCurTime->setObjectName(QStringLiteral("dtpCurTime"));
    m_dtpCurTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pcAwoke"));
    m_tabs->addTab(buildReminderTab(), QStringLiteral(" 客房事务提醒 "));
    m_tabs->addTab(buildShortfallTab(), QStringLiteral(" 押金客房不足 "));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);

    m_cbAwoke->setChecked(dm.config().readBool(QString::fromLatin1(kSettingsSection), QString::fromLatin1(cfg::kRemindAtStart), false));
    // The grids exist only once the tabs are built, so their saved layouts are applied here.
    applyGridLayout(m_grid1, dm.db(), kReminderLayout);
    applyGridLayout(m_grid2, dm.db(), kShortfallLayout);
    // Report design is offered only to administrators.
    m_btnSet->setVisible(isAdministrator(dm.session().currentOperator));
    // Queries return at once while m_loading is set; it is cleared only after the widgets, the
    // settings and the layouts are in place.
    m_loading = false;
    // The first query runs once here. currentChanged is connected only afterwards, so adding the
    // tabs does not start a refresh.
    queryReminders();
    connect(m_tabs, &QTabWidget::currentChanged, this, &TfrmAwokeMan::refresh);

    resize(1100, 620);
    btnRefresh->setFocus();
}

TfrmAwokeMan::~TfrmAwokeMan() = default;

QWidget *TfrmAwokeMan::buildReminderTab()
{
    auto *page = new QWidget(this);
    m_cbZaoCan = new QCheckBox(QStringLiteral("提供早餐"), page);
    m_cbZaoCan->setObjectName(QStringLiteral("cbZaoCan"));
    m_cbJiaoXing = new QCheckBox(QStringLiteral("定时叫醒"), page);
    m_cbJiaoXing->setObjectName(QStringLiteral("cbJiaoXing"));
    m_cbBaoMi = new QCheckBox(QStringLiteral("入住保密"), page);
    m_cbBaoMi->setObjectName(QStringLiteral("cbBaoMi"));
    m_cbVip = new QCheckBox(QStringLiteral("VIP贵宾"), page);
    m_cbVip->setObjectName(QStringLiteral("cbVip"));
    for (QCheckBox *box : {m_cbZaoCan, m_cbJiaoXing, m_cbBaoMi, m_cbVip})
        connect(box, &QCheckBox::clicked, this, &TfrmAwokeMan::queryReminders);
    auto *query = button(QStringLiteral("查询"), "btnQuery1", page);
    connect(query, &QPushButton::clicked, this, &TfrmAwokeMan::queryReminders);
    auto *reset = button(QStringLiteral("Button1"), "Button1", page);

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("入住日期：自"), page));
    m_from->addTo(filters);
    filters->addWidget(new QLabel(QStringLiteral("至"), page));
    m_to->addTo(filters);
    filters->addSpacing(12);
    for (QCheckBox *box : {m_cbZaoCan, m_cbJiaoXing, m_cbBaoMi, m_cbVip})
        filters->addWidget(box);
    filters->addSpacing(12);
    filters->addWidget(query);
    filters->addStretch();
    filters->addWidget(reset);

    m_grid1 = new DataGrid(page);
    m_grid1->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid1->setColumns(reminderColumns());
    addGridCommands(m_grid1, kReminderLayout, reset);
    return tabPage(QStringLiteral("当前客房事务提醒列表"), filters, m_grid1, page);
}

QWidget *TfrmAwokeMan::buildShortfallTab()
{
    auto *page = new QWidget(this);
    // The edits built in the constructor move onto this page so the filter row can hold them.
    m_dtpCurDate->setParent(page);
    m_dtpCurTime->setParent(page);
    auto *query = button(QStringLiteral("查询"), "btnQuery2", page);
    connect(query, &QPushButton::clicked, this, &TfrmAwokeMan::queryShortfalls);
    auto *reset = button(QStringLiteral("Button2"), "Button2", page);

    auto *filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("当前时间：自"), page));
    filters->addWidget(m_dtpCurDate);
    filters->addWidget(m_dtpCurTime);
    filters->addSpacing(12);
    filters->addWidget(query);
    filters->addStretch();
    filters->addWidget(reset);

    m_grid2 = new DataGrid(page);
    m_grid2->setObjectName(QStringLiteral("DBGridEh2"));
    m_grid2->setColumns(shortfallColumns());
    m_grid2->setFooterVisible(true);
    addGridCommands(m_grid2, kShortfallLayout, reset);
    return tabPage(QStringLiteral("当前押金客房不足列表"), filters, m_grid2, page);
}

void TfrmAwokeMan::addGridCommands(DataGrid *grid, const QString &layoutName, QPushButton *reset)
{
    reset->setToolTip(QStringLiteral("以当前列设置替换保存的网格设置"));
    // Replaces the saved layout with the grid's current columns. The grid is the context object,
    // so the connection ends with the grid.
    connect(reset, &QPushButton::clicked, grid, [this, grid, layoutName] { ResetGridLayout(grid, m_dm.db(), layoutName); });
    QAction *locate = grid->popupMenu()->addAction(QStringLiteral("定位到此合同"));
    locate->setObjectName(QStringLiteral("actLocate"));
    // Locating closes the dialog with Accepted, the same result as the close button.
    connect(locate, &QAction::triggered, this, &QDialog::accept);
}

DataGrid *TfrmAwokeMan::shownGrid() const
{
    // Index 0 is the reminder tab and anything else the shortfall tab, in the order the tabs were
    // added.
    return m_tabs->currentIndex() == 0 ? m_grid1 : m_grid2;
}

void TfrmAwokeMan::refresh()
{
    if (m_tabs->currentIndex() == 0)
        queryReminders();
    else
        queryShortfalls();
}

void TfrmAwokeMan::queryReminders()
{
    if (m_loading)
        return;
    ReminderFilter filter;
    filter.fromTime = m_from->filterText();
    filter.toTime = m_to->filterText();
    filter.breakfast = m_cbZaoCan->isChecked();
    filter.wakeUp = m_cbJiaoXing->isChecked();
    filter.secrecy = m_cbBaoMi->isChecked();
    filter.vip = m_cbVip->isChecked();
    const BoundQuery query = reminderQuery(filter);
    QString error;
    // The grid runs the query against the database itself. On failure the error text is shown and
    // the grid is left as it was.
    if (!m_grid1->open(m_dm.db(), query.sql, query.params, &error))
        showResult(this, Result::failed(kOpenFailedText, error));
}

void TfrmAwokeMan::queryShortfalls()
{
    if (m_loading)
        return;
    // The as-of moment joins the date edit and the time edit.
    const QDateTime asOf(m_dtpCurDate->date(), m_dtpCurTime->time());
    const ShortfallList list = depositShortfalls(m_dm.db(), asOf);
    if (!list.result.ok) {
        // On failure the old rows are cleared, so no earlier result stays on screen under the
        // error.
        m_grid2->clearRows();
        showResult(this, list.result);
        return;
    }
    // In memory only: the grid is not bound to the table, so nothing can be written back.
    m_grid2->setRows(list.rows.columns, list.rows.rows);
}

void TfrmAwokeMan::btnPrintClick()
{
    DataGrid *grid = shownGrid();
    // Printing and design return silently while the shown grid is not open.
    if (!grid->isOpen())
        return;
    const bool first = grid == m_grid1;
    // The reminder tab prints the arrival period of the two bounds, and the shortfall tab the
    // as-of moment in kDateTimeFormat.
    const QString caption = first ? PeriodCaption(m_from->captionDate(), m_to->captionDate(), QStringLiteral("入住"))
                                  : QStringLiteral("当前时间：")
            + QDateTime(m_dtpCurDate->date(), m_dtpCurTime->time()).toString(QString::fromLatin1(kDateTimeFormat));
    PrintOptions options;
    options.parent = this;
    PrintReport(first ? kReminderTemplate : kShortfallTemplate, standardReportVariables(m_dm.session().hotelName, caption),
                registerDataset(grid), options);
}

void TfrmAwokeMan::btnSetClick()
{
    DataGrid *grid = shownGrid();
    if (!grid->isOpen())
        return;
    const bool first = grid == m_grid1;
    // Design gets the standard variables without a caption and the shown grid's rows as data.
    DesignReport(first ? kReminderTemplate : kShortfallTemplate, standardReportVariables(m_dm.session().hotelName), {registerDataset(grid)},
                 this);
}

void TfrmAwokeMan::done(int result)
{
    Config &config = m_dm.config();
    // done runs on accept, on reject and on locate alike, so the box is saved however the dialog
    // ends; sync writes it out at once.
    config.writeBool(QString::fromLatin1(kSettingsSection), QString::fromLatin1(cfg::kRemindAtStart), m_cbAwoke->isChecked());
    config.sync();
    QDialog::done(result);
}

bool openRemindersAtStart(TdmData &dm, QWidget *parent)
{
    // Off by default: with no stored setting the window does not open.
    if (!dm.config().readBool(QString::fromLatin1(kSettingsSection), QString::fromLatin1(cfg::kRemindAtStart), false))
        return false;
    // The setting belongs to the desk, the right to the operator who just logged in.
    if (!dm.CanUse(QStringLiteral("411")))
        return false;
    TfrmAwokeMan window(dm, parent);
    DispFormPos(&window, 1);
    window.exec();
    // True means the window was shown, whatever way it was closed.
    return true;
}

} // namespace hotel
