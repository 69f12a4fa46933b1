#include "billing/StayGuard.h"

#include "data/Database.h"
#include "data/SqlQuery.h"
#include "data/States.h"

namespace hotel {

StayHold holdInHouseStay(Database &db, const QString &stayCode, InHouseStay *stay, QString *error)
{
    const QString code = stayCode.trimmed();
    if (code.isEmpty())
        return StayHold::NotInHouse;
    // An update that changes nothing still takes the row lock on a shared server (SQLite already
    // holds the write lock), and its condition is checked again after a concurrent settlement commits.
    SqlQuery hold(db,
                  QStringLiteral("update t_RuZhuD set F_status = :inHouse where F_RZcode = :stay "
                                 "and F_status = :wasInHouse"));
    hold.bind(QStringLiteral(":stay"), code)
        .bind(QStringLiteral(":inHouse"), StayStatus::InHouse)
        .bind(QStringLiteral(":wasInHouse"), StayStatus::InHouse);
    if (!hold.exec()) {
        if (error)
            *error = hold.error();
        return StayHold::Failed;
    }
    if (hold.rowsAffected() != 1)
        return StayHold::NotInHouse;
    if (stay) {
        SqlQuery q(db,
                   QStringLiteral("select F_RZcode,F_KFcode,F_KFtype,F_KHname,F_KHphone from t_RuZhuD "
                                  "where F_RZcode = :stay"));
        q.bind(QStringLiteral(":stay"), code);
        if (!q.exec() || !q.next()) {
            if (error)
                *error = q.error();
            return StayHold::Failed;
        }
        stay->stayCode = q.text(0).trimmed();
        stay->roomCode = q.text(1).trimmed();
        stay->roomType = q.text(2);
        stay->guestName = q.text(3).trimmed();
        stay->guestPhone = q.text(4).trimmed();
    }
    return StayHold::InHouse;
}

} // namespace hotel
