#pragma once

// The hotel's own information (the one SysInfo row) and the custom settings (KeyValue rows 1-14 and
// the numbering switch).

#include "data/Result.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace hotel {

class Database;

struct HotelInfo {
    QString name;    // F_Code, printed on every report
    QString address; // F_Name
    QString manager;
    QString phone;
    QString mobile; // F_HandPhone
    QString homepage;
    QString email;
    QString enroler;
    QString profile; // F_Mem
};

// Empty values when the table holds no row yet.
Read<HotelInfo> loadHotelInfo(Database &db);
// Stores every value trimmed. Success carries "当前更改成功！".
Result saveHotelInfo(Database &db, const HotelInfo &info);

// The widest text each SysInfo column takes (0: no limit), for the boxes of the window.
int hotelInfoLength(const char *column);

// The web address as the shell opens it: "http://" in front unless it names http: or https: already.
// Invalid (empty) for an empty text or anything that is not an http/https address with a host.
QUrl homepageUrl(const QString &text);
// The e-mail rule of the hotel window: see the definition for the exact characters allowed.
bool isValidEmail(const QString &text);
// "mailto:" + address + "?subject", or invalid when the address is not valid.
QUrl mailUrl(const QString &text);

// Entries 1-11 are the captions of the custom items, 12-14 the numbers of decimals.
inline constexpr int kCustomCaptionCount = 11;

struct CustomSettings {
    QStringList captions; // eleven: ZF1-ZF5, SZ1-SZ3, RQ1-RQ3
    int quantityDecimals = 2;
    int priceDecimals = 2;
    int amountDecimals = 2;
    bool autoEmployeeCode = false;
};

// Writes the captions and decimals into KeyValue (row n = entry n, rows past 14 keep their values) and the
// numbering switch into SysInfo, in one transaction. Decimals outside 0-8 are refused.
Result saveCustomSettings(Database &db, const CustomSettings &settings);

} // namespace hotel
