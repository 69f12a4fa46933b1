#pragma once

#include "data/States.h"

#include <QString>
#include <QStringList>

namespace hotel {

// "空房", "将到", ... and "其他" for any other code.
QString roomStatusName(int status);

// The room selected on the board.
struct CurrentRoomInfo {
    int status = -1;
    QString statusName;
    QString roomCode;
    QString stayCode;
};

// Values that hold for the whole run, set by the login and the settings windows.
struct Session {
    QString currentOperator;
    QString hotelName;
    bool autoEmployeeCode = false;
    QStringList customValues; // KeyValue rows in order (1-11 captions, 12-14 decimals), at least 14
    int quantityDecimals = 2;
    int priceDecimals = 2;
    int amountDecimals = 2;
    QString amountFormat; // decimalFormat(row 12, 1)
    QString priceFormat;  // decimalFormat(row 13, 2)
    QString totalFormat;  // decimalFormat(row 14, 3)
    QString currentImeName;
    int autoBackupMode = 0;
};

} // namespace hotel
