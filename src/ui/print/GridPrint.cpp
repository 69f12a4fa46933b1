// The print-out of a grid: its visible columns as an HTML table that QTextDocument pages.
#include "ui/print/PrintJob.h"
#include "ui/print/Printing.h"

#include "ui/GridColumn.h"

namespace hotel {

namespace {

// Wider grids than this (pixels on screen) are printed across the page.
constexpr int kLandscapeFrom = 800;

// Maps a column's alignment to an HTML align value. Left, and any value the switch does not name,
// falls through to "left".
QString alignOf(GridColumn::Align alignment)
{
    switch (alignment) {
    case GridColumn::Align::Center: return QStringLiteral("center");
    case GridColumn::Align::Right: return QStringLiteral("right");
    case GridColumn::Align::Left: break;
    }
    return QStringLiteral("left");
}

// Escapes markup characters so the cell text prints literally. It then keeps the line breaks and
// double blanks that HTML would otherwise collapse.
QString cellHtml(const QString &text)
{
    QString html = text.toHtmlEscaped();
    // HTML would fold runs of blanks, and footers such as "合  计" keep theirs.
    html.replace(QLatin1String("  "), QLatin1String("&nbsp; "));
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html;
}

} // namespace

// Builds one print job from the grid. The same list of visible columns, in grid order, drives the
// HTML table and the single data set kept for CSV export, so the printed columns and the exported
// columns always match.
PrintJob gridPrintJob(const GridData &grid, const QString &title, int fitMode, const QString &footerText, const QString &headerText)
{
    QList<int> visible;
    int totalWidth = 0;
    bool hasFooter = false;
    for (int c = 0; c < grid.columns.size(); ++c) {
        const GridColumn &column = grid.columns.at(c);
        if (!column.visible)
            continue;
        visible << c;
        // Widths below 1 count as 1, so a visible column of zero width still gets a share, and
        // totalWidth is positive whenever any column is visible.
        totalWidth += qMax(1, column.width);
        hasFooter = hasFooter || column.footerType != GridColumn::Footer::None;
    }

    QString html;
    html += QStringLiteral("<html><body style=\"font-size: 9pt;\">\n");
    html += QStringLiteral("<p>&nbsp;</p>\n<p align=\"center\" style=\"font-size: 15pt; font-weight: bold;\">%1</p>\n"
                           "<p>&nbsp;</p>\n")
                .arg(cellHtml(title));
    html += QStringLiteral("<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                           "style=\"border-collapse: collapse; border-color: #000000;\">\n<thead><tr>");
    for (int c : visible) {
        const GridColumn &column = grid.columns.at(c);
        QString width;
        if (fitMode == 1)
            width = QStringLiteral(" width=\"%1%\"").arg(qMax(1, qRound(100.0 * qMax(1, column.width) / totalWidth)));
        html += QStringLiteral("<th%1 align=\"center\" bgcolor=\"#e4e4e4\">%2</th>").arg(width, cellHtml(column.title));
    }
    html += QStringLiteral("</tr></thead>\n<tbody>\n");
    // Cells and footers read as on screen: display formats, empty dates, check marks, sums.
    for (int r = 0; r < grid.rows.size(); ++r) {
        html += QStringLiteral("<tr>");
        for (int c : visible) {
            html += QStringLiteral("<td align=\"%1\">%2</td>").arg(alignOf(grid.columns.at(c).alignment), cellHtml(grid.cellText(r, c)));
        }
        html += QStringLiteral("</tr>\n");
    }
    // The footer row is added only when at least one visible column has a footer type. Footers on
    // hidden columns do not count.
    if (hasFooter) {
        html += QStringLiteral("<tr>");
        for (int c : visible) {
            const GridColumn &column = grid.columns.at(c);
            html += QStringLiteral("<td align=\"%1\" bgcolor=\"#f0f0f0\"><b>%2</b></td>")
                        .arg(alignOf(column.alignment), cellHtml(grid.footerText(c)));
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</tbody></table>\n</body></html>\n");

    PrintJob job;
    job.kind = PrintJob::Kind::Grid;
    job.name = title;
    job.html = html;
    // A summed width of 900 turns the page to landscape. Exactly 800 stays portrait.
    job.page.landscape = totalWidth > kLandscapeFrom;
    job.headerLeft = headerText.trimmed();
    // The footer text "date" becomes the print date; any other footer text is kept as given.
    job.footerRight = printFooterText(footerText);
    // The preview's CSV export writes what is printed: the visible columns as shown.
    ReportDataset shown;
    for (int c : visible) {
        const GridColumn &column = grid.columns.at(c);
        // A column without a field name gets a key from its grid position, counting hidden columns
        // too. The third grid column becomes "column3".
        shown.fields << (column.fieldName.isEmpty() ? QStringLiteral("column%1").arg(c + 1) : column.fieldName);
        shown.titles << column.title;
    }
    for (int r = 0; r < grid.rows.size(); ++r) {
        QVariantMap row;
        for (int i = 0; i < visible.size(); ++i)
            row.insert(shown.fields.at(i), grid.cellText(r, visible.at(i)));
        shown.rows << row;
    }
    job.datasets << shown;
    return job;
}

} // namespace hotel
