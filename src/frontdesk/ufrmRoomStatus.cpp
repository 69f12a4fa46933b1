#include "frontdesk/ufrmRoomStatus.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "frontdesk/BoardIcons.h"
#include "ui/FieldKit.h"
#include "frontdesk/uDlgRoomStatus.h"
#include "frontdesk/ufrmRoomRuZhuEdit.h"
#include "ui/DataGrid.h"
#include "ui/GridLayout.h"
#include "ui/Openers.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

constexpr int kRoomCodeRole = Qt::UserRole;
constexpr int kStatusRole = Qt::UserRole + 1;

const BoardCommand kCommands[] = {BoardCommand::Reserve, BoardCommand::CheckIn, BoardCommand::AddCharges, BoardCommand::Checkout,
                                  BoardCommand::ChangeStatus};

QTableWidget *keyValueList(QWidget *parent, const char *name)
{
    auto *list = new QTableWidget(0, 2, parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setHorizontalHeaderLabels({QStringLiteral("字段名"), QStringLiteral("内  容")});
    list->verticalHeader()->setVisible(false);
    list->verticalHeader()->setDefaultSectionSize(20);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setAlternatingRowColors(true);
    list->setWordWrap(false);
    return list;
}

void showLines(QTableWidget *list, const QList<DetailLine> &lines)
{
    list->setRowCount(0);
    list->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        list->setItem(row, 0, new QTableWidgetItem(lines[row].key));
        auto *value = new QTableWidgetItem(lines[row].value);
        value->setToolTip(lines[row].value);
        list->setItem(row, 1, value);
    }
}

// A caption bar over one of the side lists.
QWidget *captionBar(QWidget *caption, QWidget *extra, QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("captionBar"));
    bar->setStyleSheet(QStringLiteral("#captionBar { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                      "stop:0 #eef3fa, stop:1 #d6e1f0); border: 1px solid #aebdd3; }"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 3, 6, 3);
    row->addWidget(caption, 1);
    if (extra)
        row->addWidget(extra);
    return bar;
}

QPushButton *commandButtonFor(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumHeight(30);
    button->setMinimumWidth(84);
    return button;
}

} // namespace

TfrmRoomStatus::TfrmRoomStatus(TdmData &dm, const Openers &openers, QWidget *parent) : QWidget(parent), m_dm(dm), m_openers(openers)
{
    setObjectName(QStringLiteral("frmRoomStatus"));
    setWindowTitle(QStringLiteral("房态管理"));
    setWindowIcon(roomStatusIcon(RoomStatus::Occupied));
    buildControls();
    loadFloors();
    // Said once the board shows: applyOperatorRights reads them again then.
    const Read<BoardRights> rights = loadBoardRights(m_dm.db(), m_dm.session().currentOperator);
    m_rights = rights.found() ? *rights : BoardRights{false, false, false, false};
    applyCommandStates();
}

void TfrmRoomStatus::buildControls()
{
    auto *header = new QLabel(QStringLiteral("宾馆客房管理软件房态显示"), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    header->setAlignment(Qt::AlignCenter);
    header->setStyleSheet(QStringLiteral("QLabel { color: white; font-size: 15pt; font-weight: bold; padding: 6px; "
                                         "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3d6fb6, "
                                         "stop:1 #224a86); }"));

    // --- Left column: details, totals, quick find.
    auto *left = new QWidget(this);
    auto *leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->setSpacing(4);

    auto *roomType = new ClickablePanel(QStringLiteral("房间类型："), left);
    roomType->setObjectName(QStringLiteral("pRoomType"));
    connect(roomType, &ClickablePanel::clicked, this, &TfrmRoomStatus::refreshDetails);
    m_details = keyValueList(left, "vleRoomList");
    leftColumn->addWidget(captionBar(roomType, nullptr, left));
    leftColumn->addWidget(m_details, 3);

    auto *totalsCaption = new ClickablePanel(QStringLiteral("房间总态："), left);
    totalsCaption->setObjectName(QStringLiteral("Panel6"));
    connect(totalsCaption, &ClickablePanel::clicked, this, &TfrmRoomStatus::refreshTotals);
    m_allFloors = new QCheckBox(QStringLiteral("所有楼层"), left);
    m_allFloors->setObjectName(QStringLiteral("cbTotal"));
    m_allFloors->setChecked(true);
    connect(m_allFloors, &QCheckBox::clicked, this, [this] {
        refreshTotals();
        refreshDetails();
    });
    m_totals = keyValueList(left, "vleRoomTotal");
    // Room for the five rows without a scroll bar.
    m_totals->setFixedHeight(m_totals->horizontalHeader()->sizeHint().height() + 5 * 20 + 2 * m_totals->frameWidth() + 2);
    m_totals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftColumn->addWidget(captionBar(totalsCaption, m_allFloors, left));
    leftColumn->addWidget(m_totals);

    auto *findCaption = new QLabel(QStringLiteral("快速查找(F3)"), left);
    m_findText = new QLineEdit(left);
    m_findText->setObjectName(QStringLiteral("edtKS"));
    m_findText->setPlaceholderText(QStringLiteral("房间编号"));
    findCaption->setBuddy(m_findText);
    m_findButton = new QToolButton(left);
    m_findButton->setObjectName(QStringLiteral("sbFind"));
    m_findButton->setText(QStringLiteral("查找"));
    connect(m_findButton, &QToolButton::clicked, this, &TfrmRoomStatus::findRoom);
    connect(m_findText, &QLineEdit::returnPressed, m_findButton, &QToolButton::click);
    auto *findRow = new QHBoxLayout;
    findRow->addWidget(findCaption);
    findRow->addWidget(m_findText, 1);
    findRow->addWidget(m_findButton);
    leftColumn->addLayout(findRow);
    left->setMinimumWidth(235);
    left->setMaximumWidth(320);

    // --- Centre: floor tabs over the room list, the status filters beside it, commands below.
    auto *centre = new QWidget(this);
    auto *centreColumn = new QVBoxLayout(centre);
    centreColumn->setContentsMargins(0, 0, 0, 0);
    centreColumn->setSpacing(0);
    m_floorTabs = new QTabBar(centre);
    m_floorTabs->setObjectName(QStringLiteral("TCroom"));
    m_floorTabs->setExpanding(false);
    m_floorTabs->setUsesScrollButtons(true);
    connect(m_floorTabs, &QTabBar::currentChanged, this, [this] {
        fillRooms();
        refreshTotals();
    });
    centreColumn->addWidget(m_floorTabs);

    auto *page = new QFrame(centre);
    page->setFrameShape(QFrame::StyledPanel);
    auto *pageRow = new QHBoxLayout(page);
    pageRow->setContentsMargins(4, 4, 4, 4);
    m_roomList = new QListWidget(page);
    m_roomList->setObjectName(QStringLiteral("lvRoom"));
    m_roomList->setViewMode(QListView::IconMode);
    m_roomList->setIconSize(QSize(48, 48));
    m_roomList->setGridSize(QSize(92, 78));
    m_roomList->setMovement(QListView::Static);
    m_roomList->setResizeMode(QListView::Adjust);
    m_roomList->setWrapping(true);
    m_roomList->setUniformItemSizes(true);
    m_roomList->setWordWrap(true);
    m_roomList->setSpacing(2);
    m_roomList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_roomList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_roomList->setContextMenuPolicy(Qt::CustomContextMenu);
    // The selection stays visible when the list loses the focus.
    QPalette listPalette = m_roomList->palette();
    listPalette.setColor(QPalette::Inactive, QPalette::Highlight, listPalette.color(QPalette::Active, QPalette::Highlight));
    listPalette.setColor(QPalette::Inactive, QPalette::HighlightedText, listPalette.color(QPalette::Active, QPalette::HighlightedText));
    m_roomList->setPalette(listPalette);
    connect(m_roomList, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *current) { roomSelected(current); });
    connect(m_roomList, &QListWidget::itemDoubleClicked, this, &TfrmRoomStatus::itemDoubleClicked);
    pageRow->addWidget(m_roomList, 1);

    auto *control = new QGroupBox(QStringLiteral(" 控制区 "), page);
    control->setObjectName(QStringLiteral("gbControl"));
    auto *controlGrid = new QGridLayout(control);
    controlGrid->setVerticalSpacing(6);
    const QStringList names = {QStringLiteral("空房"), QStringLiteral("将到"), QStringLiteral("住房"),
                               QStringLiteral("将离"), QStringLiteral("自用"), QStringLiteral("维修")};
    for (int i = 0; i < names.size(); ++i) {
        auto *picture = new ClickablePanel(QString(), control);
        picture->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        picture->setPixmap(roomStatusPixmap(i, 34));
        picture->setFixedSize(36, 36);
        auto *box = new QCheckBox(names[i], control);
        box->setObjectName(QStringLiteral("cbFT%1").arg(i + 1));
        box->setChecked(kDefaultStatusFilter[static_cast<size_t>(i)]);
        connect(box, &QCheckBox::toggled, this, &TfrmRoomStatus::fillRooms);
        connect(picture, &ClickablePanel::clicked, box, &QCheckBox::click);
        controlGrid->addWidget(picture, i, 0);
        controlGrid->addWidget(box, i, 1);
        m_filters << box;
    }
    controlGrid->setRowStretch(static_cast<int>(names.size()), 1);
    pageRow->addWidget(control);
    centreColumn->addWidget(page, 1);

    m_reserve = commandButtonFor(centre, "bbYuDing", QStringLiteral("客房预订"));
    m_checkIn = commandButtonFor(centre, "bbRuZhu", QStringLiteral("宾客入住"));
    m_addCharges = commandButtonFor(centre, "bbAddXF", QStringLiteral("增加消费"));
    m_checkout = commandButtonFor(centre, "bbJZtuiF", QStringLiteral("结帐退房"));
    m_changeStatus = commandButtonFor(centre, "bbGGroomS", QStringLiteral("更改房态"));
    m_refresh = commandButtonFor(centre, "bbRefRoom", QStringLiteral("房态刷新"));
    m_roomCount = new QLabel(centre);
    m_roomCount->setObjectName(QStringLiteral("lblRoomN"));
    m_roomCount->setStyleSheet(QStringLiteral("color: blue;"));
    auto *commandRow = new QHBoxLayout;
    commandRow->setContentsMargins(0, 6, 0, 0);
    m_roomMenu = new QMenu(this);
    for (BoardCommand command : kCommands) {
        QPushButton *button = commandButton(command);
        commandRow->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, command] { runCommand(command); });
        QAction *action = m_roomMenu->addAction(button->text());
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        m_menuActions << action;
    }
    commandRow->addWidget(m_refresh);
    connect(m_refresh, &QPushButton::clicked, this, [this] { runCommand(BoardCommand::Refresh); });
    commandRow->addStretch();
    commandRow->addWidget(m_roomCount);
    centreColumn->addLayout(commandRow);
    connect(m_roomList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_roomMenu->popup(m_roomList->viewport()->mapToGlobal(at)); });

    // --- Bottom: the charge lines of the selected room's stay.
    m_chargeLines = new DataGrid(this);
    m_chargeLines->setObjectName(QStringLiteral("DBGridEh1"));
    const Session &session = m_dm.session();
    const auto orDefault = [](const QString &format, const char *fallback) {
        return format.isEmpty() ? QString::fromLatin1(fallback) : format;
    };
    m_chargeLines->setColumns({
        GridColumn{"F_goodName", "名称", 140}.footer(QStringLiteral("合  计")),
        GridColumn{"F_unit", "单位", 50},
        GridColumn{"F_price", "单价", 75}.format(orDefault(session.priceFormat, ",0.00##")).right(),
        GridColumn{"F_amount", "数量", 60}.format(orDefault(session.amountFormat, "0.##")).right().sum(),
        GridColumn{"F_rate", "折扣", 55}.format(QStringLiteral("0.####")).right(),
        GridColumn{"F_totalprice", "金额", 85}.format(orDefault(session.totalFormat, ",0.00##")).right().sum(),
        GridColumn{"F_date", "消费时间", 140},
        GridColumn{"F_memo1", "备注", 200},
    });
    m_chargeLines->setFooterVisible(true);
    m_chargeLines->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(m_chargeLines, &DataGrid::rowDoubleClicked, this, &TfrmRoomStatus::chargeLineDoubleClicked);
    auto *bottomTabs = new QTabWidget(this);
    bottomTabs->setObjectName(QStringLiteral("tabCharges"));
    bottomTabs->addTab(m_chargeLines, QStringLiteral(" 客房消费清单列表 "));

    auto *upper = new QSplitter(Qt::Horizontal, this);
    upper->addWidget(left);
    upper->addWidget(centre);
    upper->setStretchFactor(0, 0);
    upper->setStretchFactor(1, 1);
    upper->setChildrenCollapsible(false);
    auto *vertical = new QSplitter(Qt::Vertical, this);
    vertical->addWidget(upper);
    vertical->addWidget(bottomTabs);
    vertical->setStretchFactor(0, 3);
    vertical->setStretchFactor(1, 2);
    vertical->setChildrenCollapsible(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(header);
    layout->addWidget(vertical, 1);

    // F3 goes to the find box; pressed there again it finds.
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(f3, &QShortcut::activated, this, [this] {
        if (m_findText->hasFocus()) {
            findRoom();
            return;
        }
        m_findText->setFocus();
        m_findText->selectAll();
    });
}

void TfrmRoomStatus::loadFloors()
{
    const Read<QStringList> floors = boardFloorNames(m_dm.db());
    showResult(this, floors);
    m_floors = floors.value;
    const QSignalBlocker quiet(m_floorTabs);
    while (m_floorTabs->count() > 0)
        m_floorTabs->removeTab(0);
    for (const QString &floor : m_floors)
        m_floorTabs->addTab(floor);
    if (!m_floors.isEmpty())
        m_floorTabs->setCurrentIndex(0);
    // A hidden tab bar does not tell its layout that it has tabs now.
    m_floorTabs->updateGeometry();
}

QString TfrmRoomStatus::currentFloor() const
{
    const int index = m_floorTabs->currentIndex();
    return index >= 0 && index < m_floors.size() ? m_floors[index] : QString();
}

StatusFilter TfrmRoomStatus::statusFilter() const
{
    StatusFilter filter{};
    for (int i = 0; i < m_filters.size(); ++i)
        filter[static_cast<size_t>(i)] = m_filters[i]->isChecked();
    return filter;
}

void TfrmRoomStatus::fillRooms()
{
    m_rooms.clear();
    // Without floors there is no tab and nothing to show.
    if (!m_floors.isEmpty()) {
        const Read<QList<BoardRoom>> rooms = loadBoardRooms(m_dm.db(), currentFloor(), statusFilter());
        showResult(this, rooms);
        m_rooms = rooms.value;
    }
    {
        // One pass with shared icons; refilling selects nothing.
        const QSignalBlocker quiet(m_roomList);
        m_roomList->setUpdatesEnabled(false);
        m_roomList->clear();
        for (const BoardRoom &room : std::as_const(m_rooms)) {
            auto *item = new QListWidgetItem(roomStatusIcon(room.status), room.caption(), m_roomList);
            item->setData(kRoomCodeRole, room.roomCode);
            item->setData(kStatusRole, room.status);
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        m_roomList->setUpdatesEnabled(true);
    }
    m_roomCount->setText(roomCountText(static_cast<int>(m_rooms.size())));
}

void TfrmRoomStatus::refreshTotals()
{
    RoomTotals totals;
    if (!m_floors.isEmpty()) {
        const Read<RoomTotals> read = loadRoomTotals(m_dm.db(), m_allFloors->isChecked(), currentFloor());
        showResult(this, read);
        totals = read.value;
    }
    showLines(m_totals, totals.lines());
}

void TfrmRoomStatus::refreshDetails()
{
    const CurrentRoomInfo &room = m_current;
    if (room.roomCode.isEmpty())
        return;
    const Read<QList<DetailLine>> lines = loadRoomDetails(m_dm.db(), room);
    showResult(this, lines);
    // A code the board has no name for keeps the details it showed; a failed read empties them.
    if (!lines.missing())
        showLines(m_details, lines.value);
}

void TfrmRoomStatus::roomSelected(QListWidgetItem *item)
{
    if (item)
        selectRoom(BoardRoom{item->data(kRoomCodeRole).toString(), item->data(kStatusRole).toInt()});
}

void TfrmRoomStatus::selectRoom(const BoardRoom &room)
{
    const Read<CurrentRoomInfo> selected = selectBoardRoom(m_dm.db(), room, m_current);
    showResult(this, selected);
    // Even when its stay could not be read the room is the one the commands act on.
    m_current = selected.value;
    const CurrentRoomInfo &current = m_current;
    if (current.status == RoomStatus::Occupied && !current.stayCode.isEmpty()) {
        const BoundQuery lines = chargeLinesQuery(current.roomCode, current.stayCode);
        if (m_chargeLines->open(m_dm.db(), lines.sql, lines.params))
            m_chargeLines->fetchAll(); // a handful of lines: nothing stays open on the connection
        else
            ShowMess(kOpenFailedText, MessKind::Error);
    } else {
        m_chargeLines->clearRows();
    }
    applyCommandStates();
    refreshDetails();
}

QPushButton *TfrmRoomStatus::commandButton(BoardCommand command) const
{
    switch (command) {
    case BoardCommand::Reserve: return m_reserve;
    case BoardCommand::CheckIn: return m_checkIn;
    case BoardCommand::AddCharges: return m_addCharges;
    case BoardCommand::Checkout: return m_checkout;
    case BoardCommand::ChangeStatus: return m_changeStatus;
    case BoardCommand::Refresh: return m_refresh;
    case BoardCommand::None: break;
    }
    return nullptr;
}

bool TfrmRoomStatus::openerAvailable(BoardCommand command) const
{
    switch (command) {
    case BoardCommand::Reserve: return static_cast<bool>(m_openers.reserveRoom);
    case BoardCommand::AddCharges: return static_cast<bool>(m_openers.addConsumption);
    case BoardCommand::Checkout: return static_cast<bool>(m_openers.checkout);
    default: return true;
    }
}

void TfrmRoomStatus::applyCommandStates()
{
    const CurrentRoomInfo &room = m_current;
    m_commands = boardCommands(room.status, m_rights);
    // Before any room was chosen there is nothing to act on.
    const bool haveRoom = !room.roomCode.isEmpty();
    for (int i = 0; i < static_cast<int>(std::size(kCommands)); ++i) {
        const BoardCommand command = kCommands[i];
        const CommandState &state = m_commands[command];
        // A hidden command is disabled too, so the main window's delegation cannot reach it.
        const bool enabled = haveRoom && state.usable() && openerAvailable(command);
        QPushButton *button = commandButton(command);
        button->setVisible(state.visible);
        button->setEnabled(enabled);
        m_menuActions[i]->setVisible(state.visible);
        m_menuActions[i]->setEnabled(enabled);
    }
}

void TfrmRoomStatus::applyOperatorRights()
{
    const Read<BoardRights> rights = loadBoardRights(m_dm.db(), m_dm.session().currentOperator);
    // Rights that cannot be read show nothing guarded.
    m_rights = showResult(this, rights) ? *rights : BoardRights{false, false, false, false};
    applyCommandStates();
}

void TfrmRoomStatus::runCommand(BoardCommand command)
{
    QPushButton *button = commandButton(command);
    if (!button || button->isHidden() || !button->isEnabled())
        return;
    const CurrentRoomInfo room = m_current;
    switch (command) {
    case BoardCommand::Reserve: afterCommand(m_openers.reserveRoom(m_dm, this, room.roomCode)); break;
    case BoardCommand::CheckIn:
        afterCommand(TfrmRoomRuZhuEdit::run(m_dm, m_openers, this, checkInModeForStatus(room.status), 0, room.roomCode));
        break;
    case BoardCommand::AddCharges: afterCommand(m_openers.addConsumption(m_dm, this, room.roomCode)); break;
    case BoardCommand::Checkout: afterCommand(m_openers.checkout(m_dm, this, room.roomCode)); break;
    case BoardCommand::ChangeStatus: {
        bool changedElsewhere = false;
        const int status = TDlgRoomStatus::run(m_dm, this, room, &changedElsewhere);
        afterCommand(status >= 0 || changedElsewhere);
        break;
    }
    case BoardCommand::Refresh: refreshBoard(); break;
    case BoardCommand::None: break;
    }
}

void TfrmRoomStatus::afterCommand(bool saved)
{
    if (saved)
        refreshBoard();
}

void TfrmRoomStatus::refreshBoard()
{
    const QString selected = m_current.roomCode;
    fillRooms();
    int index = -1;
    for (int i = 0; i < m_rooms.size() && !selected.isEmpty(); ++i) {
        if (m_rooms[i].roomCode == selected) {
            index = i;
            break;
        }
    }
    if (index >= 0) {
        m_roomList->setCurrentRow(index); // selecting reads the room again
    } else if (!selected.isEmpty()) {
        // The room is on another floor or filtered out now: the commands follow its stored state.
        const Read<BoardRoom> room = loadBoardRoom(m_dm.db(), selected);
        if (showResult(this, room))
            selectRoom(*room);
    }
    refreshTotals();
}

void TfrmRoomStatus::findRoom()
{
    const Read<int> found = findBoardRoom(m_rooms, currentFloor(), m_findText->text());
    if (!showResult(this, found))
        return;
    const int index = *found;
    if (m_roomList->currentRow() == index)
        roomSelected(m_roomList->item(index));
    else
        m_roomList->setCurrentRow(index);
    m_roomList->scrollToItem(m_roomList->item(index));
    m_roomList->setFocus();
}

void TfrmRoomStatus::itemDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const BoardCommand command = doubleClickCommand(m_current.status, m_commands);
    if (command != BoardCommand::None)
        runCommand(command);
}

void TfrmRoomStatus::chargeLineDoubleClicked()
{
    if (m_current.status == RoomStatus::Occupied)
        runCommand(BoardCommand::AddCharges);
}

void TfrmRoomStatus::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    fillRooms();
    if (m_roomList->count() > 0) {
        m_roomList->setCurrentRow(0);
        m_roomList->setFocus();
    }
    applyOperatorRights();
    for (QTableWidget *list : {m_details, m_totals}) {
        list->setColumnWidth(0, 65);
        list->setColumnWidth(1, 160);
    }
    refreshTotals();
    refreshDetails();
    applyGridLayout(m_chargeLines, m_dm.db(), QStringLiteral("RoomStatus"), true);
    if (m_firstShow) {
        m_firstShow = false;
        // The board fills the main window's work area.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            QTimer::singleShot(0, sub, &QMdiSubWindow::showMaximized);
    }
}

void TfrmRoomStatus::closeEvent(QCloseEvent *event)
{
    // The board lives as long as the program: closing it only puts it aside.
    event->ignore();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMinimized();
    else
        showMinimized();
}

} // namespace hotel
