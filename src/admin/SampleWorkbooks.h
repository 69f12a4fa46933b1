#pragma once

// The sample workbooks the import wizard offers as templates: the importable columns of a table under
// their seeded captions in the first row, and a few example records below. The build writes them beside
// the program.

#include "data/Result.h"

#include <QString>

namespace hotel {

class Database;

// "sample1.xlsx" for the employees, "sample2.xlsx" for the rooms.
QString sampleWorkbookName(const QString &table);
// Beside the program, or in the shared data folder of an installed program (<prefix>/share/hotel);
// the first place when neither holds it.
QString sampleWorkbookPath(const QString &programDir, const QString &table);
// Writes the sample workbook of an import table, with the captions of the database's cfg_import.
// Refused with what went wrong, for the build's log.
Result writeSampleWorkbook(Database &db, const QString &table, const QString &path);

} // namespace hotel
