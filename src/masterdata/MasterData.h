#pragma once

// Plain values shared by the services of rooms, room types and floors.

#include "data/Formats.h"
#include "data/Messages.h"
#include "data/SqlQuery.h"

#include <QString>
#include <QStringList>

namespace hotel {

class Database;


// The field a window gives the focus after a refused save.
enum class MasterField { None, Code, Name, RoomCode, RoomType, Floor, Status };

// Outcome of a save.
struct MasterSaveResult {
    enum class Status {
        Saved,          // stored; id and code name the row
        Refused,        // not stored; message says why, focus where to go
        CodeReplaced,   // the code was taken: code holds the next free one, nothing stored, no message
        Failed,         // database failure, rolled back; message is the fixed save-failed text
    };
    Status status = Status::Failed;
    qint64 id = 0;
    QString code;
    QString message;
    MessKind kind = MessKind::Information;
    MasterField focus = MasterField::None;
    int currentRoomStatus = -1;   // rooms: the status another desk set meanwhile (-1 when none)

    bool saved() const { return status == Status::Saved; }
};

// Outcome of a delete: refused (in use) or failed (database), each with its message.
struct MasterDeleteResult {
    bool ok = false;
    QString message;
    MessKind kind = MessKind::Error;
};

// The integer part, toward zero, of a number typed into a count box (2.9 -> 2, -2.9 -> -2).
int integerPart(double value);


// The statuses of the room status radio groups ("空房" ... "维修"); the index is the status code.
QStringList roomStatusItems();

} // namespace hotel
