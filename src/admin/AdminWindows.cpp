#include "admin/AdminWindows.h"

#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

namespace hotel {

void registerAdmin(CommandRegistry &, Openers &)
{
}

} // namespace hotel
