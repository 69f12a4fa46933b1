#pragma once

namespace hotel {

class CommandRegistry;
struct Openers;

// Goods, stock, employees, code lists and trees, and the image viewer and tree picker offered to other areas.
void registerCatalogue(CommandRegistry &registry, Openers &openers);

} // namespace hotel
