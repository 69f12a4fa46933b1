/*
 * Builds the ReportShape of each of the eight report kinds: names, captions, grid columns, the
 * filter controls the window shows, an optional chart and the query function that fills the grid.
 * reportShape starts each kind from base, which derives the object, layout and template names from
 * one unit name. It then sets the kind's columns, ReportControl bits, date captions, sort flag and
 * chart. The column fields and the chart's label and value fields are the column names the
 * matching query returns, so renaming an alias in a query means renaming it here too.
 */
#include "reports/ReportFamily.h"

namespace hotel {

namespace {

// Pattern strings handed to GridColumn::format: kMoney for amounts, kQuantity for rates and
// counts. kTotalText is the footer set on the first column of every grid built here.
const QString kMoney = QStringLiteral("0.00##");
const QString kQuantity = QStringLiteral("0.##");
const QString kTotalText = QStringLiteral("合  计");

// An amount column: the field, its Chinese title (read as UTF-8, while field names are Latin-1)
// and a width of 90 unless given, chained with the kMoney format, right() and sum().
GridColumn money(const char *field, const char *title, int width = 90)
{
    return GridColumn{QString::fromLatin1(field), QString::fromUtf8(title), width}.format(kMoney).right().sum();
}

// A column with no format; callers chain footer or format onto it where a column needs them.
GridColumn text(const char *field, const char *title, int width = 90)
{
    return GridColumn{QString::fromLatin1(field), QString::fromUtf8(title), width};
}

// The rows of deposits and settlements of the daily and staff details.
QList<GridColumn> collectionColumns(bool collectorFirst)
{
    // collectorFirst false gives ten columns, F_JZcode through F_HyCode, with the collector
    // eighth; true gives nine, with F_SKemp first and no member column.
    QList<GridColumn> columns;
    if (collectorFirst)
        columns << text("F_SKemp", "收款人", 80);
    // These names are the aliases that collectionRows gives both its deposit and settlement arms
    // (F_JZdate, F_HyCode), so one column list fits both kinds of row; deposit rows carry an empty
    // F_JZcode.
    columns << text("F_JZcode", "结帐单号", 110).footer(kTotalText) << text("F_JZdate", "收款日期", 140) << text("F_KFcode", "客房编号", 70)
            << text("F_RZcode", "入住单号", 110) << text("F_KHname", "客户姓名", 90) << text("F_KHphone", "客户电话", 100)
            << text("F_SKtype", "收款方式", 80);
    if (!collectorFirst)
        columns << text("F_SKemp", "收款人", 80);
    columns << money("F_YSprice", "金额");
    if (!collectorFirst)
        columns << text("F_HyCode", "会员编号", 90);
    return columns;
}

QList<GridColumn> roomDetailColumns()
{
    // count: a right-aligned summed column of width 70 with no format; flag: a check() column of
    // width 64 for the yes/no fields.
    auto count = [](const char *field, const char *title) {
        return GridColumn{QString::fromLatin1(field), QString::fromUtf8(title), 70}.right().sum();
    };
    auto flag = [](const char *field, const char *title) {
        return GridColumn{QString::fromLatin1(field), QString::fromUtf8(title), 64}.check();
    };
    // The stay table's own fields, since roomDetailQuery selects every column of both stay tables.
    return {text("F_RZcode", "入住单号", 110).footer(kTotalText),
            text("F_KHname", "客户姓名"),
            text("F_KHphone", "联系电话", 100),
            text("F_KHunit", "客户单位", 120),
            text("F_KHlaiyuan", "客户来源", 80),
            text("F_KHZJtype", "证件类型", 80),
            text("F_KHZJcode", "证件号码", 140),
            count("F_ZSnum", "预住天数"),
            count("F_RZnum", "入住人数"),
            text("F_RZtime", "入住时间", 140),
            text("F_KFcode", "客房编号", 70),
            text("F_KFtype", "客房类型", 80),
            money("F_KFprice", "客房价格"),
            GridColumn{QStringLiteral("F_RZrate"), QStringLiteral("折扣"), 60}.format(kQuantity).right(),
            money("F_RZprice", "入住价格"),
            flag("F_IFjiaC", "是否加床"),
            money("F_jiaCprice", "加床价格"),
            money("F_YJKprice", "押金款"),
            flag("F_zaoCan", "提供早餐"),
            flag("F_jiaoXing", "定时叫醒"),
            flag("F_baoMi", "入住保密"),
            flag("F_vip", "VIP贵宾"),
            text("F_YDcode", "预订编号", 110),
            flag("F_IFhuiY", "是否会员"),
            text("F_HYcode", "会员编号"),
            text("F_memo1", "备注", 120),
            text("F_YWemp", "服务人员", 80),
            count("F_SZnum", "实住天数"),
            text("F_JZcode", "结帐单号", 110),
            text("F_JZtime", "结帐时间", 140),
            money("F_JKFprice", "房费金额"),
            money("F_JQTprice", "其他消费"),
            money("F_XFtotal", "消费合计"),
            money("F_MLprice", "优惠金额"),
            money("F_YSprice", "实收金额"),
            text("F_memo2", "结帐备注", 120),
            text("F_SKtype", "收款类型", 80),
            text("F_SKemp", "收款人", 80)};
}

// The fields of the charge-line tables that goodsDetailQuery selects whole; F_amount is summed
// alongside the amount column.
QList<GridColumn> goodsDetailColumns()
{
    return {text("F_RZcode", "入住单号", 110).footer(kTotalText),
            text("F_KFcode", "客房编号", 70),
            text("F_date", "消费日期", 140),
            text("F_KHname", "客户姓名"),
            text("F_KHphone", "联系电话", 100),
            text("F_goodCode", "项目编号", 80),
            text("F_goodName", "项目名称", 120),
            text("F_unit", "单位", 50),
            GridColumn{QStringLiteral("F_rate"), QStringLiteral("折扣"), 60}.format(kQuantity).right(),
            GridColumn{QStringLiteral("F_amount"), QStringLiteral("数量"), 60}.format(kQuantity).right().sum(),
            GridColumn{QStringLiteral("F_price"), QStringLiteral("单价"), 70}.format(kMoney).right(),
            money("F_totalprice", "金额"),
            text("F_memo1", "备注", 120)};
}

// Exactly the five columns of goodsSummaryQuery's select list.
QList<GridColumn> goodsSummaryColumns()
{
    return {text("F_goodCode", "项目编号", 90).footer(kTotalText), text("F_goodName", "项目名称", 140), text("F_unit", "单位", 60),
            GridColumn{QStringLiteral("F_amount"), QStringLiteral("数量"), 80}.format(kQuantity).right().sum(),
            money("F_totalPrice", "金额", 100)};
}

// For name "GoodTotalTJ" this gives object name "frmGoodTotalTJ", layout name "GoodTotalTJ" and
// template name "frGoodTotalTJ".
ReportShape base(const char *name, const char *caption, const char *exportSheet)
{
    ReportShape s;
    const QString unit = QString::fromLatin1(name);
    s.objectName = QStringLiteral("frm") + unit;
    s.caption = QString::fromUtf8(caption);
    s.layoutName = unit;
    s.templateName = QStringLiteral("fr") + unit;
    s.exportSheet = QString::fromUtf8(exportSheet);
    // The default caption of the first range; the room and goods kinds replace it below.
    s.dateCaption = QStringLiteral("营业日期：");
    return s;
}

} // namespace

ReportShape reportShape(ReportKind kind)
{
    using namespace ReportControl;
    // Shared by both daily kinds; the staff detail adds IncludeOpen to it.
    const unsigned dailyControls = Room | RoomType | Stay | Member | Staff | Guest;
    ReportShape s;
    // Each ReportKind value has a case; a value outside them would return a default-constructed
    // shape.
    switch (kind) {
    case ReportKind::DailyDetail:
        s = base("YingYeDetailTJ", "日营业额明细统计", "日营业额明细统表");
        s.columns = collectionColumns(false);
        s.controls = dailyControls;
        s.query = dailyDetailQuery;
        break;
    case ReportKind::DailySummary:
        s = base("YingYeTotalTJ", "日营业额汇总统计", "日营业额汇总统计表");
        // F_XFdate is the key that dailySummaryQuery groups on and returns.
        s.columns = {text("F_XFdate", "营业时间", 120).format(QStringLiteral("yyyy-mm-dd")).footer(kTotalText),
                     money("F_XFtotal", "营业金额", 120)};
        s.controls = dailyControls;
        s.sortable = true;
        // byDay is true only here, where the labels are days; the other charts draw bars.
        s.chart = ReportChart{QStringLiteral("日营业额汇总柱状图"), QStringLiteral("营业金额"), QStringLiteral("F_XFdate"),
                              QStringLiteral("F_XFtotal"), true};
        s.query = dailySummaryQuery;
        break;
    case ReportKind::RoomDetail:
        s = base("KeFangDetailTJ", "客房营业明细统计表", "客房营业额明细统计表");
        s.columns = roomDetailColumns();
        // The only kind with PaymentKind, Collector and a second date caption; the second caption
        // makes ReportWindow build a second range and show that range's period in the status bar.
        s.controls = Room | RoomType | Stay | Staff | Guest | Source | PaymentKind | Collector | IncludeOpen;
        s.dateCaption = QStringLiteral("入住日期：");
        s.secondDateCaption = QStringLiteral("结帐日期：");
        s.sortable = true;
        s.query = roomDetailQuery;
        break;
    case ReportKind::RoomSummary:
        s = base("KeFangTotalTJ", "客房营业额汇总统计", "客房营业额汇总统计表");
        s.columns = {text("F_KFcode", "客房编号", 100).footer(kTotalText), money("F_XFtotal", "消费合计", 120)};
        s.controls = Room | RoomType | Member | Staff | Guest | Source | IncludeOpen;
        s.sortable = true;
        s.chart = ReportChart{QStringLiteral("客房营业额汇总柱状图"), QStringLiteral("营业金额"), QStringLiteral("F_KFcode"),
                              QStringLiteral("F_XFtotal"), false};
        s.query = roomSummaryQuery;
        break;
    case ReportKind::GoodsDetail:
        s = base("GoodDetailTJ", "商品销售明细统计", "商品销售明细统计表");
        s.columns = goodsDetailColumns();
        s.controls = Room | RoomType | Stay | Member | Staff | Guest | GoodName;
        s.dateCaption = QStringLiteral("消费日期：");
        s.query = goodsDetailQuery;
        break;
    case ReportKind::GoodsSummary:
        s = base("GoodTotalTJ", "商品销售汇总统计", "商品销售汇总统计表");
        s.columns = goodsSummaryColumns();
        s.controls = Room | RoomType | Stay | Member | Staff | Guest | GoodName;
        s.dateCaption = QStringLiteral("消费日期：");
        // Bars are labelled by item name, one per result row; two rows with the same name but a
        // different code or unit give two bars of the same label.
        s.chart = ReportChart{QStringLiteral("项目销售汇总柱状图"), QStringLiteral("项目销售"), QStringLiteral("F_goodName"),
                              QStringLiteral("F_totalPrice"), false};
        s.query = goodsSummaryQuery;
        break;
    case ReportKind::StaffDetail:
        s = base("FWempDetailTJ", "服务人员收款明细统计", "服务人员收款明细统表");
        // true puts the collector first and leaves out the member number.
        s.columns = collectionColumns(true);
        s.controls = dailyControls | IncludeOpen;
        s.query = staffDetailQuery;
        break;
    case ReportKind::StaffSummary:
        s = base("FWempTotalTJ", "服务人员收款汇总统计", "服务人员收款汇总统计表");
        // F_KFcode carries the staff member's name: staffSummaryQuery returns its grouping key
        // under that alias, and the chart below reads the same field.
        s.columns = {text("F_KFcode", "服务人员", 100).footer(kTotalText), money("F_XFtotal", "消费合计", 120)};
        s.controls = Room | RoomType | Stay | Staff | Guest | Source | IncludeOpen;
        s.sortable = true;
        s.chart = ReportChart{QStringLiteral("服务人员收款汇总柱状图"), QStringLiteral("营业金额"), QStringLiteral("F_KFcode"),
                              QStringLiteral("F_XFtotal"), false};
        s.query = staffSummaryQuery;
        break;
    }
    return s;
}

} // namespace hotel
