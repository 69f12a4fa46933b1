#pragma once

#include "support/PrintTo.h"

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

// Runs action on the next modal dialog once it is shown (for dialogs opened with exec()).
void onNextModalDialog(std::function<void(QWidget *dialog)> action);
// Shows a window and waits until it is the active window, so its keys reach it.
bool showActive(QWidget *window);
// Room types 001..count with prices, for grids and windows.
void insertRoomTypes(Database &db, int count);
// The columns of a room-type grid.
QList<GridColumn> roomTypeColumns();

} // namespace hotel::test
