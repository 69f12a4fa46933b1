#pragma once

// Moving one stored charge line from its stay to the stay of another occupied room.

#include "billing/ChargeLines.h"
#include "data/Result.h"

#include <QDateTime>
#include <QString>

namespace hotel {

class Database;

// The stay a line goes to, as stored.
struct MoveTarget {
    QString stayCode;
    QString roomCode;
    QString guestName;
    QString guestPhone;
};

// An in-house stay by its number, for filling the target boxes from a typed number. Missing, with
// what to tell the user, for the source stay itself or a number that is not in house.
Read<MoveTarget> findMoveTarget(Database &db, const QString &stayCode, const QString &sourceStayCode = {});

struct MoveRequest {
    QString sourceStayCode; // the stay shown in the consumption window
    ChargeLine line;        // the line as the window shows it; line.id names the stored row
    QString targetStayCode; // typed or picked
    QDateTime at;           // stamped on the copy; now when not set
};

// In one transaction: both stays must be in house and different, the source line must still be
// stored in the source stay; the copy takes the target's room and guest from the database and the
// line's goods, unit, price, quantity, rate and amount, dated now, without room type, employee or note.
// Moved: the message "项目"x"转房成功！" and number = the target stay; else why nothing was moved
// (a refusal focuses the target number box).
Result moveChargeLine(Database &db, const MoveRequest &request);

// The target number box of the move window.
inline const QString kMoveTargetBox = QStringLiteral("cbeRZcode1");
inline const QString kEmptyTargetRoomText = QStringLiteral("输入房号不能为空！");
inline const QString kMoveToSameStayText = QStringLiteral("不能转入当前入住单，请选择其他房间的入住单！");
QString moveSucceededText(const QString &goodsName);
// "转入单号 "x" 不是在住客房的入住单，请重新选择！"
QString targetNotInHouseText(const QString &stayCode);

} // namespace hotel
