#pragma once

namespace hotel {

class CommandRegistry;
struct Openers;

// The shift handover and the room-affairs reminders.
void registerCashDesk(CommandRegistry &registry, Openers &openers);

} // namespace hotel
