/*
 * Reads member cards that the desk may use. usableCardColumns and usableCardFrom share a fixed
 * order of 14 columns. Any statement can therefore select a card's columns at some offset,
 * optionally behind a table alias, and rebuild a UsableCard from that offset. findUsableCard uses
 * the pair at offset 0 to look up one card by its number.
 */
#include "members/CardLookup.h"

#include "data/Formats.h"
#include "data/SqlQuery.h"
#include "data/States.h"

#include <QStringList>

namespace hotel {

QString usableCardColumns(const QString &prefix)
{
    // The order here must match the offsets in usableCardFrom: F_rate is entry 7, counting from 0,
    // and is read at first + 7.
    static const char *const columns[] = {"F_hycode", "F_name",    "F_movePhone", "F_unit", "F_ZJname",  "F_ZJcode",  "F_jibie",
                                          "F_rate",   "F_beginJE", "F_hyJF",      "F_hyXF", "F_beginJF", "F_beginXF", "F_IFnew"};
    QStringList list;
    for (const char *column : columns)
        list << prefix + QString::fromLatin1(column);
    return list.join(QLatin1Char(','));
}

UsableCard usableCardFrom(const SqlQuery &q, int first)
{
    UsableCard c;
    // Only the card number is trimmed; the other text columns are taken as stored.
    c.code = q.text(first).trimmed();
    c.name = q.text(first + 1);
    c.phone = q.text(first + 2);
    c.company = q.text(first + 3);
    c.idType = q.text(first + 4);
    c.idNumber = q.text(first + 5);
    c.level = q.text(first + 6);
    c.rate = q.number(first + 7);
    c.balance = q.number(first + 8);
    c.points = q.number(first + 9);
    c.consumption = q.number(first + 10);
    c.openingPoints = q.number(first + 11);
    c.openingConsumption = q.number(first + 12);
    c.kind = q.integer(first + 13);
    return c;
}

Read<UsableCard> findUsableCard(Database &db, const QString &cardCode)
{
    const QString code = cardCode.trimmed();
    // An empty number (or spaces only) gives a silent none without running any query.
    if (code.isEmpty())
        return Read<UsableCard>::none();
    // The literal condition lets both engines use the partial card index.
    SqlQuery q(db,
               QStringLiteral("select %1 from t_member where F_hycode = :code and F_hycode <> '' "
                              "and F_useFlag = 0 and F_HYstatus <> :lost")
                   .arg(usableCardColumns()));
    q.bind(QStringLiteral(":code"), code).bind(QStringLiteral(":lost"), CardState::Lost);
    if (!q.exec())
        return Read<UsableCard>::error(kOpenFailedText, q.error());
    // A number stored twice names no card.
    if (q.next()) {
        UsableCard card = usableCardFrom(q, 0);
        if (!q.next())
            return Read<UsableCard>::of(std::move(card));
    }
    return Read<UsableCard>::none(memberNotUsableText(code), QStringLiteral("cbeHYcode"), MessKind::Information);
}

QString memberNotUsableText(const QString &cardCode)
{
    // The number is trimmed before quoting, so stray spaces typed by the user do not appear in the
    // message.
    return QStringLiteral("会员编号 ") + quoted(cardCode.trimmed()) + QStringLiteral("不可用，请检查输入？");
}

} // namespace hotel
