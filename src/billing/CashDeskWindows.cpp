#include "billing/CashDeskWindows.h"

#include "billing/udlgJiaoBanEdit.h"
#include "billing/ufrmAwokeMan.h"
#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

namespace hotel {

void registerCashDesk(CommandRegistry &registry, Openers &openers)
{
    // 员工交班管理 (also the tool bar's 交班管理). The login is looked up when the window opens, so
    // the program may offer it after the areas registered.
    registry.addWindow(QStringLiteral("112"), [&openers](TdmData &dm, QWidget *parent) -> QWidget * {
        return new TdlgJiaoBanEdit(dm, parent, openers.changeOperator);
    });
    registry.addWindow(QStringLiteral("411"), makeWindow<TfrmAwokeMan>);
}

} // namespace hotel
