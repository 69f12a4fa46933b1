/*
 * Turns the filters of the work-log and shift-log pages into bound queries built with Conditions.
 * It also reads the drop-down entries and empties the work log directly through the database.
 */
#include "reports/WorkLog.h"

#include "data/Conditions.h"
#include "data/Formats.h"

#include <QDateTime>

namespace hotel {

BoundQuery workLogQuery(const WorkLogFilter &f)
{
    Conditions c;
    // The operator text matches anywhere inside F_EmpName, while the shift-log filters below match
    // only at the start of their fields.
    c.seconds(QStringLiteral("F_OperDate"), parseStoredTime(f.fromTime), parseStoredTime(f.toTime))
        .like(QStringLiteral("F_EmpName"), f.operatorName, Match::Contains);
    // The time of day shows in a column of its own.
    return c.query(QStringLiteral("select LogREC.*, F_OperDate as F_OperClock from LogREC"),
                   QStringLiteral("order by F_OperDate, F_operTime, F_ID"));
}

BoundQuery shiftLogQuery(const ShiftLogFilter &f)
{
    Conditions c;
    c.seconds(QStringLiteral("F_toDate"), parseStoredTime(f.fromTime), parseStoredTime(f.toTime))
        .like(QStringLiteral("F_JBemp"), f.employee, Match::Prefix)
        .like(QStringLiteral("F_banCI"), f.shift, Match::Prefix);
    // Shift rows come back in F_ID order, not sorted by handover time.
    return c.query(QStringLiteral("select * from JiaoBanR"), QStringLiteral("order by F_ID"));
}

Result clearWorkLog(Database &db)
{
    Result cleared = runStatement(db, QStringLiteral("delete from LogREC"));
    if (!cleared.ok)
        cleared.message = kOperationFailedText; // a clearing is no save
    return cleared;
}

Read<QStringList> workLogOperators(Database &db)
{
    // Gives distinct, non-empty names in sorted order, so the combo lists each operator once.
    return readTexts(db, BoundQuery{QStringLiteral("select distinct F_EmpName from LogREC where F_EmpName <> '' order by F_EmpName"), {}},
                     true);
}

Read<QStringList> shiftNames(Database &db)
{
    // Shift names are the t_code rows of type 'banci', kept in their F_ID order.
    return readTexts(db, BoundQuery{QStringLiteral("select F_name from t_code where F_name <> '' and F_type = 'banci' order by F_ID"), {}},
                     true);
}

} // namespace hotel
