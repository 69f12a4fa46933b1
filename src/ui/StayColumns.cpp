/*
 * Lists a stay record's columns in display order, each with its field, title and width. The price
 * columns share one money pattern and are right-aligned, and the yes/no flags show as check boxes.
 */
#include "ui/StayColumns.h"

namespace hotel {

namespace {
// One pattern for every price column, with a positive and a negative section, so all prices are
// shown alike.
const QString kMoney = QStringLiteral(",0.00##;-,0.00##");
} // namespace

// Each call builds a new list, so a caller may change its copy without affecting the other users.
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

} // namespace hotel
