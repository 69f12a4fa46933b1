#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace hotel {

class Database;
enum class Engine;
struct Result;

enum class ColumnType { AutoId, Text, Memo, Integer, Number, Currency, YesNo, DateTime, Binary };

struct Column {
    QString name;
    ColumnType type = ColumnType::Text;
    int length = 0;       // Text: the widest value a form accepts (not enforced by the engine)
    QString defaultValue; // an SQL literal, or one of the defaults below
};

// Default that means "the time the row is inserted", written per engine.
inline const char *const kDefaultNow = "@now";

struct Index {
    QString name;
    QStringList columns; // an entry may be an expression such as "lower(F_Name)"
    bool unique = false;
    QString where; // partial index condition, empty for none
};

struct Table {
    QString name;
    std::vector<Column> columns;
    std::vector<Index> indexes;
    QString archiveOf; // set on archive tables: the live table whose columns they repeat

    const Column *column(const QString &name) const;
};

inline constexpr int kSchemaVersion = 9;

const std::vector<Table> &schemaTables();
const Table *findTable(const QString &name);

// DDL for one engine: create table and create index statements, in order.
QStringList createStatements(const Table &table, Engine engine);
QString createIndexStatement(const Table &table, const Index &index, bool ifNotExists = false);

// Creates every table, index and the seed rows in one transaction. Fails on a non-empty database.
Result createSchema(Database &db);
// Brings an older database up to kSchemaVersion. A newer one is refused.
Result upgradeSchema(Database &db);
// -1 when the database has no version row (not a database of this program).
int schemaVersion(Database &db);

bool tableExists(Database &db, const QString &name);
// Column names of a table in their stored order (names as the engine keeps them).
QStringList tableColumns(Database &db, const QString &table);

// Problems found: missing tables and columns, archive tables that differ from their live table,
// duplicate business numbers, a missing seed row. Empty when all is well.
QStringList checkSchema(Database &db);

} // namespace hotel
