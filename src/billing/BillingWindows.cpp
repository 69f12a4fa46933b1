#include "billing/BillingWindows.h"

#include "billing/ufrmAddXiaoFeiEdit.h"
#include "billing/udlgJiaoBanEdit.h"
#include "billing/ufrmAwokeMan.h"
#include "billing/ufrmRoomJieZhangEdit.h"
#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

namespace hotel {

void registerBilling(CommandRegistry &registry, Openers &openers)
{
    // The windows read the other areas' entries (stay and member pickers) when they are used, so the
    // order in which the areas register does not matter.
    openers.addConsumption = [&openers](TdmData &dm, QWidget *parent, const QString &room) {
        return TfrmAddXiaoFeiEdit::run(dm, openers, parent, room);
    };
    openers.checkout = [&openers](TdmData &dm, QWidget *parent, const QString &room) {
        return TfrmRoomJieZhangEdit::run(dm, openers, parent, room);
    };

    // 员工交班管理 (also the tool bar's 交班管理). The login is looked up when the window opens, so
    // the program may offer it after the areas registered.
    registry.addWindow(QStringLiteral("112"), [&openers](TdmData &dm, QWidget *parent) -> QWidget * {
        return new TdlgJiaoBanEdit(dm, parent, openers.changeOperator);
    });
    registry.addWindow(QStringLiteral("411"), makeWindow<TfrmAwokeMan>);
}

} // namespace hotel
