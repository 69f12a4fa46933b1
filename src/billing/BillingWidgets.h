#pragma once

// Pieces the billing windows share: the charge-line grid, the print data of bills and receipts,
// the folder bills go to without a printer, and Enter handled by one box itself.

#include "billing/ChargeLines.h"
#include "ui/GridColumn.h"
#include "ui/print/ReportData.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace hotel {

class DataGrid;
class TdmData;

// Money boxes of the checkout and payment windows: shown ",0.00##;-,0.00##", typed with up to four
// decimals as money is kept.
inline const QString kMoneyFormat = QStringLiteral(",0.00##;-,0.00##");
inline constexpr int kMoneyDecimals = 4;

// The columns of a stay's charge lines: 名称, 单位, 单价, 数量, 折扣, 金额, 消费时间, 备注, with
// "合  计" under the first and sums under quantity and amount. editable opens unit, price,
// quantity, rate and amount to in-place editing.
QList<GridColumn> chargeLineColumns(bool editable);

// The field a line's position in its list is kept under, so a sorted grid still finds its line.
inline const QString kLineIndexField = QStringLiteral("lineIndex");

// Shows lines in the grid, each row carrying its index in lines under kLineIndexField.
void showChargeLines(DataGrid *grid, const std::vector<ChargeLine> &lines);
// Writes the line's values into an existing grid row (no cellEdited).
void refreshChargeLineRow(DataGrid *grid, int gridRow, const ChargeLine &line);
// The index in the window's list of the line shown in a grid row; -1 when none.
int lineIndexOfRow(const DataGrid *grid, int gridRow);
// The grid row showing the line at index; -1 when none.
int rowOfLineIndex(const DataGrid *grid, int lineIndex);

// The lines as the data set "rows" of a bill or receipt template.
ReportDataset chargeLinesDataset(const std::vector<ChargeLine> &lines);
// Pairs for a template; names with empty values for the designer.
ReportVariables toReportVariables(const BillVariables &pairs);
ReportVariables emptyReportVariables(const QStringList &names);

// Bills and receipts printed without a printer are saved as PDF files in "bills" beside the
// program; empty (the print service's own folder) when that cannot be written.
QString billPdfFolder(const TdmData &dm);

// Runs action when Enter is pressed in box (or a child of it, such as a combo box's line edit),
// before the windows' Enter-moves-on filter sees the key. Lives as long as box.
void onEnterPressed(QWidget *box, std::function<void()> action);

} // namespace hotel
