#pragma once

#include <QString>

class QDate;

namespace hotel {

class Database;
template <class T> struct Read;

// Documents numbered prefix + yyyymm + serial: stays "RZ", reservations "YD", settlements "JZ".
enum class DocKind { Stay, Reservation, Settlement };

QString docPrefix(DocKind kind);

// The number the next document of this month would get (for showing it in a form; reserves nothing).
// The serial has at least three digits and goes on past 999; numbers in the archive tables count too.
Read<QString> peekDocumentNumber(Database &db, DocKind kind, const QDate &today);

// Hands out the next number for a save. Call inside the save's transaction: the number is recorded
// at once, so two desks never get the same one, and a number already stored anywhere is skipped.
Read<QString> claimDocumentNumber(Database &db, DocKind kind, const QDate &today);

// Whether a document number is already stored (live or archived).
Read<bool> documentNumberExists(Database &db, DocKind kind, const QString &number);

// Fixed-width codes (room type 001, floor 01, employee 001): the highest stored code counted up,
// keeping its leading characters.
Read<QString> nextCode(Database &db, const QString &table, const QString &column, int width);

// Counts a fixed-width serial up ("007" -> "008"); false when it is not all digits or would overflow.
bool incrementSerial(const QString &serial, QString &next);

} // namespace hotel
