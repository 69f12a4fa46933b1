#pragma once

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

enum class StayHold { InHouse, NotInHouse, Failed };

// Call inside the save's transaction. Holds the stay's row until commit when it is still in house
// (F_status 0): a second desk settling the same stay waits for this save, and a stay settled
// meanwhile is reported as NotInHouse. Fills stay from the stored row.
StayHold holdInHouseStay(Database &db, const QString &stayCode, InHouseStay *stay, QString *error);

} // namespace hotel
