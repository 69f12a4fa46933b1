#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace benchmark {
class State;
} // namespace benchmark

namespace hotel {

class Database;
struct BoundQuery;
class GridModel;
enum class Engine;

// The sample hotel a benchmark runs on.
// SQLite: 50 floors x 100 rooms with three years of history, built once (about a minute) into
// build/bench-data/, or the file HOTEL_BENCH_DB names.
// PostgreSQL: the server HOTEL_BENCH_PG names (a postgresql:// address), with a smaller hotel of
// 10 floors x 100 rooms and half a year, built once into the address's schema (default bench_10x100x180).
// Null, with the benchmark skipped, when PostgreSQL is asked for and HOTEL_BENCH_PG is not set.
Database *benchHotel(benchmark::State &state, Engine engine);

// Registers a benchmark once per engine as name/SQLite and name/PostgreSQL, timed in milliseconds.
// serverIterations fixes the rounds on PostgreSQL (0: as many as the library picks).
using HotelBenchmark = std::function<void(benchmark::State &, Database &)>;
bool registerOnBothEngines(const char *name, HotelBenchmark run, int serverIterations = 0);
#define HOTEL_BENCHMARK_ON_BOTH_ENGINES(function, ...)                                                                                     \
    [[maybe_unused]] static const bool function##Registered = ::hotel::registerOnBothEngines(#function, function __VA_OPT__(, ) __VA_ARGS__)

// Closes the hotels' connections while the program's Qt objects still exist.
void closeBenchHotels();

// Runs the statement and reads its first rows (at most rows), every value of them.
void openFirstRows(Database &db, const BoundQuery &query, int rows);
// The bare first rows: the statement with "limit rows", its first rows read.
void bareFirstRows(Database &db, const BoundQuery &query, int rows);
// What a report window's grid (its columns set once, footers included) does when the clerk asks
// again: the statement opened and its first page read. At least `rows` rows must be there on return.
void gridFirstRows(GridModel &model, Database &db, const BoundQuery &query, int rows);

// A vacant room of the hotel, different on each call (cycles through the vacant rooms).
QString nextVacantRoom(Database &db);

} // namespace hotel
