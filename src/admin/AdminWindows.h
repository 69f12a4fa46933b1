#pragma once

namespace hotel {

class CommandRegistry;
struct Openers;

// Operators and rights, hotel settings, backup, import, logs and the SQL console.
void registerAdmin(CommandRegistry &registry, Openers &openers);

} // namespace hotel
