#pragma once

#include <QString>
#include <vector>

namespace hotel {

class Database;
struct Result;

struct RightDefinition {
    const char *code;
    const char *name;
};

// Every right code the program tests, with the name the rights editor shows.
const std::vector<RightDefinition> &rightDefinitions();

// The goods type that marks a service: services take no stock.
inline const QString kServiceTypeName = QStringLiteral("服务类");

// The rows a new database starts with: the built-in operator, rights, settings, code lists.
Result seedDatabase(Database &db);
// Adds the service type to the goods-type list and tree of a database that lacks it.
Result seedServiceType(Database &db);
// Adds an entry to a code list unless the list has it (an upgrade's new seed row).
Result addSeedCodeEntry(Database &db, const QString &type, const QString &entry);

} // namespace hotel
