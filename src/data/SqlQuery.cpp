/*
 * Wraps QSqlQuery for the data layer. SqlQuery prepares a statement once, binds values so that
 * SQLite and PostgreSQL store them alike, runs it, and reports errors as text plus a
 * unique-violation flag. The free functions build a bound SqlQuery from a Params list and turn the
 * outcome into Read or Result values: readValue for one value, readRows for a RowSet, readTexts
 * for one column, and runStatement and insertRow for writes. Queries are forward-only, so each
 * result is read once, row by row, after exec.
 */
#include "data/SqlQuery.h"

#include "data/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace hotel {

// Prepares at construction; a prepare error is kept, and every later exec then returns false
// without touching the database.
SqlQuery::SqlQuery(Database &db, const QString &sql) : m_query(std::make_unique<QSqlQuery>(db.connection())), m_sql(sql)
{
    m_query->setForwardOnly(true);
    m_prepared = m_query->prepare(sql);
    if (!m_prepared)
        m_error = m_query->lastError().text();
}

SqlQuery::~SqlQuery() = default;
// Moving transfers the owned QSqlQuery, which lets boundQuery return a query by value.
SqlQuery::SqlQuery(SqlQuery &&) noexcept = default;

SqlQuery &SqlQuery::bind(const QString &name, const QVariant &value)
{
    // A bool would reach PostgreSQL as boolean; every yes/no column is an integer 0/1.
    if (value.typeId() == QMetaType::Bool)
        m_query->bindValue(name, value.toBool() ? 1 : 0);
    else if (value.typeId() == QMetaType::QString && value.toString().isNull())
        m_query->bindValue(name, QStringLiteral("")); // a null QString means "no text", not SQL NULL
    else if (value.typeId() == QMetaType::QString && value.toString().contains(QChar(0)))
        // PostgreSQL refuses U+0000 in text while SQLite keeps it: drop it so both store the same text.
        m_query->bindValue(name, QString(value.toString()).remove(QChar(0)));
    else
        m_query->bindValue(name, value);
    return *this;
}

bool SqlQuery::exec()
{
    // The column-name cache belongs to the previous result set, whose columns may differ.
    m_columns.clear();
    if (!m_prepared)
        return false;
    if (!m_query->exec()) {
        const QSqlError e = m_query->lastError();
        m_error = e.text();
        // A driver error with empty text still gets a message, so callers never show a blank
        // error.
        if (m_error.trimmed().isEmpty())
            m_error = QStringLiteral("statement failed");
        // PostgreSQL's SQLSTATE 23505; SQLite's extended code 2067, or its text where only the primary
        // code (19, any constraint) comes back.
        const QString code = e.nativeErrorCode();
        m_uniqueViolation = code == QLatin1String("23505") || code == QLatin1String("2067")
            || e.databaseText().contains(QLatin1String("UNIQUE constraint failed"));
        return false;
    }
    // Success clears the flag and the text left by an earlier failed run of the same query.
    m_uniqueViolation = false;
    m_error.clear();
    return true;
}

bool SqlQuery::next()
{
    return m_query->next();
}

QVariant SqlQuery::value(int column) const
{
    return m_query->value(column);
}

// Looks a column up by name in any letter case and caches the index under the caller's spelling,
// so later rows skip the search.
QVariant SqlQuery::value(const QString &column) const
{
    if (const auto known = m_columns.constFind(column); known != m_columns.constEnd())
        return *known < 0 ? QVariant() : m_query->value(*known);
    if (m_columns.isEmpty()) {
        const QSqlRecord record = m_query->record();
        for (int i = record.count() - 1; i >= 0; --i) // the first of two equal names wins
            m_columns.insert(record.fieldName(i).toLower(), i);
    }
    int index = m_columns.value(column.toLower(), -1);
    if (index < 0)
        index = m_query->record().indexOf(column); // a name with its table
    if (index >= 0)
        m_columns.insert(column, index); // the caller's spelling, asked again for every row
    // An unknown name gives an invalid QVariant and is searched for again on the next call.
    return index < 0 ? QVariant() : m_query->value(index);
}

QSqlRecord SqlQuery::record() const
{
    return m_query->record();
}

int SqlQuery::rowsAffected() const
{
    return m_query->numRowsAffected();
}

QVariant SqlQuery::lastInsertId() const
{
    return m_query->lastInsertId();
}

bool SqlQuery::execFirstRow()
{
    return exec() && next();
}

void SqlQuery::finish()
{
    m_query->finish();
}

qint64 SqlQuery::returnedId()
{
    // Reads the first column of the first row, or 0 when there is no row, then finish() releases
    // the result so the connection can run the next statement.
    const qint64 id = next() ? value(0).toLongLong() : 0;
    finish();
    return id;
}

int RowSet::column(const QString &name) const
{
    // The search ignores letter case, and the first of two equal names wins, as in
    // SqlQuery::value.
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QVariant RowSet::value(int row, const QString &name) const
{
    const int c = column(name);
    // A row or column out of range gives an invalid QVariant instead of failing.
    if (row < 0 || row >= size() || c < 0 || c >= rows[row].size())
        return {};
    return rows[row][c];
}

namespace {
SqlQuery boundQuery(Database &db, const QString &sql, const Params &params)
{
    SqlQuery q(db, sql);
    for (const auto &p : params)
        q.bind(p.first, p.second);
    return q;
}
} // namespace

Read<QVariant> readValue(Database &db, const QString &sql, const Params &params)
{
    SqlQuery q = boundQuery(db, sql, params);
    if (!q.exec())
        return Read<QVariant>::error(kOpenFailedText, q.error());
    // An empty result is reported as none. A failed query is reported differently, carrying the
    // open-failed text and the driver's error.
    if (!q.next())
        return Read<QVariant>::none();
    return Read<QVariant>::of(q.value(0));
}

Read<RowSet> readRows(Database &db, const BoundQuery &query)
{
    SqlQuery q = boundQuery(db, query.sql, query.params);
    if (!q.exec())
        return Read<RowSet>::error(kOpenFailedText, q.error());
    RowSet rows;
    // Column names are taken before any row is read, so a result with no rows still has its
    // columns.
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        rows.columns << record.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i);
        rows.rows << row;
    }
    return Read<RowSet>::of(std::move(rows));
}

Read<QStringList> readTexts(Database &db, const BoundQuery &query, bool skipBlank)
{
    SqlQuery q = boundQuery(db, query.sql, query.params);
    if (!q.exec())
        return Read<QStringList>::error(kOpenFailedText, q.error());
    QStringList texts;
    while (q.next()) {
        const QString text = q.text(0);
        // With skipBlank, texts that are only whitespace are dropped; the rest are kept as read,
        // untrimmed.
        if (!skipBlank || !text.trimmed().isEmpty())
            texts << text;
    }
    return Read<QStringList>::of(std::move(texts));
}

Result runStatement(Database &db, const QString &sql, const Params &params)
{
    SqlQuery q = boundQuery(db, sql, params);
    if (!q.exec())
        return Result::failed(kSaveFailedText, q.error());
    return Result::success();
}

Read<qint64> insertRow(Database &db, const QString &insertSql, const Params &params)
{
    // kReturningId is appended so the insert returns the new key as a row. A key of 0, which
    // includes no row at all, counts as failure.
    SqlQuery q = boundQuery(db, insertSql + kReturningId, params);
    if (!q.exec())
        return Read<qint64>::error(kSaveFailedText, q.error());
    const qint64 id = q.returnedId();
    if (id == 0)
        return Read<qint64>::error(kSaveFailedText, QStringLiteral("the insert gave no key back"));
    return Read<qint64>::of(id);
}

} // namespace hotel
