#include "sample/SampleHotel.h"

namespace hotel {

bool fillSampleHotel(Database &, const SampleOptions &, QString *error)
{
    if (error)
        *error = QStringLiteral("not built yet");
    return false;
}

} // namespace hotel
