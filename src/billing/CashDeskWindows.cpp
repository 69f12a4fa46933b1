#include "billing/CashDeskWindows.h"

#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

namespace hotel {

void registerCashDesk(CommandRegistry &, Openers &)
{
}

} // namespace hotel
