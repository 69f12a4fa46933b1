/*
 * Builds SQL where clauses from conditions added one at a time. Each condition's %1, %2
 * placeholders are numbered and get their names only when where() runs, so the values bind under
 * tag-prefixed names. query() wraps this for a single statement under the tag "c".
 */
#include "data/Conditions.h"

#include "data/Formats.h"

namespace hotel {

Conditions &Conditions::add(const QString &sql, const QVariantList &values)
{
    // Skipping empty text lets callers pass a condition that may be blank without checking it.
    if (!sql.isEmpty())
        m_items.push_back({sql, values});
    return *this;
}

Conditions &Conditions::like(const QString &column, const QString &text, Match match)
{
    const QString value = text.trimmed();
    if (!value.isEmpty())
        add(ciLike(column, QStringLiteral("%1")), {match == Match::Prefix ? likePrefixPattern(value) : likeContainsPattern(value)});
    return *this;
}

Conditions &Conditions::days(const QString &column, const std::optional<QDate> &from, const std::optional<QDate> &to)
{
    if (from && from->isValid())
        add(column + QStringLiteral(" >= %1"), {from->toString(QStringLiteral("yyyy-MM-dd"))});
    if (to && to->isValid())
        add(column + QStringLiteral(" < %1"), {to->addDays(1).toString(QStringLiteral("yyyy-MM-dd"))});
    return *this;
}

Conditions &Conditions::seconds(const QString &column, const QDateTime &from, const QDateTime &to)
{
    if (from.isValid())
        add(column + QStringLiteral(" >= %1"), {storedTimeText(from)});
    // The upper bound adds one second, so every value up to the end of that second stays in.
    if (to.isValid())
        add(column + QStringLiteral(" < %1"), {storedTimeText(to.addSecs(1))});
    return *this;
}

QString Conditions::where(const QString &tag, Params &params) const
{
    QString sql = QStringLiteral("where (1=1)");
    int n = 0;
    for (const Item &item : m_items) {
        QString text = item.sql;
        for (const QVariant &value : item.values) {
            // Each value takes the next number, and arg() replaces the lowest remaining %N. With
            // tag "c", "F_date >= %1" then "F_date < %1" become ":c0" and ":c1".
            const QString name = QStringLiteral(":%1%2").arg(tag).arg(n++);
            text = text.arg(name);
            params.push_back({name, value});
        }
        // The "(1=1)" start lets each condition be joined with " and ", even when there are none.
        sql += QStringLiteral(" and ") + text;
    }
    return sql;
}

BoundQuery Conditions::query(const QString &selectFrom, const QString &order) const
{
    BoundQuery q;
    q.sql = selectFrom + QLatin1Char(' ') + where(QStringLiteral("c"), q.params) + QLatin1Char(' ') + order;
    return q;
}

} // namespace hotel
