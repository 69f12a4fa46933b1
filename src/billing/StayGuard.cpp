#include "billing/StayGuard.h"

#include "data/Database.h"
#include "data/SqlQuery.h"
#include "data/States.h"

namespace hotel {

Read<InHouseStay> holdInHouseStay(Database &db, const QString &stayCode)
{
    const QString code = stayCode.trimmed();
    if (code.isEmpty())
        return Read<InHouseStay>::none();
    // An update that changes nothing still takes the row lock on a shared server (SQLite already
    // holds the write lock), and its condition is checked again after a concurrent settlement commits.
    SqlQuery hold(db,
                  QStringLiteral("update t_RuZhuD set F_status = :inHouse where F_RZcode = :stay "
                                 "and F_status = :wasInHouse"));
    hold.bind(QStringLiteral(":stay"), code)
        .bind(QStringLiteral(":inHouse"), StayStatus::InHouse)
        .bind(QStringLiteral(":wasInHouse"), StayStatus::InHouse);
    if (!hold.exec())
        return Read<InHouseStay>::error(kSaveFailedText, hold.error());
    if (hold.rowsAffected() != 1)
        return Read<InHouseStay>::none();
    SqlQuery q(db,
               QStringLiteral("select F_RZcode,F_KFcode,F_KFtype,F_KHname,F_KHphone from t_RuZhuD "
                              "where F_RZcode = :stay"));
    q.bind(QStringLiteral(":stay"), code);
    if (!q.execFirstRow())
        return Read<InHouseStay>::error(kSaveFailedText, q.ok() ? QStringLiteral("the held stay %1 was not found").arg(code) : q.error());
    InHouseStay stay;
    stay.stayCode = q.text(0).trimmed();
    stay.roomCode = q.text(1).trimmed();
    stay.roomType = q.text(2);
    stay.guestName = q.text(3).trimmed();
    stay.guestPhone = q.text(4).trimmed();
    return Read<InHouseStay>::of(std::move(stay));
}

} // namespace hotel
