// The tables of the hotel database, declared once for every engine.
#include "data/Schema.h"

#include "data/Formats.h"

#include <algorithm>

namespace hotel {

namespace {

// Every table built with id() gets the auto-numbered F_ID. The work tables tempTotal and
// tempDetail, doc_counter and schema_version are declared without one.
Column id()
{
    return {QStringLiteral("F_ID"), ColumnType::AutoId};
}
// Text columns default to the empty literal '' rather than having no default. A row inserted
// without them reads as an empty string, and the form width is 50 unless given.
Column txt(const char *name, int length = 50)
{
    return {QString::fromLatin1(name), ColumnType::Text, length, QStringLiteral("''")};
}
// Long text also defaults to '' but carries no width.
Column memo(const char *name)
{
    return {QString::fromLatin1(name), ColumnType::Memo, 0, QStringLiteral("''")};
}
// The default is passed on as SQL text. It is "0" unless given; reservations' F_status and charge
// lines' F_flag use "1", and cfg_grid's F_width uses "64".
Column integer(const char *name, const char *def = "0")
{
    return {QString::fromLatin1(name), ColumnType::Integer, 0, QString::fromLatin1(def)};
}
// Number, currency and yes/no columns all default to 0, so a row inserted without them reads 0 in
// sums and flags.
Column number(const char *name)
{
    return {QString::fromLatin1(name), ColumnType::Number, 0, QStringLiteral("0")};
}
Column currency(const char *name)
{
    return {QString::fromLatin1(name), ColumnType::Currency, 0, QStringLiteral("0")};
}
Column yesno(const char *name)
{
    return {QString::fromLatin1(name), ColumnType::YesNo, 0, QStringLiteral("0")};
}
// Dates get no default unless kDefaultNow is set afterwards, as for F_YDtime and F_SKdate. Length
// 19 is the width of "yyyy-MM-dd HH:mm:ss".
Column date(const char *name)
{
    return {QString::fromLatin1(name), ColumnType::DateTime, 19, QString()};
}
// Binary data has length 0 and an empty defaultValue.
Column binary(const char *name)
{
    return {QString::fromLatin1(name), ColumnType::Binary};
}

Index index(const char *name, QStringList columns)
{
    return {QString::fromLatin1(name), std::move(columns), false, {}};
}
// A non-empty where becomes the index's condition. "F_code <> ''" makes codes unique only among
// rows that have one, so any number of rows may keep ''.
Index unique(const char *name, QStringList columns, const char *where = "")
{
    return {QString::fromLatin1(name), std::move(columns), true, QString::fromLatin1(where)};
}

// Shared by t_YuDingD and t_YuDingDold so the archive repeats the live columns exactly. The
// booking time F_YDtime is stamped at insert, and F_status starts at 1.
std::vector<Column> reservationColumns()
{
    Column booked = date("F_YDtime");
    booked.defaultValue = QString::fromLatin1(kDefaultNow);
    return {id(),
            txt("F_YDcode", 36),
            txt("F_KFcode"),
            txt("F_KFtype"),
            booked,
            date("F_DDtime"),
            date("F_LDtime"),
            date("F_BLtime"),
            yesno("F_IFhuiY"),
            txt("F_HYcode"),
            txt("F_KHname"),
            txt("F_KHphone"),
            txt("F_KHunit", 255),
            txt("F_KHlaiyuan"),
            txt("F_KHZJtype"),
            txt("F_KHZJcode"),
            txt("F_memo1"),
            txt("F_operEmp"),
            txt("F_YWemp"),
            integer("F_status", "1")};
}

// One list serves both t_RuZhuD and t_RuZhuDold. It holds the check-in fields together with the
// settlement fields that numbering and the report indexes read. F_JZtime is a Text column of width
// 255, not a DateTime column.
std::vector<Column> stayColumns()
{
    return {id(),
            txt("F_RZcode"),
            txt("F_KFcode"),
            txt("F_KFtype"),
            number("F_KFprice"),
            number("F_RZrate"),
            number("F_RZprice"),
            yesno("F_IFjiaC"),
            number("F_jiaCprice"),
            number("F_YJKprice"),
            yesno("F_IFhuiY"),
            txt("F_HYcode"),
            yesno("F_zaoCan"),
            yesno("F_jiaoXing"),
            yesno("F_baoMi"),
            yesno("F_vip"),
            txt("F_KHname", 255),
            txt("F_KHphone"),
            txt("F_KHunit", 255),
            txt("F_KHlaiyuan"),
            txt("F_KHZJtype"),
            txt("F_KHZJcode"),
            integer("F_ZSnum"),
            integer("F_RZnum"),
            txt("F_YDcode"),
            memo("F_memo1"),
            memo("F_ZKmem"),
            date("F_RZtime"),
            txt("F_YWemp"),
            txt("F_OperEmp"),
            integer("F_status"),
            txt("F_JZcode", 255),
            date("F_LDtime"),
            txt("F_JZtime", 255),
            integer("F_SZnum"),
            number("F_JKFprice"),
            number("F_JQTprice"),
            number("F_XFtotal"),
            number("F_MLprice"),
            number("F_YSprice"),
            txt("F_XFtype", 255),
            number("F_addJF"),
            txt("F_memo2", 255),
            integer("F_JZstatus"),
            txt("F_SKtype", 255),
            txt("F_SKemp", 255)};
}

// Charge lines of a stay, tied to it by the F_RZcode text, shared by the live and archive detail
// tables.
std::vector<Column> chargeLineColumns()
{
    return {id(),
            txt("F_RZcode"),
            txt("F_KFcode"),
            txt("F_KFtype"),
            txt("F_KHname"),
            txt("F_KHphone"),
            txt("F_goodCode"),
            txt("F_goodName", 255),
            txt("F_type"),
            txt("F_spec"),
            txt("F_address", 255),
            txt("F_unit"),
            number("F_price"),
            number("F_amount"),
            number("F_rate"),
            number("F_totalPrice"),
            date("F_date"),
            memo("F_memo1"),
            txt("F_YWemp"),
            integer("F_flag", "1"),
            txt("F_HYcode")};
}

// The reports' indexes, the same on the live and the archive stays.
// By time, ties by stay number: the detail reads its rows in order without sorting years of history.
// By day: the summaries sum whole days from the index alone, the day's rows already grouped.
void addReportIndexes(std::vector<Table> &tables, const QString &stays)
{
    const auto byName = [&](const Table &t) { return t.name == stays; };
    // The named stay table must already be in tables. buildTables ensures this by calling only
    // after both stay tables are pushed.
    Table &t = *std::find_if(tables.begin(), tables.end(), byName);
    // "t_RuZhuD" lowers to "t_ruzhud", remove strips every "t_", giving "ix_ruzhud". The archive
    // gives "ix_ruzhudold", so the names differ per table.
    const QString prefix = QStringLiteral("ix_") + stays.toLower().remove(QStringLiteral("t_"));
    const auto add = [&](const char *suffix, QStringList columns) {
        t.indexes.push_back({prefix + QString::fromLatin1(suffix), std::move(columns), false, {}});
    };
    // The trailing F_YJKprice, like the trailing columns of the other three, lets the report take
    // its values from the index as well as its order.
    add("_arrival_stay", {QStringLiteral("F_RZtime"), QStringLiteral("F_RZcode"), QStringLiteral("F_YJKprice")});
    add("_checkout_stay",
        {QStringLiteral("F_JZtime"), QStringLiteral("F_RZcode"), QStringLiteral("F_JZcode"), QStringLiteral("F_JZstatus"),
         QStringLiteral("F_YSprice")});
    // The leading entry is an expression rather than a column, which Index allows. The full time
    // follows it, so the rows within a day stay in time order.
    add("_arrival_day",
        {storedDay(QStringLiteral("F_RZtime")), QStringLiteral("F_RZtime"), QStringLiteral("F_JZcode"), QStringLiteral("F_KFcode"),
         QStringLiteral("F_YJKprice")});
    add("_checkout_day",
        {storedDay(QStringLiteral("F_JZtime")), QStringLiteral("F_JZtime"), QStringLiteral("F_JZcode"), QStringLiteral("F_JZstatus"),
         QStringLiteral("F_KFcode"), QStringLiteral("F_YSprice")});
}

// The vector keeps the push order, and addReportIndexes must run after both stay tables are in it.
std::vector<Table> buildTables()
{
    std::vector<Table> t;

    // Each F_code may occur once. t_KFinfo stores these codes as text in F_LCcode, and no foreign
    // key is declared.
    t.push_back({QStringLiteral("t_LCinfo"),
                 {id(), txt("F_code"), txt("F_name", 255), memo("F_mem")},
                 {unique("ux_lcinfo_code", {QStringLiteral("F_code")})},
                 {}});
    // The code width 4 matches t_KFinfo.F_LXcode. Both prices are Currency columns, unlike the
    // Number prices of the stay tables.
    t.push_back(
        {QStringLiteral("t_KFtype"),
         {id(), txt("F_code", 4), txt("F_name", 40), currency("F_price"), currency("F_PFprice"), integer("F_KcYdNum"), yesno("F_IFkPin")},
         {unique("ux_kftype_code", {QStringLiteral("F_code")})},
         {}});
    // The floor index orders by F_LCcode, then F_KFcode, so one floor's rooms can be read in room
    // order from it.
    t.push_back({QStringLiteral("t_KFinfo"),
                 {id(), txt("F_KFcode", 12), txt("F_LXcode", 4), txt("F_LCcode"), integer("F_EDRnum"), integer("F_Cnum"), memo("F_KFmem"),
                  memo("F_mem"), integer("F_status"), yesno("F_IFkPin")},
                 {unique("ux_kfinfo_kfcode", {QStringLiteral("F_KFcode")}),
                  index("ix_kfinfo_floor", {QStringLiteral("F_LCcode"), QStringLiteral("F_KFcode")})},
                 {}});

    t.push_back({QStringLiteral("t_YuDingD"),
                 reservationColumns(),
                 {unique("ux_yudingd_code", {QStringLiteral("F_YDcode")}),
                  index("ix_yudingd_room", {QStringLiteral("F_KFcode"), QStringLiteral("F_status")}),
                  // The forward chart reads the pending reservations by arrival.
                  index("ix_yudingd_arrival", {QStringLiteral("F_status"), QStringLiteral("F_DDtime")})},
                 {}});
    // archiveOf links this table to t_YuDingD. Its unique index covers this table only; Numbering
    // checks live and archive together when it hands out a number.
    t.push_back({QStringLiteral("t_YuDingDold"),
                 reservationColumns(),
                 {unique("ux_yudingdold_code", {QStringLiteral("F_YDcode")}), index("ix_yudingdold_room", {QStringLiteral("F_KFcode")})},
                 QStringLiteral("t_YuDingD")});

    t.push_back({QStringLiteral("t_RuZhuD"),
                 stayColumns(),
                 {unique("ux_ruzhud_code", {QStringLiteral("F_RZcode")}),
                  index("ix_ruzhud_room", {QStringLiteral("F_KFcode"), QStringLiteral("F_status")}),
                  index("ix_ruzhud_settlement", {QStringLiteral("F_JZcode")}),
                  // The forward chart reads the guests in house by arrival.
                  index("ix_ruzhud_inhouse", {QStringLiteral("F_status"), QStringLiteral("F_RZtime")})},
                 {}});
    // The archive of stays keeps the number, room and settlement indexes but drops the status
    // index of the live table.
    t.push_back({QStringLiteral("t_RuZhuDold"),
                 stayColumns(),
                 {unique("ux_ruzhudold_code", {QStringLiteral("F_RZcode")}), index("ix_ruzhudold_room", {QStringLiteral("F_KFcode")}),
                  index("ix_ruzhudold_settlement", {QStringLiteral("F_JZcode")})},
                 QStringLiteral("t_RuZhuD")});
    // Both stay tables get the same four report indexes, differing only in their name prefix.
    for (const QString &stays : {QStringLiteral("t_RuZhuD"), QStringLiteral("t_RuZhuDold")})
        addReportIndexes(t, stays);

    // Charge lines have no unique key. They are found by stay number and by F_date, the same on
    // the archive table.
    t.push_back({QStringLiteral("t_RuZhuDetail"),
                 chargeLineColumns(),
                 {index("ix_ruzhudetail_stay", {QStringLiteral("F_RZcode")}), index("ix_ruzhudetail_date", {QStringLiteral("F_date")})},
                 {}});
    t.push_back({QStringLiteral("t_RuZhuDetailold"),
                 chargeLineColumns(),
                 {index("ix_ruzhudetailold_stay", {QStringLiteral("F_RZcode")}), index("ix_ruzhudetailold_date", {QStringLiteral("F_date")})},
                 QStringLiteral("t_RuZhuDetail")});

    // Settlement numbers are unique here. The same numbers also sit in the stay tables' F_JZcode,
    // whose settlement indexes cover them.
    t.push_back({QStringLiteral("t_jieZ"),
                 {id(), txt("F_JZcode"), date("F_JZdate"), txt("F_KFcode"), txt("F_RZcode"), txt("F_KHname"), txt("F_KHphone"),
                  txt("F_SKtype"), txt("F_SKemp"), number("F_YSprice"), number("F_AddJF"), number("F_KHZFprice"), number("F_ZLprice"),
                  memo("F_memo1"), txt("F_operEmp"), txt("F_HyCode")},
                 {unique("ux_jiez_code", {QStringLiteral("F_JZcode")}), index("ix_jiez_date", {QStringLiteral("F_JZdate")}),
                  index("ix_jiez_member", {QStringLiteral("F_HyCode")})},
                 {}});

    // The partial unique index lets goods without a code coexist while coded goods stay distinct.
    t.push_back({QStringLiteral("t_goods"),
                 {id(), txt("F_code"), txt("F_name"), txt("F_type"), integer("F_typeID"), txt("F_spec"), txt("F_unit"),
                  txt("F_address", 200), number("F_price1"), number("F_price2"), number("F_amount"), number("F_rate"), memo("F_mem"),
                  yesno("F_flag"), yesno("F_IFduihuan"), number("F_dhJF")},
                 {unique("ux_goods_code", {QStringLiteral("F_code")}, "F_code <> ''")},
                 {}});
    t.push_back({QStringLiteral("T_goodLB"), {id(), txt("F_name")}, {}, {}});
    // Records are found by the goods code text, and F_OperFlag is an integer with default 0.
    t.push_back({QStringLiteral("t_GoodJHrec"),
                 {id(), txt("F_GoodCode"), date("F_editDate"), number("F_amount"), memo("F_memo1"), number("F_price1"), number("F_price2"),
                  txt("F_OperName"), integer("F_OperFlag")},
                 {index("ix_goodjhrec_code", {QStringLiteral("F_GoodCode")})},
                 {}});
    // Uniqueness is on the pair (F_flag, F_code), so the same code may recur under different
    // flags.
    t.push_back({QStringLiteral("t_treecode"),
                 {id(), txt("F_code"), txt("F_name"), txt("F_likecode", 255), txt("F_flag")},
                 {unique("ux_treecode_code", {QStringLiteral("F_flag"), QStringLiteral("F_code")})},
                 {}});
    t.push_back({QStringLiteral("t_code"), {id(), txt("F_type"), txt("F_name")}, {index("ix_code_type", {QStringLiteral("F_type")})}, {}});
    // F_Code has a plain index, not a unique one. The photo can be kept both as a path and as
    // binary data.
    t.push_back({QStringLiteral("t_employee"),
                 {id(), txt("F_Code"), txt("F_Name"), txt("F_Sex", 2), txt("F_duty"), txt("F_dept"), txt("F_phone"), memo("F_Mem"),
                  yesno("F_Flag"), txt("F_imagePath", 255), binary("F_empImage")},
                 {index("ix_employee_code", {QStringLiteral("F_Code")})},
                 {}});

    Column birthday = date("F_birthday");
    // The card number F_hycode is unique only when non-empty. F_PSword is 255 wide, room for the
    // libsodium hash string hashPassword returns.
    t.push_back({QStringLiteral("t_member"),
                 {id(),
                  txt("F_code"),
                  txt("F_name"),
                  txt("F_sex", 2),
                  txt("F_homephone"),
                  txt("F_movephone"),
                  birthday,
                  txt("F_type"),
                  integer("F_typeID"),
                  txt("F_unit"),
                  txt("F_address", 255),
                  txt("F_postcode"),
                  txt("F_minzu"),
                  txt("F_email", 100),
                  txt("F_hycode"),
                  txt("F_jibie"),
                  number("F_rate"),
                  integer("F_IFnew"),
                  date("F_fromDate"),
                  date("F_toDate"),
                  txt("F_OperName"),
                  number("F_hyJF"),
                  number("F_beginJF"),
                  currency("F_hyXF"),
                  currency("F_beginXF"),
                  number("F_hyJE"),
                  number("F_beginJE"),
                  memo("F_mem"),
                  yesno("F_useFlag"),
                  txt("F_SFZcode"),
                  txt("F_HYstatus"),
                  txt("F_YHtype"),
                  txt("F_PSword", 255),
                  txt("F_ZJname"),
                  txt("F_ZJcode"),
                  txt("F_imagePath", 255),
                  binary("F_empImage")},
                 {unique("ux_member_card", {QStringLiteral("F_hycode")}, "F_hycode <> ''")},
                 {}});
    t.push_back(
        {QStringLiteral("T_jibie"), {id(), txt("F_code"), txt("F_name"), number("F_rate"), number("F_begin"), number("F_end")}, {}, {}});
    t.push_back(
        {QStringLiteral("T_youhui"),
         {id(), txt("F_code"), txt("F_name"), integer("F_type"), number("F_rate"), number("F_price1"), number("F_price2"), memo("F_memo1")},
         {},
         {}});
    // The history of a card's money: top-ups, transfers and card payments. F_empID is the member's key
    // (the history follows the member, not a number that may pass to another card); F_HYcode is the
    // number the card had then; F_YWtype says what moved the money.
    t.push_back({QStringLiteral("T_XuFeirec"),
                 {id(), integer("F_empID"), txt("F_HYcode"), txt("F_editDate"), number("F_JFprice"), number("F_YHprice"), txt("F_OperName"),
                  memo("F_memo1"), txt("F_YWtype")},
                 {index("ix_xufeirec_card", {QStringLiteral("F_HYcode")}),
                  index("ix_xufeirec_member", {QStringLiteral("F_empID"), QStringLiteral("F_ID")})},
                 {}});

    // The unique index is on lower(F_Name), so two operator names differing only in letter case
    // are refused. F_Password is 255 wide for the hash string.
    t.push_back({QStringLiteral("OperList"),
                 {id(), txt("F_Name"), txt("F_Password", 255), memo("F_mem"), yesno("F_Flag"), integer("F_clFlag"), txt("F_carS", 255)},
                 {unique("ux_operlist_name", {QStringLiteral("lower(F_Name)")})},
                 {}});
    // Rights are tied to operators by the name text and indexed by it for per-operator lookup.
    t.push_back({QStringLiteral("OperLimit"),
                 {id(), txt("F_OperName"), txt("F_lmtName")},
                 {index("ix_operlimit_oper", {QStringLiteral("F_OperName")})},
                 {}});
    t.push_back({QStringLiteral("Limits"),
                 {id(), txt("F_code"), txt("F_name"), yesno("F_flag")},
                 {unique("ux_limits_code", {QStringLiteral("F_code")})},
                 {}});
    // Date and time are kept apart: F_OperDate is a DateTime indexed for date filters, while
    // F_operTime is Text.
    t.push_back({QStringLiteral("LogREC"),
                 {id(), txt("F_EmpName"), txt("F_OperType", 255), date("F_OperDate"), txt("F_operTime")},
                 {index("ix_logrec_date", {QStringLiteral("F_OperDate")})},
                 {}});
    t.push_back({QStringLiteral("JiaoBanR"),
                 {id(), date("F_fromDate"), date("F_toDate"), number("F_beginPrice"), number("F_enterPrice"), number("F_SJprice"),
                  number("F_BCprice"), number("F_endPrice"), txt("F_banCI"), txt("F_JBemp"), memo("F_memo1")},
                 {},
                 {}});
    // The cash book: each deposit, deposit change and paid settlement, and the handover that counted it.
    Column bookedAt = date("F_SKdate");
    // Each cash-book row is stamped with its insert time. The F_JBid index gathers the rows of one
    // handover.
    bookedAt.defaultValue = QString::fromLatin1(kDefaultNow);
    t.push_back({QStringLiteral("t_SKrec"),
                 {id(), bookedAt, integer("F_SKkind"), txt("F_RZcode"), txt("F_KFcode"), txt("F_JZcode"), number("F_SKprice"),
                  txt("F_operEmp"), integer("F_JBid")},
                 {index("ix_skrec_handover", {QStringLiteral("F_JBid")})},
                 {}});
    t.push_back({QStringLiteral("SysInfo"),
                 {id(), txt("F_Code"), txt("F_Name", 10), txt("F_Manager"), txt("F_Phone"), txt("F_HandPhone"), txt("F_Homepage", 255),
                  txt("F_Email", 255), txt("F_Enroler"), txt("F_Mem", 255), txt("F_BakPath", 255), yesno("F_YG")},
                 {},
                 {}});
    t.push_back({QStringLiteral("KeyValue"), {id(), txt("F_Value")}, {}, {}});
    // The index orders by lower(F_name), then F_order, so one grid's columns are found
    // case-insensitively and come back in display order. New rows are 64 wide and visible.
    t.push_back({QStringLiteral("cfg_grid"),
                 {id(), txt("F_name"), txt("F_fieldname"), txt("F_caption"), integer("F_width", "64"), yesno("F_readonly"),
                  integer("F_visible", "1"), integer("F_order"), integer("F_Alignment"), txt("F_displayFormat"), txt("F_footerValue"),
                  integer("F_footerType")},
                 {index("ix_cfggrid_name", {QStringLiteral("lower(F_name)"), QStringLiteral("F_order")})},
                 {}});
    t.push_back({QStringLiteral("cfg_import"),
                 {id(), txt("F_tablename"), txt("S_Field"), txt("F_FieldName"), txt("F_Field"), integer("F_iFlag")},
                 {},
                 {}});

    // tempTotal and tempDetail have no F_ID and no indexes.
    t.push_back(
        {QStringLiteral("tempTotal"), {txt("F_KFcode"), date("F_XFdate"), txt("F_tempDate"), number("F_XFtotal"), integer("F_Flag")}, {}, {}});
    t.push_back({QStringLiteral("tempDetail"),
                 {txt("F_JZcode"), date("F_JZdate"), txt("F_KFcode"), txt("F_RZcode"), txt("F_KHname"), txt("F_KHphone"), txt("F_SKtype"),
                  txt("F_SKemp"), number("F_YSprice"), txt("F_HYcode"), txt("F_YWemp"), integer("F_Flag")},
                 {},
                 {}});

    // Highest serial handed out per document prefix and month, so numbering stays fast on years of history.
    t.push_back(
        {QStringLiteral("doc_counter"), {txt("F_key", 20), integer("F_last")}, {unique("ux_doc_counter_key", {QStringLiteral("F_key")})}, {}});
    // A single integer column, with no F_ID, holding the version number.
    t.push_back({QStringLiteral("schema_version"), {integer("version")}, {}, {}});
    return t;
}

} // namespace

const std::vector<Table> &schemaTables()
{
    // The function-local static is built once, with thread-safe initialisation under C++11, and
    // every caller gets the same vector.
    static const std::vector<Table> tables = buildTables();
    return tables;
}

} // namespace hotel
