/*
 * Forward room chart window. loadRooms reads the rooms into m_data and refills the floor and type
 * filters. loadBars reads bars for the visible days plus a margin (and for the free-only night)
 * and hands the data and free counts to RoomChartView. rebuildRows filters and groups rooms into
 * heading and room rows. Scrolling rereads bars only once the visible days leave the range already
 * read. Cell activation and bar drops go through the Openers callbacks or the move/stretch calls,
 * gated by rights 302 and 303, and each save refreshes the chart. The visible range can be printed
 * as HTML, and the daily free counts exported.
 */
#include "frontdesk/ufrmRoomChart.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "data/Session.h"
#include "frontdesk/BoardIcons.h"
#include "frontdesk/RoomChartView.h"
#include "ui/EditWindow.h"
#include "ui/FieldKit.h"
#include "ui/GridExport.h"
#include "ui/Openers.h"
#include "ui/print/PrintJob.h"
#include "ui/print/Printing.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace hotel {

namespace {

// The horizontal scroll bar reaches a year back and two years ahead of the day it was set on.
constexpr int kDaysBack = 366;
// The range is 366+731 = 1097 days, starting 366 days before the day it is set around.
constexpr int kDaysSpan = 366 + 731;
// Bars are read for the days on screen and this many more on each side.
constexpr int kMargin = 31;

QDate today()
{
    return QDate::currentDate();
}

// A coloured legend chip. The hatched form splits the label diagonally into the colour and dark
// grey, marking the overdue variant of the in-house colour.
QLabel *legend(QWidget *parent, const QString &text, const QColor &colour, bool hatched = false)
{
    auto *label = new QLabel(text, parent);
    const QString background = hatched ? QStringLiteral("qlineargradient(x1:0,y1:0,x2:1,y2:1, stop:0 %1, stop:0.5 %1, "
                                                        "stop:0.51 #555555, stop:1 #555555)")
                                             .arg(colour.name())
                                       : colour.name();
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; padding: 2px 8px; border-radius: 3px; }").arg(background));
    return label;
}

} // namespace

TfrmRoomChart::TfrmRoomChart(TdmData &dm, const Openers &openers, QWidget *parent) : QWidget(parent), m_dm(dm), m_openers(openers)
{
    setObjectName(QStringLiteral("frmRoomChart"));
    setWindowTitle(QStringLiteral("远期房态图"));
    buildControls();
    applyOperatorRights();
    // The day range is set before anything is read. Bars are read only when the rooms loaded, but
    // rows are rebuilt either way, so a failed read leaves an empty chart.
    m_view->setDayRange(today().addDays(-kDaysBack), kDaysSpan);
    if (loadRooms()) {
        const QDate first = today().addDays(-1);
        // The first read covers yesterday and the next days-1 days; with the default of 31 that is
        // yesterday through 29 days after today, plus the margin.
        loadBars(first, first.addDays(m_days->value() - 1));
    }
    rebuildRows();
    // Tonight of the first room is the current cell; the chart opens on yesterday at the top.
    m_view->setCurrentCell(m_view->rowOfRoom(0), today());
    m_view->verticalScrollBar()->setValue(0);
    m_view->scrollToDay(today().addDays(-1));
    resize(1200, 720);
}

void TfrmRoomChart::buildControls()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->setSpacing(4);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(6);
    bar->addWidget(new QLabel(QStringLiteral("起始日期："), this));
    m_from = new QDateEdit(today().addDays(-1), this);
    m_from->setObjectName(QStringLiteral("dtpFrom"));
    m_from->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_from->setCalendarPopup(true);
    bar->addWidget(m_from);
    bar->addWidget(new QLabel(QStringLiteral("显示天数："), this));
    m_days = new QSpinBox(this);
    m_days->setObjectName(QStringLiteral("rceDays"));
    // Between 7 and 93 days can be shown; 31 at the start.
    m_days->setRange(7, 93);
    m_days->setValue(31);
    bar->addWidget(m_days);
    bar->addWidget(new QLabel(QStringLiteral("分组："), this));
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("cbbGroup"));
    m_group->addItems({QStringLiteral("按楼层"), QStringLiteral("按房型")});
    bar->addWidget(m_group);
    bar->addWidget(new QLabel(QStringLiteral("楼层："), this));
    m_floor = new QComboBox(this);
    m_floor->setObjectName(QStringLiteral("cbbFloor"));
    bar->addWidget(m_floor);
    bar->addWidget(new QLabel(QStringLiteral("房型："), this));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbbKFtype"));
    bar->addWidget(m_type);
    m_freeOnly = new QCheckBox(QStringLiteral("只显示空房，日期："), this);
    m_freeOnly->setObjectName(QStringLiteral("cbFree"));
    bar->addWidget(m_freeOnly);
    m_freeNight = new QDateEdit(today(), this);
    m_freeNight->setObjectName(QStringLiteral("dtpFree"));
    m_freeNight->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_freeNight->setCalendarPopup(true);
    bar->addWidget(m_freeNight);
    bar->addStretch(1);
    outer->addLayout(bar);

    auto *second = new QHBoxLayout;
    second->setSpacing(6);
    second->addWidget(new QLabel(QStringLiteral("查找宾客："), this));
    m_findText = new QLineEdit(this);
    m_findText->setObjectName(QStringLiteral("edtFind"));
    m_findText->setPlaceholderText(QStringLiteral("姓名、电话或单号"));
    m_findText->setMaximumWidth(200);
    second->addWidget(m_findText);
    m_findButton = new QToolButton(this);
    m_findButton->setObjectName(QStringLiteral("sbFind"));
    m_findButton->setText(QStringLiteral("查找"));
    second->addWidget(m_findButton);
    m_refresh = makeButton(this, "bbRefresh", QStringLiteral("刷新(F5)"));
    m_print = makeButton(this, "bbPrint", QStringLiteral("打印"));
    m_export = makeButton(this, "bbExport", QStringLiteral("导出Excel"));
    second->addWidget(m_refresh);
    second->addWidget(m_print);
    second->addWidget(m_export);
    second->addSpacing(16);
    second->addWidget(legend(this, QStringLiteral("在住"), roomStatusColour(RoomStatus::Occupied)));
    second->addWidget(legend(this, QStringLiteral("超期"), roomStatusColour(RoomStatus::Occupied), true));
    second->addWidget(legend(this, QStringLiteral("预订"), roomStatusColour(RoomStatus::Reserved)));
    second->addWidget(legend(this, QStringLiteral("将离"), roomStatusColour(RoomStatus::CheckedOut)));
    second->addWidget(legend(this, QStringLiteral("自用"), roomStatusColour(RoomStatus::OwnUse)));
    second->addWidget(legend(this, QStringLiteral("维修"), roomStatusColour(RoomStatus::Repair)));
    second->addStretch(1);
    m_info = new QLabel(this);
    m_info->setObjectName(QStringLiteral("lblInfo"));
    second->addWidget(m_info);
    outer->addLayout(second);

    m_view = new RoomChartView(this);
    outer->addWidget(m_view, 1);

    auto *refresh = new QAction(this);
    refresh->setShortcut(QKeySequence(Qt::Key_F5));
    // F5 refreshes only while focus is inside this window, so other MDI windows keep their own F5.
    refresh->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(refresh);
    connect(refresh, &QAction::triggered, this, &TfrmRoomChart::refreshChart);
    connect(m_refresh, &QPushButton::clicked, this, &TfrmRoomChart::refreshChart);
    connect(m_print, &QPushButton::clicked, this, &TfrmRoomChart::printVisible);
    connect(m_export, &QPushButton::clicked, this, &TfrmRoomChart::exportCounts);
    connect(m_findButton, &QToolButton::clicked, this, &TfrmRoomChart::findGuest);
    connect(m_findText, &QLineEdit::returnPressed, this, &TfrmRoomChart::findGuest);
    connect(m_from, &QDateEdit::dateChanged, this, &TfrmRoomChart::fromDateChanged);
    // A new day count is passed to the view; no bars are read here.
    connect(m_days, &QSpinBox::valueChanged, m_view, &RoomChartView::setDaysShown);
    connect(m_group, &QComboBox::currentIndexChanged, this, &TfrmRoomChart::rebuildRows);
    connect(m_floor, &QComboBox::currentIndexChanged, this, &TfrmRoomChart::rebuildRows);
    connect(m_type, &QComboBox::currentIndexChanged, this, &TfrmRoomChart::rebuildRows);
    // Toggling free-only rereads bars, because loadBars widens the range to the free night only
    // while the box is ticked, and then refilters the rows.
    connect(m_freeOnly, &QCheckBox::toggled, this, [this] {
        loadBars(m_view->firstVisibleDay(), m_view->lastVisibleDay());
        rebuildRows();
    });
    // Changing the night does nothing while free-only is off; the date is used only when the box
    // is ticked.
    connect(m_freeNight, &QDateEdit::dateChanged, this, [this] {
        if (!m_freeOnly->isChecked())
            return;
        loadBars(m_view->firstVisibleDay(), m_view->lastVisibleDay());
        rebuildRows();
    });
    connect(m_view, &RoomChartView::visibleDaysChanged, this, &TfrmRoomChart::visibleDaysChanged);
    connect(m_view, &RoomChartView::cellActivated, this, &TfrmRoomChart::cellActivated);
    connect(m_view, &RoomChartView::barDropped, this, &TfrmRoomChart::barDropped);
}

void TfrmRoomChart::applyOperatorRights()
{
    // Right 302 allows reserving and 303 allows check-in; the view is told both so it can decide
    // which bars can be edited.
    m_canReserve = m_dm.CanUse(QStringLiteral("302"));
    m_canCheckIn = m_dm.CanUse(QStringLiteral("303"));
    m_view->setEditable(m_canReserve, m_canCheckIn);
}

bool TfrmRoomChart::loadRooms()
{
    if (!showResult(this, loadChartRooms(m_dm.db(), m_data)))
        return false;
    // The filters keep their choice when the lists are filled again.
    const QString floor = m_floor->currentData().toString();
    const QString type = m_type->currentData().toString();
    // Signals stay blocked while the combos are cleared and refilled, so rebuildRows does not run
    // on a half-filled list; callers rebuild the rows afterwards.
    QSignalBlocker floorBlock(m_floor);
    QSignalBlocker typeBlock(m_type);
    m_floor->clear();
    m_floor->addItem(QStringLiteral("全部楼层"), QString());
    m_type->clear();
    m_type->addItem(QStringLiteral("全部房型"), QString());
    QStringList floors;
    QStringList types;
    // Floors are added in the order they first appear among the rooms. Types are collected here,
    // then sorted by code and named from the first room of that type, or "其他" when it has no name.
    for (const ChartRoom &room : std::as_const(m_data.rooms)) {
        if (!floors.contains(room.floorCode)) {
            floors << room.floorCode;
            m_floor->addItem(room.floorName.isEmpty() ? room.floorCode : room.floorName, room.floorCode);
        }
        if (!types.contains(room.typeCode))
            types << room.typeCode;
    }
    std::sort(types.begin(), types.end());
    for (const QString &code : std::as_const(types)) {
        const auto it = std::find_if(m_data.rooms.cbegin(), m_data.rooms.cend(),
                                     [&](const ChartRoom &room) { return room.typeCode == code; });
        m_type->addItem(it->typeName.isEmpty() ? QStringLiteral("其他") : it->typeName, code);
    }
    // findData gives -1 when the old code is gone; clamping falls back to index 0, the "all"
    // entry.
    m_floor->setCurrentIndex(std::max(0, m_floor->findData(floor)));
    m_type->setCurrentIndex(std::max(0, m_type->findData(type)));
    return true;
}

void TfrmRoomChart::loadBars(const QDate &first, const QDate &last)
{
    QDate from = first.addDays(-kMargin);
    QDate to = last.addDays(kMargin + 1);
    // Free-only needs bars for the chosen night. For example, with the night before the margin
    // start, from moves back to the night, and to becomes at least the night plus one.
    if (m_freeOnly->isChecked()) {
        from = std::min(from, m_freeNight->date());
        to = std::max(to, m_freeNight->date().addDays(1));
    }
    // On failure the message is shown and the view is not given new data.
    if (!showResult(this, loadChartBars(m_dm.db(), m_data, from, to, today())))
        return;
    m_view->setData(m_data, countFreeRooms(m_data));
}

void TfrmRoomChart::visibleDaysChanged(const QDate &first, const QDate &last)
{
    {
        // The from box follows the scroll. Blocking it stops fromDateChanged from calling showDay
        // and scrolling again.
        QSignalBlocker block(m_from);
        m_from->setDate(first);
    }
    // No read is needed when there are no rooms, or when the visible days lie inside the range
    // already read [from, to). Example: visible days 5..35 inside a read range 0..67 need no read.
    if (m_data.rooms.isEmpty() || (m_data.from.isValid() && first >= m_data.from && last < m_data.to))
        return;
    loadBars(first, last);
    // Only free-only filtering depends on bars, so only then do the rows change after a read.
    if (m_freeOnly->isChecked())
        rebuildRows();
}

void TfrmRoomChart::rebuildRows()
{
    // Group item 1 is "按房型"; item 0 groups by floor in m_data's room order.
    const bool byType = m_group->currentIndex() == 1;
    const QString floor = m_floor->currentData().toString();
    const QString type = m_type->currentData().toString();
    const bool freeOnly = m_freeOnly->isChecked();
    const QDate night = m_freeNight->date();

    QList<int> rooms;
    for (int i = 0; i < m_data.rooms.size(); ++i) {
        const ChartRoom &room = m_data.rooms[i];
        // Index 0 of each combo is the "all" entry, so a combo filters only when a specific item
        // is chosen.
        if (m_floor->currentIndex() > 0 && room.floorCode != floor)
            continue;
        if (m_type->currentIndex() > 0 && room.typeCode != type)
            continue;
        if (freeOnly && !roomFreeOn(m_data, i, night))
            continue;
        rooms << i;
    }
    // The stable sort orders by type index, then by room code. Rooms grouped by floor keep the
    // order loadChartRooms gave them.
    if (byType)
        std::stable_sort(rooms.begin(), rooms.end(), [&](int a, int b) {
            return m_data.roomType[a] != m_data.roomType[b] ? m_data.roomType[a] < m_data.roomType[b]
                                                            : m_data.rooms[a].code < m_data.rooms[b].code;
        });

    QList<ChartRow> rows;
    QString group;
    int headingRow = -1;
    int inGroup = 0;
    // A heading row is added with room -1 when a group starts. Its caption, name plus room count
    // such as "（12 间）", is filled in only when the group ends, once the rooms are counted.
    auto closeGroup = [&] {
        if (headingRow >= 0)
            rows[headingRow].caption = QStringLiteral("%1（%2 间）").arg(group).arg(inGroup);
    };
    for (int index : std::as_const(rooms)) {
        const ChartRoom &room = m_data.rooms[index];
        const QString name = byType ? m_data.typeNames.value(m_data.roomType[index])
                                    : (room.floorName.isEmpty() ? room.floorCode : room.floorName);
        // A new heading starts whenever the group name differs from the previous room's name.
        if (headingRow < 0 || name != group) {
            closeGroup();
            group = name;
            inGroup = 0;
            headingRow = static_cast<int>(rows.size());
            rows << ChartRow{-1, name};
        }
        rows << ChartRow{index, {}};
        ++inGroup;
    }
    closeGroup();
    m_view->setRows(rows);
    // Shows the total number of rooms read against the number listed after filtering.
    m_info->setText(QStringLiteral("共 %1 间客房，显示 %2 间").arg(m_data.rooms.size()).arg(rooms.size()));
}

void TfrmRoomChart::refreshChart()
{
    // The visible days and the vertical position are kept so the reread chart opens where the user
    // was.
    const QDate first = m_view->firstVisibleDay();
    const QDate last = m_view->lastVisibleDay();
    const int vertical = m_view->verticalScrollBar()->value();
    if (!loadRooms())
        return;
    loadBars(first, last);
    rebuildRows();
    m_view->verticalScrollBar()->setValue(vertical);
}

void TfrmRoomChart::fromDateChanged(const QDate &date)
{
    showDay(date);
}

void TfrmRoomChart::showDay(const QDate &day)
{
    if (!day.isValid())
        return;
    const QDate origin = m_view->firstDay();
    // The range is reset around the day when the day falls before the range, or so late that
    // m_days days no longer fit. With 1097 days and 31 shown, the latest day allowed is the origin
    // plus 1066.
    if (day < origin || day > origin.addDays(m_view->dayCount() - m_days->value())) {
        m_view->setDayRange(day.addDays(-kDaysBack), kDaysSpan);
    }
    m_view->scrollToDay(day);
}

void TfrmRoomChart::findGuest()
{
    const QString text = m_findText->text().trimmed();
    if (text.isEmpty())
        return;
    // A new search runs only for new text or when nothing is cached; pressing again with the same
    // text steps through the cached matches.
    if (text != m_lastFind || m_matches.isEmpty()) {
        const Read<QList<ChartMatch>> found = findChartGuests(m_dm.db(), text);
        m_matches = *found;
        if (!showResult(this, found))
            return;
        m_lastFind = text;
        m_matchIndex = -1;
    }
    if (m_matches.isEmpty()) {
        m_lastFind.clear();
        ShowMess(QStringLiteral("没有找到 ") + quoted(text) + QStringLiteral(" 的在住客人或预订！"), MessKind::Information);
        return;
    }
    // Enter again goes on to the next match.
    m_matchIndex = (m_matchIndex + 1) % static_cast<int>(m_matches.size());
    const ChartMatch match = m_matches[m_matchIndex];
    int room = m_data.roomIndex(match.room);
    // The match's room is not among the rows, so all three filters are reset with signals blocked
    // and the rows are rebuilt once.
    if (room >= 0 && m_view->rowOfRoom(room) < 0) {
        // Filtered out: show every room again.
        QSignalBlocker floorBlock(m_floor);
        QSignalBlocker typeBlock(m_type);
        QSignalBlocker freeBlock(m_freeOnly);
        m_floor->setCurrentIndex(0);
        m_type->setCurrentIndex(0);
        m_freeOnly->setChecked(false);
        rebuildRows();
    }
    // A match without a start date is placed on today. The chart scrolls to the day before the
    // start, as when it opens.
    const QDate start = match.start.isValid() ? match.start : today();
    showDay(start.addDays(-1));
    room = m_data.roomIndex(match.room);
    m_view->highlightBar(match.kind, match.id);
    m_view->setCurrentCell(m_view->rowOfRoom(room), start);
    m_view->setFocus();
}

bool TfrmRoomChart::allowed(bool right, const QString &command)
{
    // A missing right is reported with the command's name, and the caller stops.
    if (!right)
        ShowMess(QStringLiteral("当前操作员没有“") + command + QStringLiteral("”的权限！"), MessKind::Warning);
    return right;
}

void TfrmRoomChart::cellActivated(int room, const QDate &day, int barIndex)
{
    if (room < 0 || room >= m_data.rooms.size())
        return;
    bool saved = false;
    // A stay bar opens the stay editor and a reservation bar opens the reservation editor. Other
    // bar kinds, a missing opener or a missing right end here with no refresh.
    if (barIndex >= 0) {
        const ChartBar bar = m_data.bars[barIndex];
        if (bar.kind == ChartBarKind::Stay && m_openers.editStay && allowed(m_canCheckIn, QStringLiteral("宾客入住")))
            saved = m_openers.editStay(m_dm, this, EditMode::Edit, bar.id);
        else if (bar.kind == ChartBarKind::Reservation && m_openers.editReservation && allowed(m_canReserve, QStringLiteral("客房预订")))
            saved = m_openers.editReservation(m_dm, this, bar.id);
        else
            return;
    } else {
        // On an empty cell, past days are ignored and only vacant rooms are accepted. Today opens
        // check-in; a later day opens a one-night reservation from that day to the next.
        if (day < today())
            return;
        const ChartRoom &target = m_data.rooms[room];
        if (target.status != RoomStatus::Vacant) {
            ShowMess(QStringLiteral("客房 ") + quoted(target.code) + QStringLiteral(" 当前状态为“") + roomStatusName(target.status)
                         + QStringLiteral("”，只有空房才能办理入住或预订！"),
                     MessKind::Information);
            return;
        }
        if (day == today()) {
            if (!m_openers.checkInRoom || !allowed(m_canCheckIn, QStringLiteral("宾客入住")))
                return;
            saved = m_openers.checkInRoom(m_dm, this, target.code);
        } else {
            if (!m_openers.reserveRoomOn || !allowed(m_canReserve, QStringLiteral("客房预订")))
                return;
            saved = m_openers.reserveRoomOn(m_dm, this, target.code, day, day.addDays(1));
        }
    }
    // The chart is reread only when the editor reports a save.
    if (saved)
        refreshChart();
}

void TfrmRoomChart::barDropped(int barIndex, int room, const QDate &start, const QDate &end)
{
    // The indexes are checked against the data now loaded before any bar or room is read.
    if (barIndex < 0 || barIndex >= m_data.bars.size() || room < 0 || room >= m_data.rooms.size())
        return;
    const ChartBar bar = m_data.bars[barIndex];
    // The operator and auto employee code go with the move so the change is recorded with them.
    const DeskContext context{m_dm.session().currentOperator, m_dm.session().autoEmployeeCode};
    Result result;
    // A reservation drop moves it to the target room and dates. A stay drop passes only the new
    // end, so a stay is stretched, never moved to another room or start. Without the matching
    // right the drop is ignored.
    if (bar.kind == ChartBarKind::Reservation && m_canReserve)
        result = moveReservation(m_dm.db(), bar.id, m_data.rooms[room].code, start, end, context);
    else if (bar.kind == ChartBarKind::Stay && m_canCheckIn)
        result = stretchStay(m_dm.db(), bar.id, end, context);
    else
        return;
    // Refused: the bar snaps back to where the database has it (another desk may have moved it too).
    if (!result.ok) {
        result.focus.clear(); // the fields it names belong to the edit windows
        showResult(this, result);
    }
    // The chart is reread after every drop, saved or refused.
    refreshChart();
}

PrintJob TfrmRoomChart::visibleRangeJob() const
{
    // The table has a header of day columns, a free-total row, one free-count row per type, then
    // the on-screen rows, with each bar merged into one cell spanning its nights.
    const QDate first = m_view->firstVisibleDay();
    const QDate last = m_view->lastVisibleDay();
    const FreeCounts &free = m_view->freeCounts();
    // The day count includes both ends: 31 visible days give 31 day columns plus the room and type
    // columns, so a heading spans days+2.
    const int days = static_cast<int>(first.daysTo(last)) + 1;
    QString html = QStringLiteral("<html><body><h3 align=\"center\">远期房态图</h3><p>%1 %2 至 %3</p>"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" "
                                  "style=\"font-size: 7pt; border-collapse: collapse;\"><tr><th>客房</th><th>类型</th>")
                       .arg(m_dm.session().hotelName.toHtmlEscaped(), first.toString(QStringLiteral("yyyy-MM-dd")),
                            last.toString(QStringLiteral("yyyy-MM-dd")));
    for (QDate day = first; day <= last; day = day.addDays(1))
        html += QStringLiteral("<th>%1<br/>%2</th>").arg(day.toString(QStringLiteral("MM-dd")), weekdayName(day));
    html += QStringLiteral("</tr><tr><td colspan=\"2\">空房合计</td>");
    for (QDate day = first; day <= last; day = day.addDays(1))
        html += QStringLiteral("<td align=\"center\"><b>%1</b></td>").arg(free.totalOn(day));
    html += QStringLiteral("</tr>");
    for (int type = 0; type < m_data.typeNames.size(); ++type) {
        html += QStringLiteral("<tr><td colspan=\"2\">%1</td>").arg(m_data.typeNames[type].toHtmlEscaped());
        for (QDate day = first; day <= last; day = day.addDays(1))
            html += QStringLiteral("<td align=\"center\">%1</td>").arg(free.typeOn(type, day));
        html += QStringLiteral("</tr>");
    }
    const ChartData &data = m_view->data();
    // Only the rows and days currently on screen are printed.
    for (int row = std::max(0, m_view->firstVisibleRow()); row <= m_view->lastVisibleRow(); ++row) {
        const ChartRow &line = m_view->rows()[row];
        if (line.room < 0) {
            html += QStringLiteral("<tr><td colspan=\"%1\" bgcolor=\"#e4e8ef\"><b>%2</b></td></tr>")
                        .arg(days + 2)
                        .arg(line.caption.toHtmlEscaped());
            continue;
        }
        const ChartRoom &room = data.rooms[line.room];
        html += QStringLiteral("<tr><td>%1</td><td>%2</td>").arg(room.code.toHtmlEscaped(), room.typeName.toHtmlEscaped());
        for (QDate day = first; day <= last;) {
            const int index = data.barAt(line.room, day);
            if (index < 0) {
                html += QStringLiteral("<td></td>");
                day = day.addDays(1);
                continue;
            }
            const ChartBar &bar = data.bars[index];
            // The cell ends at the bar's end or just past the last visible day, whichever comes
            // first. A bar with no end runs to the edge. A bar that began before the first day
            // starts its cell at the first day.
            QDate end = bar.end.isValid() ? std::min(bar.end, last.addDays(1)) : last.addDays(1);
            // A later bar of the room that starts inside this one takes over from its first night.
            for (QDate d = day.addDays(1); d < end; d = d.addDays(1))
                if (data.barAt(line.room, d) != index) {
                    end = d;
                    break;
                }
            const int span = static_cast<int>(day.daysTo(end));
            // Blocked bars show the room status name and dirty bars the checked-out name; stays
            // and reservations show the guest and number.
            const QString text = bar.kind == ChartBarKind::Blocked ? roomStatusName(bar.roomStatus)
                : bar.kind == ChartBarKind::Dirty                  ? roomStatusName(RoomStatus::CheckedOut)
                                                                   : bar.guest + QLatin1Char(' ') + bar.number;
            const QColor colour = roomStatusColour(bar.kind == ChartBarKind::Stay              ? RoomStatus::Occupied
                                                       : bar.kind == ChartBarKind::Reservation ? RoomStatus::Reserved
                                                       : bar.kind == ChartBarKind::Dirty       ? RoomStatus::CheckedOut
                                                                                               : bar.roomStatus);
            html += QStringLiteral("<td colspan=\"%1\" bgcolor=\"%2\"><font color=\"white\">%3</font></td>")
                        .arg(span)
                        .arg(colour.name(), text.toHtmlEscaped());
            // The next cell starts at this cell's end, so each night is written once.
            day = end;
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table></body></html>");

    PrintJob job;
    job.kind = PrintJob::Kind::Grid;
    job.name = QStringLiteral("远期房态图");
    job.html = html;
    job.page.landscape = true;
    job.page.marginMm = 8;
    // The right footer carries the print date.
    job.footerRight = printFooterText(QStringLiteral("date"));
    return job;
}

void TfrmRoomChart::printVisible()
{
    PrintOptions options;
    options.mode = PrintMode::Print;
    options.parent = this;
    submitPrintJob(visibleRangeJob(), options);
}

GridData TfrmRoomChart::dayCountsData() const
{
    GridData data;
    // One row per visible day: date, weekday, total free, then one column for each type in
    // typeNames order.
    data.columns << GridColumn{QStringLiteral("F_date"), QStringLiteral("日期"), 90}
                 << GridColumn{QStringLiteral("F_week"), QStringLiteral("星期"), 50}
                 << GridColumn{QStringLiteral("F_free"), QStringLiteral("空房合计"), 70}.right();
    for (int type = 0; type < m_data.typeNames.size(); ++type)
        data.columns << GridColumn{QStringLiteral("F_type%1").arg(type), m_data.typeNames[type], 70}.right();
    const FreeCounts &free = m_view->freeCounts();
    // The validity check stops the loop if the view gives an invalid day.
    for (QDate day = m_view->firstVisibleDay(); day.isValid() && day <= m_view->lastVisibleDay(); day = day.addDays(1)) {
        QVariantList row{day.toString(QStringLiteral("yyyy-MM-dd")), weekdayName(day), free.totalOn(day)};
        for (int type = 0; type < m_data.typeNames.size(); ++type)
            row << free.typeOn(type, day);
        data.rows << row;
    }
    return data;
}

void TfrmRoomChart::exportCounts()
{
    ExportGridToExcel(dayCountsData(), QStringLiteral("远期房态"));
}

void TfrmRoomChart::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Another desk's changes show when the chart becomes the active window again, as on the board.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    // The activation hook is connected only once, and only when the chart sits in an MDI subwindow
    // with an area.
    if (!m_watchingActivation && sub && sub->mdiArea()) {
        m_watchingActivation = true;
        // The opening flag swallows the first activation of this subwindow, which comes with
        // opening, when the data was just read. Later activations reread the chart.
        auto activated = [this, sub, opening = true](QMdiSubWindow *active) mutable {
            // The activation that comes with opening finds the data just read.
            if (active == sub && !std::exchange(opening, false))
                refreshChart();
        };
        connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, activated);
        // The maximise is queued so it runs after the current show has finished.
        QMetaObject::invokeMethod(sub, &QMdiSubWindow::showMaximized, Qt::QueuedConnection);
    }
}

} // namespace hotel
