#pragma once

// The SQL console: one typed statement run on a connection of its own.

#include "data/Result.h"

#include <QString>

namespace hotel {

struct DataSource;

// Whether the text holds more than one statement (a trailing ";" does not count). Quotes, quoted
// names, comments and PostgreSQL dollar quotes are skipped.
bool holdsSeveralStatements(const QString &sql);

// Opens its own connection to the database, runs the text and closes the connection again, so a stray
// BEGIN or a lock it takes cannot stay behind in the program's connection. The message is the feedback:
// "语句执行成功！" or the database's error text; none for an empty text, where nothing happens.
Result runConsoleStatement(const DataSource &source, const QString &sql);

inline const QString kConsoleSuccessText = QStringLiteral("语句执行成功！");
inline const QString kConsoleOneStatementText = QStringLiteral("一次只能执行一条SQL语句，请分开执行！");

} // namespace hotel
