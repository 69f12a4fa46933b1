/*
 * Fills a new database with its starting rows, and adds later seed rows to databases that lack
 * them. seedDatabase writes its rows inside one transaction and in a fixed order: the built-in
 * administrator, the right list, the fourteen KeyValue settings, the hotel record, the default
 * member level and discount, the code lists, the goods-type tree and the import column map. It
 * stops at the first statement that fails. The goods-type list feeds both t_code and t_treecode,
 * so the two stay in step. seedServiceType and addSeedCodeEntry check before they insert, so
 * running them on a database that already has the rows adds nothing.
 */
#include "data/Seed.h"

#include "data/Database.h"
#include "data/Passwords.h"
#include "data/Services.h"
#include "data/SqlQuery.h"
#include "data/States.h"

#include <QStringList>

namespace hotel {

// Built once on first call and kept for the process, so the returned reference stays valid. It
// holds 40 entries whose three-digit codes are grouped by first digit (1xx to 4xx, then 511-514),
// and seedDatabase stores each one as a Limits row with F_flag 1.
const std::vector<RightDefinition> &rightDefinitions()
{
    static const std::vector<RightDefinition> rights = {
        {"101", "宾馆信息资料"},     {"102", "更改用户密码"},   {"103", "用户权限管理"},   {"104", "工作日志管理"},
        {"105", "自定义设置"},       {"106", "数据备份恢复"},   {"107", "系统数据清理"},   {"108", "导入员工档案"},
        {"109", "导入客房档案"},     {"110", "压缩修复数据"},   {"111", "会员卡设置"},     {"112", "员工交班管理"},
        {"201", "员工档案管理"},     {"202", "客房信息设置"},   {"203", "会员档案管理"},   {"204", "商品服务管理"},
        {"205", "楼层信息设置"},     {"206", "客房类型设置"},   {"207", "选项设置"},       {"301", "房态显示"},
        {"302", "客房预订"},         {"303", "宾客入住"},       {"304", "增加消费"},       {"305", "结帐退房"},
        {"306", "远期房态"},         {"401", "日营业明细表"},   {"402", "日营业汇总表"},   {"403", "客房营业明细表"},
        {"404", "客房营业汇总表"},   {"405", "商品销售明细表"}, {"406", "商品销售汇总表"}, {"407", "服务员收款明细表"},
        {"408", "服务员收款汇总表"}, {"409", "会员消费明细表"}, {"410", "会员消费汇总表"}, {"411", "客房事务提醒"},
        {"511", "会员充值"},         {"512", "会员卡挂失"},     {"513", "会员换卡"},       {"514", "会员卡转帐"},
    };
    return rights;
}

namespace {

// The goods types; "服务类" marks the services, which take no stock.
QStringList goodsTypes()
{
    // Both the t_code list and the goods-type tree in seedDatabase use this list, so they get the
    // same names in the same order; the last entry is the service type.
    return {QStringLiteral("客房服务"), QStringLiteral("餐饮"), QStringLiteral("洗衣"), QStringLiteral("商品"), kServiceTypeName};
}

// One code list: type becomes F_type of one t_code row per entry, written in entry order.
struct CodeList {
    const char *type;
    QStringList entries;
};

std::vector<CodeList> codeLists()
{
    return {
        {"dept",
         {QStringLiteral("前厅部"), QStringLiteral("客房部"), QStringLiteral("餐饮部"), QStringLiteral("财务部"), QStringLiteral("工程部")}},
        {"empduty",
         {QStringLiteral("总经理"), QStringLiteral("经理"), QStringLiteral("领班"), QStringLiteral("前台接待"), QStringLiteral("收银员"),
          QStringLiteral("服务员")}},
        {"kfstatus",
         {QStringLiteral("空房"), QStringLiteral("将到"), QStringLiteral("住房"), QStringLiteral("将离"), QStringLiteral("自用"),
          QStringLiteral("维修")}},
        {"minzu",
         {QStringLiteral("汉族"), QStringLiteral("回族"), QStringLiteral("满族"), QStringLiteral("蒙古族"), QStringLiteral("藏族"),
          QStringLiteral("维吾尔族"), QStringLiteral("壮族")}},
        {"goodtype", goodsTypes()},
        {"unit",
         {QStringLiteral("个"), QStringLiteral("瓶"), QStringLiteral("包"), QStringLiteral("份"), QStringLiteral("次"), QStringLiteral("件")}},
        {"khlaiyuan",
         {QStringLiteral("散客"), QStringLiteral("协议单位"), QStringLiteral("电话预订"), QStringLiteral("网络预订"),
          QStringLiteral("旅行社")}},
        {"khzjtype",
         {QStringLiteral("身份证"), QStringLiteral("护照"), QStringLiteral("军官证"), QStringLiteral("港澳通行证"), QStringLiteral("驾驶证")}},
        {"sktype",
         {QStringLiteral("现金"), QStringLiteral("银行卡"), QStringLiteral("支票"), QStringLiteral("微信"), QStringLiteral("支付宝"),
          kCardPaymentKind}},
        {"xftype", {QStringLiteral("10"), QStringLiteral("100")}},
        {"banci", {QStringLiteral("早班"), QStringLiteral("中班"), QStringLiteral("晚班")}},
        {"abSheet1", {QStringLiteral("★"), QStringLiteral("☆"), QStringLiteral("√"), QStringLiteral("×"), QStringLiteral("※")}},
        {"jibie", {QStringLiteral("普通会员"), QStringLiteral("银卡会员"), QStringLiteral("金卡会员")}},
        {"ifnew", {QStringLiteral("折扣卡"), QStringLiteral("储值卡"), QStringLiteral("计次卡"), QStringLiteral("升级卡")}},
    };
}

// Maps a column of an importable table to its caption; seedDatabase writes the caption into both
// F_FieldName and F_Field of cfg_import.
struct ImportColumn {
    const char *table;
    const char *field;
    const char *caption;
};

const ImportColumn importColumns[] = {
    {"t_employee", "F_Code", "员工编号"}, {"t_employee", "F_Name", "员工姓名"}, {"t_employee", "F_Sex", "性别"},
    {"t_employee", "F_duty", "职务"},     {"t_employee", "F_dept", "部门"},     {"t_employee", "F_phone", "联系电话"},
    {"t_employee", "F_Mem", "备注"},      {"t_KFinfo", "F_KFcode", "客房编号"}, {"t_KFinfo", "F_LXcode", "客房类型编号"},
    {"t_KFinfo", "F_LCcode", "楼层编号"}, {"t_KFinfo", "F_EDRnum", "额定人数"}, {"t_KFinfo", "F_Cnum", "床数"},
    {"t_KFinfo", "F_KFmem", "客房描述"},  {"t_KFinfo", "F_mem", "备注"},
};

// Hashing is slow on purpose; one hash of the empty password serves every database this process creates.
const QString &emptyPasswordHash()
{
    // A function-local static is initialized once, on the first call, even when several threads
    // call it together.
    static const QString hash = hashPassword(QString());
    return hash;
}

} // namespace

// Returns the Result of the first failing statement unchanged, and reaches the commit only when
// every insert has succeeded, so a failure never commits part of the seed.
Result seedDatabase(Database &db)
{
    // Every insert below runs inside this transaction, and each early return skips the commit.
    Transaction tx(db);
    Result failure;
    // Keeps the failing statement's Result in failure so each step below can return it as it is;
    // true means the statement ran.
    auto run = [&](const QString &sql, const Params &params = {}) {
        failure = runStatement(db, sql, params);
        return failure.ok;
    };

    // The built-in operator is named admin, the name isAdministrator treats as holding every
    // right, and its password is the hash of the empty password.
    if (!run(QStringLiteral("insert into OperList(F_Name,F_Password,F_mem,F_Flag,F_clFlag,F_carS) "
                            "values('admin',:pw,:mem,0,0,'')"),
             {{QStringLiteral(":pw"), emptyPasswordHash()}, {QStringLiteral(":mem"), QStringLiteral("系统内置管理员")}}))
        return failure;

    for (const RightDefinition &r : rightDefinitions()) {
        if (!run(QStringLiteral("insert into Limits(F_code,F_name,F_flag) values(:c,:n,1)"),
                 {{QStringLiteral(":c"), QString::fromLatin1(r.code)}, {QStringLiteral(":n"), QString::fromUtf8(r.name)}}))
            return failure;
    }

    // Rows 1-11: custom captions (empty); 12-14: decimals of quantities, unit prices and amounts.
    for (int i = 1; i <= 14; ++i) {
        // For example, i = 5 stores an empty caption and i = 13 stores "2" as the unit-price
        // decimals.
        const QString value = i <= 11 ? QString() : QStringLiteral("2");
        if (!run(QStringLiteral("insert into KeyValue(F_Value) values(:v)"), {{QStringLiteral(":v"), value}}))
            return failure;
    }

    // The single hotel record: only the name is bound, the other text columns start empty and F_YG
    // starts at 1.
    if (!run(QStringLiteral("insert into SysInfo(F_Code,F_Name,F_Manager,F_Phone,F_HandPhone,F_Homepage,F_Email,"
                            "F_Enroler,F_Mem,F_BakPath,F_YG) values(:name,'','','','','','','','','',1)"),
             {{QStringLiteral(":name"), QStringLiteral("Velmora宾馆")}}))
        return failure;

    // The default member level and the default discount both use code '0000', with rate 1 and zero
    // bounds and prices.
    if (!run(QStringLiteral("insert into T_jibie(F_code,F_name,F_rate,F_begin,F_end) values('0000',:n,1,0,0)"),
             {{QStringLiteral(":n"), QStringLiteral("非会员")}}))
        return failure;
    if (!run(QStringLiteral("insert into T_youhui(F_code,F_name,F_type,F_rate,F_price1,F_price2,F_memo1) "
                            "values('0000',:n,0,1,0,0,:m)"),
             {{QStringLiteral(":n"), QStringLiteral("无优惠")}, {QStringLiteral(":m"), QStringLiteral("不打折，不赠送")}}))
        return failure;

    // Each entry of each list becomes one t_code row, list by list.
    for (const CodeList &list : codeLists()) {
        for (const QString &entry : list.entries) {
            if (!run(QStringLiteral("insert into t_code(F_type,F_name) values(:t,:n)"),
                     {{QStringLiteral(":t"), QString::fromLatin1(list.type)}, {QStringLiteral(":n"), entry}}))
                return failure;
        }
    }

    // The goods-type tree mirrors the goods-type list: one level below the root.
    const QStringList goodTypes = goodsTypes();
    // Each code is the 1-based index padded to three digits (i = 0 gives "001", i = 4 gives
    // "005"). Each path is two backslashes and the name, the form codeTreePath gives for a single
    // caption.
    for (qsizetype i = 0; i < goodTypes.size(); ++i) {
        if (!run(QStringLiteral("insert into t_treecode(F_code,F_name,F_likecode,F_flag) values(:c,:n,:p,'goodtype')"),
                 {{QStringLiteral(":c"), QStringLiteral("%1").arg(i + 1, 3, 10, QLatin1Char('0'))},
                  {QStringLiteral(":n"), goodTypes[i]},
                  {QStringLiteral(":p"), QStringLiteral("\\\\") + goodTypes[i]}}))
            return failure;
    }

    // One cfg_import row per column, all with F_iFlag 1; table and field names are read as Latin-1
    // and captions as UTF-8.
    for (const ImportColumn &c : importColumns) {
        if (!run(QStringLiteral("insert into cfg_import(F_tablename,S_Field,F_FieldName,F_Field,F_iFlag) values(:t,:s,:n,:f,1)"),
                 {{QStringLiteral(":t"), QString::fromLatin1(c.table)},
                  {QStringLiteral(":s"), QString::fromLatin1(c.field)},
                  {QStringLiteral(":n"), QString::fromUtf8(c.caption)},
                  {QStringLiteral(":f"), QString::fromUtf8(c.caption)}}))
            return failure;
    }
    // A failed commit reports the save-failed text together with the driver's error.
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    return Result::success();
}

// Runs without a transaction: the code-list row and the tree node are checked and added
// separately, so a database that has one of them gets only the other.
Result seedServiceType(Database &db)
{
    const Params type = {{QStringLiteral(":t"), QStringLiteral("goodtype")}, {QStringLiteral(":n"), kServiceTypeName}};
    const Read<QVariant> listed = readValue(db, QStringLiteral("select count(*) from t_code where F_type = :t and F_name = :n"), type);
    if (listed.failed())
        return listed.result();
    if (listed->toInt() == 0)
        if (const Result added = runStatement(db, QStringLiteral("insert into t_code(F_type,F_name) values(:t,:n)"), type); !added)
            return added;
    const Read<QVariant> inTree = readValue(db, QStringLiteral("select count(*) from t_treecode where F_flag = :t and F_name = :n"), type);
    if (inTree.failed())
        return inTree.result();
    // A tree node with this name counts as present, whatever its code.
    if (inTree->toInt() > 0)
        return Result::success();
    QString message;
    // Mode 2 with an empty node asks for a new top-level code. With top-level codes "001" to "004"
    // present it is the serial after "004"; with none it is "001".
    const QString code = nextTreeCode(db, QString(), QStringLiteral("goodtype"), 2, &message);
    if (code.isEmpty())
        return Result::refused(message);
    // The path uses the same two-backslash form as the goods-type nodes seedDatabase writes.
    return runStatement(db, QStringLiteral("insert into t_treecode(F_code,F_name,F_likecode,F_flag) values(:c,:n,:p,:t)"),
                        {{QStringLiteral(":c"), code},
                         {QStringLiteral(":n"), kServiceTypeName},
                         {QStringLiteral(":p"), QStringLiteral("\\\\") + kServiceTypeName},
                         {QStringLiteral(":t"), QStringLiteral("goodtype")}});
}

// Check then insert: an entry already in the list, matched by type and name, leaves the database
// unchanged and counts as success.
Result addSeedCodeEntry(Database &db, const QString &type, const QString &entry)
{
    const Read<QVariant> has = readValue(db, QStringLiteral("select count(*) from t_code where F_type = :t and F_name = :n"),
                                         {{QStringLiteral(":t"), type}, {QStringLiteral(":n"), entry}});
    if (has.failed())
        return has.result();
    if (has->toLongLong() > 0)
        return Result::success();
    return runStatement(db, QStringLiteral("insert into t_code(F_type,F_name) values(:t,:n)"),
                        {{QStringLiteral(":t"), type}, {QStringLiteral(":n"), entry}});
}

} // namespace hotel
