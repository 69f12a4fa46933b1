#include "reports/ReportQueries.h"

#include "data/Conditions.h"
#include "data/Formats.h"

namespace hotel {

namespace {

// A settled stay, paid or charged to account ("挂帐"): an open stay has no settlement number. A charge
// to account is revenue of its checkout day like a payment, so every report counts both alike.
const QString kSettled = QStringLiteral("F_JZcode <> ''");

QString nonZero(const QString &column)
{
    return column + QStringLiteral(" <> 0");
}

// The member number lives on the stay; charge lines of old rows carry none of their own.
void addMemberOfStay(Conditions &c, const QString &text)
{
    const QString value = text.trimmed();
    if (value.isEmpty())
        return;
    const QString pattern = likeContainsPattern(value);
    c.add(QStringLiteral("F_RZcode in (select F_RZcode from t_RuZhuDold where %1 "
                         "union all select F_RZcode from t_RuZhuD where %2)")
              .arg(ciLike(QStringLiteral("F_HYcode"), QStringLiteral("%1")), ciLike(QStringLiteral("F_HYcode"), QStringLiteral("%2"))),
          {pattern, pattern});
}

// The archive and the live table with the same conditions in each branch, so each uses its indexes.
// groupBy, when given, groups each branch on its own.
QString bothTables(const QString &table, const QString &columns, const Conditions &conditions, const QString &tag, Params &params,
                   const QString &groupBy = {})
{
    const QString grouping = groupBy.isEmpty() ? QString() : QStringLiteral(" group by ") + groupBy;
    return QStringLiteral("select %1 from %2old %3%5 union all select %1 from %2 %4%5")
        .arg(columns, table, conditions.where(tag + QLatin1Char('o'), params), conditions.where(tag + QLatin1Char('l'), params), grouping);
}

// The text filter of the daily reports and the staff detail.
Conditions dailyTextFilter(const ReportFilter &f)
{
    Conditions c;
    c.like(QStringLiteral("F_YWemp"), f.staff, Match::Prefix)
        .like(QStringLiteral("F_KFcode"), f.room, Match::Contains)
        .like(QStringLiteral("F_KFtype"), f.roomType, Match::Prefix)
        .like(QStringLiteral("F_RZcode"), f.stay, Match::Contains)
        .like(QStringLiteral("F_KHname"), f.guest, Match::Contains)
        .like(QStringLiteral("F_HYcode"), f.member, Match::Contains);
    return c;
}

// The summaries bound their range on the day, so the day indexes serve both the range and the grouping.
const QString kArrivalDay = storedDay(QStringLiteral("F_RZtime"));
const QString kCheckoutDay = storedDay(QStringLiteral("F_JZtime"));

const QString kNoSmallSum = QStringLiteral("abs(sum(F_XFtotal)) >= 0.00005");

// Deposits and paid settlements as rows of one kind. depositsOfSettledOnly: the staff detail lists
// the deposits of settled stays unless open stays are asked for.
BoundQuery collectionRows(const ReportFilter &f, bool depositsOfSettledOnly)
{
    BoundQuery q;
    Conditions deposits = dailyTextFilter(f);
    deposits.days(QStringLiteral("F_RZtime"), f.fromDate, f.toDate).add(nonZero(QStringLiteral("F_YJKprice")));
    if (depositsOfSettledOnly && !f.includeOpen)
        deposits.add(kSettled);
    Conditions settlements = dailyTextFilter(f);
    settlements.days(QStringLiteral("F_JZtime"), f.fromDate, f.toDate).add(kSettled).add(nonZero(QStringLiteral("F_YSprice")));

    // Four arms in date order, one per table and kind, so each arm is read in index order and the
    // grid's first rows come without sorting years of history. The kind text is a program constant,
    // bound per arm; the cast gives it the text type of the settlements' column, so the server reads
    // the four arms as one list.
    auto depositArm = [&](const QString &table, const QString &tag) {
        const QString kind = QStringLiteral(":kind") + tag;
        q.params.push_back({kind, kDepositPaymentText});
        return QStringLiteral("select '' as F_JZcode, F_RZtime as F_JZdate, F_KFcode, F_RZcode, F_KHname, F_KHphone, "
                              "cast(%1 as text) as F_SKtype, F_YWemp as F_SKemp, F_YJKprice as F_YSprice, "
                              "F_HYcode as F_HyCode from %2 %3")
            .arg(kind, table, deposits.where(tag, q.params));
    };
    auto settlementArm = [&](const QString &table, const QString &tag) {
        return QStringLiteral("select F_JZcode, F_JZtime, F_KFcode, F_RZcode, F_KHname, F_KHphone, F_SKtype, F_SKemp, "
                              "F_YSprice, F_HYcode from %1 %2")
            .arg(table, settlements.where(tag, q.params));
    };
    const QString archive = QStringLiteral("t_RuZhuDold");
    const QString live = QStringLiteral("t_RuZhuD");
    q.sql = depositArm(archive, QStringLiteral("do")) + QStringLiteral(" union all ") + depositArm(live, QStringLiteral("dl"))
        + QStringLiteral(" union all ") + settlementArm(archive, QStringLiteral("so")) + QStringLiteral(" union all ")
        + settlementArm(live, QStringLiteral("sl")) + QStringLiteral(" order by F_JZdate, F_RZcode");
    return q;
}

// Per group key: deposits (key depositKey) plus paid settlements (settlementKey). Each table sums its
// own rows first, so the union holds a row per key and branch rather than every stay.
BoundQuery groupedCollections(const QString &depositKey, const Conditions &deposits, const QString &settlementKey,
                              const Conditions &settlements, const QString &keyAlias)
{
    BoundQuery q;
    const auto sums = [&](const QString &key, const char *amount, const Conditions &conditions, const QString &tag) {
        const QString columns = QStringLiteral("%1 as %2, sum(%3) as F_XFtotal").arg(key, keyAlias, QString::fromLatin1(amount));
        return bothTables(QStringLiteral("t_RuZhuD"), columns, conditions, tag, q.params, key);
    };
    const QString rows = sums(depositKey, "F_YJKprice", deposits, QStringLiteral("d")) + QStringLiteral(" union all ")
        + sums(settlementKey, "F_YSprice", settlements, QStringLiteral("s"));
    q.sql = QStringLiteral("select %1, sum(F_XFtotal) as F_XFtotal from (%2) r group by %1 having %3 order by %1")
                .arg(keyAlias, rows, kNoSmallSum);
    return q;
}

Read<QStringList> entries(Database &db, const QString &sql)
{
    return readTexts(db, BoundQuery{sql, {}}, true);
}

} // namespace

BoundQuery dailyDetailQuery(const ReportFilter &filter)
{
    return collectionRows(filter, false);
}

BoundQuery staffDetailQuery(const ReportFilter &filter)
{
    return collectionRows(filter, true);
}

BoundQuery dailySummaryQuery(const ReportFilter &f)
{
    Conditions deposits = dailyTextFilter(f);
    deposits.days(kArrivalDay, f.fromDate, f.toDate);
    Conditions settlements = dailyTextFilter(f);
    settlements.days(kCheckoutDay, f.fromDate, f.toDate).add(kSettled);
    return groupedCollections(kArrivalDay, deposits, kCheckoutDay, settlements, QStringLiteral("F_XFdate"));
}

BoundQuery roomDetailQuery(const ReportFilter &f)
{
    Conditions c;
    c.add(f.includeOpen ? QString() : kSettled)
        .days(QStringLiteral("F_RZtime"), f.fromDate, f.toDate)
        .like(QStringLiteral("F_YWemp"), f.staff, Match::Contains)
        .like(QStringLiteral("F_RZcode"), f.stay, Match::Prefix)
        .like(QStringLiteral("F_KFcode"), f.room, Match::Contains)
        .like(QStringLiteral("F_KFtype"), f.roomType, Match::Prefix)
        .like(QStringLiteral("F_KHname"), f.guest, Match::Contains)
        .like(QStringLiteral("F_KHlaiyuan"), f.source, Match::Contains)
        .days(QStringLiteral("F_JZtime"), f.fromDate2, f.toDate2)
        .like(QStringLiteral("F_SKtype"), f.paymentKind, Match::Prefix)
        .like(QStringLiteral("F_SKemp"), f.collector, Match::Prefix);
    BoundQuery q;
    // One union ordered as a whole: a grid reading pages can then take each branch's first rows alone.
    q.sql = bothTables(QStringLiteral("t_RuZhuD"), QStringLiteral("*"), c, QStringLiteral("r"), q.params)
        + QStringLiteral(" order by F_RZtime, F_RZcode");
    return q;
}

BoundQuery roomSummaryQuery(const ReportFilter &f)
{
    Conditions text;
    text.like(QStringLiteral("F_YWemp"), f.staff, Match::Prefix)
        .like(QStringLiteral("F_KFcode"), f.room, Match::Contains)
        .like(QStringLiteral("F_KFtype"), f.roomType, Match::Prefix)
        .like(QStringLiteral("F_KHlaiyuan"), f.source, Match::Prefix)
        .like(QStringLiteral("F_KHname"), f.guest, Match::Contains)
        .like(QStringLiteral("F_HYcode"), f.member, Match::Contains);
    Conditions deposits = text;
    deposits.add(f.includeOpen ? QString() : kSettled).days(kArrivalDay, f.fromDate, f.toDate);
    Conditions settlements = text;
    settlements.days(kCheckoutDay, f.fromDate, f.toDate).add(kSettled);
    return groupedCollections(QStringLiteral("F_KFcode"), deposits, QStringLiteral("F_KFcode"), settlements, QStringLiteral("F_KFcode"));
}

BoundQuery staffSummaryQuery(const ReportFilter &f)
{
    Conditions text;
    text.like(QStringLiteral("F_KFcode"), f.room, Match::Contains)
        .like(QStringLiteral("F_KFtype"), f.roomType, Match::Prefix)
        .like(QStringLiteral("F_KHlaiyuan"), f.source, Match::Prefix)
        .like(QStringLiteral("F_KHname"), f.guest, Match::Contains)
        .like(QStringLiteral("F_RZcode"), f.stay, Match::Prefix);
    Conditions deposits = text;
    deposits.add(f.includeOpen ? QString() : kSettled)
        .like(QStringLiteral("F_YWemp"), f.staff, Match::Prefix)
        .days(kArrivalDay, f.fromDate, f.toDate);
    // A settlement counts for whoever collected it.
    Conditions settlements = text;
    settlements.like(QStringLiteral("F_SKemp"), f.staff, Match::Prefix).days(kCheckoutDay, f.fromDate, f.toDate).add(kSettled);
    return groupedCollections(QStringLiteral("F_YWemp"), deposits, QStringLiteral("F_SKemp"), settlements, QStringLiteral("F_KFcode"));
}

namespace {

Conditions goodsFilter(const ReportFilter &f)
{
    Conditions c;
    c.days(QStringLiteral("F_date"), f.fromDate, f.toDate)
        .like(QStringLiteral("F_RZcode"), f.stay, Match::Prefix)
        .like(QStringLiteral("F_KFcode"), f.room, Match::Contains)
        .like(QStringLiteral("F_YWemp"), f.staff, Match::Contains)
        .like(QStringLiteral("F_KFtype"), f.roomType, Match::Prefix)
        .like(QStringLiteral("F_goodName"), f.goodName, Match::Contains)
        .like(QStringLiteral("F_KHname"), f.guest, Match::Contains);
    addMemberOfStay(c, f.member);
    return c;
}

QString bothLineTables(const QString &columns, const Conditions &conditions, Params &params)
{
    return bothTables(QStringLiteral("t_RuZhuDetail"), columns, conditions, QStringLiteral("g"), params);
}

} // namespace

BoundQuery goodsDetailQuery(const ReportFilter &f)
{
    BoundQuery q;
    q.sql = bothLineTables(QStringLiteral("*"), goodsFilter(f), q.params) + QStringLiteral(" order by F_date, F_RZcode, F_ID");
    return q;
}

BoundQuery goodsSummaryQuery(const ReportFilter &f)
{
    BoundQuery q;
    q.sql = QStringLiteral("select F_goodCode, F_goodName, F_unit, sum(F_amount) as F_amount, "
                           "sum(F_totalPrice) as F_totalPrice from (%1) r "
                           "group by F_goodCode, F_goodName, F_unit order by F_goodCode, F_goodName, F_unit")
                .arg(bothLineTables(QStringLiteral("F_goodCode, F_goodName, F_unit, F_amount, F_totalPrice"), goodsFilter(f), q.params));
    return q;
}

Read<QStringList> reportStaffNames(Database &db)
{
    return entries(db, QStringLiteral("select F_Name from t_employee where F_Flag = 0 order by F_Code, F_ID"));
}

Read<QStringList> reportRoomTypeNames(Database &db)
{
    return entries(db, QStringLiteral("select distinct F_name from t_KFtype where F_name <> '' order by F_name"));
}

Read<QStringList> reportGuestSources(Database &db)
{
    return entries(db,
                   QStringLiteral("select F_name from t_code where F_name <> '' and F_type = 'khlaiyuan' "
                                  "group by F_name order by min(F_ID)"));
}

Read<QStringList> reportPaymentKinds(Database &db)
{
    return entries(db, QStringLiteral("select F_name from t_code where F_name <> '' and F_type = 'sktype' order by F_ID"));
}

} // namespace hotel
