#pragma once

#include "ui/StayColumns.h"

// The column lists of the stay and reservation lists, written once for register and picker, and the
// base of the two front-desk pickers.

#include "ui/GridColumn.h"
#include "ui/PickerDialog.h"

class QComboBox;

namespace hotel {

class DataGrid;

// The reservation register's columns; the picker's add "预定时间" and name two columns otherwise.
QList<GridColumn> reservationColumns();
QList<GridColumn> reservationPickerColumns();
// Status names in a reservation grid's F_status column.
void showReservationStatusNames(DataGrid *grid);

// A front-desk picker: filters cbbKFtype ("按客房类型过滤：") and cbbKHlaiYuan ("客户来源："), both
// filled on entry, before the search box.
class DeskPickerDialog : public PickerDialog {
    Q_OBJECT
public:
    DeskPickerDialog(TdmData &dm, const PickerShape &shape, QWidget *parent = nullptr);

    QString roomType() const;
    QString guestSource() const;

private:
    QComboBox *m_type;
    QComboBox *m_source;
};

// The search label of both pickers.
inline const QString kDeskPickerSearchLabel = QStringLiteral("请输入客房编号、宾客姓名、联系电话或证件号码：");

} // namespace hotel
