#include "members/MemberWindows.h"

#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

namespace hotel {

void registerMembers(CommandRegistry &, Openers &)
{
}

} // namespace hotel
