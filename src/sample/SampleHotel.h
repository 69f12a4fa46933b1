#pragma once

#include <QString>
#include <functional>

namespace hotel {

class Database;

struct SampleOptions {
    int floors = 3;
    int roomsPerFloor = 8;
    int historyDays = 30;
    std::function<void(const QString &step)> progress;   // optional: one line per step
};

// Fills a sample hotel: floors, room types with prices, rooms in every state, goods, employees,
// members with cards, and historyDays days of settled stays. All in one transaction: on failure
// nothing is written.
bool fillSampleHotel(Database &db, const SampleOptions &options, QString *error);

} // namespace hotel
