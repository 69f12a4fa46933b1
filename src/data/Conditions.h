#pragma once

#include "data/SqlQuery.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

namespace hotel {

// How a typed filter text matches a column.
enum class Match { Prefix, Contains };

// The conditions of a filtered list. A condition's SQL holds %1, %2 ... where its values go; the
// values are bound under names given when the clause is written, so one set of conditions can serve
// each branch of a union with names of its own, and no placeholder appears twice in a statement.
class Conditions {
public:
    // An empty sql adds nothing.
    Conditions &add(const QString &sql, const QVariantList &values = {});
    // column like the typed text, any letter case, % and _ taken literally; nothing for an empty text.
    Conditions &like(const QString &column, const QString &text, Match match);
    // Whole days: [from 00:00, the day after to), so a range ending today holds all of today.
    Conditions &days(const QString &column, const std::optional<QDate> &from, const std::optional<QDate> &to);
    // Times to the second, the same way: [from, the second after to), so the last second is held whole.
    // An invalid time adds no bound.
    Conditions &seconds(const QString &column, const QDateTime &from, const QDateTime &to);

    // "where (1=1) and ...", the values appended to params under names that start with tag.
    QString where(const QString &tag, Params &params) const;
    // selectFrom (a statement without where) narrowed by the conditions, then order.
    BoundQuery query(const QString &selectFrom, const QString &order) const;

private:
    struct Item {
        QString sql;
        QVariantList values;
    };
    QList<Item> m_items;
};

} // namespace hotel
