#pragma once

// What the room master-data tests add to the shared hotel builder: room types with the shared-room
// flag and a small hotel.

#include "support/HotelBuilder.h"
#include "support/WindowDriver.h"

#include <QString>

namespace hotel::test {

// A room type with half its price as the shared-room price; its F_ID.
qint64 addType(Database &db, const QString &code, const QString &name, double price = 100, bool shareable = false);

// Two floors and two room types, as most window tests need them:
// floors 01 "一楼", 02 "二楼"; types 001 "标准间" (180), 002 "大床房" (260, shareable).
void addSmallHotel(Database &db);

} // namespace hotel::test
