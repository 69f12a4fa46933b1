/*
 * Supplies the column lists and status display of the reservation grids, and the extra filters of
 * the front-desk pickers. The picker's column list is derived from the register's list, so a
 * change to reservationColumns carries over to both. DeskPickerDialog adds two editable combo
 * boxes to the base picker's filter row and hands out their trimmed texts.
 */
#include "frontdesk/DeskPicker.h"

#include "data/DataModule.h"
#include "frontdesk/FrontDeskCommon.h"
#include "frontdesk/Reservation.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace hotel {

QList<GridColumn> reservationColumns()
{
    return {
        GridColumn{"F_YDcode", "预订编号", 100},        GridColumn{"F_KFtype", "客房类型", 80},    GridColumn{"F_KFcode", "客房编号", 70},
        GridColumn{"F_DDtime", "预抵时间", 135},        GridColumn{"F_LDtime", "预离时间", 135},   GridColumn{"F_BLtime", "保留时间", 135},
        GridColumn{"F_status", "状态", 60}.center(),    GridColumn{"F_KHname", "宾客姓名", 80},    GridColumn{"F_KHphone", "联系电话", 100},
        GridColumn{"F_KHZJtype", "证件类型", 80},       GridColumn{"F_KHZJcode", "证件号码", 140}, GridColumn{"F_KHunit", "宾客单位", 120},
        GridColumn{"F_KHlaiyuan", "客户来源", 80},      GridColumn{"F_memo1", "备注", 150},        GridColumn{"F_operEmp", "操作员", 70},
        GridColumn{"F_IFhuiY", "是否会员", 60}.check(), GridColumn{"F_HYcode", "会员编号", 90},
    };
}

QList<GridColumn> reservationPickerColumns()
{
    QList<GridColumn> columns = reservationColumns();
    for (GridColumn &c : columns) {
        // Matched by field name, so the renames still apply if the register list is reordered.
        if (c.fieldName == QLatin1String("F_YDcode"))
            c.title = QStringLiteral("预定编号");
        else if (c.fieldName == QLatin1String("F_KHZJcode"))
            c.title = QStringLiteral("类型号码");
    }
    // The reservation-time column goes directly after the departure-time column.
    const auto leaving = std::find_if(columns.begin(), columns.end(),
                                      [](const GridColumn &c) { return c.fieldName == QLatin1String("F_LDtime"); });
    columns.insert(leaving + 1, GridColumn{"F_YDtime", "预定时间", 135});
    return columns;
}

void showReservationStatusNames(DataGrid *grid)
{
    // Only the shown text changes: the stored integer is passed to reservationStatusName for
    // display.
    grid->setFieldText(QStringLiteral("F_status"), [](const QVariant &v) { return reservationStatusName(v.toInt()); });
}

DeskPickerDialog::DeskPickerDialog(TdmData &dm, const PickerShape &shape, QWidget *parent)
    : PickerDialog(dm, shape, parent), m_type(new QComboBox(this)), m_source(new QComboBox(this))
{
    m_type->setObjectName(QStringLiteral("cbbKFtype"));
    m_source->setObjectName(QStringLiteral("cbbKHlaiYuan"));
    // Both are editable, so a typed text that is not in the list can filter too.
    for (QComboBox *combo : {m_type, m_source}) {
        combo->setEditable(true);
        combo->setMinimumWidth(140);
    }
    filterRow()->addWidget(new QLabel(QStringLiteral("按客房类型过滤："), this));
    filterRow()->addWidget(m_type);
    filterRow()->addSpacing(12);
    filterRow()->addWidget(new QLabel(QStringLiteral("客户来源："), this));
    filterRow()->addWidget(m_source);
    filterRow()->addStretch(1);
    // The lists are read from the database through fillListOnEntry rather than at construction.
    // The lambdas capture this and use the dialog's own data module.
    fillListOnEntry(m_type, [this] { return roomTypeNames(this->dm().db()); });
    fillListOnEntry(m_source, [this] { return guestSources(this->dm().db()); });
}

// Trimmed so that surrounding spaces never become part of the filter value.
QString DeskPickerDialog::roomType() const
{
    return m_type->currentText().trimmed();
}

QString DeskPickerDialog::guestSource() const
{
    return m_source->currentText().trimmed();
}

} // namespace hotel
