#pragma once

#include "data/Result.h"
#include "data/SqlQuery.h"

#include <QString>
#include <QStringList>

namespace hotel {

class Database;

// The filter of the work-log page: times "yyyy-MM-dd HH:mm:ss", empty while their picker is unticked.
struct WorkLogFilter {
    QString fromTime;
    QString toTime;
    QString operatorName; // any part of the name
};

// The filter of the shift-log page, on the handover time F_toDate.
struct ShiftLogFilter {
    QString fromTime;
    QString toTime;
    QString employee; // the start of the name
    QString shift;    // the start of the shift's name
};

// Both bounds hold their whole second.
BoundQuery workLogQuery(const WorkLogFilter &filter);
BoundQuery shiftLogQuery(const ShiftLogFilter &filter);

// Empties the work log.
Result clearWorkLog(Database &db);

// Entries of the filter drop-downs.
Read<QStringList> workLogOperators(Database &db);
Read<QStringList> shiftNames(Database &db);

} // namespace hotel
