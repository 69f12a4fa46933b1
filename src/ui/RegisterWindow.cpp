/*
 * Builds register windows: a ListWindow whose grid is filled from listQuery() with a filter read
 * from the standard widgets that the RegisterShape asks for. The constructor sets the columns, the
 * date range, the text search and an optional RegisterSideList. Each filter change calls
 * requery(), which does nothing until formShow() sets m_ready; after that it reruns the query and
 * puts the cursor back on the same key. New, edit and delete go through virtual hooks and reload
 * the list afterwards. Printing either prints the grid or fills a report template with
 * registerDataset().
 */
#include "ui/RegisterWindow.h"

#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "data/Result.h"
#include "ui/DataGrid.h"
#include "ui/EditWindow.h"
#include "ui/FieldKit.h"
#include "ui/GridExport.h"
#include "ui/GridModel.h"
#include "ui/Utility.h"
#include "ui/print/Printing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hotel {

// Starts from the grid's shown columns and adds, on each row, every model field that is not
// already among them, comparing names without case; e.g. with a shown column "F_Name", a model
// field "f_name" is skipped. Rows of the dataset and of the model are matched by index.
ReportDataset registerDataset(DataGrid *grid)
{
    ReportDataset data = datasetFromGrid(grid->gridData());
    const GridModel *model = grid->gridModel();
    QStringList shown;
    for (const QString &field : std::as_const(data.fields))
        shown << field.toLower();
    for (const QString &field : model->fields()) {
        if (shown.contains(field.toLower()))
            continue;
        for (int row = 0; row < data.rows.size(); ++row)
            data.rows[row].insert(field, model->value(row, field));
    }
    return data;
}

// --- DateFilter

DateFilter::DateFilter(QWidget *parent, const QString &names, const QDate &date, const QTime &time, bool withTime)
    : m_check(new QCheckBox(parent)), m_date(new QDateEdit(date, parent)), m_time(new QTimeEdit(time, parent))
{
    m_check->setObjectName(QStringLiteral("cb%1Date").arg(names));
    // Ticked at start, so a new window is filtered by date from its first list.
    m_check->setChecked(true);
    m_check->setToolTip(QStringLiteral("不勾选时不限日期"));
    m_date->setObjectName(QStringLiteral("dtp%1Date").arg(names));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setCalendarPopup(true);
    m_time->setObjectName(QStringLiteral("dtp%1Time").arg(names));
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // A hidden time picker still keeps its time, which filterText() joins to the date.
    m_time->setVisible(withTime);
    // Unticking disables both pickers but keeps their values, so ticking again restores the same
    // range.
    QObject::connect(m_check, &QCheckBox::toggled, m_date, [this](bool on) {
        m_date->setEnabled(on);
        m_time->setEnabled(on);
    });
}

void DateFilter::addTo(QBoxLayout *layout) const
{
    layout->addWidget(m_check);
    layout->addWidget(m_date);
    layout->addWidget(m_time);
}

void DateFilter::onChange(std::function<void()> changed)
{
    // The time picker is not connected, so a new time takes effect only when something else runs
    // the list. Each connection's context is its own widget, so it ends with that widget.
    QObject::connect(m_check, &QCheckBox::toggled, m_check, [changed] { changed(); });
    QObject::connect(m_date, &QDateEdit::dateChanged, m_date, [changed] { changed(); });
}

QString DateFilter::filterText() const
{
    if (!m_check->isChecked())
        return {};
    // Date and time are joined into one QDateTime; e.g. the default from-time 00:00:01 makes the
    // range start one second into the chosen day.
    return QDateTime(m_date->date(), m_time->time()).toString(QString::fromLatin1(kDateTimeFormat));
}

std::optional<QDate> DateFilter::captionDate() const
{
    if (!m_check->isChecked())
        return std::nullopt;
    return m_date->date();
}

// --- RegisterSideList

RegisterSideList::RegisterSideList(const QStringList &groups, QWidget *parent)
    : QWidget(parent), m_groups(new QComboBox(this)), m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("pList"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    m_groups->setObjectName(QStringLiteral("cbbListType"));
    m_groups->addItems(groups);
    auto *refresh = makeButton(this, "btnRefreshList", QStringLiteral("刷新列表"));
    auto *top = new QHBoxLayout;
    top->addWidget(m_groups, 1);
    top->addWidget(refresh);
    layout->addLayout(top);

    m_list->setObjectName(QStringLiteral("lvList"));
    m_list->setColumnCount(1);
    m_list->setRootIsDecorated(false);
    m_list->setHeaderLabel(groupTitle());
    m_list->header()->setDefaultAlignment(Qt::AlignCenter);
    layout->addWidget(m_list, 1);
    setFixedWidth(170);

    // A grouping change and the refresh button both emit reloadWanted; the window then reloads the
    // names and reruns the list.
    connect(m_groups, &QComboBox::currentIndexChanged, this, [this] { emit reloadWanted(); });
    connect(refresh, &QPushButton::clicked, this, [this] { emit reloadWanted(); });
    connect(m_list, &QTreeWidget::itemClicked, this, [this] { emit nameChosen(); });
}

int RegisterSideList::group() const
{
    return m_groups->currentIndex();
}

QString RegisterSideList::groupTitle() const
{
    return m_groups->currentText();
}

QString RegisterSideList::chosenName() const
{
    QTreeWidgetItem *item = m_list->currentItem();
    // Row 0 is always the 全部 row that setNames adds first, so both it and no current row give
    // empty, which means no side condition.
    if (!item || m_list->indexOfTopLevelItem(item) <= 0)
        return {};
    return item->text(0);
}

void RegisterSideList::setNames(const QStringList &names)
{
    // The list's signals are blocked while it is rebuilt, so clearing and choosing row 0 emit
    // nothing.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    m_list->setHeaderLabel(groupTitle());
    m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{kAllEntry}));
    for (const QString &name : names)
        m_list->addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
    m_list->setCurrentItem(m_list->topLevelItem(0));
}

// --- RegisterWindow

RegisterWindow::RegisterWindow(TdmData &dm, const RegisterShape &shape, QWidget *parent)
    : ListWindow(dm, shape.buttons, parent), m_shape(shape)
{
    setObjectName(shape.objectName);
    setWindowTitle(shape.caption);
    grid()->setColumns(shape.columns);
    // The visible column widths plus the side list's width go to sizeForGrid, which sizes the
    // window around them.
    int width = 0;
    for (const GridColumn &column : shape.columns) {
        if (column.checkBox)
            grid()->setCheckField(column.fieldName);
        if (column.visible)
            width += column.width;
    }
    // An empty layoutName leaves the grid without a named layout.
    if (!shape.layoutName.isEmpty())
        setLayoutName(shape.layoutName);
    buildStandardFilters();
    if (!shape.sideGroups.isEmpty()) {
        m_side = new RegisterSideList(shape.sideGroups, this);
        // Inserted at index 0 of the body, so the side list sits before the grid.
        bodyLayout()->insertWidget(0, m_side);
        connect(m_side, &RegisterSideList::reloadWanted, this, [this] {
            reloadSideList();
            requery();
        });
        connect(m_side, &RegisterSideList::nameChosen, this, &RegisterWindow::requery);
        // This width is 170, fixed in the side list's constructor.
        width += m_side->width();
    }
    sizeForGrid(this, width);
}

RegisterWindow::~RegisterWindow() = default;

void RegisterWindow::buildStandardFilters()
{
    QWidget *panel = filterPanel();
    // The panel gets a vertical stack of rows; the standard filters fill the first, and a window
    // adds further rows through filterRows().
    m_filterRows = new QVBoxLayout(panel);
    m_filterRows->setContentsMargins(6, 4, 6, 2);
    m_filterRows->setSpacing(4);
    auto *row = new QHBoxLayout;
    m_filterRow = row;
    m_filterRows->addLayout(row);

    if (!m_shape.dateCaption.isEmpty()) {
        const QDate today = QDate::currentDate();
        // Without dates in the shape, the range runs from the first of the current month to today.
        const QDate from = m_shape.fromDate.isValid() ? m_shape.fromDate : QDate(today.year(), today.month(), 1);
        const QDate to = m_shape.toDate.isValid() ? m_shape.toDate : today;
        m_from = std::make_unique<DateFilter>(panel, QStringLiteral("From"), from, m_shape.fromTime, m_shape.withTimes);
        m_to = std::make_unique<DateFilter>(panel, QStringLiteral("To"), to, m_shape.toTime, m_shape.withTimes);
        row->addWidget(new QLabel(m_shape.dateCaption, panel));
        m_from->addTo(row);
        row->addWidget(new QLabel(QStringLiteral("至"), panel));
        m_to->addTo(row);
        row->addSpacing(16);
        // These calls only reach the list once formShow() has set m_ready.
        m_from->onChange([this] { requery(); });
        m_to->onChange([this] { requery(); });
    }
    if (!m_shape.searchEntries.isEmpty()) {
        row->addWidget(new QLabel(QStringLiteral("查询类型："), panel));
        m_searchEntry = new QComboBox(panel);
        m_searchEntry->setObjectName(QStringLiteral("ComboBox1"));
        m_searchEntry->addItems(m_shape.searchEntries);
        // No entry is chosen at start, so filter().searchEntry stays -1 until the user picks one.
        m_searchEntry->setCurrentIndex(-1);
        m_searchEntry->setMinimumWidth(100);
        row->addWidget(m_searchEntry);
        row->addWidget(new QLabel(QStringLiteral("查询内容："), panel));
        m_searchText = new QLineEdit(panel);
        m_searchText->setObjectName(QStringLiteral("Edit1"));
        m_searchText->setMinimumWidth(140);
        row->addWidget(m_searchText);
        connect(m_searchEntry, &QComboBox::activated, this, [this] {
            // A new entry starts with an empty text; the list runs once.
            const QSignalBlocker quiet(m_searchText);
            m_searchText->clear();
            requery();
        });
        // Every keystroke in the search box reruns the list.
        connect(m_searchText, &QLineEdit::textChanged, this, &RegisterWindow::requery);
    }
    row->addStretch(1);
}

RegisterFilter RegisterWindow::filter() const
{
    RegisterFilter f;
    // m_to is always created together with m_from, so one check covers both.
    if (m_from) {
        f.fromTime = m_from->filterText();
        f.toTime = m_to->filterText();
        f.fromDate = m_from->captionDate();
        f.toDate = m_to->captionDate();
    }
    if (m_searchEntry) {
        f.searchEntry = m_searchEntry->currentIndex();
        f.searchText = m_searchText->text().trimmed();
    }
    if (m_side) {
        f.sideGroup = m_side->group();
        f.sideValue = m_side->chosenName();
    }
    return f;
}

// Defaults: no side names, no editor, and a refused delete with an empty message; deleteRecord
// reaches deleteRow only when deleteQuestion() gives a question.
Read<QStringList> RegisterWindow::sideNames(int) const
{
    return Read<QStringList>::of({});
}

bool RegisterWindow::openEditor(int, qint64)
{
    return false;
}

Result RegisterWindow::deleteRow(qint64)
{
    return Result::refused(QString());
}

ReportVariables RegisterWindow::reportVariables() const
{
    const RegisterFilter f = filter();
    // An unticked end passes nullopt, so the period caption follows the ticks.
    return standardReportVariables(dm().session().hotelName, PeriodCaption(f.fromDate, f.toDate));
}

void RegisterWindow::formShow()
{
    // Without an editor, the New and Edit buttons stay disabled.
    setButtonEnabled(New, hasEditor());
    setButtonEnabled(Edit, hasEditor());
    // The side names are loaded before the first list, so that list runs with 全部 chosen.
    if (m_side)
        reloadSideList();
    // Set before ListWindow::formShow, so requery() calls made during it already run.
    m_ready = true;
    ListWindow::formShow(); // layout, then the list
}

void RegisterWindow::requery()
{
    if (!m_ready)
        return;
    // The current row's key is read before the query so the cursor can return to it; an empty grid
    // gives an invalid QVariant and no locate.
    const QVariant current = grid()->isEmpty() ? QVariant() : grid()->value(m_shape.keyField);
    queryRecords();
    if (current.isValid())
        grid()->locate(m_shape.keyField, current);
}

void RegisterWindow::queryRecords()
{
    // The filter is read from the widgets on each run, so it always matches what they show.
    const BoundQuery q = listQuery(filter());
    openQuery(q.sql, q.params);
}

void RegisterWindow::reloadSideList()
{
    const Read<QStringList> names = sideNames(m_side->group());
    // A failed read is reported with kOperationFailedText before the names are set.
    showResult(this, names, kOperationFailedText); // what the drop-downs say
    m_side->setNames(*names);
}

void RegisterWindow::runEditor(int mode, qint64 id)
{
    // After the editor, the cursor goes to the last row if a new record was saved, to the edited
    // key in edit mode whether saved or not, and otherwise back to the row that was current; e.g.
    // New with nothing saved returns to the previous row.
    const QVariant current = grid()->isEmpty() ? QVariant() : grid()->value(m_shape.keyField);
    const bool saved = openEditor(mode, id);
    // Continuous entry may have saved records even when the window was closed without a save.
    queryRecords();
    if (saved && mode == EditMode::New)
        grid()->last();
    else if (mode == EditMode::Edit)
        grid()->locate(m_shape.keyField, id);
    else if (current.isValid())
        grid()->locate(m_shape.keyField, current);
}

void RegisterWindow::newRecord()
{
    if (hasEditor())
        runEditor(EditMode::New, 0);
}

void RegisterWindow::editRecord()
{
    if (!hasEditor())
        return;
    if (grid()->isEmpty()) {
        ShowMess(kEmptyListText, MessKind::Error);
        return;
    }
    // The key field is read as qint64; a value that is not a number gives 0.
    runEditor(EditMode::Edit, grid()->value(m_shape.keyField).toLongLong());
}

void RegisterWindow::deleteRecord()
{
    // On an empty grid, delete does nothing and shows no message, unlike editRecord.
    if (grid()->isEmpty())
        return;
    const QString question = deleteQuestion();
    if (question.isEmpty())
        return;
    if (ShowMess(question, MessKind::Question) != kAnswerYes)
        return;
    // A failed or refused delete leaves the list as it was.
    if (!showResult(this, deleteRow(grid()->value(m_shape.keyField).toLongLong())))
        return;
    queryRecords();
}

void RegisterWindow::printRecords()
{
    PrintOptions options;
    options.parent = this;
    // Without a template, the grid itself is printed with the caption and the period; with one,
    // the template gets every field through registerDataset().
    if (m_shape.templateName.isEmpty()) {
        const RegisterFilter f = filter();
        PrintGrid(grid()->gridData(), m_shape.caption, 0, QStringLiteral("date"), PeriodCaption(f.fromDate, f.toDate), options);
        return;
    }
    PrintReport(m_shape.templateName, reportVariables(), registerDataset(grid()), options);
}

void RegisterWindow::designReport()
{
    // Design does nothing for a window without a template.
    if (!m_shape.templateName.isEmpty())
        DesignReport(m_shape.templateName, reportVariables(), {registerDataset(grid())}, this);
}

void RegisterWindow::exportRecords()
{
    // The sheet is named after the caption unless the shape gives exportSheet.
    ExportGridToExcel(grid(), m_shape.exportSheet.isEmpty() ? m_shape.caption : m_shape.exportSheet);
}

} // namespace hotel
