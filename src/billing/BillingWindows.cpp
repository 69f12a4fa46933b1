#include "billing/BillingWindows.h"

#include "billing/ufrmAddXiaoFeiEdit.h"
#include "billing/ufrmRoomJieZhangEdit.h"
#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

namespace hotel {

void registerBilling(CommandRegistry &, Openers &openers)
{
    openers.addConsumption = &TfrmAddXiaoFeiEdit::run;
    openers.checkout = &TfrmRoomJieZhangEdit::run;
}

} // namespace hotel
