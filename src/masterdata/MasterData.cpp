#include "masterdata/MasterData.h"

#include "data/Session.h"

#include <cmath>
#include <limits>

namespace hotel {

int integerPart(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (whole < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

QStringList firstColumnTexts(Database &db, const QString &sql, const Params &params, bool *ok)
{
    QStringList texts;
    SqlQuery q(db, sql);
    for (const auto &p : params)
        q.bind(p.first, p.second);
    const bool ran = q.exec();
    while (ran && q.next())
        texts << q.text(0);
    if (ok)
        *ok = ran;
    return texts;
}

QStringList roomStatusItems()
{
    QStringList items;
    for (int status = RoomStatus::Vacant; status <= RoomStatus::Repair; ++status)
        items << roomStatusName(status);
    return items;
}

} // namespace hotel
