#pragma once

#include "support/PrintTo.h"
#include "support/WindowDriver.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

class QWidget;

namespace hotel {
class Database;
struct GridColumn;
} // namespace hotel

namespace hotel::test {

// Room types 001..count with prices, for grids and windows.
void insertRoomTypes(Database &db, int count);
// The columns of a room-type grid.
QList<GridColumn> roomTypeColumns();

} // namespace hotel::test
