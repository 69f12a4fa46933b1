#include "data/Formats.h"

#include <QDateTime>
#include <QFileInfo>
#include <cmath>

namespace hotel {

bool isAllDigits(const QString &text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

QString decimalFormat(int decimals, int kind)
{
    decimals = std::clamp(decimals, 0, 8);
    if (kind == 1)
        return QStringLiteral("0.") + QString(decimals, QLatin1Char('#'));
    QString tail;
    for (int i = 0; i < decimals; ++i)
        tail += i < 2 ? QLatin1Char('0') : QLatin1Char('#');
    return QStringLiteral(",0.") + tail;
}

QString nowText()
{
    return QDateTime::currentDateTime().toString(QString::fromLatin1(kDateTimeFormat));
}

bool isEmptyDateText(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() || t.left(10) < QLatin1String(kFirstShownDate);
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString formatDecimals(double value, int minDecimals, int maxDecimals)
{
    QString text = QString::number(value, 'f', maxDecimals);
    if (text.startsWith(QLatin1Char('-')) && text.mid(1).toDouble() == 0)
        text.remove(0, 1);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return text;
    qsizetype keep = text.size();
    while (keep > dot + 1 + minDecimals && text[keep - 1] == QLatin1Char('0'))
        --keep;
    if (keep == dot + 1)
        --keep; // no decimals left: drop the point too
    return text.left(keep);
}

double roundMoney(double value)
{
    return std::round(value * 100.0 + (value >= 0 ? 1e-9 : -1e-9)) / 100.0;
}

double roundToFourPlaces(double value)
{
    return std::round(value * 10000.0 + (value >= 0 ? 1e-7 : -1e-7)) / 10000.0;
}

namespace {
QString escapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('!') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('!');
        out += c;
    }
    return out;
}
} // namespace

QString likeContainsPattern(const QString &text)
{
    return QLatin1Char('%') + escapeLike(text) + QLatin1Char('%');
}

QString likePrefixPattern(const QString &text)
{
    return escapeLike(text) + QLatin1Char('%');
}

QString ciLike(const QString &column, const QString &param)
{
    return QStringLiteral("lower(%1) like lower(%2) escape '!'").arg(column, param);
}

QString storedPhotoFormat(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("bmp"))
        return QStringLiteral("BMP");
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return QStringLiteral("JPEG");
    return {};
}

QString storedDay(const QString &column)
{
    return QStringLiteral("substr(%1, 1, 10)").arg(column);
}

QDateTime parseStoredTime(const QString &text)
{
    const QString t = text.trimmed();
    for (const char *format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(format));
        if (dt.isValid())
            return dt;
    }
    return QDateTime::fromString(t, Qt::ISODate);
}

QString storedTimeText(const QDateTime &value)
{
    return value.isValid() ? value.toString(QString::fromLatin1(kDateTimeFormat)) : QString::fromLatin1(kEmptyDate);
}

} // namespace hotel
