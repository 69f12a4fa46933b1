/*
 * Generates document numbers made of a prefix, the year and month, and a serial of at least three
 * digits, and also fixed-width codes for master records. A per-month row in doc_counter holds the
 * last serial handed out. peekDocumentNumber only reads it, while claimDocumentNumber increments
 * it inside a transaction. Both check a candidate against every live and archive table of the
 * kind. When it is taken, or no counter exists, both fall back to scanning that month's stored
 * numbers for the highest numeric serial. nextCode counts up the highest stored code through
 * incrementSerial.
 */
#include "data/Numbering.h"

#include "data/Messages.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/SqlQuery.h"

#include <QDate>
#include <vector>

namespace hotel {

namespace {

// One place where numbers of a kind are stored, as table and column names that go straight into
// SQL text.
struct Source {
    const char *table;
    const char *column;
};

// Settlement numbers appear in t_jieZ and also in F_JZcode of both stay tables, so a number used
// in any of the three counts as taken. An unknown kind gets an empty list, so lookups find nothing
// taken and a highest serial of 0.
std::vector<Source> sourcesOf(DocKind kind)
{
    switch (kind) {
    case DocKind::Stay: return {{"t_RuZhuD", "F_RZcode"}, {"t_RuZhuDold", "F_RZcode"}};
    case DocKind::Reservation: return {{"t_YuDingD", "F_YDcode"}, {"t_YuDingDold", "F_YDcode"}};
    case DocKind::Settlement: return {{"t_jieZ", "F_JZcode"}, {"t_RuZhuD", "F_JZcode"}, {"t_RuZhuDold", "F_JZcode"}};
    }
    return {};
}

// The counter key and the range scan both use this head, for example "RZ" followed by today's
// six-digit year and month.
QString monthHead(DocKind kind, const QDate &today)
{
    return docPrefix(kind) + today.toString(QStringLiteral("yyyyMM"));
}

// Above every head + digits, in byte order and in the usual server collations alike.
QString upperBound(const QString &head)
{
    return head + QLatin1Char('Z');
}

QString formatSerial(qint64 serial)
{
    // Pads to at least three digits and never truncates: 7 gives "007", and 1234 stays "1234".
    return QStringLiteral("%1").arg(serial, 3, 10, QLatin1Char('0'));
}

// Highest numeric serial stored for this month in any source table; 0 when none.
Read<qint64> highestSerial(Database &db, DocKind kind, const QString &head)
{
    qint64 highest = 0;
    for (const Source &s : sourcesOf(kind)) {
        // Identifiers are constants above; the month range is bound, which lets the unique index serve it.
        const Read<QStringList> numbers = readTexts(
            db,
            {QStringLiteral("select %2 from %1 where %2 >= :lo and %2 < :hi").arg(QString::fromLatin1(s.table), QString::fromLatin1(s.column)),
             {{QStringLiteral(":lo"), head}, {QStringLiteral(":hi"), upperBound(head)}}});
        if (!numbers)
            return Read<qint64>::from(numbers);
        for (const QString &number : *numbers) {
            // Tails that are empty, longer than 15 characters or not all digits are skipped, so a
            // stray value such as head + "A1" does not stop numbering or overflow toLongLong.
            const QString tail = number.mid(head.size());
            if (tail.isEmpty() || tail.size() > 15 || !isAllDigits(tail))
                continue;
            highest = std::max(highest, tail.toLongLong());
        }
    }
    return Read<qint64>::of(highest);
}

// The month's counter; Missing when the month has none yet.
Read<qint64> readCounter(Database &db, const QString &head)
{
    const Read<QVariant> last = readValue(db, QStringLiteral("select F_last from doc_counter where F_key = :k"),
                                          {{QStringLiteral(":k"), head}});
    // A missing counter row passes through as Missing, which callers take as "no counter yet". A
    // stored row yields its F_last.
    return last ? Read<qint64>::of(last->toLongLong()) : Read<qint64>::from(last);
}

} // namespace

QString docPrefix(DocKind kind)
{
    switch (kind) {
    case DocKind::Stay: return QStringLiteral("RZ");
    case DocKind::Reservation: return QStringLiteral("YD");
    case DocKind::Settlement: return QStringLiteral("JZ");
    }
    return {};
}

Read<bool> documentNumberExists(Database &db, DocKind kind, const QString &number)
{
    for (const Source &s : sourcesOf(kind)) {
        // count(*) avoids fetching rows. The loop stops at the first table that holds the number,
        // and a failed statement ends it at once.
        const Read<QVariant> r = readValue(
            db, QStringLiteral("select count(*) from %1 where %2 = :n").arg(QString::fromLatin1(s.table), QString::fromLatin1(s.column)),
            {{QStringLiteral(":n"), number}});
        if (r.failed())
            return Read<bool>::from(r);
        if (r->toLongLong() > 0)
            return Read<bool>::of(true);
    }
    return Read<bool>::of(false);
}

Read<QString> peekDocumentNumber(Database &db, DocKind kind, const QDate &today)
{
    const QString head = monthHead(kind, today);
    const Read<qint64> last = readCounter(db, head);
    if (last.failed())
        return Read<QString>::from(last);
    // With a counter, its next serial is offered unless it is already stored. A taken candidate or
    // a missing counter falls through to the scan below.
    if (last) {
        const QString candidate = head + formatSerial(*last + 1);
        const Read<bool> taken = documentNumberExists(db, kind, candidate);
        if (!taken)
            return Read<QString>::from(taken);
        if (!*taken)
            return Read<QString>::of(candidate);
    }
    const Read<qint64> highest = highestSerial(db, kind, head);
    if (!highest)
        return Read<QString>::from(highest);
    // last.value stays 0 when the counter is missing, because Read default-initialises it. So with
    // serials up to 12 stored and a counter of 9, this gives serial "013".
    return Read<QString>::of(head + formatSerial(std::max(*highest, last.value) + 1));
}

Read<QString> claimDocumentNumber(Database &db, DocKind kind, const QDate &today)
{
    const QString head = monthHead(kind, today);
    // The counter read, seed insert and increment share this transaction, and every early return
    // below skips the commit.
    Transaction tx(db);
    if (!tx.isActive())
        return Read<QString>::error(kSaveFailedText, tx.error());
    const Read<qint64> counted = readCounter(db, head);
    if (counted.failed())
        return Read<QString>::from(counted);
    // No counter row yet for this month: seed it with the highest serial already stored, so the
    // increment continues from there. When nothing is stored, the seed is 0 and the first number
    // gets 001.
    if (!counted) {
        const Read<qint64> highest = highestSerial(db, kind, head);
        if (!highest)
            return Read<QString>::from(highest);
        // At a month's start several desks may create the row at once: the second one waits for the
        // first desk's row (or reuses it) instead of failing on the unique key, and counts on from it.
        if (const Result created = runStatement(db,
                                                QStringLiteral("insert into doc_counter(F_key,F_last) values(:k,:v) "
                                                               "on conflict (F_key) do nothing"),
                                                {{QStringLiteral(":k"), head}, {QStringLiteral(":v"), *highest}});
            !created)
            return Read<QString>::from(created);
    }
    // The update locks the counter row on a shared server, so a second desk waits here for this save.
    SqlQuery bump(db, QStringLiteral("update doc_counter set F_last = F_last + 1 where F_key = :k returning F_last"));
    bump.bind(QStringLiteral(":k"), head);
    if (!bump.exec())
        return Read<QString>::error(kSaveFailedText, bump.error());
    // A missing returned row means no counter row matched the key at the moment of the update.
    if (!bump.next())
        return Read<QString>::error(kSaveFailedText, QStringLiteral("the number counter row is gone"));
    const qint64 last = bump.value(0).toLongLong();
    // Releases the query's result set before further statements run on the same connection.
    bump.finish();
    QString number = head + formatSerial(last);
    const Read<bool> taken = documentNumberExists(db, kind, number);
    if (!taken)
        return Read<QString>::from(taken);
    if (*taken) {
        // A number was stored without the counter (an older file, an import): start above all of them.
        const Read<qint64> highest = highestSerial(db, kind, head);
        if (!highest)
            return Read<QString>::from(highest);
        // Example: the counter gave 5 but serials up to 12 are stored, so 13 is used and written
        // back as the counter, and the next claim starts at 14.
        const qint64 next = std::max(*highest, last) + 1;
        if (const Result moved = runStatement(db, QStringLiteral("update doc_counter set F_last = :v where F_key = :k"),
                                              {{QStringLiteral(":k"), head}, {QStringLiteral(":v"), next}});
            !moved)
            return Read<QString>::from(moved);
        number = head + formatSerial(next);
    }
    QString error;
    // The number is returned only after a successful commit. A failed commit reports the fixed
    // save text with the engine's error.
    if (!tx.commit(&error))
        return Read<QString>::error(kSaveFailedText, error);
    return Read<QString>::of(number);
}

// Keeps the width: "0099" becomes "0100". "999" would need four digits, so it returns false and
// leaves next untouched.
bool incrementSerial(const QString &serial, QString &next)
{
    if (serial.isEmpty() || !isAllDigits(serial))
        return false;
    const qint64 value = serial.toLongLong() + 1;
    const QString text = QString::number(value);
    if (text.size() > serial.size())
        return false;
    next = text.rightJustified(serial.size(), QLatin1Char('0'));
    return true;
}

Read<QString> nextCode(Database &db, const QString &table, const QString &column, int width)
{
    // max() compares the codes as text in the engine's ordering, not as numbers, so codes of
    // different lengths or prefixes are ranked by their characters.
    const Read<QVariant> r = readValue(db, QStringLiteral("select max(%2) from %1 where %2 <> ''").arg(table, column));
    if (r.failed()) {
        Read<QString> failed = Read<QString>::from(r);
        // Keeps the failure's state and detail but shows the generic operation text instead.
        failed.message = kOperationFailedText;
        return failed;
    }
    const QString highest = r->toString();
    // An empty table, or one with only empty codes, starts at width digits ending in 1: width 3
    // gives "001".
    if (highest.isEmpty())
        return Read<QString>::of(QString(width - 1, QLatin1Char('0')) + QLatin1Char('1'));
    // Splits the highest code into its leading characters and its last width characters. "A0107"
    // with width 3 gives head "A0" and tail "107", then "A0108". A code shorter than width has an
    // empty head.
    const QString head = highest.left(std::max<qsizetype>(0, highest.size() - width));
    const QString tail = highest.right(width);
    // A non-digit tail or an exhausted serial returns Missing with a message for the user, not a
    // database failure.
    if (!isAllDigits(tail))
        return Read<QString>::none(
            QStringLiteral("已有编号“%1”的末%2位不是数字，无法自动生成新编号，请手工输入编号！").arg(highest).arg(width));
    QString next;
    if (!incrementSerial(tail, next))
        return Read<QString>::none(QStringLiteral("编号已达到最大值“%1”，无法自动生成新编号！").arg(highest));
    return Read<QString>::of(head + next);
}

} // namespace hotel
