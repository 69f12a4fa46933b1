#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace hotel {

class TdmData;

// Windows of one area that open windows of another area or issue reach them through these hooks,
// which the program wires up at start (app/ProgramWindows.cpp). An unset hook means the window does not
// exist yet: the button that would use it is disabled.
struct WindowHooks {
    // Board commands on the selected room; true when something was saved (the board then refreshes).
    std::function<bool(TdmData &, QWidget *parent, const QString &roomCode)> reserveRoom;     // reservation, new for this room
    std::function<bool(TdmData &, QWidget *parent, const QString &roomCode)> addConsumption;  // consumption entry
    std::function<bool(TdmData &, QWidget *parent, const QString &roomCode)> checkout;        // checkout and settlement
    // Check-in opened from the stay register: mode 0 new, mode 1 edit the stay with this key.
    std::function<bool(TdmData &, QWidget *parent, int mode, qint64 stayId)> editStay;
    // Room editor opened from the room picker's "新增房间" (new room); true when a room was saved.
    std::function<bool(TdmData &, QWidget *parent)> newRoom;
    // Pickers: the chosen number, or empty when cancelled.
    std::function<QString(TdmData &, QWidget *parent)> pickReservation;   // a pending reservation number
    std::function<QString(TdmData &, QWidget *parent)> pickMember;        // a usable member card number
    std::function<QString(TdmData &, QWidget *parent, const QString &excludeStay)> pickStay;  // an in-house stay number, not this one
};

WindowHooks &windowHooks();

} // namespace hotel
