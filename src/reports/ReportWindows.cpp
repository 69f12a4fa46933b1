#include "reports/ReportWindows.h"

#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

namespace hotel {

void registerReports(CommandRegistry &, Openers &)
{
}

} // namespace hotel
