/*
 * Turns stored values into display text, following format strings in the Delphi style. Number
 * formats have up to three sections ("positive;negative;zero") built from 0 and # placeholders, a
 * point, a grouping comma and quoted literals. Date formats are translated into Qt's tokens.
 * formatCellText is the usual entry: it blanks empty dates, then formatDisplayValue picks the
 * number, date or numeric-text path. A number goes through splitSections, then formatNumber
 * chooses a section, then formatSection reads its placeholders and rounds through fixedDecimal.
 * The file also parses typed numbers, converts formats for Excel, and supplies default formats
 * from the session.
 */
#include "ui/DisplayFormat.h"

#include "data/Formats.h"
#include "data/Session.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QVariant>
#include <cmath>

namespace hotel {

namespace {

// Splits "a;b;c" at semicolons outside quotes.
QStringList splitSections(const QString &format)
{
    // Quotes are tracked so that a ';' inside quoted text stays in its section, and the quote
    // marks are kept so later passes still see the literal: `0.00;"a;b"0` splits into `0.00` and
    // `"a;b"0`.
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            current += c;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            current += c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    // The last section is appended even when empty, so the list is never empty and callers can
    // index entry 0; "0;" gives "0" and "".
    sections << current;
    return sections;
}

// Decides whether a section is a number format: a 0 or # inside quotes, as in `"No.#"`, does not
// count.
bool hasDigitPlaceholder(const QString &section)
{
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            return true;
        }
    }
    return false;
}

// The value with a fixed number of decimals, rounded half away from zero on its 15-digit decimal
// form: 2.675 shows as 2.68 and 0.125 as 0.13, as a cashier reads them, not as the binary value rounds.
QString fixedDecimal(double absValue, int decimals)
{
    if (!std::isfinite(absValue))
        return QString::number(absValue);
    if (absValue == 0)
        return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
    // Rounding works on these 15 significant decimal digits rather than on the binary value. For
    // example, 2.675 gives mantissa 267500000000000 and exponent 0. With 2 decimals keep is 3, so
    // kept is 267. The next digit is 5, so kept becomes 268, which gives 2.68.
    const QString sci = QString::number(absValue, 'e', 14); // d.dddddddddddddde+XX
    const qsizetype e = sci.indexOf(QLatin1Char('e'));
    QString mantissa = sci.left(e);
    mantissa.remove(QLatin1Char('.'));
    const int exponent = sci.mid(e + 1).toInt();
    // mantissa holds 15 digits; the first sits at 10^exponent.
    const int intDigits = exponent + 1;
    const int keep = intDigits + decimals; // digits of the mantissa that survive
    QString kept;
    // The value lies below the last decimal place. When keep is 0, the first digit sits one place
    // below it: 0.007 with 2 decimals has exponent -3, so keep is 0, and since 7 >= 5 the result
    // is 0.01. When keep is negative, as with 0.0007, the result is 0.00.
    if (keep <= 0) {
        kept = (keep == 0 && mantissa.at(0) >= QLatin1Char('5')) ? QStringLiteral("1") : QString();
        // the result is 0 or one unit of the last decimal
        if (kept.isEmpty())
            return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
        QString frac(decimals, QLatin1Char('0'));
        if (decimals == 0)
            return QStringLiteral("1");
        frac[decimals - 1] = QLatin1Char('1');
        return QStringLiteral("0.") + frac;
    }
    // Large values or many decimals need more digits than the mantissa holds, so zeros are padded
    // on and no rounding is needed. For example, 1e20 with 0 decimals keeps 21 digits, 6 of them
    // padded.
    if (keep >= mantissa.size()) {
        kept = mantissa + QString(keep - mantissa.size(), QLatin1Char('0'));
    } else {
        kept = mantissa.left(keep);
        // Rounds half up on the first dropped digit, carrying through nines: 2999 followed by 7
        // becomes 3000. All nines, as in 99, becomes 100, and the extra digit lands in the integer
        // part.
        if (mantissa.at(keep) >= QLatin1Char('5')) {
            qsizetype i = kept.size() - 1;
            while (i >= 0 && kept.at(i) == QLatin1Char('9')) {
                kept[i] = QLatin1Char('0');
                --i;
            }
            if (i >= 0)
                kept[i] = QChar(kept.at(i).unicode() + 1);
            else
                kept.prepend(QLatin1Char('1'));
        }
    }
    // kept now holds the digits down to the last decimal; split off the decimals.
    while (kept.size() <= decimals)
        kept.prepend(QLatin1Char('0'));
    // The padding above leaves at least one integer digit. For example, 0.05 with 2 decimals keeps
    // "5", which is padded to "005" and split into "0" and "05".
    QString intPart = kept.left(kept.size() - decimals);
    const QString fracPart = kept.right(decimals);
    return decimals > 0 ? intPart + QLatin1Char('.') + fracPart : intPart;
}

// Formats the absolute value with one section.
QString formatSection(double absValue, const QString &section)
{
    // Read the placeholders: digits before and after the point, grouping, literal prefix and suffix.
    QString prefix, suffix;
    // The '0's before the point set the minimum integer digits, while a '#' there only marks the
    // start of the number. After the point, '0's up to the first '#' are always-shown decimals;
    // the rest, '0's included, count as optional decimals. A comma anywhere before the point turns
    // grouping on. Text before the number becomes the prefix, and text after it the suffix.
    int intZeros = 0, fracZeros = 0, fracHashes = 0;
    bool grouping = false, seenPoint = false, seenDigit = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenDigit ? suffix : prefix) += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (!suffix.isEmpty()) {
                // a placeholder after literal text: keep it simple and treat the text as suffix
                continue;
            }
            seenDigit = true;
            if (seenPoint) {
                if (c == QLatin1Char('0') && fracHashes == 0)
                    ++fracZeros;
                else
                    ++fracHashes;
            } else if (c == QLatin1Char('0')) {
                ++intZeros;
            }
        } else if (c == QLatin1Char('.') && !seenPoint && suffix.isEmpty()) {
            seenPoint = true;
            seenDigit = true;
        } else if (c == QLatin1Char(',') && !seenPoint && suffix.isEmpty()) {
            grouping = true;
            seenDigit = true;
        } else {
            (seenDigit ? suffix : prefix) += c;
        }
    }
    // The value is rounded to all the decimals, then trailing zeros are trimmed back down to the
    // required ones. For example, ",0.00##" with 1234.5 gives 1234.5000, which trims to 1234.50
    // and groups to 1,234.50.
    const int maxDecimals = fracZeros + fracHashes;
    QString digits = fixedDecimal(absValue, maxDecimals);
    QString intPart = digits, fracPart;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        intPart = digits.left(point);
        fracPart = digits.mid(point + 1);
    }
    while (fracPart.size() > fracZeros && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    // Without a '0' before the point, a zero integer part disappears: "#.##" shows 0.5 as ".5".
    // For 0 itself the body ends up empty, and the step further down puts "0" back.
    if (intPart == QLatin1String("0") && intZeros == 0)
        intPart.clear();
    while (intPart.size() < intZeros)
        intPart.prepend(QLatin1Char('0'));
    // A comma goes before each digit whose count of following digits is a multiple of 3: 1234567
    // becomes 1,234,567.
    if (grouping && intPart.size() > 3) {
        QString grouped;
        const qsizetype n = intPart.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += QLatin1Char(',');
            grouped += intPart.at(i);
        }
        intPart = grouped;
    }
    QString body = intPart;
    if (!fracPart.isEmpty())
        body += QLatin1Char('.') + fracPart;
    if (body.isEmpty())
        body = QStringLiteral("0");
    return prefix + body + suffix;
}

// Delphi-style date tokens to Qt's: mm after hh means minutes, nn is minutes.
QString qtDateFormat(const QString &format)
{
    // Reads each run of one letter in any case and maps it. y becomes yy, or yyyy for runs of 4 or
    // more. m becomes months unless it follows an hour, n becomes minutes, and h becomes 24-hour
    // H. d, s and z are lowercased, and other characters are copied. So "yyyy-mm-dd hh:mm" becomes
    // "yyyy-MM-dd HH:mm", while "mm:ss" without an hour gives months.
    QString out;
    const QString f = format;
    bool lastWasHour = false;
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f.at(i).toLower();
        qsizetype run = 1;
        while (i + run < f.size() && f.at(i + run).toLower() == c)
            ++run;
        const QString token(run, c);
        if (c == QLatin1Char('y')) {
            out += run >= 4 ? QStringLiteral("yyyy") : QStringLiteral("yy");
        } else if (c == QLatin1Char('m')) {
            out += lastWasHour ? QString(run, QLatin1Char('m')) : QString(run, QLatin1Char('M'));
        } else if (c == QLatin1Char('n')) {
            out += QString(run, QLatin1Char('m'));
        } else if (c == QLatin1Char('d')) {
            out += token;
        } else if (c == QLatin1Char('h')) {
            out += QString(run, QLatin1Char('H'));
        } else if (c == QLatin1Char('s')) {
            out += token;
        } else if (c == QLatin1Char('z')) {
            out += token;
        } else {
            out += f.mid(i, run);
        }
        // Colons, spaces and m runs keep the hour context; any other character ends it, so minutes
        // must follow the hour directly or be written nn.
        if (c == QLatin1Char('h'))
            lastWasHour = true;
        else if (c != QLatin1Char(':') && c != QLatin1Char(' ') && c != QLatin1Char('m'))
            lastWasHour = lastWasHour && c == QLatin1Char(':');
        i += run;
    }
    return out;
}

// mm alone does not count, so "mm:ss" is not taken as a date format.
bool looksLikeDateFormat(const QString &format)
{
    const QString f = format.toLower();
    return f.contains(QLatin1String("yy")) || f.contains(QLatin1String("dd")) || f.contains(QLatin1String("hh"))
        || f.contains(QLatin1String("nn"));
}

// Whole numbers below 1e15 print without a decimal part. Other values use 6 decimals with trailing
// zeros and the point trimmed: 2.5 gives 2.5, and 1/3 gives 0.333333.
QString plainNumber(double value)
{
    if (std::isfinite(value) && std::fabs(value - std::round(value)) < 1e-9 && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(std::llround(value)));
    QString s = QString::number(value, 'f', 6);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

} // namespace

// The zero section is used below 0.5e-9 when it is present and non-empty. The negative section
// receives the absolute value and gets no minus added, so it writes its own sign: "0.00;(0.00)"
// shows -1.5 as (1.50). Otherwise the first section is used.
QString formatNumber(double value, const QString &format)
{
    if (format.trimmed().isEmpty())
        return plainNumber(value);
    const QStringList sections = splitSections(format);
    const double tiny = 0.5e-9;
    if (std::fabs(value) < tiny && sections.size() >= 3 && !sections[2].isEmpty())
        return formatSection(0, sections[2]);
    if (value < 0 && sections.size() >= 2 && !sections[1].isEmpty())
        return formatSection(-value, sections[1]);
    QString text = formatSection(std::fabs(value), sections[0]);
    // A negative value formatted by the positive section gets a minus, unless it rounds to zero.
    if (value < 0) {
        // A minus is added only when a non-zero digit shows: -0.004 with "0.00" prints 0.00.
        bool allZero = true;
        for (QChar c : text)
            if (c.isDigit() && c != QLatin1Char('0'))
                allZero = false;
        if (!allZero)
            text.prepend(QLatin1Char('-'));
    }
    return text;
}

// A numeric value is formatted only when the format is empty or a number format; with a date or
// text-only format it prints plain. For other values, date formats read a QDateTime, a QDate taken
// at midnight, or stored text through parseStoredTime, and fall back to the raw text when no valid
// time results.
QString formatDisplayValue(const QVariant &value, const QString &format)
{
    if (value.isNull() || !value.isValid())
        return {};
    const QString f = format.trimmed();
    if (isNumericValue(value)) {
        if (f.isEmpty() || hasDigitPlaceholder(splitSections(f).value(0)))
            return formatNumber(value.toDouble(), f);
        return plainNumber(value.toDouble());
    }
    if (f.isEmpty())
        return value.toString();
    if (looksLikeDateFormat(f)) {
        const QDateTime dt = value.typeId() == QMetaType::QDateTime ? value.toDateTime()
            : value.typeId() == QMetaType::QDate                    ? QDateTime(value.toDate(), QTime(0, 0))
                                                                    : parseStoredTime(value.toString());
        return dt.isValid() ? dt.toString(qtDateFormat(f)) : value.toString();
    }
    // Text holding a number, such as a numeric column read as a string, still gets a number
    // format.
    if (hasDigitPlaceholder(splitSections(f).value(0))) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (ok)
            return formatNumber(number, f);
    }
    return value.toString();
}

bool isDateFormat(const QString &format)
{
    return looksLikeDateFormat(format.trimmed());
}

bool isNumberFormat(const QString &format)
{
    const QString f = format.trimmed();
    return !f.isEmpty() && !looksLikeDateFormat(f) && hasDigitPlaceholder(splitSections(f).value(0));
}

// Only the first ten characters are checked, for the dddd-dd-dd shape, so a trailing time is
// allowed.
bool isDateText(const QString &text)
{
    const QString t = text.trimmed();
    if (t.size() < 10)
        return false;
    for (int i = 0; i < 10; ++i) {
        const QChar c = t.at(i);
        if (i == 4 || i == 7 ? c != QLatin1Char('-') : !c.isDigit())
            return false;
    }
    return true;
}

// Dates before kFirstShownDate count as empty. Text counts only when it has the date shape and
// isEmptyDateText agrees. Other types never do.
bool isEmptyDateValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime: return value.toDateTime().date() < QDate::fromString(QString::fromLatin1(kFirstShownDate), Qt::ISODate);
    case QMetaType::QDate: return value.toDate() < QDate::fromString(QString::fromLatin1(kFirstShownDate), Qt::ISODate);
    case QMetaType::QString: {
        const QString text = value.toString();
        return isDateText(text) && isEmptyDateText(text);
    }
    default: return false;
    }
}

QString formatCellText(const QVariant &value, const QString &format)
{
    if (isEmptyDateValue(value))
        return {};
    return formatDisplayValue(value, format);
}

// Commas and spaces are stripped, so grouped input such as "1,234.50" reads as 1234.5. The result
// is true only for a finite number.
bool parseNumberText(const QString &text, double *value)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && value)
        *value = v;
    return ok && std::isfinite(v);
}

namespace {
// One section of a number format in Excel's words: grouping is written "#,##0".
QString excelNumberSection(const QString &section)
{
    // Reads a section the way formatSection does, except that the decimal placeholders are kept
    // verbatim. For example, ",0.00##" becomes "#,##0.00##". With grouping and 2 integer zeros the
    // body is "#,#00". Literals are put in double quotes, with any inner double quotes dropped.
    QString prefix, suffix, fraction;
    int intZeros = 0;
    bool grouping = false, seenPoint = false, seenDigit = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (seenDigit ? suffix : prefix) += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if ((c == QLatin1Char('0') || c == QLatin1Char('#')) && suffix.isEmpty()) {
            seenDigit = true;
            if (seenPoint)
                fraction += c;
            else if (c == QLatin1Char('0'))
                ++intZeros;
        } else if (c == QLatin1Char('.') && !seenPoint && suffix.isEmpty()) {
            seenPoint = seenDigit = true;
        } else if (c == QLatin1Char(',') && !seenPoint && suffix.isEmpty()) {
            grouping = seenDigit = true;
        } else {
            (seenDigit ? suffix : prefix) += c;
        }
    }
    auto literal = [](const QString &text) {
        return text.isEmpty() ? QString() : QLatin1Char('"') + QString(text).remove(QLatin1Char('"')) + QLatin1Char('"');
    };
    QString body = QString(std::max(intZeros, 1), QLatin1Char('0'));
    if (grouping)
        body = intZeros <= 1 ? QStringLiteral("#,##0") : QStringLiteral("#,") + QString(std::max(0, 3 - intZeros), QLatin1Char('#')) + body;
    if (!fraction.isEmpty())
        body += QLatin1Char('.') + fraction;
    // A leading minus typed in a negative section stays a literal sign.
    QString pre = prefix;
    QString sign;
    // For example, "-$0.00" becomes `-"$"0.00`.
    if (pre.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        pre.remove(0, 1);
    }
    return sign + literal(pre) + body + literal(suffix);
}
} // namespace

// Date formats keep their tokens except that nn becomes mm in any case. Number formats are
// converted section by section and joined again with ';'.
QString excelNumberFormat(const QString &displayFormat)
{
    const QString f = displayFormat.trimmed();
    if (f.isEmpty())
        return {};
    if (looksLikeDateFormat(f)) {
        QString out = f;
        out.replace(QLatin1String("nn"), QLatin1String("mm"), Qt::CaseInsensitive);
        return out;
    }
    QStringList sections = splitSections(f);
    for (QString &section : sections)
        section = excelNumberSection(section);
    return sections.join(QLatin1Char(';'));
}

// Only these integer and floating types count: numeric text and bool do not.
bool isNumericValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
    }
}

// For example, "0.##" shows 3 as 3 and 2.50 as 2.5.
QString quantityDisplayFormat(const Session &session)
{
    return session.amountFormat.isEmpty() ? QStringLiteral("0.##") : session.amountFormat;
}

// Prices and amounts default to two fixed decimals with up to two more shown, grouped by
// thousands.
QString priceDisplayFormat(const Session &session)
{
    return session.priceFormat.isEmpty() ? QStringLiteral(",0.00##") : session.priceFormat;
}

QString amountDisplayFormat(const Session &session)
{
    return session.totalFormat.isEmpty() ? QStringLiteral(",0.00##") : session.totalFormat;
}

} // namespace hotel
