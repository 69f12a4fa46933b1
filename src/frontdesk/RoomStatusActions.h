#pragma once

// Changing a room's status outside the guest flow: set vacant, repair, own use.

#include "data/Result.h"

#include <QString>

namespace hotel {

class Database;

enum class StatusAction { SetVacant, Repair, OwnUse };

// Which of the three buttons the dialog enables for the room's status.
struct StatusActionButtons {
    bool setVacant = false;
    bool repair = false;
    bool ownUse = false;
};
StatusActionButtons statusActionButtons(int status);
bool statusActionAllowed(int status, StatusAction action);

// The status an action leaves the room in: 0, 5 or 4.
int statusActionTarget(StatusAction action);

// The yes/no question asked before the action, e.g. 房间 "101" 已经整理完成，可以置空接客了吗？
QString statusActionQuestion(StatusAction action, const QString &roomCode);

// Applies the action in one transaction, only while the room still has the status the dialog was
// opened with. Setting a reserved room vacant cancels the room's reservations (status 3) and moves
// them to the archive. When another desk changed the room meanwhile nothing is written (a warning);
// a database failure is an error. On success the room is in statusActionTarget(action).
Result applyStatusAction(Database &db, const QString &roomCode, int expectedStatus, StatusAction action);

} // namespace hotel
