#include "frontdesk/ReservationRegister.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Services.h"
#include "data/SqlQuery.h"

namespace hotel {

namespace {

struct SearchColumn {
    const char *entry;
    const char *column;
};

// Entries and their columns; identifiers only ever come from these tables.
const SearchColumn kSearch[] = {
    {"客房编号", "F_KFcode"}, {"宾客姓名", "F_KHname"}, {"联系电话", "F_KHphone"}, {"宾客单位", "F_KHunit"},
    {"证件号码", "F_KHZJcode"}, {"会员编号", "F_HYcode"}, {"操 作 员", "F_operEmp"}, {"备    注", "F_memo1"},
};

const SearchColumn kSide[] = {
    {"客房类型", "F_KFtype"}, {"客户来源", "F_KHlaiyuan"}, {"证件类型", "F_KHZJtype"},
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

QStringList reservationSearchEntries()
{
    return entriesOf(kSearch);
}

QStringList reservationStatusItems()
{
    return {QStringLiteral("全  部"), QStringLiteral("已预定"), QStringLiteral("已入住"), QStringLiteral("已取消"),
            QStringLiteral("已过期")};
}

QStringList reservationSideGroups()
{
    return entriesOf(kSide);
}

BoundQuery reservationRegisterQuery(const ReservationRegisterFilter &filter)
{
    BoundQuery q;
    q.sql = QStringLiteral("select * from t_YuDingD where (1=1) ");
    if (!filter.fromTime.isEmpty()) {
        q.sql += QStringLiteral("and F_DDtime >= :fromDate ");
        q.params << qMakePair(QStringLiteral(":fromDate"), QVariant(filter.fromTime));
    }
    if (!filter.toTime.isEmpty()) {
        q.sql += QStringLiteral("and F_DDtime <= :toDate ");
        q.params << qMakePair(QStringLiteral(":toDate"), QVariant(filter.toTime));
    }
    if (const char *column = columnOf(kSearch, filter.searchEntry)) {
        q.sql += QStringLiteral("and ") + ciLike(QString::fromLatin1(column), QStringLiteral(":search")) + QLatin1Char(' ');
        q.params << qMakePair(QStringLiteral(":search"), QVariant(likeContainsPattern(filter.searchText.trimmed())));
    }
    if (filter.statusItem > 0) {
        q.sql += QStringLiteral("and F_status = :status ");
        q.params << qMakePair(QStringLiteral(":status"), QVariant(filter.statusItem));
    }
    if (const char *column = columnOf(kSide, filter.sideGroup); column && !filter.sideValue.isEmpty()) {
        q.sql += QStringLiteral("and %1 = :side ").arg(QString::fromLatin1(column));
        q.params << qMakePair(QStringLiteral(":side"), QVariant(filter.sideValue));
    }
    q.sql += QStringLiteral("order by F_ID");
    return q;
}

QStringList reservationSideList(Database &db, int sideGroup, bool *ok)
{
    const char *column = columnOf(kSide, sideGroup);
    if (!column) {
        if (ok)
            *ok = true;
        return {};
    }
    return columnTexts(db, {QStringLiteral("select distinct %1 from t_YuDingD where %1 <> '' order by %1")
                                .arg(QString::fromLatin1(column)), {}}, true, ok);
}

QString reservationDeleteQuestion(const QString &reservationNumber)
{
    return QStringLiteral("真的要删除预定编号 ") + quoted(reservationNumber) + QStringLiteral(" 的客房档案记录吗？");
}

SaveResult deleteReservation(Database &db, qint64 reservationId)
{
    SaveResult result;
    result.kind = MessKind::Error;
    result.message = kDeleteFailedText;

    Transaction tx(db);
    if (!tx.isActive())
        return result;
    SqlQuery stored(db, QStringLiteral("select F_YDcode,F_KFcode from t_YuDingD where F_ID = :id"));
    stored.bind(QStringLiteral(":id"), reservationId);
    if (!stored.exec())
        return result;
    if (!stored.next()) {
        result.ok = true;   // already gone
        result.message.clear();
        return result;
    }
    const QString number = stored.text(0);
    const QString room = stored.text(1).trimmed();
    stored.finish();

    if (!execStatement(db, QStringLiteral("delete from t_YuDingD where F_ID = :id"), {{QStringLiteral(":id"), reservationId}}))
        return result;
    // A room reserved for nobody would stay "将到" on the board for good.
    if (!room.isEmpty()
        && !execStatement(db, QStringLiteral("update t_KFinfo set F_status = 0 where F_KFcode = :room and F_status = 1 "
                                             "and not exists (select 1 from t_YuDingD where F_KFcode = :resRoom "
                                             "and F_status = 1)"),
                          {{QStringLiteral(":room"), room}, {QStringLiteral(":resRoom"), room}}))
        return result;
    if (!tx.commit())
        return result;
    result.ok = true;
    result.number = number;
    result.id = reservationId;
    result.message.clear();
    result.kind = MessKind::Information;
    return result;
}

BoundQuery reservationPickerQuery(const ReservationPickerFilter &filter)
{
    BoundQuery q;
    q.sql = QStringLiteral("select * from t_YuDingD where F_status = 1 ");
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
    q.sql += QStringLiteral("order by F_YDcode");
    return q;
}

} // namespace hotel
