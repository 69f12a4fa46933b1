#include "frontdesk/StayRegister.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Services.h"
#include "data/SqlQuery.h"

#include <QDate>
#include <QTime>

namespace hotel {

namespace {

struct SearchColumn {
    const char *entry;
    const char *column;
};

// Entries and the columns they search; identifiers only ever come from this table.
const SearchColumn kStaySearch[] = {
    {"宾客姓名", "F_KHname"}, {"联系电话", "F_KHphone"}, {"宾客单位", "F_KHunit"}, {"证件号码", "F_KHZJcode"},
    {"客房编号", "F_KFcode"}, {"折扣原因", "F_ZKmem"},  {"预定单号", "F_YDcode"}, {"会员编号", "F_HYcode"},
    {"入住单号", "F_RZcode"}, {"备    注", "F_memo1"},
};

const SearchColumn kStaySide[] = {
    {"客户来源", "F_KHlaiyuan"}, {"证件类型", "F_KHZJtype"}, {"客房编号", "F_KFcode"}, {"客房类型", "F_KFtype"},
};

template <size_t N>
QStringList entriesOf(const SearchColumn (&table)[N])
{
    QStringList list;
    for (const SearchColumn &c : table)
        list << QString::fromUtf8(c.entry);
    return list;
}

template <size_t N>
const char *columnOf(const SearchColumn (&table)[N], int index)
{
    return index >= 0 && index < static_cast<int>(N) ? table[index].column : nullptr;
}

} // namespace

QString filterTimeText(const QDate &date, const QTime &time)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ') + time.toString(QStringLiteral("HH:mm:ss"));
}

QString recordCountText(int count)
{
    return QStringLiteral("记录数：%1").arg(count);
}

QStringList staySearchEntries()
{
    return entriesOf(kStaySearch);
}

QStringList staySideGroups()
{
    return entriesOf(kStaySide);
}

BoundQuery stayRegisterQuery(const StayRegisterFilter &filter)
{
    BoundQuery q;
    q.sql = QStringLiteral("select * from t_RuZhuD where (1=1) ");
    if (!filter.fromTime.isEmpty()) {
        q.sql += QStringLiteral("and F_RZtime >= :fromDate ");
        q.params << qMakePair(QStringLiteral(":fromDate"), QVariant(filter.fromTime));
    }
    if (!filter.toTime.isEmpty()) {
        q.sql += QStringLiteral("and F_RZtime <= :toDate ");
        q.params << qMakePair(QStringLiteral(":toDate"), QVariant(filter.toTime));
    }
    if (const char *column = columnOf(kStaySearch, filter.searchEntry)) {
        q.sql += QStringLiteral("and ") + ciLike(QString::fromLatin1(column), QStringLiteral(":search")) + QLatin1Char(' ');
        q.params << qMakePair(QStringLiteral(":search"), QVariant(likeContainsPattern(filter.searchText.trimmed())));
    }
    if (const char *column = columnOf(kStaySide, filter.sideGroup); column && !filter.sideValue.isEmpty()) {
        q.sql += QStringLiteral("and %1 = :side ").arg(QString::fromLatin1(column));
        q.params << qMakePair(QStringLiteral(":side"), QVariant(filter.sideValue));
    }
    q.sql += QStringLiteral("order by F_ID");
    return q;
}

QStringList staySideList(Database &db, int sideGroup, bool *ok)
{
    const char *column = columnOf(kStaySide, sideGroup);
    if (!column) {
        if (ok)
            *ok = true;
        return {};
    }
    return columnTexts(db, {QStringLiteral("select distinct %1 from t_RuZhuD where %1 <> '' order by %1")
                                .arg(QString::fromLatin1(column)), {}}, true, ok);
}

QString stayDeleteQuestion(const QString &stayNumber)
{
    return QStringLiteral("真的要删除入住单号 ") + quoted(stayNumber) + QStringLiteral(" 的入住记录及其消费明细吗？");
}

SaveResult deleteStay(Database &db, qint64 stayId)
{
    SaveResult result;
    result.kind = MessKind::Error;
    result.message = kDeleteFailedText;

    Transaction tx(db);
    if (!tx.isActive())
        return result;
    SqlQuery stay(db, QStringLiteral("select F_RZcode,F_KFcode,F_status from t_RuZhuD where F_ID = :id"));
    stay.bind(QStringLiteral(":id"), stayId);
    if (!stay.exec())
        return result;
    if (!stay.next()) {
        // Already gone (another desk): nothing left to delete.
        result.ok = true;
        result.message.clear();
        return result;
    }
    const QString number = stay.text(0);
    const QString room = stay.text(1);
    const bool inHouse = stay.integer(2) == 0;
    stay.finish();

    if (!execStatement(db, QStringLiteral("delete from t_RuZhuDetail where F_RZcode = :code"),
                       {{QStringLiteral(":code"), number}})
        || !execStatement(db, QStringLiteral("delete from t_RuZhuD where F_ID = :id"), {{QStringLiteral(":id"), stayId}}))
        return result;
    if (inHouse
        && !execStatement(db, QStringLiteral("update t_KFinfo set F_status = 0 where F_KFcode = :room and F_status = 2 "
                                             "and not exists (select 1 from t_RuZhuD where F_KFcode = :stayRoom "
                                             "and F_status = 0)"),
                          {{QStringLiteral(":room"), room}, {QStringLiteral(":stayRoom"), room}}))
        return result;
    if (!tx.commit())
        return result;
    result.ok = true;
    result.number = number;
    result.id = stayId;
    result.message.clear();
    result.kind = MessKind::Information;
    return result;
}

BoundQuery stayPickerQuery(const StayPickerFilter &filter)
{
    BoundQuery q;
    q.sql = QStringLiteral("select * from t_RuZhuD where F_status = 0 ");
    if (!filter.excludeNumber.trimmed().isEmpty()) {
        q.sql += QStringLiteral("and F_RZcode <> :exclude ");
        q.params << qMakePair(QStringLiteral(":exclude"), QVariant(filter.excludeNumber.trimmed()));
    }
    if (!filter.roomType.trimmed().isEmpty()) {
        q.sql += QStringLiteral("and ") + ciLike(QStringLiteral("F_KFtype"), QStringLiteral(":type")) + QLatin1Char(' ');
        q.params << qMakePair(QStringLiteral(":type"), QVariant(likePrefixPattern(filter.roomType.trimmed())));
    }
    if (!filter.guestSource.trimmed().isEmpty()) {
        q.sql += QStringLiteral("and ") + ciLike(QStringLiteral("F_KHlaiyuan"), QStringLiteral(":source")) + QLatin1Char(' ');
        q.params << qMakePair(QStringLiteral(":source"), QVariant(likePrefixPattern(filter.guestSource.trimmed())));
    }
    const QString text = filter.searchText.trimmed();
    if (!text.isEmpty()) {
        q.sql += QStringLiteral("and (%1 or %2 or %3 or %4) ")
                     .arg(ciLike(QStringLiteral("F_KFcode"), QStringLiteral(":t1")),
                          ciLike(QStringLiteral("F_KHname"), QStringLiteral(":t2")),
                          ciLike(QStringLiteral("F_KHphone"), QStringLiteral(":t3")),
                          ciLike(QStringLiteral("F_KHZJcode"), QStringLiteral(":t4")));
        const QVariant pattern(likeContainsPattern(text));
        for (const char *p : {":t1", ":t2", ":t3", ":t4"})
            q.params << qMakePair(QString::fromLatin1(p), pattern);
    }
    q.sql += QStringLiteral("order by F_RZcode");
    return q;
}

} // namespace hotel
