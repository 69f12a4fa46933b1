/*
 * Holds the fixed table of main-window commands that carry a right code, with a lookup by code.
 * Also implements CommandRegistry, a hash from code to entry that each area fills with one-use
 * windows, MDI child factories or plain handlers. The main window can look a command up in both:
 * the table gives its caption, placement and log text, and the registry gives what to open.
 */
#include "ui/CommandRegistry.h"

namespace hotel {

const std::vector<CommandInfo> &mainCommands()
{
    // The table is a function-local static, built once on the first call. References into it, and
    // the pointers findMainCommand returns, stay valid for the rest of the run.
    static const std::vector<CommandInfo> commands = {
        {"101", "宾馆信息资料", 1, "宾馆档案管理！"},
        {"102", "更改用户密码", 1, nullptr},
        {"103", "用户权限管理", 1, nullptr},
        {"104", "工作日志管理", 1, "操作员日志管理！"},
        {"105", "自定义设置", 1, nullptr},
        {"106", "数据备份恢复", 1, nullptr},
        {"107", "系统数据清理", 1, "系统资料清理！"},
        {"108", "导入员工档案", 1, "导入员工资料！"},
        {"109", "导入客房档案", 1, "导入客房资料！"},
        {"110", "压缩修复数据", -1, nullptr},
        {"111", "会员卡设置", 1, "会员卡资料设置！"},
        {"112", "员工交班管理", 1, nullptr},
        {"201", "员工档案管理", 0, nullptr},
        {"202", "客房信息设置", 1, nullptr},
        {"203", "会员档案管理", 1, nullptr},
        {"204", "商品服务管理", 0, nullptr},
        {"205", "楼层信息设置", 0, nullptr},
        {"206", "客房类型设置", 0, nullptr},
        {"207", "选项...", 1, nullptr},
        {"301", "房态显示", -1, nullptr},
        {"302", "客房预订", 1, nullptr},
        {"303", "宾客入住", 1, nullptr},
        {"304", "增加消费", -1, nullptr},
        {"305", "结帐退房", -1, nullptr},
        {"306", "远期房态", -1, nullptr},
        {"401", "日营业明细表", 1, nullptr},
        {"402", "日营业汇总表", 1, nullptr},
        {"403", "客房营业明细表", 1, nullptr},
        {"404", "客房营业汇总表", 1, nullptr},
        {"405", "商品销售明细表", 1, nullptr},
        {"406", "商品销售汇总表", 1, nullptr},
        {"407", "服务员收款明细表", 1, nullptr},
        {"408", "服务员收款汇总表", 1, nullptr},
        {"411", "客房事务提醒", 1, nullptr},
    };
    return commands;
}

const CommandInfo *findMainCommand(const QString &code)
{
    // A linear scan in table order. The first equal code wins, and an unknown code gives nullptr.
    for (const CommandInfo &c : mainCommands())
        if (code == QLatin1String(c.code))
            return &c;
    return nullptr;
}

void CommandRegistry::addWindow(const QString &code, WindowFactory make)
{
    // QHash::insert replaces any entry already stored under the same code, so the last
    // registration for a code wins, even one of another kind.
    m_entries.insert(code, Entry{Kind::Window, std::move(make), {}});
}

void CommandRegistry::addChild(const QString &code, WindowFactory make)
{
    m_entries.insert(code, Entry{Kind::Child, std::move(make), {}});
}

void CommandRegistry::addHandler(const QString &code, Handler run)
{
    m_entries.insert(code, Entry{Kind::Handler, {}, std::move(run)});
}

const CommandRegistry::Entry *CommandRegistry::find(const QString &code) const
{
    const auto it = m_entries.constFind(code);
    // The pointer points into the hash itself. Any later add may move entries, so it should not be
    // kept across registrations.
    return it == m_entries.constEnd() ? nullptr : &it.value();
}

} // namespace hotel
