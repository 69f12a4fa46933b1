#pragma once

#include "support/PrintTo.h"

// Rows written straight into a fresh database for the room master-data tests, and small helpers
// for driving modal windows.

#include "support/TestDatabase.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <ostream>


class QWidget;

namespace hotel {
class Database;
}

namespace hotel::test {

qint64 addType(Database &db, const QString &code, const QString &name, double price = 100, bool shareable = false);
qint64 addFloor(Database &db, const QString &code, const QString &name, const QString &remark = {});
qint64 addRoom(Database &db, const QString &room, const QString &typeCode, const QString &floorCode, int status = 0,
               const QString &description = {});
// A stay (t_RuZhuD) or a reservation (t_YuDingD) naming a room, in a given state.
void addStay(Database &db, const QString &number, const QString &room, int status);
void addReservation(Database &db, const QString &number, const QString &room, int status);

// The first column of the first row; an invalid QVariant when there is none.
QVariant scalar(Database &db, const QString &sql, const QVariant &value = {});
qint64 count(Database &db, const QString &sql, const QVariant &value = {});

// Shows a window and waits until it is active, so its keys reach it.
bool showActive(QWidget *window);
// Runs action on the next modal dialog once it shows (for windows opened with exec()).
void onNextModalDialog(std::function<void(QWidget *dialog)> action);

// Two floors and two room types, as most window tests need them:
// floors 01 "一楼", 02 "二楼"; types 001 "标准间" (180), 002 "大床房" (260, shareable).
void addSmallHotel(Database &db);

} // namespace hotel::test
