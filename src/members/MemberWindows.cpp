/*
 * Registers the card-settings window under command "111" and the member register under "203", and
 * hands the member picker to the other windows through openers.
 */
#include "members/MemberWindows.h"

#include "members/udlgMemXz.h"
#include "members/ufrmHYcardSet.h"
#include "members/ufrmHYcltMan.h"
#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

namespace hotel {

void registerMembers(CommandRegistry &registry, Openers &openers)
{
    registry.addWindow(QStringLiteral("111"), makeWindow<TfrmHYcardSet>);
    registry.addWindow(QStringLiteral("203"),
                       [&openers](TdmData &dm, QWidget *parent) -> QWidget * { return new TfrmHYcltMan(dm, openers, parent); });
    // The picker captures openers by reference, so that object must outlive every later call.
    openers.pickMember = [&openers](TdmData &dm, QWidget *parent) { return TdlgMemXz::pick(dm, openers, parent); };
}

} // namespace hotel
