/*
 * The room register window lists rooms, filtered by a search row and by a side list of room types
 * or floors, and reruns the grid's query whenever any of these controls changes. queryRecords
 * gathers every control into a RoomFilter and opens the statement that roomListQuery builds from
 * it. The first side-list entry "全部" adds no group name. New and changed rooms go through a modal
 * TfrmKFinfoEdit, whose roomSaved signal requeries the grid and moves it to the saved room. Delete
 * checks first whether the room is in use, and print and design pass every grid row to the
 * "frkfinfoman" template.
 */
#include "masterdata/ufrmKFinfoMan.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "data/Session.h"
#include "masterdata/RadioGroup.h"
#include "masterdata/Rooms.h"
#include "masterdata/ufrmKFinfoEdit.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/GridExport.h"
#include "ui/GridModel.h"
#include "ui/Utility.h"
#include "ui/print/Printing.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hotel {

namespace {

// The first side-list entry. queryRecords recognises it by its row index 0, not by this text, so
// changing the wording does not change the filtering.
const QString kAllRows = QStringLiteral("全部");

// memoDate covers the register's period: the first of this month to today.
ReportVariables roomReportVariables(TdmData &dm)
{
    const QDate today = QDate::currentDate();
    // The period runs from day 1 of the current month up to and including today.
    return standardReportVariables(dm.session().hotelName, PeriodCaption(QDate(today.year(), today.month(), 1), today));
}

} // namespace

TfrmKFinfoMan::TfrmKFinfoMan(TdmData &dm, QWidget *parent) : ListWindow(dm, kRegisterButtons, parent)
{
    setObjectName(QStringLiteral("frmKFinfoMan"));
    setWindowTitle(QStringLiteral("客房档案信息管理"));

    // Search row: field, text, status.
    auto *search = new QHBoxLayout(filterPanel());
    search->setContentsMargins(6, 4, 6, 4);
    search->setSpacing(6);
    m_searchField = new QComboBox(filterPanel());
    m_searchField->setObjectName(QStringLiteral("ComboBox1"));
    m_searchField->addItems(roomSearchFieldItems());
    // With index -1 no field is chosen and the placeholder shows. queryRecords then passes
    // searchField -1 into the filter.
    m_searchField->setCurrentIndex(-1);
    m_searchField->setPlaceholderText(QStringLiteral("选择搜索字段"));
    m_searchField->setMinimumWidth(110);
    m_searchText = new QLineEdit(filterPanel());
    m_searchText->setObjectName(QStringLiteral("Edit1"));
    m_searchText->setMinimumWidth(120);
    m_searchText->setMaximumWidth(180);
    auto *searchLabel = new QLabel(QStringLiteral("搜索："), filterPanel());
    searchLabel->setBuddy(m_searchField);
    search->addWidget(searchLabel);
    search->addWidget(m_searchField);
    search->addWidget(m_searchText);
    search->addSpacing(10);
    m_status = new RadioGroup(QStringLiteral("rgStatus"), QString(), roomFilterStatusItems(), 7, filterPanel());
    m_status->setFlat(true);
    m_status->setItemIndex(0);
    search->addWidget(m_status);
    search->addStretch(1);

    // Side list of room types or floors in front of the grid.
    auto *side = new QWidget(this);
    side->setObjectName(QStringLiteral("pSide"));
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    sideLayout->setSpacing(4);
    auto *sideTop = new QHBoxLayout;
    m_groupKind = new QComboBox(side);
    m_groupKind->setObjectName(QStringLiteral("cbbListType"));
    m_groupKind->addItems(roomGroupItems());
    m_refresh = new QPushButton(QStringLiteral("刷新列表"), side);
    m_refresh->setObjectName(QStringLiteral("btnRefresh"));
    m_refresh->setAutoDefault(false);
    sideTop->addWidget(m_groupKind, 1);
    sideTop->addWidget(m_refresh);
    sideLayout->addLayout(sideTop);
    m_sideList = new QTreeWidget(side);
    m_sideList->setObjectName(QStringLiteral("lvList"));
    m_sideList->setColumnCount(1);
    m_sideList->setRootIsDecorated(false);
    m_sideList->setUniformRowHeights(true);
    m_sideList->header()->setDefaultAlignment(Qt::AlignCenter);
    sideLayout->addWidget(m_sideList, 1);
    side->setFixedWidth(170);
    // Inserting at index 0 places the side panel before the grid in the body layout.
    bodyLayout()->insertWidget(0, side);

    grid()->setColumns({GridColumn{"F_KFcode", "客房编号", 72}, GridColumn{"F_LXcode", "房型编号", 64},
                        GridColumn{"fx_name", "客房类型", 100}, GridColumn{"F_LCcode", "楼层编号", 64}, GridColumn{"lc_name", "楼层", 72},
                        GridColumn{"F_EDRnum", "额定人数", 64}.right(), GridColumn{"F_Cnum", "床数", 44}.right(),
                        GridColumn{"F_KFmem", "客房描述", 150}, GridColumn{"F_mem", "备注", 110},
                        GridColumn{"F_status", "状态", 50}.center(), GridColumn{"F_IFkPin", "是否可拼房", 76}.check()});
    // A null status becomes -1 before roomStatusName is called, so an empty cell is not shown as
    // the name for status 0.
    grid()->setFieldText(QStringLiteral("F_status"), [](const QVariant &v) { return roomStatusName(v.isNull() ? -1 : v.toInt()); });
    grid()->setCheckField(QStringLiteral("F_IFkPin"));
    setLayoutName(QStringLiteral("kfinfoman"));

    connect(m_searchField, &QComboBox::activated, this, [this] {
        // The text box is cleared with its signals blocked, so textChanged does not start a second
        // query; the query then runs once, on the next line.
        const QSignalBlocker quiet(m_searchText);
        m_searchText->clear();
        queryRecords();
    });
    // Every keystroke reruns the list, so there is no separate search button.
    connect(m_searchText, &QLineEdit::textChanged, this, [this] { queryRecords(); });
    connect(m_status, &RadioGroup::itemClicked, this, [this] { queryRecords(); });
    // Switching between room types and floors refills the side list from the other table and then
    // requeries.
    connect(m_groupKind, &QComboBox::currentIndexChanged, this, [this] { reloadSideList(); });
    connect(m_refresh, &QPushButton::clicked, this, [this] { reloadSideList(); });
    // Clicking a side-list entry requeries. The refill in fillSideList blocks this signal, which
    // is why reloadSideList calls queryRecords itself.
    connect(m_sideList, &QTreeWidget::currentItemChanged, this, [this] { queryRecords(); });

    // The list itself is opened when the window is shown.
    fillSideList();
    int width = side->width();
    for (const GridColumn &column : grid()->columns())
        width += column.width;
    // The window is sized for the side panel, fixed at 170, plus every column width. The columns
    // add up to 866 (72+64+100+64+72+64+44+150+110+50+76), so sizeForGrid gets 1036.
    sizeForGrid(this, width);
}

void TfrmKFinfoMan::fillSideList()
{
    // max(0, …) turns index -1 (nothing chosen) into the first grouping kind.
    const RoomGroup group = static_cast<RoomGroup>(std::max(0, m_groupKind->currentIndex()));
    const Read<QStringList> names = roomGroupNames(db(), group);
    // showResult tells the user how the read of the group names went.
    showResult(this, names);
    // Signals stay blocked until the function returns, so clear() and setCurrentItem do not each
    // fire currentItemChanged and a query.
    const QSignalBlocker quiet(m_sideList);
    m_sideList->clear();
    m_sideList->setHeaderLabels({m_groupKind->currentText()});
    m_sideList->addTopLevelItem(new QTreeWidgetItem(QStringList{kAllRows}));
    for (const QString &name : *names)
        m_sideList->addTopLevelItem(new QTreeWidgetItem(QStringList{name}));
    // Selecting row 0 ("全部") means a refilled list starts with no group restriction.
    m_sideList->setCurrentItem(m_sideList->topLevelItem(0));
}

void TfrmKFinfoMan::reloadSideList()
{
    // The list is refilled first, so the query that follows sees "全部" selected and not an item
    // that was removed.
    fillSideList();
    queryRecords();
}

void TfrmKFinfoMan::queryRecords()
{
    RoomFilter filter;
    // This is -1 when no search field has been chosen.
    filter.searchField = m_searchField->currentIndex();
    filter.searchText = m_searchText->text();
    // max(0, …) treats a radio group with nothing selected as its first item.
    filter.statusItem = std::max(0, m_status->itemIndex());
    filter.group = static_cast<RoomGroup>(std::max(0, m_groupKind->currentIndex()));
    QTreeWidgetItem *current = m_sideList->currentItem();
    // Only a current item past row 0 sets groupName. With "全部" selected, or no item at all, the
    // filter carries no group name.
    if (current && m_sideList->indexOfTopLevelItem(current) > 0)
        filter.groupName = current->text(0);
    const BoundQuery q = roomListQuery(filter);
    openQuery(q.sql, q.params);
}

void TfrmKFinfoMan::openEditor(int mode)
{
    // The editor lives on the stack for the duration of exec(). The grid is handed over so that
    // mode 1 can navigate the register's rows.
    TfrmKFinfoEdit editor(dm(), mode, this, grid());
    // In edit mode the key comes from the grid's current row. If loadRoom finds the room gone (it
    // reports that itself), the list is requeried to drop the stale row and no editor opens.
    if (mode == EditMode::Edit && !editor.loadRoom(grid()->value(QStringLiteral("F_ID")).toLongLong())) {
        queryRecords();
        return;
    }
    // roomSaved can fire several times during one exec(), for example with continuous new entry,
    // and each save requeries. A changed room is found again by its F_ID; after a new one the grid
    // moves to its last row.
    connect(&editor, &TfrmKFinfoEdit::roomSaved, this, [this, mode](qint64 id) {
        queryRecords();
        if (mode == EditMode::Edit)
            grid()->locate(QStringLiteral("F_ID"), id);
        else
            grid()->last();
    });
    DispFormPos(&editor, 1);
    editor.exec();
}

void TfrmKFinfoMan::newRecord()
{
    openEditor(EditMode::New);
}

void TfrmKFinfoMan::editRecord()
{
    // Editing an empty grid shows an error message, while deleteRecord on an empty grid simply
    // returns.
    if (grid()->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), MessKind::Error);
        return;
    }
    openEditor(EditMode::Edit);
}

void TfrmKFinfoMan::deleteRecord()
{
    if (grid()->isEmpty())
        return;
    // The key and the room number are both taken from the current row: the key for the delete, the
    // number for the in-use check and the question.
    const qint64 id = grid()->value(QStringLiteral("F_ID")).toLongLong();
    const QString room = grid()->text(QStringLiteral("F_KFcode"));
    // Say at once why a room in use cannot go, rather than after the question.
    // A failed look is left to the delete, which checks again.
    if (const Result free = roomInUseText(db(), room, QStringLiteral("删除")); !free && !free.failed()) {
        showResult(this, free);
        return;
    }
    // Only a "no" answer stops the delete; any other answer goes ahead.
    if (ShowMess(QStringLiteral("真的要删除客房编号 ") + quoted(room) + QStringLiteral(" 的客房档案记录吗？"), MessKind::Question)
        == kAnswerNo)
        return;
    // The outcome is shown either way, and the list is requeried only after a successful delete.
    if (showResult(this, deleteRoom(db(), id)))
        queryRecords();
}

ReportDataset TfrmKFinfoMan::reportDataset() const
{
    // The rows as stored (status codes, 0/1 flags): the template words them itself.
    ReportDataset data;
    GridModel *model = grid()->gridModel();
    // All rows are fetched before rowCount is read, so the loop covers the query's whole result
    // and not only the rows loaded so far.
    model->fetchAll();
    for (int row = 0; row < model->rowCount(); ++row)
        data.rows << model->record(row);
    // Fields and titles are added in column order, so the n-th field pairs with the n-th title.
    for (const GridColumn &column : grid()->columns()) {
        data.fields << column.fieldName;
        data.titles << column.title;
    }
    return data;
}

void TfrmKFinfoMan::printRecords()
{
    PrintOptions options;
    options.parent = this;
    // Printing and designing use the same template name and the same variables, so a design is
    // printed as it was laid out.
    PrintReport(QStringLiteral("frkfinfoman"), roomReportVariables(dm()), reportDataset(), options);
}

void TfrmKFinfoMan::designReport()
{
    // DesignReport takes a list of datasets; this window supplies just one.
    DesignReport(QStringLiteral("frkfinfoman"), roomReportVariables(dm()), {reportDataset()}, this);
}

void TfrmKFinfoMan::exportRecords()
{
    // The grid is exported as it currently stands, under the title of the statistics table.
    ExportGridToExcel(grid(), QStringLiteral("客房档案信息统计表"));
}

} // namespace hotel
