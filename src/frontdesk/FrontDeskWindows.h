#pragma once

namespace hotel {

class CommandRegistry;
struct Openers;

// The front desk's commands (board, reservations, stays) and what it offers other areas.
void registerFrontDesk(CommandRegistry &registry, Openers &openers);

} // namespace hotel
