#pragma once

#include <QString>
#include <functional>
#include <optional>

class QDate;
class QWidget;

namespace hotel {

class TdmData;

// The windows one area offers the others. Each area's registration function fills the entries it
// offers; a window that opens another area's window gets this object (owned by the program, or by a
// test) when it is made. An empty entry means no area offers it: the button that would use it is
// disabled.
struct Openers {
    // Front desk. Board commands on a room; true when something was saved.
    std::function<bool(TdmData &, QWidget *parent, const QString &roomCode)> reserveRoom;
    // Check-in: mode 0 new, mode 1 edit the stay with this key; true when a stay was saved.
    std::function<bool(TdmData &, QWidget *parent, int mode, qint64 stayId)> editStay;
    // Check-in for a vacant room, as from the board; true when a stay was saved.
    std::function<bool(TdmData &, QWidget *parent, const QString &roomCode)> checkInRoom;
    // The reservation with this key, to change it; true when it was saved.
    std::function<bool(TdmData &, QWidget *parent, qint64 reservationId)> editReservation;
    // A new reservation of a vacant room with its arrival and departure days filled in.
    std::function<bool(TdmData &, QWidget *parent, const QString &roomCode, const QDate &arrival, const QDate &departure)> reserveRoomOn;
    // Pickers: the chosen number, or empty when cancelled.
    std::function<QString(TdmData &, QWidget *parent)> pickReservation;
    std::function<QString(TdmData &, QWidget *parent, const QString &excludeStay)> pickStay;

    // Charges and settlement, on the board's occupied room.
    std::function<bool(TdmData &, QWidget *parent, const QString &roomCode)> addConsumption;
    std::function<bool(TdmData &, QWidget *parent, const QString &roomCode)> checkout;

    // Room master data: the room editor for a new room; true when a room was saved.
    std::function<bool(TdmData &, QWidget *parent)> newRoom;

    // Members: a usable member card number, or empty when cancelled.
    std::function<QString(TdmData &, QWidget *parent)> pickMember;

    // Catalogue: the image window on a photo and its file name; the file name it hands back (empty: no
    // picture), or nothing when cancelled. A PhotoField's viewer.
    std::function<std::optional<QString>(QWidget *parent, const QByteArray &picture, const QString &fileName)> editPicture;
    // Catalogue: a node of a code tree (kind "goodtype"); the node's path, or empty when cancelled.
    std::function<QString(TdmData &, QWidget *parent, const QString &kind)> pickTreeNode;

    // Administration: the operator login in change-of-operator mode (after a shift handover); true
    // when another operator logged in.
    std::function<bool(TdmData &, QWidget *parent)> changeOperator;
};

} // namespace hotel
