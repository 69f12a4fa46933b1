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

namespace {

const QString kMoney = QStringLiteral(",0.00##;-,0.00##");

} // namespace

QList<GridColumn> stayColumns()
{
    return {
        GridColumn{"F_RZcode", "入住单号", 100},
        GridColumn{"F_KHname", "宾客姓名", 80},
        GridColumn{"F_KHphone", "联系电话", 100},
        GridColumn{"F_KHunit", "宾客单位", 120},
        GridColumn{"F_KHlaiyuan", "客户来源", 80},
        GridColumn{"F_KHZJtype", "证件类型", 80},
        GridColumn{"F_KHZJcode", "证件号码", 140},
        GridColumn{"F_ZSnum", "预住天数", 60}.right(),
        GridColumn{"F_RZnum", "入住人数", 60}.right(),
        GridColumn{"F_RZtime", "入住时间", 135},
        GridColumn{"F_KFcode", "客房编号", 70},
        GridColumn{"F_KFtype", "客房类型", 80},
        GridColumn{"F_KFprice", "客房价格", 80}.format(kMoney).right(),
        GridColumn{"F_RZrate", "折扣", 50}.format(QStringLiteral("0.0###")).right(),
        GridColumn{"F_RZprice", "入住价格", 80}.format(kMoney).right(),
        GridColumn{"F_IFjiaC", "是否加床", 60}.check(),
        GridColumn{"F_jiaCprice", "加床价格", 70}.format(kMoney).right(),
        GridColumn{"F_YJKprice", "押金款", 80}.format(kMoney).right(),
        GridColumn{"F_ZKmem", "折扣原因", 100},
        GridColumn{"F_zaoCan", "早餐", 45}.check(),
        GridColumn{"F_jiaoXing", "叫醒", 45}.check(),
        GridColumn{"F_baoMi", "保密", 45}.check(),
        GridColumn{"F_vip", "贵宾", 45}.check(),
        GridColumn{"F_YDcode", "预定单号", 100},
        GridColumn{"F_IFhuiY", "是否会员", 60}.check(),
        GridColumn{"F_HYcode", "会员编号", 90},
        GridColumn{"F_memo1", "备注", 150},
    };
}

QList<GridColumn> reservationColumns()
{
    return {
        GridColumn{"F_YDcode", "预订编号", 100},
        GridColumn{"F_KFtype", "客房类型", 80},
        GridColumn{"F_KFcode", "客房编号", 70},
        GridColumn{"F_DDtime", "预抵时间", 135},
        GridColumn{"F_LDtime", "预离时间", 135},
        GridColumn{"F_BLtime", "保留时间", 135},
        GridColumn{"F_status", "状态", 60}.center(),
        GridColumn{"F_KHname", "宾客姓名", 80},
        GridColumn{"F_KHphone", "联系电话", 100},
        GridColumn{"F_KHZJtype", "证件类型", 80},
        GridColumn{"F_KHZJcode", "证件号码", 140},
        GridColumn{"F_KHunit", "宾客单位", 120},
        GridColumn{"F_KHlaiyuan", "客户来源", 80},
        GridColumn{"F_memo1", "备注", 150},
        GridColumn{"F_operEmp", "操作员", 70},
        GridColumn{"F_IFhuiY", "是否会员", 60}.check(),
        GridColumn{"F_HYcode", "会员编号", 90},
    };
}

QList<GridColumn> reservationPickerColumns()
{
    QList<GridColumn> columns = reservationColumns();
    for (GridColumn &c : columns) {
        if (c.fieldName == QLatin1String("F_YDcode"))
            c.title = QStringLiteral("预定编号");
        else if (c.fieldName == QLatin1String("F_KHZJcode"))
            c.title = QStringLiteral("类型号码");
    }
    const auto leaving = std::find_if(columns.begin(), columns.end(),
                                      [](const GridColumn &c) { return c.fieldName == QLatin1String("F_LDtime"); });
    columns.insert(leaving + 1, GridColumn{"F_YDtime", "预定时间", 135});
    return columns;
}

void showReservationStatusNames(DataGrid *grid)
{
    grid->setFieldText(QStringLiteral("F_status"), [](const QVariant &v) { return reservationStatusName(v.toInt()); });
}

DeskPickerDialog::DeskPickerDialog(TdmData &dm, const PickerShape &shape, QWidget *parent)
    : PickerDialog(dm, shape, parent), m_type(new QComboBox(this)), m_source(new QComboBox(this))
{
    m_type->setObjectName(QStringLiteral("cbbKFtype"));
    m_source->setObjectName(QStringLiteral("cbbKHlaiYuan"));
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
    fillListOnEntry(m_type, [this](bool *ok) { return roomTypeNames(this->dm().db(), ok); });
    fillListOnEntry(m_source, [this](bool *ok) { return guestSources(this->dm().db(), ok); });
}

QString DeskPickerDialog::roomType() const
{
    return m_type->currentText().trimmed();
}

QString DeskPickerDialog::guestSource() const
{
    return m_source->currentText().trimmed();
}

} // namespace hotel
