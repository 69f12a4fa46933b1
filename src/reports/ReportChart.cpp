/*
 * makeReportChart turns a list of points into a new unparented QChart that the caller must own. In
 * by-day mode it draws a red line on a date axis from labels read as dates. Otherwise it draws one
 * red bar set on a category axis with unique labels. Both branches track the highest and lowest
 * values to set the shared value axis range, and both show a tooltip on hover. With no points the
 * axes hide their labels and titles.
 */
#include "reports/ReportChart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QCursor>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>

namespace hotel {

QChart *makeReportChart(const ReportChart &shape, const QList<ChartPoint> &points)
{
    auto *chart = new QChart;
    chart->setTitle(shape.title);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    const QColor red(Qt::red);
    double top = 0;
    // Starts at 0 so the range always includes zero.
    double bottom = 0; // refunds may bring a figure below zero

    auto *valueAxis = new QValueAxis;
    valueAxis->setLabelFormat(QStringLiteral("%.0f"));
    if (shape.byDay) {
        auto *series = new QLineSeries;
        series->setName(shape.seriesName);
        series->setPen(QPen(red, 2));
        series->setPointsVisible(false);
        QDateTime first;
        QDateTime last;
        for (const ChartPoint &p : points) {
            // Only the first ten characters are parsed as yyyy-MM-dd. A label that fails to parse
            // is skipped entirely and does not count toward the range.
            const QDateTime day(QDate::fromString(p.label.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
            if (!day.isValid())
                continue;
            // QDateTimeAxis needs x as milliseconds since the epoch.
            series->append(static_cast<qreal>(day.toMSecsSinceEpoch()), p.value);
            top = std::max(top, p.value);
            bottom = std::min(bottom, p.value);
            // first is the first valid day met and last is the last one, so the range relies on
            // the points arriving in date order.
            if (!first.isValid())
                first = day;
            last = day;
        }
        QObject::connect(series, &QLineSeries::hovered, series, [](const QPointF &point, bool state) {
            if (state)
                QToolTip::showText(QCursor::pos(),
                                   QStringLiteral("%1：%2")
                                       .arg(QDateTime::fromMSecsSinceEpoch(qRound64(point.x())).date().toString(QStringLiteral("yyyy-MM-dd")))
                                       .arg(point.y(), 0, 'f', 2));
            else
                QToolTip::hideText();
        });
        chart->addSeries(series);
        auto *dayAxis = new QDateTimeAxis;
        dayAxis->setTitleText(QStringLiteral("日期"));
        // Spans over 366 days show year and month instead of month and day.
        dayAxis->setFormat(first.isValid() && first.daysTo(last) > 366 ? QStringLiteral("yyyy-MM") : QStringLiteral("MM-dd"));
        if (first.isValid())
            dayAxis->setRange(first.addDays(first == last ? -1 : 0), last.addDays(first == last ? 1 : 0));
        // Ticks follow the point count clamped to 2..8. Example: 30 points give 8 ticks and 1
        // point gives 2.
        dayAxis->setTickCount(std::clamp(static_cast<int>(points.size()), 2, 8));
        chart->addAxis(dayAxis, Qt::AlignBottom);
        chart->addAxis(valueAxis, Qt::AlignLeft);
        series->attachAxis(dayAxis);
        series->attachAxis(valueAxis);
    } else {
        auto *set = new QBarSet(shape.seriesName);
        set->setColor(red);
        QStringList labels;
        for (const ChartPoint &p : points) {
            *set << p.value;
            top = std::max(top, p.value);
            bottom = std::min(bottom, p.value);
            // The axis drops a repeated category, so the same item sold under two units gets a mark.
            QString label = p.label;
            // Example: "Tea" twice becomes "Tea" and "Tea (2)", and a third becomes "Tea (3)".
            for (int n = 2; labels.contains(label); ++n)
                label = p.label + QStringLiteral(" (%1)").arg(n);
            labels << label;
        }
        // The axis cannot name every bar of a long list: pointing at one names it.
        QObject::connect(set, &QBarSet::hovered, set, [labels, set](bool status, int index) {
            // The bounds check keeps a bad index from reading past the labels.
            if (status && index >= 0 && index < labels.size())
                QToolTip::showText(QCursor::pos(), QStringLiteral("%1：%2").arg(labels[index]).arg(set->at(index), 0, 'f', 2));
            else
                QToolTip::hideText();
        });
        auto *series = new QBarSeries;
        series->append(set);
        chart->addSeries(series);
        auto *labelAxis = new QBarCategoryAxis;
        labelAxis->append(labels);
        // Side by side, more than a few names are cut to "..."; upright, each needs only a line's height.
        if (labels.size() > 6) {
            labelAxis->setLabelsAngle(-90);
            labelAxis->setTruncateLabels(false);
            QFont small = labelAxis->labelsFont();
            // Labels with more than six entries are drawn at 80% of the axis font size.
            small.setPointSizeF(small.pointSizeF() * 0.8);
            labelAxis->setLabelsFont(small);
        }
        chart->addAxis(labelAxis, Qt::AlignBottom);
        chart->addAxis(valueAxis, Qt::AlignLeft);
        series->attachAxis(labelAxis);
        series->attachAxis(valueAxis);
    }
    // Example: top 500 and bottom -50 give -55..550 before applyNiceNumbers rounds it. With no
    // positive value the top is 1, so all zeros give 0..1, and the two-decimal format below then
    // applies.
    valueAxis->setRange(bottom * 1.1, top > 0 ? top * 1.1 : 1);
    valueAxis->applyNiceNumbers();
    // Whole numbers would repeat on a small range ("0, 0, 1, 1").
    if (valueAxis->max() - valueAxis->min() < 10)
        valueAxis->setLabelFormat(QStringLiteral("%.2f"));
    // Before a query there is nothing to measure: no made-up scale.
    if (points.isEmpty())
        for (QAbstractAxis *axis : chart->axes()) {
            axis->setLabelsVisible(false);
            axis->setTitleVisible(false);
        }
    return chart;
}

} // namespace hotel
