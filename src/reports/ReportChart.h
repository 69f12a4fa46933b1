#pragma once

#include <QList>
#include <QString>

class QChart;

namespace hotel {

// The chart beside a summary: one red series fed from the result rows in list order.
struct ReportChart {
    QString title;
    QString seriesName;
    QString labelField; // the x-axis: day, room, item or staff member
    QString valueField;
    bool byDay = false; // a line over the days ("yyyy-MM-dd" labels); otherwise bars
};

struct ChartPoint {
    QString label;
    double value = 0;
};

// A new chart of the points; the caller owns it (a chart view takes it over).
QChart *makeReportChart(const ReportChart &shape, const QList<ChartPoint> &points);

} // namespace hotel
