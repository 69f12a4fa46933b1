#pragma once

namespace hotel {

class CommandRegistry;
struct Openers;

// The charge and checkout windows the board opens.
void registerBilling(CommandRegistry &registry, Openers &openers);

} // namespace hotel
