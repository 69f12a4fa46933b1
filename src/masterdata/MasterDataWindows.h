#pragma once

namespace hotel {

class CommandRegistry;
struct Openers;

// Rooms, room types and floors, and the room editor offered to the room picker.
void registerMasterData(CommandRegistry &registry, Openers &openers);

} // namespace hotel
