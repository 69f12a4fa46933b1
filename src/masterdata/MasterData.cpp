/*
 * Small helpers for the master data: a count box's whole part and the room status names.
 */
#include "masterdata/MasterData.h"

#include "data/Session.h"

#include <cmath>
#include <limits>

namespace hotel {

int integerPart(double value)
{
    // NaN and infinities give 0; values past the int range are clamped, e.g. 3e10 gives the int
    // maximum.
    if (!std::isfinite(value))
        return 0;
    const double whole = std::trunc(value);
    if (whole > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (whole < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

QStringList roomStatusItems()
{
    QStringList items;
    // One name per status code from Vacant through Repair, in code order.
    for (int status = RoomStatus::Vacant; status <= RoomStatus::Repair; ++status)
        items << roomStatusName(status);
    return items;
}

} // namespace hotel
