#pragma once

namespace hotel {

class CommandRegistry;
struct Openers;

// The charge and checkout windows the board opens, the shift handover and the room-affairs reminders.
void registerBilling(CommandRegistry &registry, Openers &openers);

} // namespace hotel
