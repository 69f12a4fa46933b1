#pragma once

// The room picker of the reservation (vacant rooms) and the check-in (vacant or reserved rooms).

#include "frontdesk/FrontDeskCommon.h"

#include <QString>
#include <QStringList>

namespace hotel {

// 1 the reservation window, 2 the check-in window.
enum class RoomPickerKind { Reservation = 1, CheckIn = 2 };

// The status radio: 全部, 空房, 将到, 住房, 将离, 自用, 维修 (item n >= 1 = status n - 1).
QStringList roomPickerStatusItems();

struct RoomPickerFilter {
    RoomPickerKind kind = RoomPickerKind::CheckIn;
    int statusItem = 0;
    QString roomType;   // type name begins with
    QString searchText; // room number, floor name or description contains
};
// Every t_KFinfo column plus fx_name, fx_price, fx_PFprice and lc_name, in room order.
BoundQuery roomPickerQuery(const RoomPickerFilter &filter);

// The radio item a picker opens with: 空房 (fixed) for the reservation, 全部 for the check-in.
int roomPickerInitialStatusItem(RoomPickerKind kind);
// Whether the radio can be changed.
bool roomPickerStatusEditable(RoomPickerKind kind);

// What OK hands back from a row of the list: room number, type name and the type's price.
struct PickedRoom {
    QString room;
    QString typeName;
    double price = 0;
};
PickedRoom pickedRoom(const RowSet &rows, int row);

} // namespace hotel
