#pragma once

namespace hotel {

class CommandRegistry;
struct Openers;

// The business reports.
void registerReports(CommandRegistry &registry, Openers &openers);

} // namespace hotel
