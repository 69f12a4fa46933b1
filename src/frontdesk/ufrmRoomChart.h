#pragma once

#include "frontdesk/RoomChart.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace hotel {

class RoomChartView;
class TdmData;
struct GridData;
struct Openers;
struct PrintJob;

// "远期房态图": every room against the coming nights with the stays, reservations and rooms out of
// service, the free rooms of each night in total and per room type, filters, the guest search, and the
// front-desk windows opened from a cell; reservations and stays are moved by dragging their bars. An MDI
// child like the board; it reads the database again on F5 and whenever it becomes the active window.
class TfrmRoomChart : public QWidget {
    Q_OBJECT
public:
    TfrmRoomChart(TdmData &dm, const Openers &openers, QWidget *parent = nullptr);

    RoomChartView *chartView() const { return m_view; }
    // What the print and the export write: the rows and days on screen, the free rooms of those days.
    PrintJob visibleRangeJob() const;
    GridData dayCountsData() const;

public slots:
    // Reads the operator's rights again (after "重新登录").
    void applyOperatorRights();
    // Reads the rooms and the bars again, keeping the place on screen.
    void refreshChart();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    bool loadRooms();
    void loadBars(const QDate &first, const QDate &last);
    void visibleDaysChanged(const QDate &first, const QDate &last);
    void rebuildRows();
    void fromDateChanged(const QDate &date);
    void showDay(const QDate &day);
    void findGuest();
    void cellActivated(int room, const QDate &day, int bar);
    void barDropped(int bar, int room, const QDate &start, const QDate &end);
    void printVisible();
    void exportCounts();
    bool allowed(bool right, const QString &command);

    TdmData &m_dm;
    const Openers &m_openers;
    ChartData m_data;
    bool m_canReserve = false;
    bool m_canCheckIn = false;
    bool m_watchingActivation = false;
    QString m_lastFind;
    QList<ChartMatch> m_matches;
    int m_matchIndex = -1;

    QDateEdit *m_from;         // dtpFrom
    QSpinBox *m_days;          // rceDays
    QComboBox *m_group;        // cbbGroup
    QComboBox *m_floor;        // cbbFloor
    QComboBox *m_type;         // cbbKFtype
    QCheckBox *m_freeOnly;     // cbFree
    QDateEdit *m_freeNight;    // dtpFree
    QLineEdit *m_findText;     // edtFind
    QToolButton *m_findButton; // sbFind
    QPushButton *m_refresh;    // bbRefresh
    QPushButton *m_print;      // bbPrint
    QPushButton *m_export;     // bbExport
    QLabel *m_info;            // lblInfo
    RoomChartView *m_view;     // chartView
};

} // namespace hotel
