/*
 * Google Test printers that show QString and QStringList as quoted texts; they sit inside Qt's
 * namespace macros, next to the types they print.
 */
#pragma once

// Readable Qt texts in test failures.

#include <QString>
#include <QStringList>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (const QString &t : texts)
        *out << " \"" << t.toStdString() << '"';
    *out << " }";
}
QT_END_NAMESPACE
