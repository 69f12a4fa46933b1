#pragma once

namespace hotel {

class CommandRegistry;
struct Openers;

// Member register, card settings and the member picker offered to check-in, reservation and checkout.
void registerMembers(CommandRegistry &registry, Openers &openers);

} // namespace hotel
