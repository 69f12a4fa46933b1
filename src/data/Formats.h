#pragma once

#include <QString>

class QDateTime;

namespace hotel {

// True when every character is 0-9; an empty text counts as true.
bool isAllDigits(const QString &text);

// Display format for N decimals: kind 1 "0.##", kinds 2 and 3 ",0.00##" (two fixed decimals, the rest optional).
QString decimalFormat(int decimals, int kind);

// Dates travel as text in this form; "1900-08-14" marks an empty date.
inline constexpr const char *kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";
inline constexpr const char *kEmptyDate = "1900-08-14";
// Any date before this one shows as an empty cell.
inline constexpr const char *kFirstShownDate = "1901-08-14";
// Open upper bound of a date filter.
inline constexpr const char *kOpenEndDate = "3000-08-14";

QString nowText(); // the current time as "yyyy-MM-dd HH:mm:ss"
// A stored date or time: "yyyy-MM-dd HH:mm:ss", also without seconds, with a "T", or a bare date
// (midnight). Invalid for anything else.
QDateTime parseStoredTime(const QString &text);
// The stored form of a time; the empty-date marker for an invalid one.
QString storedTimeText(const QDateTime &value);
bool isEmptyDateText(const QString &text); // empty, or before 1901-08-14

// Text wrapped in ASCII double quotes, as messages show numbers and names.
QString quoted(const QString &text);

// Fixed minimum and optional further decimals, no grouping, no "-0": (2, 4) is "0.00##".
QString formatDecimals(double value, int minDecimals, int maxDecimals);

// Rounds money to cents (half away from zero), so stored amounts add up as shown.
double roundMoney(double value);

// Money and stock quantities are kept with four decimals, as their columns hold them (174.125, 266.6666).
// Rounding to that precision (half away from zero) only drops the binary noise of a product or sum; it
// never rounds a step to the cent. Three returns of 0.1 from a stock of 0.3 leave exactly 0.
double roundToFourPlaces(double value);

// "lower(column) like lower(:param) escape '!'" and the matching pattern, for case-insensitive search
// with the same result on every engine.
QString likeContainsPattern(const QString &text);
QString likePrefixPattern(const QString &text);
QString ciLike(const QString &column, const QString &param);

// How a record stores a photo, by its file's extension: "BMP", "JPEG", or empty when it is not stored
// (no photo, or another format such as GIF).
QString storedPhotoFormat(const QString &fileName);

// The day ("yyyy-MM-dd") of a stored time column, spelt as the reports' day indexes hold it: an engine
// uses an index on an expression only for a statement that writes it the same way.
QString storedDay(const QString &column);

} // namespace hotel
