#pragma once

// Plain values shared by the services of rooms, room types and floors.

#include "data/Formats.h"
#include "data/Messages.h"
#include "data/Result.h"
#include "data/SqlQuery.h"

#include <QString>
#include <QStringList>

namespace hotel {

class Database;

// The integer part, toward zero, of a number typed into a count box (2.9 -> 2, -2.9 -> -2).
int integerPart(double value);

// The statuses of the room status radio groups ("空房" ... "维修"); the index is the status code.
QStringList roomStatusItems();

} // namespace hotel
