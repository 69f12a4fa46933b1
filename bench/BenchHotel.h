#pragma once

#include <QString>

namespace hotel {

class Database;

// The large sample hotel the benchmarks run on. Built once (about a minute) into
// build/bench-data/, or the file HOTEL_BENCH_DB names.
Database &benchHotel();
// Closes it; the connection must go before the application object does.
void closeBenchHotel();

// A vacant room of the bench hotel, different on each call (cycles through the vacant rooms).
QString nextVacantRoom(Database &db);

} // namespace hotel
