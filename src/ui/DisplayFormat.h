#pragma once

#include <QString>

class QVariant;

namespace hotel {

// Formats a number with a display format in the style the windows use:
// "0" a digit always shown, "#" a digit shown when needed, "," anywhere before the point groups
// thousands, "." the decimal point; "pos;neg;zero" sections; text in quotes is copied.
// Examples: (1234.5, ",0.00##") -> "1,234.50"; (0.5, "0.##") -> "0.5"; (-2, ",0.00;-,0.00") -> "-2.00".
QString formatNumber(double value, const QString &format);

// A cell's text: numbers through formatNumber when the format has digit placeholders, dates and
// date texts through a date format ("yyyy-mm-dd hh:nn:ss" style), everything else as text.
// An empty format gives the plain text (numbers without trailing zeros).
QString formatDisplayValue(const QVariant &value, const QString &format);

} // namespace hotel
