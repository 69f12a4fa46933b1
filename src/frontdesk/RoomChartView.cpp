/*
 * Draws the room chart in a scrolling area: a header of dates, weekdays and free-room counts per
 * night and per room type, a fixed left column of rooms and group captions, and a body of bars.
 * Both scroll bars count pixels: horizontal values are days times m_dayWidth and vertical values
 * are rows times kRowHeight, and every paint and hit test converts between these and dates or
 * rows. setData must come before setRows, because the row index of each room is sized from the
 * loaded rooms. Mouse drags of reservation and stay edges end in barDropped, and double clicks or
 * Enter end in cellActivated; saving the change is left to whoever receives these signals.
 */
#include "frontdesk/RoomChartView.h"

#include "data/Session.h"
#include "frontdesk/BoardIcons.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

namespace hotel {

namespace {

// Floor on the width of one day column, so that a long range squeezed into a narrow window still
// leaves readable cells and grip zones.
constexpr int kMinDayWidth = 26;
// Pixels on either side of a bar's start or end line that count as gripping that edge rather than
// the bar's middle.
constexpr int kEdgeGrip = 6;

const QColor kGrid(0xdd, 0xe1, 0xe7);
const QColor kWeekend(0xf1, 0xf3, 0xf8);
const QColor kToday(0xff, 0xf4, 0xc2);
const QColor kTodayHeader(0xff, 0xe0, 0x8a);
const QColor kHeader(0xee, 0xf1, 0xf6);
const QColor kGroup(0xe4, 0xe8, 0xef);
const QColor kCurrent(0x1f, 0x5f, 0xbf);
const QColor kWeekendText(0xc0, 0x30, 0x30);

// QDate numbers Monday as 1, so 6 and 7 are Saturday and Sunday.
bool isWeekend(const QDate &day)
{
    return day.dayOfWeek() >= 6;
}

} // namespace

RoomChartView::RoomChartView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("chartView"));
    setFocusPolicy(Qt::StrongFocus);
    // Tracking is on so that mouse moves without a pressed button reach mouseMoveEvent, which
    // changes the cursor over draggable edges.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole viewport with white before anything else, so Qt need not clear
    // the background first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// At least one day is kept, so the scroll range and lastVisibleDay never work on an empty range.
void RoomChartView::setDayRange(const QDate &first, int days)
{
    m_origin = first;
    m_days = std::max(1, days);
    updateScrollBars();
    viewport()->update();
    emitVisibleDays();
}

// The column width is the body width split over the days asked for, floored at kMinDayWidth. For
// example, a 700-pixel body shows 14 days at 50 pixels each, while 60 days would give 11 and so
// use 26, which needs scrolling. The first visible day is read before the width changes and
// scrolled back into place afterwards, so the view keeps its left date.
void RoomChartView::setDaysShown(int days)
{
    m_daysShown = std::max(1, days);
    const QDate first = firstVisibleDay();
    const int body = std::max(1, viewport()->width() - kLeftWidth);
    m_dayWidth = std::max(kMinDayWidth, body / m_daysShown);
    updateScrollBars();
    if (first.isValid())
        scrollToDay(first);
    viewport()->update();
    emitVisibleDays();
}

// The header grows by one line per room type, so the vertical scroll range only needs recomputing
// when the number of types changes.
void RoomChartView::setData(const ChartData &data, const FreeCounts &free)
{
    const int headerBefore = headerHeight();
    m_data = data;
    m_free = free;
    if (headerHeight() != headerBefore)
        updateScrollBars();
    viewport()->update();
}

// The current row is remembered by its room, not its index, so the selection follows the room into
// the new row order. If the room is gone, the first row holding a room is chosen, and group
// caption rows are never current.
void RoomChartView::setRows(const QList<ChartRow> &rows)
{
    const int currentRoom = m_row >= 0 && m_row < m_rows.size() ? m_rows[m_row].room : -1;
    m_rows = rows;
    m_rowOfRoom = QList<int>(m_data.rooms.size(), -1);
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].room >= 0 && m_rows[i].room < m_rowOfRoom.size())
            m_rowOfRoom[m_rows[i].room] = i;
    m_row = rowOfRoom(currentRoom);
    if (m_row < 0)
        for (int i = 0; i < m_rows.size() && m_row < 0; ++i)
            if (m_rows[i].room >= 0)
                m_row = i;
    updateScrollBars();
    viewport()->update();
}

void RoomChartView::setEditable(bool reservations, bool stays)
{
    m_editReservations = reservations;
    m_editStays = stays;
}

// Three fixed header lines (date, weekday, total free rooms) plus one line for each room type, and
// two pixels of margin.
int RoomChartView::headerHeight() const
{
    return kHeaderLine * (3 + static_cast<int>(m_data.typeNames.size())) + 2;
}

// With a scroll value of 130 and 50-pixel days this gives 130 / 50 = 2, so the origin plus two
// days. A partly hidden first column still counts as visible.
QDate RoomChartView::firstVisibleDay() const
{
    if (!m_origin.isValid())
        return {};
    return m_origin.addDays(horizontalScrollBar()->value() / m_dayWidth);
}

QDate RoomChartView::lastVisibleDay() const
{
    if (!m_origin.isValid())
        return {};
    const int body = std::max(1, viewport()->width() - kLeftWidth);
    // The last pixel of the body decides the day, capped at the last day of the range. For
    // example, a scroll value of 0 with a 700-pixel body and 50-pixel days gives 699 / 50 = 13.
    const int last = std::min(m_days - 1, (horizontalScrollBar()->value() + body - 1) / m_dayWidth);
    return m_origin.addDays(last);
}

int RoomChartView::firstVisibleRow() const
{
    // Includes group rows; the result can pass the last row when the view is scrolled, so callers
    // loop only up to lastVisibleRow.
    return m_rows.isEmpty() ? -1 : verticalScrollBar()->value() / kRowHeight;
}

int RoomChartView::lastVisibleRow() const
{
    const int body = std::max(1, viewport()->height() - headerHeight());
    return std::min(static_cast<int>(m_rows.size()) - 1, (verticalScrollBar()->value() + body - 1) / kRowHeight);
}

void RoomChartView::scrollToDay(const QDate &day)
{
    horizontalScrollBar()->setValue(static_cast<int>(m_origin.daysTo(day)) * m_dayWidth);
}

// Group rows are refused. The day is clamped into the range, so moving left of the origin or past
// the last day stops at the edge.
void RoomChartView::setCurrentCell(int row, const QDate &day)
{
    if (row < 0 || row >= m_rows.size() || m_rows[row].room < 0)
        return;
    m_row = row;
    if (day.isValid())
        m_day = std::clamp(day, m_origin, m_origin.addDays(m_days - 1));
    ensureCurrentVisible();
    viewport()->update();
}

int RoomChartView::rowOfRoom(int room) const
{
    return room >= 0 && room < m_rowOfRoom.size() ? m_rowOfRoom[room] : -1;
}

// Index of the bar under the current cell, or -1 when the current row is invalid or no bar covers
// that night.
int RoomChartView::currentBar() const
{
    if (m_row < 0 || m_row >= m_rows.size())
        return -1;
    return m_data.barAt(m_rows[m_row].room, m_day);
}

// An id of 0 clears the mark.
void RoomChartView::highlightBar(ChartBarKind kind, qint64 id)
{
    m_markKind = kind;
    m_markId = id;
    viewport()->update();
}

// The marked bar is looked up again by kind and id on every paint. The mark therefore follows the
// same stay or reservation after setData replaces the bars with a new order, and disappears when
// it is no longer loaded.
int RoomChartView::highlightedBar() const
{
    if (m_markId == 0)
        return -1;
    for (int i = 0; i < m_data.bars.size(); ++i)
        if (m_data.bars[i].kind == m_markKind && m_data.bars[i].id == m_markId)
            return i;
    return -1;
}

QRect RoomChartView::cellRect(int row, const QDate &day) const
{
    return QRect(dayX(day), rowY(row), m_dayWidth, kRowHeight);
}

// Gives viewport x of the left edge of the day's column, which can be negative or beyond the
// viewport for days scrolled out of sight.
int RoomChartView::dayX(const QDate &day) const
{
    return kLeftWidth + static_cast<int>(m_origin.daysTo(day)) * m_dayWidth - horizontalScrollBar()->value();
}

int RoomChartView::rowY(int row) const
{
    return headerHeight() + row * kRowHeight - verticalScrollBar()->value();
}

// A scroll range is the content size minus the visible body, never below zero. For example, 30
// days of 50 pixels against a 700-pixel body give a horizontal range of 0 to 800.
void RoomChartView::updateScrollBars()
{
    const int bodyWidth = std::max(1, viewport()->width() - kLeftWidth);
    const int bodyHeight = std::max(1, viewport()->height() - headerHeight());
    horizontalScrollBar()->setRange(0, std::max(0, m_days * m_dayWidth - bodyWidth));
    horizontalScrollBar()->setPageStep(bodyWidth);
    horizontalScrollBar()->setSingleStep(m_dayWidth);
    verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(m_rows.size()) * kRowHeight - bodyHeight));
    verticalScrollBar()->setPageStep(bodyHeight);
    verticalScrollBar()->setSingleStep(kRowHeight);
}

// Emits only when the visible first or last day really changes, so scrolling within one day column
// is silent; nothing is emitted before a range is set.
void RoomChartView::emitVisibleDays()
{
    const QDate first = firstVisibleDay();
    const QDate last = lastVisibleDay();
    if (!first.isValid() || (first == m_lastFirst && last == m_lastLast))
        return;
    m_lastFirst = first;
    m_lastLast = last;
    emit visibleDaysChanged(first, last);
}

// Recomputing the day width on every resize also refreshes the scroll bars and the visible days.
void RoomChartView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    setDaysShown(m_daysShown);
}

// The offsets are ignored because every paint works out positions from the current scroll values;
// this only repaints and reports the visible days.
void RoomChartView::scrollContentsBy(int, int)
{
    viewport()->update();
    emitVisibleDays();
}

// Blocked bars take the colour of their room's own status, so the different out-of-service states
// keep their own colours; the other kinds use fixed status colours.
QColor RoomChartView::barColour(const ChartBar &bar) const
{
    switch (bar.kind) {
    case ChartBarKind::Stay: return roomStatusColour(RoomStatus::Occupied);
    case ChartBarKind::Reservation: return roomStatusColour(RoomStatus::Reserved);
    case ChartBarKind::Blocked: return roomStatusColour(bar.roomStatus);
    case ChartBarKind::Dirty: return roomStatusColour(RoomStatus::CheckedOut);
    }
    return Qt::gray;
}

// Each region is clipped to its own rectangle, so bars running past the body edge don't overwrite
// the header or room column; the corner is painted last over both.
void RoomChartView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const QRect all = viewport()->rect();
    const int header = headerHeight();
    p.fillRect(all, Qt::white);
    if (!m_origin.isValid())
        return;
    const QRect body(kLeftWidth, header, all.width() - kLeftWidth, all.height() - header);
    p.save();
    p.setClipRect(body);
    paintBody(p, body);
    p.restore();
    p.save();
    p.setClipRect(QRect(kLeftWidth, 0, all.width() - kLeftWidth, header));
    paintHeader(p);
    p.restore();
    p.save();
    p.setClipRect(QRect(0, header, kLeftWidth, all.height() - header));
    paintLeftColumn(p);
    p.restore();
    paintCorner(p);
}

// Only visible days and rows are drawn. Weekend and today shading goes under the grid lines and
// bars.
void RoomChartView::paintBody(QPainter &p, const QRect &area)
{
    const QDate first = firstVisibleDay();
    const QDate last = lastVisibleDay();
    const int firstRow = firstVisibleRow();
    const int lastRow = lastVisibleRow();

    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const QRect column(dayX(day), area.top(), m_dayWidth, area.height());
        if (day == m_data.today)
            p.fillRect(column, kToday);
        else if (isWeekend(day))
            p.fillRect(column, kWeekend);
    }
    for (int row = std::max(0, firstRow); row <= lastRow; ++row)
        if (m_rows[row].room < 0)
            p.fillRect(QRect(area.left(), rowY(row), area.width(), kRowHeight), kGroup);

    p.setPen(kGrid);
    // One more line than visible days closes the right edge of the last column.
    for (QDate day = first; day <= last.addDays(1); day = day.addDays(1)) {
        const int x = dayX(day);
        p.drawLine(x, area.top(), x, area.bottom());
    }
    for (int row = std::max(0, firstRow); row <= lastRow; ++row) {
        const int y = rowY(row) + kRowHeight - 1;
        p.drawLine(area.left(), y, area.right(), y);
    }

    const int marked = highlightedBar();
    for (int row = std::max(0, firstRow); row <= lastRow; ++row) {
        const int room = m_rows[row].room;
        if (room < 0 || room >= m_data.roomBars.size())
            continue;
        for (int index : m_data.roomBars[room]) {
            const ChartBar &bar = m_data.bars[index];
            // The visible nights are [first, last + 1), matching the half-open nights of a bar.
            if (!bar.overlaps(first, last.addDays(1)))
                continue;
            paintBar(p, bar, rowY(row), area);
            if (index == marked) {
                const int x0 = std::max(area.left() - 3, dayX(bar.start));
                // The outline is clamped a few pixels beyond the body so the clip hides its sides
                // when the bar runs off screen; an open-ended bar always runs past the right edge.
                const int x1 = bar.end.isValid() ? std::min(area.right() + 3, dayX(bar.end)) : area.right() + 3;
                p.setPen(QPen(Qt::black, 2.5));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRect(x0 + 1, rowY(row) + 2, x1 - x0 - 2, kRowHeight - 5));
            }
        }
    }

    if (m_row >= 0 && m_day.isValid()) {
        p.setPen(QPen(kCurrent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(cellRect(m_row, m_day).adjusted(1, 1, -1, -2));
    }

    // The drop preview is a dashed box over the target row and nights; it shows only after a drag
    // has passed the start distance.
    if (m_dragging && m_dropRow >= 0) {
        const int x0 = dayX(m_dropStart);
        const int x1 = dayX(m_dropEnd);
        p.setPen(QPen(Qt::black, 1.5, Qt::DashLine));
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRect(QRect(x0 + 1, rowY(m_dropRow) + 2, x1 - x0 - 2, kRowHeight - 5));
    }
}

void RoomChartView::paintBar(QPainter &p, const ChartBar &bar, int y, const QRect &area)
{
    // Ends are clamped to just outside the body, which keeps coordinates small for long or
    // open-ended bars and pushes cut-off rounded ends behind the clip.
    const int x0 = std::max(area.left() - 4, dayX(bar.start));
    const int x1 = bar.end.isValid() ? std::min(area.right() + 4, dayX(bar.end)) : area.right() + 4;
    if (x1 <= x0)
        return;
    const QRect rect(x0 + 2, y + 3, x1 - x0 - 4, kRowHeight - 7);
    const QColor colour = barColour(bar);
    p.setPen(colour.darker(130));
    p.setBrush(colour);
    p.drawRoundedRect(rect, 3, 3);
    if (bar.overdue) {
        // Past its planned departure: hatched from that day on.
        const int from = std::max(rect.left(), dayX(bar.plannedEnd));
        p.fillRect(QRect(from, rect.top() + 1, rect.right() - from, rect.height() - 1), QBrush(QColor(0, 0, 0, 110), Qt::BDiagPattern));
    }
    QString text;
    switch (bar.kind) {
    case ChartBarKind::Stay:
    case ChartBarKind::Reservation: text = bar.guest.isEmpty() ? bar.number : bar.guest; break;
    case ChartBarKind::Blocked: text = roomStatusName(bar.roomStatus); break;
    case ChartBarKind::Dirty: text = roomStatusName(RoomStatus::CheckedOut); break;
    }
    // Intersecting with the body keeps the label inside the visible part of a bar that starts off
    // screen; labels narrower than 13 pixels are skipped.
    const QRect textRect = rect.adjusted(4, 0, -3, 0).intersected(area.adjusted(4, 0, -2, 0));
    if (textRect.width() > 12) {
        p.setPen(Qt::white);
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
}

void RoomChartView::paintHeader(QPainter &p)
{
    const int header = headerHeight();
    const QDate first = firstVisibleDay();
    const QDate last = lastVisibleDay();
    p.fillRect(QRect(kLeftWidth, 0, viewport()->width() - kLeftWidth, header), kHeader);
    QFont bold = p.font();
    bold.setBold(true);
    const QFont plain = p.font();
    // Counts are shown only once a FreeCounts with a valid start has been set, and only for nights
    // inside the loaded range [from, to).
    const bool counted = m_free.from.isValid();
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        const int x = dayX(day);
        const QRect column(x, 0, m_dayWidth, header);
        if (day == m_data.today)
            p.fillRect(column, kTodayHeader);
        p.setPen(isWeekend(day) ? kWeekendText : Qt::black);
        p.setFont(bold);
        // Columns of 40 pixels or more show month and day; narrower ones show only the day of the
        // month.
        p.drawText(QRect(x, 0, m_dayWidth, kHeaderLine), Qt::AlignCenter,
                   m_dayWidth >= 40 ? day.toString(QStringLiteral("MM-dd")) : day.toString(QStringLiteral("d")));
        p.setFont(plain);
        p.drawText(QRect(x, kHeaderLine, m_dayWidth, kHeaderLine), Qt::AlignCenter, weekdayName(day));
        const bool loaded = counted && day >= m_data.from && day < m_data.to;
        if (loaded) {
            p.setPen(QColor(0x1a, 0x6b, 0x32));
            p.setFont(bold);
            p.drawText(QRect(x, 2 * kHeaderLine, m_dayWidth, kHeaderLine), Qt::AlignCenter, QString::number(m_free.totalOn(day)));
            p.setFont(plain);
            p.setPen(Qt::black);
            for (int type = 0; type < m_data.typeNames.size(); ++type)
                p.drawText(QRect(x, (3 + type) * kHeaderLine, m_dayWidth, kHeaderLine), Qt::AlignCenter,
                           QString::number(m_free.typeOn(type, day)));
        }
        p.setPen(kGrid.darker(115));
        p.drawLine(x, 0, x, header);
    }
    p.setPen(kGrid.darker(130));
    p.drawLine(kLeftWidth, 2 * kHeaderLine, viewport()->width(), 2 * kHeaderLine);
    p.drawLine(kLeftWidth, header - 1, viewport()->width(), header - 1);
}

// Caption rows (room -1) show a bold caption across a darker band. Room rows show a status stripe,
// the room code, and the type name elided to fit.
void RoomChartView::paintLeftColumn(QPainter &p)
{
    const int firstRow = firstVisibleRow();
    const int lastRow = lastVisibleRow();
    p.fillRect(QRect(0, headerHeight(), kLeftWidth, viewport()->height()), kHeader);
    QFont bold = p.font();
    bold.setBold(true);
    const QFont plain = p.font();
    for (int row = std::max(0, firstRow); row <= lastRow; ++row) {
        const int y = rowY(row);
        const ChartRow &line = m_rows[row];
        if (line.room < 0) {
            p.fillRect(QRect(0, y, kLeftWidth, kRowHeight), kGroup.darker(108));
            p.setFont(bold);
            p.setPen(Qt::black);
            p.drawText(QRect(6, y, kLeftWidth - 8, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter, line.caption);
            p.setFont(plain);
            continue;
        }
        const ChartRoom &room = m_data.rooms[line.room];
        if (row == m_row)
            p.fillRect(QRect(0, y, kLeftWidth, kRowHeight), QColor(0xd6, 0xe4, 0xfa));
        p.fillRect(QRect(2, y + 4, 5, kRowHeight - 8), roomStatusColour(room.status));
        p.setPen(Qt::black);
        p.setFont(bold);
        p.drawText(QRect(12, y, 56, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter, room.code);
        p.setFont(plain);
        p.setPen(QColor(0x44, 0x4c, 0x58));
        p.drawText(QRect(70, y, kLeftWidth - 74, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(room.typeName, Qt::ElideRight, kLeftWidth - 74));
        p.setPen(kGrid);
        p.drawLine(0, y + kRowHeight - 1, kLeftWidth, y + kRowHeight - 1);
    }
    p.setPen(kGrid.darker(130));
    p.drawLine(kLeftWidth - 1, headerHeight(), kLeftWidth - 1, viewport()->height());
}

void RoomChartView::paintCorner(QPainter &p)
{
    const int header = headerHeight();
    p.fillRect(QRect(0, 0, kLeftWidth, header), kHeader.darker(104));
    p.setPen(Qt::black);
    // One label for each header line, in the order paintHeader uses: date, weekday, total free,
    // then the type names.
    QStringList labels{QStringLiteral("日期"), QStringLiteral("星期"), QStringLiteral("空房合计")};
    labels << m_data.typeNames;
    for (int i = 0; i < labels.size(); ++i)
        p.drawText(QRect(4, i * kHeaderLine, kLeftWidth - 10, kHeaderLine), Qt::AlignRight | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(labels[i], Qt::ElideRight, kLeftWidth - 14));
    p.setPen(kGrid.darker(130));
    p.drawLine(0, header - 1, kLeftWidth, header - 1);
    p.drawLine(kLeftWidth - 1, 0, kLeftWidth - 1, header);
}

// The day comes from x alone and is set even over the header. Row and bar need the pointer in the
// body, and a bar only on a room row with a valid day.
RoomChartView::Hit RoomChartView::hitAt(const QPoint &pos) const
{
    Hit hit;
    const int header = headerHeight();
    if (pos.x() >= kLeftWidth && m_origin.isValid()) {
        const int index = (pos.x() - kLeftWidth + horizontalScrollBar()->value()) / m_dayWidth;
        if (index >= 0 && index < m_days)
            hit.day = m_origin.addDays(index);
    }
    if (pos.y() < header)
        return hit;
    const int row = (pos.y() - header + verticalScrollBar()->value()) / kRowHeight;
    if (row < 0 || row >= m_rows.size())
        return hit;
    hit.row = row;
    const int room = m_rows[row].room;
    if (room < 0 || !hit.day.isValid())
        return hit;
    hit.bar = m_data.barAt(room, hit.day);
    // Just right of a bar's end still grips that end.
    if (hit.bar < 0 && pos.x() - dayX(hit.day) <= kEdgeGrip) {
        const int before = m_data.barAt(room, hit.day.addDays(-1));
        if (before >= 0 && m_data.bars[before].end == hit.day)
            hit.bar = before;
    }
    if (hit.bar < 0)
        return hit;
    const ChartBar &bar = m_data.bars[hit.bar];
    // End is checked before start. Reservations can be moved whole or stretched at either edge,
    // stays only at their end, and blocked or dirty bars not at all.
    const bool nearEnd = bar.end.isValid() && std::abs(pos.x() - dayX(bar.end)) <= kEdgeGrip;
    const bool nearStart = std::abs(pos.x() - dayX(bar.start)) <= kEdgeGrip;
    if (bar.kind == ChartBarKind::Reservation && m_editReservations)
        hit.edge = nearEnd ? DragMode::End : nearStart ? DragMode::Start : DragMode::Move;
    else if (bar.kind == ChartBarKind::Stay && m_editStays && nearEnd)
        hit.edge = DragMode::End;
    return hit;
}

void RoomChartView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // A press only arms a drag. m_dragging stays false until the pointer passes the start
    // distance, so a plain click just selects the cell.
    const Hit hit = hitAt(event->position().toPoint());
    if (hit.row >= 0 && hit.day.isValid())
        setCurrentCell(hit.row, hit.day);
    m_drag = hit.edge;
    m_dragBar = hit.edge == DragMode::None ? -1 : hit.bar;
    m_dragging = false;
    m_pressPos = event->position().toPoint();
}

void RoomChartView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Without an armed drag, moves only set the cursor to show what a press there would grip.
    if (m_drag == DragMode::None || m_dragBar < 0) {
        const Hit hit = hitAt(pos);
        viewport()->setCursor(hit.edge == DragMode::Start || hit.edge == DragMode::End ? Qt::SizeHorCursor
                                  : hit.edge == DragMode::Move                         ? Qt::OpenHandCursor
                                                                                       : Qt::ArrowCursor);
        return;
    }
    if (!m_dragging && (pos - m_pressPos).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    // The drop is rebuilt from the bar on every move rather than added to, so it always reflects
    // the pointer's current place.
    const ChartBar &bar = m_data.bars[m_dragBar];
    m_dropRow = m_rowOfRoom.value(bar.room, -1);
    m_dropStart = bar.start;
    m_dropEnd = bar.end.isValid() ? bar.end : bar.start.addDays(1);
    // The day boundary nearest the pointer.
    const int boundary = (pos.x() - kLeftWidth + horizontalScrollBar()->value() + m_dayWidth / 2) / m_dayWidth;
    const QDate at = m_origin.addDays(boundary);
    switch (m_drag) {
    case DragMode::Move: {
        // A move changes only the room; the nights stay the bar's own. The row is taken only when
        // it holds a room, otherwise the bar's own row stays.
        const int row = (pos.y() - headerHeight() + verticalScrollBar()->value()) / kRowHeight;
        if (row >= 0 && row < m_rows.size() && m_rows[row].room >= 0)
            m_dropRow = row;
        viewport()->setCursor(Qt::ClosedHandCursor);
        break;
    }
    // Start and end are clamped so the drop always keeps at least one night.
    case DragMode::Start: m_dropStart = std::min(at, m_dropEnd.addDays(-1)); break;
    case DragMode::End: m_dropEnd = std::max(at, m_dropStart.addDays(1)); break;
    case DragMode::None: break;
    }
    viewport()->update();
}

void RoomChartView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        finishDrag(event->position().toPoint());
    QAbstractScrollArea::mouseReleaseEvent(event);
}

// The drag state is copied and cleared before the signal goes out, so a receiver that reloads data
// or starts another action finds the view idle.
void RoomChartView::finishDrag(const QPoint &)
{
    const bool dragged = m_dragging && m_dragBar >= 0 && m_dropRow >= 0;
    const int barIndex = m_dragBar;
    const int row = m_dropRow;
    const QDate start = m_dropStart;
    const QDate end = m_dropEnd;
    m_drag = DragMode::None;
    m_dragBar = -1;
    m_dragging = false;
    m_dropRow = -1;
    viewport()->unsetCursor();
    viewport()->update();
    if (!dragged)
        return;
    const ChartBar &bar = m_data.bars[barIndex];
    const int room = m_rows[row].room;
    // A drop back onto the same room and nights emits nothing.
    if (room == bar.room && start == bar.start && end == bar.end)
        return;
    emit barDropped(barIndex, room, start, end);
}

void RoomChartView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A double click arrives after a press that may have armed a drag; this disarms it so the
    // release that follows emits no move.
    m_drag = DragMode::None;
    m_dragBar = -1;
    const Hit hit = hitAt(event->position().toPoint());
    if (hit.row < 0 || !hit.day.isValid() || m_rows[hit.row].room < 0)
        return;
    setCurrentCell(hit.row, hit.day);
    emit cellActivated(m_rows[hit.row].room, hit.day, m_data.barAt(m_rows[hit.row].room, hit.day));
}

void RoomChartView::moveCurrent(int rows, int days)
{
    if (m_rows.isEmpty())
        return;
    // Steps count only room rows and skip group rows. For example, with rows [group, 101, 102,
    // group, 201], one step down from 102 lands on 201. Movement stops at the first or last room
    // row, and setCurrentCell clamps the day.
    int row = std::max(0, m_row);
    if (rows != 0) {
        const int step = rows > 0 ? 1 : -1;
        int remaining = std::abs(rows);
        int candidate = row;
        while (remaining > 0) {
            const int next = candidate + step;
            if (next < 0 || next >= m_rows.size())
                break;
            candidate = next;
            if (m_rows[candidate].room >= 0) {
                row = candidate;
                --remaining;
            }
        }
    }
    const QDate day = (m_day.isValid() ? m_day : firstVisibleDay()).addDays(days);
    setCurrentCell(row, day);
}

// Scrolls only as far as needed to show the current row and then its day fully, touching neither
// scroll bar when the cell is already in view.
void RoomChartView::ensureCurrentVisible()
{
    if (m_row < 0)
        return;
    const int bodyHeight = std::max(1, viewport()->height() - headerHeight());
    const int top = m_row * kRowHeight;
    if (top < verticalScrollBar()->value())
        verticalScrollBar()->setValue(top);
    else if (top + kRowHeight > verticalScrollBar()->value() + bodyHeight)
        verticalScrollBar()->setValue(top + kRowHeight - bodyHeight);
    if (!m_day.isValid())
        return;
    const int bodyWidth = std::max(1, viewport()->width() - kLeftWidth);
    const int left = static_cast<int>(m_origin.daysTo(m_day)) * m_dayWidth;
    if (left < horizontalScrollBar()->value())
        horizontalScrollBar()->setValue(left);
    else if (left + m_dayWidth > horizontalScrollBar()->value() + bodyWidth)
        horizontalScrollBar()->setValue(left + m_dayWidth - bodyWidth);
}

void RoomChartView::keyPressEvent(QKeyEvent *event)
{
    // A page is one row less than the rows that fit, with a minimum of 1, so one row of context
    // stays on screen.
    const int page = std::max(1, (viewport()->height() - headerHeight()) / kRowHeight - 1);
    switch (event->key()) {
    case Qt::Key_Up: moveCurrent(-1, 0); break;
    case Qt::Key_Down: moveCurrent(1, 0); break;
    case Qt::Key_Left: moveCurrent(0, -1); break;
    case Qt::Key_Right: moveCurrent(0, 1); break;
    case Qt::Key_PageUp: moveCurrent(-page, 0); break;
    case Qt::Key_PageDown: moveCurrent(page, 0); break;
    case Qt::Key_Home:
        if (m_data.today.isValid())
            setCurrentCell(std::max(0, m_row), m_data.today);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_row >= 0 && m_rows[m_row].room >= 0 && m_day.isValid())
            emit cellActivated(m_rows[m_row].room, m_day, currentBar());
        break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

bool RoomChartView::viewportEvent(QEvent *event)
{
    // Over a bar the tooltip describes it. Over the header of a loaded night it lists the free
    // counts. Anywhere else any shown tooltip is hidden, and the event is always taken as handled.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const Hit hit = hitAt(help->pos());
        QString text;
        if (hit.bar >= 0) {
            const ChartBar &bar = m_data.bars[hit.bar];
            text = chartBarText(bar, m_data.rooms[bar.room]);
        } else if (hit.row < 0 && hit.day.isValid() && help->pos().y() < headerHeight() && hit.day >= m_data.from && hit.day < m_data.to) {
            QStringList lines{hit.day.toString(QStringLiteral("yyyy-MM-dd ")) + weekdayName(hit.day),
                              QStringLiteral("空房合计：%1").arg(m_free.totalOn(hit.day))};
            for (int type = 0; type < m_data.typeNames.size(); ++type)
                lines << QStringLiteral("%1：%2").arg(m_data.typeNames[type]).arg(m_free.typeOn(type, hit.day));
            text = lines.join(QLatin1Char('\n'));
        }
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, viewport());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace hotel
