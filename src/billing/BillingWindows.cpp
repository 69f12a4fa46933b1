#include "billing/BillingWindows.h"

#include "billing/ufrmAddXiaoFeiEdit.h"
#include "billing/ufrmRoomJieZhangEdit.h"
#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

namespace hotel {

void registerBilling(CommandRegistry &, Openers &openers)
{
    // The windows read the other areas' entries (stay and member pickers) when they are used, so the
    // order in which the areas register does not matter.
    openers.addConsumption = [&openers](TdmData &dm, QWidget *parent, const QString &room) {
        return TfrmAddXiaoFeiEdit::run(dm, openers, parent, room);
    };
    openers.checkout = [&openers](TdmData &dm, QWidget *parent, const QString &room) {
        return TfrmRoomJieZhangEdit::run(dm, openers, parent, room);
    };
}

} // namespace hotel
