#pragma once

#include "data/Result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSqlQuery;
class QSqlRecord;

namespace hotel {

class Database;

// Prepared statement with named ":name" parameters. Values are always bound, never spliced.
// On failure the statement and the engine's error text stay available for the caller.
class SqlQuery {
public:
    SqlQuery(Database &db, const QString &sql);
    ~SqlQuery();
    SqlQuery(SqlQuery &&) noexcept;
    SqlQuery(const SqlQuery &) = delete;
    SqlQuery &operator=(const SqlQuery &) = delete;

    // A bool binds as 0/1 and a null QString as '' (text columns hold no NULLs); pass QVariant() for NULL.
    // U+0000 is removed from text, which PostgreSQL cannot store.
    SqlQuery &bind(const QString &name, const QVariant &value);
    bool exec();
    bool next();
    // Runs the statement and steps to its first row. False when it failed (ok() false, the engine's text
    // in error()) or gave no row (ok() true).
    bool execFirstRow();
    QVariant value(int column) const;
    QVariant value(const QString &column) const;
    QString text(int column) const { return value(column).toString(); }
    QString text(const QString &column) const { return value(column).toString(); }
    double number(int column) const { return value(column).toDouble(); }
    double number(const QString &column) const { return value(column).toDouble(); }
    int integer(int column) const { return value(column).toInt(); }
    int integer(const QString &column) const { return value(column).toInt(); }
    QSqlRecord record() const;
    int rowsAffected() const;
    QVariant lastInsertId() const;
    void finish();
    // After an insert that ends in kReturningId: the new row's key (0 when none came back). The
    // statement is finished, so the transaction can commit.
    qint64 returnedId();

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    // The last exec failed on a unique index: another desk stored the same key first.
    bool uniqueViolation() const { return m_uniqueViolation; }
    const QString &sql() const { return m_sql; }

private:
    std::unique_ptr<QSqlQuery> m_query;
    // Column positions by lower-cased name, read from the result once: a driver builds its whole
    // record (on PostgreSQL with each column's table) every time it is asked.
    mutable QHash<QString, int> m_columns;
    QString m_sql;
    QString m_error;
    bool m_prepared = false;
    bool m_uniqueViolation = false;
};

} // namespace hotel

namespace hotel {
using Params = QList<QPair<QString, QVariant>>;

// Ends an insert so that it gives the new row's key as its one row, on every engine: the key of the
// row just stored, not the newest row of another desk.
inline const QString kReturningId = QStringLiteral(" returning F_ID");

// A statement with its values, ready for a grid model or readRows. Values are always bound.
struct BoundQuery {
    QString sql;
    Params params;
};

// Rows of a list query, one value per column; column names as the engine returns them.
struct RowSet {
    QStringList columns;
    QList<QVariantList> rows;

    int size() const { return static_cast<int>(rows.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    // Column index by name in any letter case, -1 when absent.
    int column(const QString &name) const;
    QVariant value(int row, const QString &name) const;
};

// The reads and writes every service builds on. A failed statement comes back Failed with
// kOpenFailedText (reads) or kSaveFailedText (writes) and the engine's text, already logged.
// The first column of the first row; Missing when there is no row.
Read<QVariant> readValue(Database &db, const QString &sql, const Params &params = {});
// Every row of a list query (Found also when there are none).
Read<RowSet> readRows(Database &db, const BoundQuery &query);
// The first column of every row, in order. With skipBlank, rows whose trimmed text is empty are left
// out (drop-down entries).
Read<QStringList> readTexts(Database &db, const BoundQuery &query, bool skipBlank = false);
// One statement.
Result runStatement(Database &db, const QString &sql, const Params &params = {});
// An insert (without kReturningId, which is added); Found with the new row's key.
Read<qint64> insertRow(Database &db, const QString &insertSql, const Params &params);

} // namespace hotel
