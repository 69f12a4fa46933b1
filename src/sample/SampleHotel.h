#pragma once

#include "data/Result.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace hotel {

class Database;

struct SampleOptions {
    int floors = 3;
    int roomsPerFloor = 8;
    int historyDays = 30;
    quint32 seed = 20240501;                           // same seed, same moment: the same hotel
    QDateTime now;                                     // the moment the hotel is seen at; invalid = the current time
    std::function<void(const QString &step)> progress; // optional: one line per step
};

// What was written, for the caller's report.
struct SampleSummary {
    int rooms = 0;
    int members = 0;
    qint64 settledStays = 0; // paid, moved to the archive
    qint64 accountStays = 0; // charged to account, still in t_RuZhuD
    qint64 inHouseStays = 0;
    qint64 chargeLines = 0;
    qint64 reservations = 0; // closed ones in t_YuDingDold and pending ones
    qint64 handovers = 0;
};

// Fills a sample hotel: floors, room types with prices, rooms in every state, goods, employees,
// members with cards, and historyDays days of settled stays. All in one transaction: on failure
// nothing is written. Refuses a database that is not of this program or already holds a hotel.
// Refused (with the reason) when the options or the database do not fit; failed when a statement failed.
Read<SampleSummary> fillSampleHotel(Database &db, const SampleOptions &options);

} // namespace hotel
