#pragma once

#include <QStringList>

namespace hotel {

class Database;

// Checks the data against the rules every save keeps: an occupied room has a guest in house, a guest
// in house sits in an occupied room, every charge line belongs to a stay, a settlement number belongs
// to one stay and a stay is settled once. One text per finding, naming the record; empty when all is well.
QStringList checkData(Database &db);

} // namespace hotel
