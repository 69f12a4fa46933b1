/*
 * Runs the room-status board. A floor tab bar and six status check boxes decide which rooms fill
 * the icon list. Picking a room reads its current info, its stay's charge lines and its details,
 * then sets which of the five commands are visible and enabled. Commands go to the openers or to
 * the check-in and status dialogs, and any command that reports a save refreshes the board while
 * keeping the same room selected. m_current (the chosen room) and m_rooms (the listed rooms, in
 * row order) are shared by most methods. Rooms, rights and totals are read again on each show the
 * program asks for, and closing only minimises the window.
 */
#include "frontdesk/ufrmRoomStatus.h"
#include "ui_ufrmRoomStatus.h"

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
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

namespace hotel {

namespace {

// Each list item keeps its room code and status under these roles, so a selection becomes a
// BoardRoom again without searching m_rooms.
constexpr int kRoomCodeRole = Qt::UserRole;
constexpr int kStatusRole = Qt::UserRole + 1;

// The commands that have both a button and a menu action; an index here is also the index into
// m_menuActions, so the two lists must stay in step.
const BoardCommand kCommands[] = {BoardCommand::Reserve, BoardCommand::CheckIn, BoardCommand::AddCharges, BoardCommand::Checkout,
                                  BoardCommand::ChangeStatus};

// Fills a two-column key and value table; the value also becomes its tooltip, so text wider than
// the column can still be read.
void showLines(QTableWidget *list, const QList<DetailLine> &lines)
{
    // Dropping to zero rows first discards every old item before the new row count is set.
    list->setRowCount(0);
    list->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        list->setItem(row, 0, new QTableWidgetItem(lines[row].key));
        auto *value = new QTableWidgetItem(lines[row].value);
        value->setToolTip(lines[row].value);
        list->setItem(row, 1, value);
    }
}

} // namespace

TfrmRoomStatus::TfrmRoomStatus(TdmData &dm, const Openers &openers, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_openers(openers), m_ui(std::make_unique<Ui::TfrmRoomStatus>())
{
    setObjectName(QStringLiteral("frmRoomStatus"));
    m_ui->setupUi(this);
    setWindowIcon(roomStatusIcon(RoomStatus::Occupied));
    setUpControls();
    loadFloors();
    // Said once the board shows: applyOperatorRights reads them again then.
    const Read<BoardRights> rights = loadBoardRights(m_dm.db(), m_dm.session().currentOperator);
    // Rights that cannot be read leave every guarded command off, as applyOperatorRights does.
    m_rights = rights.found() ? *rights : BoardRights{false, false, false, false};
    // No room is chosen yet, so all five commands come out disabled here.
    applyCommandStates();
}

TfrmRoomStatus::~TfrmRoomStatus() = default;

void TfrmRoomStatus::setUpControls()
{
    Ui::TfrmRoomStatus &ui = *m_ui;
    // The left pane keeps its width when the window grows, and the two panes of splitterRooms
    // share extra space three to two.
    ui.splitterBoard->setStretchFactor(0, 0);
    ui.splitterBoard->setStretchFactor(1, 1);
    ui.splitterRooms->setStretchFactor(0, 3);
    ui.splitterRooms->setStretchFactor(1, 2);

    // --- Left column: details, totals, quick find.
    connect(ui.pRoomType, &ClickablePanel::clicked, this, &TfrmRoomStatus::refreshDetails);
    connect(ui.Panel6, &ClickablePanel::clicked, this, &TfrmRoomStatus::refreshTotals);
    // Both tables are read again whenever the box is clicked.
    connect(ui.cbTotal, &QCheckBox::clicked, this, [this] {
        refreshTotals();
        refreshDetails();
    });
    // Room for the five rows without a scroll bar.
    QTableWidget *totals = ui.vleRoomTotal;
    // Header plus five rows of 20 pixels, both frames and 2 pixels of slack; a 24-pixel header and
    // 1-pixel frame give 24 + 100 + 2 + 2 = 128.
    totals->setFixedHeight(totals->horizontalHeader()->sizeHint().height() + 5 * 20 + 2 * totals->frameWidth() + 2);
    connect(ui.sbFind, &QToolButton::clicked, this, &TfrmRoomStatus::findRoom);
    // Return in the find box clicks the button, so both paths end in findRoom.
    connect(ui.edtKS, &QLineEdit::returnPressed, ui.sbFind, &QToolButton::click);

    // --- Centre: floor tabs over the room list, the status filters beside it, commands below.
    connect(ui.TCroom, &QTabBar::currentChanged, this, [this] {
        // Another floor has its own rooms and its own totals.
        fillRooms();
        refreshTotals();
    });
    QListWidget *list = ui.lvRoom;
    // The selection stays visible when the list loses the focus.
    QPalette listPalette = list->palette();
    listPalette.setColor(QPalette::Inactive, QPalette::Highlight, listPalette.color(QPalette::Active, QPalette::Highlight));
    listPalette.setColor(QPalette::Inactive, QPalette::HighlightedText, listPalette.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(listPalette);
    // Fires for clicks, keys and setCurrentRow alike; roomSelected ignores a null item.
    connect(list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *current) { roomSelected(current); });
    connect(list, &QListWidget::itemDoubleClicked, this, &TfrmRoomStatus::itemDoubleClicked);

    // Index i stands for status i: it picks the picture, the default check and the slot in
    // statusFilter.
    m_filters = {ui.cbFT1, ui.cbFT2, ui.cbFT3, ui.cbFT4, ui.cbFT5, ui.cbFT6};
    const QList<ClickablePanel *> pictures{ui.Image1, ui.Image2, ui.Image3, ui.Image4, ui.Image5, ui.Image6};
    for (int i = 0; i < m_filters.size(); ++i) {
        QCheckBox *box = m_filters[i];
        pictures[i]->setPixmap(roomStatusPixmap(i, 34));
        box->setChecked(kDefaultStatusFilter[static_cast<size_t>(i)]);
        connect(box, &QCheckBox::toggled, this, &TfrmRoomStatus::fillRooms);
        // Clicking a status picture clicks its check box, which refills the list through toggled.
        connect(pictures[i], &ClickablePanel::clicked, box, &QCheckBox::click);
    }

    // The context menu repeats the five command buttons under their captions; applyCommandStates
    // keeps each action's visibility and enabled state equal to its button's.
    m_roomMenu = new QMenu(this);
    for (BoardCommand command : kCommands) {
        QPushButton *button = commandButton(command);
        // Button and menu action both end in runCommand, which checks the button again before
        // acting.
        connect(button, &QPushButton::clicked, this, [this, command] { runCommand(command); });
        QAction *action = m_roomMenu->addAction(button->text());
        connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
        m_menuActions << action;
    }
    // Refresh is not in kCommands, so it has no menu action and applyCommandStates never disables
    // it.
    connect(ui.bbRefRoom, &QPushButton::clicked, this, [this] { runCommand(BoardCommand::Refresh); });
    connect(list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_roomMenu->popup(m_ui->lvRoom->viewport()->mapToGlobal(at)); });

    // --- Bottom: the charge lines of the selected room's stay.
    const Session &session = m_dm.session();
    // An empty format from the session falls back to the built-in pattern.
    const auto orDefault = [](const QString &format, const char *fallback) {
        return format.isEmpty() ? QString::fromLatin1(fallback) : format;
    };
    DataGrid *grid = ui.DBGridEh1;
    grid->setColumns({
        GridColumn{"F_goodName", "名称", 140}.footer(QStringLiteral("合  计")),
        GridColumn{"F_unit", "单位", 50},
        GridColumn{"F_price", "单价", 75}.format(orDefault(session.priceFormat, ",0.00##")).right(),
        GridColumn{"F_amount", "数量", 60}.format(orDefault(session.amountFormat, "0.##")).right().sum(),
        GridColumn{"F_rate", "折扣", 55}.format(QStringLiteral("0.####")).right(),
        GridColumn{"F_totalprice", "金额", 85}.format(orDefault(session.totalFormat, ",0.00##")).right().sum(),
        GridColumn{"F_date", "消费时间", 140},
        GridColumn{"F_memo1", "备注", 200},
    });
    grid->setFooterVisible(true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Double-clicking a charge line adds charges, only for an occupied room.
    connect(grid, &DataGrid::rowDoubleClicked, this, &TfrmRoomStatus::chargeLineDoubleClicked);

    // F3 goes to the find box; pressed there again it finds.
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    // The shortcut fires only while the focus is inside this board.
    connect(f3, &QShortcut::activated, this, [this] {
        QLineEdit *find = m_ui->edtKS;
        if (find->hasFocus()) {
            findRoom();
            return;
        }
        find->setFocus();
        find->selectAll();
    });
}

void TfrmRoomStatus::loadFloors()
{
    // The floor names are used even after showResult reports a failed read.
    const Read<QStringList> floors = boardFloorNames(m_dm.db());
    showResult(this, floors);
    m_floors = floors.value;
    // Blocked so that removing and adding tabs does not refill the room list once per tab.
    const QSignalBlocker quiet(m_ui->TCroom);
    while (m_ui->TCroom->count() > 0)
        m_ui->TCroom->removeTab(0);
    for (const QString &floor : m_floors)
        m_ui->TCroom->addTab(floor);
    if (!m_floors.isEmpty())
        m_ui->TCroom->setCurrentIndex(0);
    // A hidden tab bar does not tell its layout that it has tabs now.
    m_ui->TCroom->updateGeometry();
}

QString TfrmRoomStatus::currentFloor() const
{
    const int index = m_ui->TCroom->currentIndex();
    // An index outside m_floors, such as -1 when there are no tabs, gives an empty floor name.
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
    // Cleared first, so a board without floors ends with an empty list and a count of zero.
    m_rooms.clear();
    // Without floors there is no tab and nothing to show.
    if (!m_floors.isEmpty()) {
        const Read<QList<BoardRoom>> rooms = loadBoardRooms(m_dm.db(), currentFloor(), statusFilter());
        showResult(this, rooms);
        m_rooms = rooms.value;
    }
    {
        // One pass with shared icons; refilling selects nothing.
        const QSignalBlocker quiet(m_ui->lvRoom);
        m_ui->lvRoom->setUpdatesEnabled(false);
        m_ui->lvRoom->clear();
        for (const BoardRoom &room : std::as_const(m_rooms)) {
            auto *item = new QListWidgetItem(roomStatusIcon(room.status), room.caption(), m_ui->lvRoom);
            // The item stores code and status so roomSelected can rebuild the room from the item
            // alone.
            item->setData(kRoomCodeRole, room.roomCode);
            item->setData(kStatusRole, room.status);
            item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        }
        m_ui->lvRoom->setUpdatesEnabled(true);
    }
    // The label counts the rooms that passed the floor and status filters.
    m_ui->lblRoomN->setText(roomCountText(static_cast<int>(m_rooms.size())));
}

void TfrmRoomStatus::refreshTotals()
{
    RoomTotals totals;
    if (!m_floors.isEmpty()) {
        // With no floors the table shows the lines of an empty RoomTotals.
        const Read<RoomTotals> read = loadRoomTotals(m_dm.db(), m_ui->cbTotal->isChecked(), currentFloor());
        showResult(this, read);
        totals = read.value;
    }
    showLines(m_ui->vleRoomTotal, totals.lines());
}

void TfrmRoomStatus::refreshDetails()
{
    const CurrentRoomInfo &room = m_current;
    // Before any room is selected the table keeps whatever it shows.
    if (room.roomCode.isEmpty())
        return;
    const Read<QList<DetailLine>> lines = loadRoomDetails(m_dm.db(), room);
    showResult(this, lines);
    // A code the board has no name for keeps the details it showed; a failed read empties them.
    if (!lines.missing())
        showLines(m_ui->vleRoomList, lines.value);
}

void TfrmRoomStatus::roomSelected(QListWidgetItem *item)
{
    if (item)
        selectRoom(BoardRoom{item->data(kRoomCodeRole).toString(), item->data(kStatusRole).toInt()});
}

void TfrmRoomStatus::selectRoom(const BoardRoom &room)
{
    // The previous selection goes along with the chosen room.
    const Read<CurrentRoomInfo> selected = selectBoardRoom(m_dm.db(), room, m_current);
    showResult(this, selected);
    // Even when its stay could not be read the room is the one the commands act on.
    m_current = selected.value;
    const CurrentRoomInfo &current = m_current;
    // Charge lines are shown only for an occupied room with a stay code; any other room clears the
    // grid.
    if (current.status == RoomStatus::Occupied && !current.stayCode.isEmpty()) {
        const BoundQuery lines = chargeLinesQuery(current.roomCode, current.stayCode);
        if (m_ui->DBGridEh1->open(m_dm.db(), lines.sql, lines.params))
            m_ui->DBGridEh1->fetchAll(); // a handful of lines: nothing stays open on the connection
        else
            ShowMess(kOpenFailedText, MessKind::Error);
    } else {
        m_ui->DBGridEh1->clearRows();
    }
    // The commands follow the new status before the details are read.
    applyCommandStates();
    refreshDetails();
}

QPushButton *TfrmRoomStatus::commandButton(BoardCommand command) const
{
    switch (command) {
    case BoardCommand::Reserve: return m_ui->bbYuDing;
    case BoardCommand::CheckIn: return m_ui->bbRuZhu;
    case BoardCommand::AddCharges: return m_ui->bbAddXF;
    case BoardCommand::Checkout: return m_ui->bbJZtuiF;
    case BoardCommand::ChangeStatus: return m_ui->bbGGroomS;
    case BoardCommand::Refresh: return m_ui->bbRefRoom;
    case BoardCommand::None: break;
    }
    // None gets no button, so runCommand does nothing for it.
    return nullptr;
}

bool TfrmRoomStatus::openerAvailable(BoardCommand command) const
{
    switch (command) {
    // Commands served by an optional opener are disabled while it is unset; check-in and status
    // change use windows this board opens itself.
    case BoardCommand::Reserve: return static_cast<bool>(m_openers.reserveRoom);
    case BoardCommand::AddCharges: return static_cast<bool>(m_openers.addConsumption);
    case BoardCommand::Checkout: return static_cast<bool>(m_openers.checkout);
    default: return true;
    }
}

void TfrmRoomStatus::applyCommandStates()
{
    const CurrentRoomInfo &room = m_current;
    // Kept for itemDoubleClicked, which chooses its command from it.
    m_commands = boardCommands(room.status, m_rights);
    // Before any room was chosen there is nothing to act on.
    const bool haveRoom = !room.roomCode.isEmpty();
    // Index i of kCommands matches the menu action made for it in setUpControls.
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
    // Calls from outside meet the same rules as a press on the button.
    if (!button || button->isHidden() || !button->isEnabled())
        return;
    const CurrentRoomInfo room = m_current;
    switch (command) {
    case BoardCommand::Reserve: afterCommand(m_openers.reserveRoom(m_dm, this, room.roomCode)); break;
    case BoardCommand::CheckIn:
        // The check-in window opens with id 0 and a mode chosen from the room's status.
        afterCommand(TfrmRoomRuZhuEdit::run(m_dm, m_openers, this, checkInModeForStatus(room.status), 0, room.roomCode));
        break;
    case BoardCommand::AddCharges: afterCommand(m_openers.addConsumption(m_dm, this, room.roomCode)); break;
    case BoardCommand::Checkout: afterCommand(m_openers.checkout(m_dm, this, room.roomCode)); break;
    case BoardCommand::ChangeStatus: {
        bool changedElsewhere = false;
        // A status of zero or more, or a change reported through changedElsewhere, refreshes the
        // board.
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
    // Taken before fillRooms, which replaces m_rooms but leaves m_current as it is.
    const QString selected = m_current.roomCode;
    fillRooms();
    int index = -1;
    // A plain scan of the new rows; an empty code skips it and selects nothing.
    for (int i = 0; i < m_rooms.size() && !selected.isEmpty(); ++i) {
        if (m_rooms[i].roomCode == selected) {
            index = i;
            break;
        }
    }
    if (index >= 0) {
        m_ui->lvRoom->setCurrentRow(index); // selecting reads the room again
    } else if (!selected.isEmpty()) {
        // The room is on another floor or filtered out now: the commands follow its stored state.
        const Read<BoardRoom> room = loadBoardRoom(m_dm.db(), selected);
        if (showResult(this, room))
            selectRoom(*room);
    }
    // Totals are read last, once the selection has settled.
    refreshTotals();
}

void TfrmRoomStatus::findRoom()
{
    // The index it returns is also the list row, since fillRooms adds items in m_rooms order.
    const Read<int> found = findBoardRoom(m_rooms, currentFloor(), m_ui->edtKS->text());
    if (!showResult(this, found))
        return;
    const int index = *found;
    // setCurrentRow on the row already current emits no change, so the room is selected directly
    // to read it again.
    if (m_ui->lvRoom->currentRow() == index)
        roomSelected(m_ui->lvRoom->item(index));
    else
        m_ui->lvRoom->setCurrentRow(index);
    m_ui->lvRoom->scrollToItem(m_ui->lvRoom->item(index));
    m_ui->lvRoom->setFocus();
}

void TfrmRoomStatus::itemDoubleClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    // The command comes from the selected room's status and m_commands, not from the clicked
    // item's data.
    const BoardCommand command = doubleClickCommand(m_current.status, m_commands);
    if (command != BoardCommand::None)
        runCommand(command);
}

void TfrmRoomStatus::chargeLineDoubleClicked()
{
    // Any other status ignores the double-click.
    if (m_current.status == RoomStatus::Occupied)
        runCommand(BoardCommand::AddCharges);
}

void TfrmRoomStatus::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore from minimised; only shows
    // the program asks for reload the board.
    if (event->spontaneous())
        return;
    fillRooms();
    if (m_ui->lvRoom->count() > 0) {
        // Selecting row 0 reads that room, so details, charge lines and commands follow it.
        m_ui->lvRoom->setCurrentRow(0);
        m_ui->lvRoom->setFocus();
    }
    // Rights are read on every show, after the first room has set the status they are combined
    // with.
    applyOperatorRights();
    for (QTableWidget *list : {m_ui->vleRoomList, m_ui->vleRoomTotal}) {
        list->setColumnWidth(0, 65);
        list->setColumnWidth(1, 160);
    }
    refreshTotals();
    refreshDetails();
    // The charge grid's stored column layout is applied under the name "RoomStatus".
    applyGridLayout(m_ui->DBGridEh1, m_dm.db(), QStringLiteral("RoomStatus"), true);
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
    // Inside an MDI area it is the sub-window that is minimised, otherwise the widget itself.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->showMinimized();
    else
        showMinimized();
}

} // namespace hotel
