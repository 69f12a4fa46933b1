#pragma once

#include <QString>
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

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    const QString &sql() const { return m_sql; }

private:
    std::unique_ptr<QSqlQuery> m_query;
    QString m_sql;
    QString m_error;
    bool m_prepared = false;
};

// Convenience: first column of the first row, or the fallback when there is no row.
// Returns false (with the error) when the statement fails.
struct ScalarResult {
    bool ok = false;
    bool hasRow = false;
    QVariant value;
    QString error;
};

} // namespace hotel

namespace hotel {
using Params = QList<QPair<QString, QVariant>>;

ScalarResult queryScalar(Database &db, const QString &sql, const Params &params = {});
bool execStatement(Database &db, const QString &sql, const Params &params = {}, QString *error = nullptr);
} // namespace hotel
