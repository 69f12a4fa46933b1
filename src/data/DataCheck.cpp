#include "data/DataCheck.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Session.h"
#include "data/SqlQuery.h"

#include <functional>

namespace hotel {

namespace {

// t_RuZhuD.F_status of a guest still in the house.
constexpr int kStayInHouse = 0;

// Runs a check query and turns each row into a finding; a failed query is a finding too.
void collect(Database &db, QStringList &findings, const QString &sql, const Params &params,
             const std::function<QString(const SqlQuery &)> &describe)
{
    SqlQuery q(db, sql);
    for (const auto &p : params)
        q.bind(p.first, p.second);
    if (!q.exec()) {
        findings << QStringLiteral("数据检查失败：%1").arg(q.error());
        return;
    }
    while (q.next())
        findings << describe(q);
}

// Rows of (group, member) ordered by group become one finding per group listing its members.
void collectGroups(Database &db, QStringList &findings, const QString &sql,
                   const std::function<QString(const QString &, const QStringList &)> &describe)
{
    QString group;
    QStringList members;
    auto flush = [&] {
        if (!members.isEmpty())
            findings << describe(group, members);
        members.clear();
    };
    SqlQuery q(db, sql);
    if (!q.exec()) {
        findings << QStringLiteral("数据检查失败：%1").arg(q.error());
        return;
    }
    while (q.next()) {
        if (q.text(0) != group)
            flush();
        group = q.text(0);
        members << quoted(q.text(1));
    }
    flush();
}

} // namespace

QStringList checkData(Database &db)
{
    QStringList findings;
    const Params states{{QStringLiteral(":occupied"), RoomStatus::Occupied}, {QStringLiteral(":inHouse"), kStayInHouse}};

    collect(db, findings,
            QStringLiteral("select kf.F_KFcode from t_KFinfo kf where kf.F_status = :occupied and not exists "
                           "(select 1 from t_RuZhuD s where s.F_KFcode = kf.F_KFcode and s.F_status = :inHouse) order by kf.F_KFcode"),
            states, [](const SqlQuery &q) { return QStringLiteral("客房 %1 标记为“住房”，但没有在住的客人。").arg(quoted(q.text(0))); });

    collect(db, findings,
            QStringLiteral("select s.F_RZcode, s.F_KFcode, kf.F_status, kf.F_KFcode from t_RuZhuD s "
                           "left join t_KFinfo kf on kf.F_KFcode = s.F_KFcode "
                           "where s.F_status = :inHouse and (kf.F_KFcode is null or kf.F_status <> :occupied) order by s.F_RZcode"),
            states, [](const SqlQuery &q) {
                if (q.value(3).isNull())
                    return QStringLiteral("在住的入住单 %1 所在的客房 %2 不存在。").arg(quoted(q.text(0)), quoted(q.text(1)));
                return QStringLiteral("在住的入住单 %1 所在的客房 %2 标记为“%3”。")
                    .arg(quoted(q.text(0)), quoted(q.text(1)), roomStatusName(q.integer(2)));
            });

    // Live lines belong to a live stay; archived lines to a stay in either table.
    const auto orphanLine = [](const SqlQuery &q) {
        return QStringLiteral("%1 中的消费明细（F_ID %2，入住单 %3，客房 %4）没有对应的入住单。")
            .arg(q.text(0), q.text(1), quoted(q.text(2)), quoted(q.text(3)));
    };
    collect(db, findings,
            QStringLiteral("select 't_RuZhuDetail', d.F_ID, d.F_RZcode, d.F_KFcode from t_RuZhuDetail d "
                           "where not exists (select 1 from t_RuZhuD s where s.F_RZcode = d.F_RZcode) order by d.F_ID"),
            {}, orphanLine);
    collect(db, findings,
            QStringLiteral("select 't_RuZhuDetailold', d.F_ID, d.F_RZcode, d.F_KFcode from t_RuZhuDetailold d "
                           "where not exists (select 1 from t_RuZhuDold s where s.F_RZcode = d.F_RZcode) "
                           "and not exists (select 1 from t_RuZhuD s where s.F_RZcode = d.F_RZcode) order by d.F_ID"),
            {}, orphanLine);

    // Stays on account keep their settlement number in the live table, paid ones in the archive:
    // across both, a number names one stay.
    collectGroups(db, findings,
                  QStringLiteral("select u.F_JZcode, u.F_RZcode from (select F_JZcode, F_RZcode from t_RuZhuD union all "
                                 "select F_JZcode, F_RZcode from t_RuZhuDold) u where u.F_JZcode in "
                                 "(select v.F_JZcode from (select F_JZcode from t_RuZhuD union all select F_JZcode from t_RuZhuDold) v "
                                 "where v.F_JZcode <> '' group by v.F_JZcode having count(*) > 1) order by u.F_JZcode, u.F_RZcode"),
                  [](const QString &number, const QStringList &stays) {
                      return QStringLiteral("结帐单号 %1 重复，用于 %2 笔入住单：%3。")
                          .arg(quoted(number))
                          .arg(stays.size())
                          .arg(stays.join(QStringLiteral("、")));
                  });
    collectGroups(
        db, findings,
        QStringLiteral(
            "select F_RZcode, F_JZcode from t_jieZ where F_RZcode in "
            "(select F_RZcode from t_jieZ where F_RZcode <> '' group by F_RZcode having count(*) > 1) order by F_RZcode, F_JZcode"),
        [](const QString &stay, const QStringList &settlements) {
            return QStringLiteral("入住单 %1 结帐了 %2 次：%3。")
                .arg(quoted(stay))
                .arg(settlements.size())
                .arg(settlements.join(QStringLiteral("、")));
        });
    return findings;
}

} // namespace hotel
