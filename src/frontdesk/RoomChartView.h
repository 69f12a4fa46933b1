#pragma once

#include "frontdesk/RoomChart.h"

#include <QAbstractScrollArea>
#include <QDate>
#include <QList>
#include <QString>

namespace hotel {

// One line of the chart: a room, or the heading of a group of rooms (room -1).
struct ChartRow {
    int room = -1;
    QString caption;
};

// The rooms x days of the forward chart, painted by hand: only the rows and days on screen are drawn,
// from bars loaded beforehand. A frozen column on the left names the rooms; the header above gives
// each day's date, weekday and free rooms (in total and per type). Arrows move the current cell,
// Enter or a double-click asks for what is under it, and a drag of a reservation (to another room, or
// by either end) or of a stay's right end asks for the move; the view itself changes nothing.
class RoomChartView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit RoomChartView(QWidget *parent = nullptr);

    // The days the horizontal scroll bar reaches: first, and how many.
    void setDayRange(const QDate &first, int days);
    QDate firstDay() const { return m_origin; }
    int dayCount() const { return m_days; }
    // Width of a day: as many days as asked fit the view (never narrower than a readable minimum).
    void setDaysShown(int days);
    int dayWidth() const { return m_dayWidth; }

    void setData(const ChartData &data, const FreeCounts &free);
    const ChartData &data() const { return m_data; }
    const FreeCounts &freeCounts() const { return m_free; }
    void setRows(const QList<ChartRow> &rows);
    const QList<ChartRow> &rows() const { return m_rows; }
    // Which drags the operator may make.
    void setEditable(bool reservations, bool stays);

    // The days and rows on screen.
    QDate firstVisibleDay() const;
    QDate lastVisibleDay() const;
    int firstVisibleRow() const;
    int lastVisibleRow() const;
    void scrollToDay(const QDate &day); // the day becomes the first column shown

    // The current cell.
    int currentRow() const { return m_row; }
    QDate currentDay() const { return m_day; }
    void setCurrentCell(int row, const QDate &day);
    int rowOfRoom(int room) const;
    // The bar under the current cell, -1 for none.
    int currentBar() const;
    // Marks a bar (found by the search) until another is marked; -1 clears.
    void highlightBar(ChartBarKind kind, qint64 id);
    int highlightedBar() const;

    // Geometry, for tests and the window: where a day and a row are drawn in the viewport.
    QRect cellRect(int row, const QDate &day) const;
    int headerHeight() const;
    int leftWidth() const { return kLeftWidth; }

signals:
    // The days on screen changed (scrolled, resized, new range).
    void visibleDaysChanged(const QDate &first, const QDate &last);
    // Double-click or Enter on a cell; bar -1 for an empty cell.
    void cellActivated(int room, const QDate &day, int bar);
    // A drag ended somewhere else: the bar should become room / [start, end).
    void barDropped(int bar, int room, const QDate &start, const QDate &end);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    enum class DragMode { None, Move, Start, End };
    struct Hit {
        int row = -1;
        QDate day;
        int bar = -1;
        DragMode edge = DragMode::None; // what a press here would drag
    };

    static constexpr int kLeftWidth = 150;
    static constexpr int kRowHeight = 22;
    static constexpr int kHeaderLine = 18;

    void updateScrollBars();
    void emitVisibleDays();
    Hit hitAt(const QPoint &pos) const;
    int dayX(const QDate &day) const; // left edge in the viewport
    int rowY(int row) const;          // top edge in the viewport
    QColor barColour(const ChartBar &bar) const;
    void paintBody(QPainter &p, const QRect &area);
    void paintHeader(QPainter &p);
    void paintLeftColumn(QPainter &p);
    void paintCorner(QPainter &p);
    void paintBar(QPainter &p, const ChartBar &bar, int y, const QRect &area);
    void ensureCurrentVisible();
    void moveCurrent(int rows, int days);
    void finishDrag(const QPoint &pos);

    ChartData m_data;
    FreeCounts m_free;
    QList<ChartRow> m_rows;
    QList<int> m_rowOfRoom;
    QDate m_origin;
    int m_days = 0;
    int m_daysShown = 31;
    int m_dayWidth = 36;
    int m_row = -1;
    QDate m_day;
    ChartBarKind m_markKind = ChartBarKind::Stay;
    qint64 m_markId = 0;
    bool m_editReservations = false;
    bool m_editStays = false;

    DragMode m_drag = DragMode::None;
    int m_dragBar = -1;
    QPoint m_pressPos;
    bool m_dragging = false;
    int m_dropRow = -1;
    QDate m_dropStart;
    QDate m_dropEnd;
    QDate m_lastFirst;
    QDate m_lastLast;
};

} // namespace hotel
