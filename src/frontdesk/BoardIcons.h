#pragma once

// Pictures of the room states: the board's 48x48 room icons, the 34x34 legend beside the status
// filters, and the status dialog's buttons. Drawn once per state and size, then shared.

#include <QIcon>
#include <QPixmap>

namespace hotel {

// 0..5 for the known states, 6 for any other code ("其他").
int roomStatusPicture(int status);

// The state's colour on the board (and on the forward chart's bars).
QColor roomStatusColour(int status);

// A tile in the state's colour with its pictogram; size is the edge in pixels.
QPixmap roomStatusPixmap(int status, int size);
// The board's room icon (48x48).
QIcon roomStatusIcon(int status);

} // namespace hotel
