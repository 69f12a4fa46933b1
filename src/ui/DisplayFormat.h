#pragma once

#include <QString>

class QVariant;

namespace hotel {

struct Session;

// Formats a number with a display format in the style the windows use:
// "0" a digit always shown, "#" a digit shown when needed, "," anywhere before the point groups
// thousands, "." the decimal point; "pos;neg;zero" sections; text in quotes is copied.
// Rounds half away from zero on the number's 15-digit decimal form (2.675 with "0.00" gives 2.68).
// Examples: (1234.5, ",0.00##") -> "1,234.50"; (0.5, "0.##") -> "0.5"; (-2, ",0.00;-,0.00") -> "-2.00".
QString formatNumber(double value, const QString &format);

// A cell's text: numbers through formatNumber when the format has digit placeholders, dates and
// date texts through a date format ("yyyy-mm-dd hh:nn:ss" style), everything else as text.
// An empty format gives the plain text (numbers without trailing zeros).
QString formatDisplayValue(const QVariant &value, const QString &format);

// formatDisplayValue, except that a date before 1901-08-14 (the "1900-08-14" empty date) shows empty.
// This is the text grids, prints and exports show.
QString formatCellText(const QVariant &value, const QString &format);

// Kinds of display formats: dates ("yyyy-mm-dd", "hh:nn") and numbers ("0.00", ",0.##").
bool isDateFormat(const QString &format);
bool isNumberFormat(const QString &format);
// Whether a value holds a number (any integer or floating type), not text.
bool isNumericValue(const QVariant &value);

// A text that starts like a stored date ("yyyy-MM-dd").
bool isDateText(const QString &text);
// A date value (or date text) before 1901-08-14: shown as an empty cell.
bool isEmptyDateValue(const QVariant &value);

// The decimals of "自定义设置" as display formats: quantities and points (AmountFormat), unit prices
// (PriceFormat) and money amounts (TotalFormat). A session without settings keeps "0.##" and ",0.00##".
QString quantityDisplayFormat(const Session &session);
QString priceDisplayFormat(const Session &session);
QString amountDisplayFormat(const Session &session);

// Reads a number as it is typed or shown ("1,234.50", " -2 "); false for anything else.
bool parseNumberText(const QString &text, double *value);

// The display format in a spreadsheet's words: ",0.00##" -> "#,##0.00##", "yyyy-mm-dd hh:nn:ss" ->
// "yyyy-mm-dd hh:mm:ss". Empty for an empty format.
QString excelNumberFormat(const QString &displayFormat);

} // namespace hotel
