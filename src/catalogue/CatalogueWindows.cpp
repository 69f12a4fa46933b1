#include "catalogue/CatalogueWindows.h"

#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

namespace hotel {

void registerCatalogue(CommandRegistry &, Openers &)
{
}

} // namespace hotel
