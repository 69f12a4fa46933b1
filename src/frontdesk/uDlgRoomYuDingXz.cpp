#include "frontdesk/uDlgRoomYuDingXz.h"

#include "frontdesk/Reservation.h"
#include "frontdesk/ReservationRegister.h"
#include "ui/DataGrid.h"
#include "ui/Utility.h"

namespace hotel {

TDlgRoomYuDingXz::TDlgRoomYuDingXz(TdmData &dm, QWidget *parent)
    : PickerDialog(dm, QStringLiteral("房间预定选择"), QStringLiteral("dlgRoomYuDingXz"), parent)
{
    setObjectName(QStringLiteral("DlgRoomYuDingXz"));
    grid()->setColumns({
        GridColumn{"F_YDcode", "预定编号", 100},
        GridColumn{"F_KFtype", "客房类型", 80},
        GridColumn{"F_KFcode", "客房编号", 70},
        GridColumn{"F_DDtime", "预抵时间", 135},
        GridColumn{"F_LDtime", "预离时间", 135},
        GridColumn{"F_YDtime", "预定时间", 135},
        GridColumn{"F_BLtime", "保留时间", 135},
        GridColumn{"F_status", "状态", 60}.center(),
        GridColumn{"F_KHname", "宾客姓名", 80},
        GridColumn{"F_KHphone", "联系电话", 100},
        GridColumn{"F_KHZJtype", "证件类型", 80},
        GridColumn{"F_KHZJcode", "类型号码", 140},
        GridColumn{"F_KHunit", "宾客单位", 120},
        GridColumn{"F_KHlaiyuan", "客户来源", 80},
        GridColumn{"F_memo1", "备注", 150},
        GridColumn{"F_operEmp", "操作员", 70},
        GridColumn{"F_IFhuiY", "是否会员", 60}.check(),
        GridColumn{"F_HYcode", "会员编号", 90},
    });
    grid()->setFieldText(QStringLiteral("F_status"), [](const QVariant &v) { return reservationStatusName(v.toInt()); });
    grid()->setCheckField(QStringLiteral("F_IFhuiY"));
}

QString TDlgRoomYuDingXz::pick(TdmData &dm, QWidget *parent)
{
    TDlgRoomYuDingXz picker(dm, parent);
    DispFormPos(&picker, 1);
    if (picker.exec() != QDialog::Accepted)
        return {};
    return picker.chosenNumber();
}

QString TDlgRoomYuDingXz::chosenNumber() const
{
    return chosen(QStringLiteral("F_YDcode")).trimmed();
}

BoundQuery TDlgRoomYuDingXz::listQuery() const
{
    return reservationPickerQuery({roomType(), guestSource(), searchText()});
}

} // namespace hotel
