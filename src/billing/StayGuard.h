#pragma once

#include "data/Result.h"

#include <QString>

namespace hotel {

class Database;

// What a save needs to know of the stay it writes to.
struct InHouseStay {
    QString stayCode;
    QString roomCode;
    QString roomType;
    QString guestName;
    QString guestPhone;
};

// Call inside the save's transaction. Holds the stay's row until commit when it is still in house
// (F_status 0): a second desk settling the same stay waits for this save, and a stay settled
// meanwhile is Missing (the caller says why). Found with the stored row; a failed statement comes
// back with kSaveFailedText.
Read<InHouseStay> holdInHouseStay(Database &db, const QString &stayCode);

} // namespace hotel
