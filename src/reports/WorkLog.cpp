#include "reports/WorkLog.h"

#include "data/Formats.h"

namespace hotel {

namespace {

void addBounds(const QString &column, const QString &from, const QString &to, QString &sql, Params &params)
{
    if (!from.isEmpty()) {
        sql += QStringLiteral("and %1 >= :fromTime ").arg(column);
        params.push_back({QStringLiteral(":fromTime"), from});
    }
    if (!to.isEmpty()) {
        sql += QStringLiteral("and %1 <= :toTime ").arg(column);
        params.push_back({QStringLiteral(":toTime"), to});
    }
}

void addLike(const QString &column, const QString &param, const QString &pattern, QString &sql, Params &params)
{
    sql += QStringLiteral("and ") + ciLike(column, param) + QLatin1Char(' ');
    params.push_back({param, pattern});
}

} // namespace

BoundQuery workLogQuery(const WorkLogFilter &f)
{
    BoundQuery q;
    // The time of day shows in a column of its own.
    q.sql = QStringLiteral("select LogREC.*, F_OperDate as F_OperClock from LogREC where (1=1) ");
    addBounds(QStringLiteral("F_OperDate"), f.fromTime, f.toTime, q.sql, q.params);
    if (!f.operatorName.trimmed().isEmpty())
        addLike(QStringLiteral("F_EmpName"), QStringLiteral(":oper"), likeContainsPattern(f.operatorName.trimmed()), q.sql, q.params);
    q.sql += QStringLiteral("order by F_OperDate, F_operTime, F_ID");
    return q;
}

BoundQuery shiftLogQuery(const ShiftLogFilter &f)
{
    BoundQuery q;
    q.sql = QStringLiteral("select * from JiaoBanR where (1=1) ");
    addBounds(QStringLiteral("F_toDate"), f.fromTime, f.toTime, q.sql, q.params);
    if (!f.employee.trimmed().isEmpty())
        addLike(QStringLiteral("F_JBemp"), QStringLiteral(":emp"), likePrefixPattern(f.employee.trimmed()), q.sql, q.params);
    if (!f.shift.trimmed().isEmpty())
        addLike(QStringLiteral("F_banCI"), QStringLiteral(":shift"), likePrefixPattern(f.shift.trimmed()), q.sql, q.params);
    q.sql += QStringLiteral("order by F_ID");
    return q;
}

Result clearWorkLog(Database &db)
{
    QString error;
    if (!execStatement(db, QStringLiteral("delete from LogREC"), {}, &error))
        return Result::failed(kOperationFailedText, error);
    return Result::success();
}

QStringList workLogOperators(Database &db, bool *ok)
{
    return columnTexts(db,
                       BoundQuery{QStringLiteral("select distinct F_EmpName from LogREC where F_EmpName <> '' "
                                                 "order by F_EmpName"),
                                  {}},
                       true, ok);
}

QStringList shiftNames(Database &db, bool *ok)
{
    return columnTexts(db,
                       BoundQuery{QStringLiteral("select F_name from t_code where F_name <> '' and F_type = 'banci' "
                                                 "order by F_ID"),
                                  {}},
                       true, ok);
}

} // namespace hotel
