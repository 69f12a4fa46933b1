#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

// Readable failures: gtest prints Qt texts as text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (const QString &t : texts)
        *out << " \"" << t.toStdString() << '"';
    *out << " }";
}
QT_END_NAMESPACE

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
