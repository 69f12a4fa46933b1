// Every area registers its own windows and offers; the program only calls them in turn.
#include "ui/CommandRegistry.h"

#include "admin/AdminWindows.h"
#include "billing/BillingWindows.h"
#include "catalogue/CatalogueWindows.h"
#include "frontdesk/FrontDeskWindows.h"
#include "masterdata/MasterDataWindows.h"
#include "members/MemberWindows.h"
#include "reports/ReportWindows.h"
#include "ui/Openers.h"

namespace hotel {

void registerProgramWindows(CommandRegistry &registry, Openers &openers)
{
    registerAdmin(registry, openers);
    registerMasterData(registry, openers);
    registerCatalogue(registry, openers);
    registerMembers(registry, openers);
    registerFrontDesk(registry, openers);
    registerBilling(registry, openers);
    registerReports(registry, openers);
}

} // namespace hotel
