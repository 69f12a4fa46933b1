#include "billing/ShiftHandover.h"

#include "billing/ChargeLines.h"
#include "data/CashBook.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Services.h"
#include "data/SqlQuery.h"

#include <algorithm>
#include <cmath>

namespace hotel {

double ShiftIncome::total() const
{
    return roundToFourPlaces(deposits + settledAmounts);
}

double handoverEndAmount(double beginPrice, double income, double paidIn, double added)
{
    return roundToFourPlaces(beginPrice + income - paidIn + added);
}

namespace {

// The cash book's sums by kind over the rows claimed by one handover (kUnclaimedCash: none yet).
// A failure comes back with failedText, the text the caller shows.
Read<ShiftIncome> incomeOf(Database &db, qint64 handoverId, const QString &failedText)
{
    SqlQuery q(db,
               QStringLiteral("select coalesce(sum(case when F_SKkind = :settlement then 0 else F_SKprice end),0),"
                              " coalesce(sum(case when F_SKkind = :settlement then F_SKprice else 0 end),0) "
                              "from t_SKrec where F_JBid = :handover"));
    q.bind(QStringLiteral(":settlement"), static_cast<int>(CashKind::Settlement)).bind(QStringLiteral(":handover"), handoverId);
    if (!q.execFirstRow())
        return Read<ShiftIncome>::error(failedText, q.ok() ? QStringLiteral("shift income returned no row") : q.error());
    ShiftIncome income;
    income.deposits = roundToFourPlaces(q.number(0));
    income.settledAmounts = roundToFourPlaces(q.number(1));
    return Read<ShiftIncome>::of(income);
}

} // namespace

Read<ShiftIncome> unclaimedIncome(Database &db)
{
    return incomeOf(db, kUnclaimedCash, kOpenFailedText);
}

namespace {

struct LastHandover {
    qint64 id = 0; // 0: none yet
    QString toText;
    double endPrice = 0;
};

// The newest handover; Found with id 0 before the first one. A failure comes back with failedText.
Read<LastHandover> readLastHandover(Database &db, const QString &failedText)
{
    SqlQuery q(db, QStringLiteral("select F_ID, F_toDate, F_endPrice from JiaoBanR order by F_ID desc limit 1"));
    if (!q.execFirstRow())
        return q.ok() ? Read<LastHandover>::of({}) : Read<LastHandover>::error(failedText, q.error());
    LastHandover last;
    last.id = q.value(0).toLongLong();
    const QDateTime end = parseStoredTime(q.text(1).trimmed());
    // A chain with an unreadable end cannot say where this shift starts.
    if (!end.isValid())
        return Read<LastHandover>::error(failedText,
                                         QStringLiteral("handover %1 has an unreadable end time '%2'").arg(last.id).arg(q.text(1)));
    last.toText = storedTimeText(end);
    last.endPrice = q.number(2);
    return Read<LastHandover>::of(last);
}

} // namespace

HandoverOpening openHandover(Database &db, const QDateTime &now)
{
    HandoverOpening opening;
    const Read<LastHandover> read = readLastHandover(db, kHandoverOpenFailedText);
    if (!read) {
        opening.result = read.result();
        return opening;
    }
    const LastHandover &last = *read;
    opening.lastHandoverId = last.id;
    opening.fromText = last.id == 0 ? kFirstShiftStart : last.toText;
    opening.beginPrice = roundToFourPlaces(last.endPrice);
    // A desk whose clock runs behind the one that handed over last must not end its shift before it
    // started: the chain would count the overlap twice.
    opening.toText = std::max(storedTimeText(now), opening.fromText);

    const Read<ShiftIncome> income = incomeOf(db, kUnclaimedCash, kHandoverOpenFailedText);
    if (!income) {
        opening.result = income.result();
        return opening;
    }
    opening.income = *income;
    opening.result = Result::success(last.id);
    return opening;
}

namespace {

HandoverRecord periodChanged(const QString &text)
{
    HandoverRecord r;
    r.result = Result::refused(text, {}, MessKind::Warning);
    r.periodChanged = true;
    return r;
}

HandoverRecord saveFailed(const QString &detail)
{
    return {Result::failed(kSaveFailedText, detail), false};
}

} // namespace

HandoverRecord recordHandover(Database &db, const HandoverOpening &opening, const HandoverEntry &entry)
{
    const QString shiftName = entry.shiftName.trimmed();
    if (shiftName.isEmpty())
        return {Result::refused(kEmptyShiftNameText, QStringLiteral("cbbBanCI"), MessKind::Information), false};
    if (!opening.result.ok)
        return {Result::refused(kHandoverOpenFailedText, {}, MessKind::Error), false};

    Transaction tx(db);
    if (!tx.isActive())
        return saveFailed(tx.error());
    // Two desks handing over at once must not both follow the same handover. SQLite's immediate
    // transaction already serialises the writers; on a shared server the table lock does (readers
    // such as the shift log are not held up).
    if (!db.isSqlite()) {
        QString error;
        if (!db.exec(QStringLiteral("lock table JiaoBanR in share row exclusive mode"), &error))
            return saveFailed(error);
    }
    const Read<LastHandover> last = readLastHandover(db, kSaveFailedText);
    if (!last)
        return {last.result(), false};
    if (last->id != opening.lastHandoverId)
        return periodChanged(kHandoverTakenText);

    const double income = opening.income.total();
    const double paidIn = roundToFourPlaces(entry.paidIn);
    const double added = roundToFourPlaces(entry.added);
    SqlQuery ins(db,
                 QStringLiteral("insert into JiaoBanR (F_fromDate,F_toDate,F_beginPrice,F_enterPrice,F_SJprice,F_BCprice,F_endPrice,"
                                "F_banCI,F_JBemp,F_memo1) values (:fromDate,:toDate,:beginPrice,:enterPrice,:SJprice,:BCprice,:endPrice,"
                                ":banCI,:JBemp,:memo1)")
                     + kReturningId);
    ins.bind(QStringLiteral(":fromDate"), opening.fromText)
        .bind(QStringLiteral(":toDate"), opening.toText)
        .bind(QStringLiteral(":beginPrice"), opening.beginPrice)
        .bind(QStringLiteral(":enterPrice"), income)
        .bind(QStringLiteral(":SJprice"), paidIn)
        .bind(QStringLiteral(":BCprice"), added)
        .bind(QStringLiteral(":endPrice"), handoverEndAmount(opening.beginPrice, income, paidIn, added))
        .bind(QStringLiteral(":banCI"), shiftName)
        .bind(QStringLiteral(":JBemp"), entry.employee.trimmed())
        .bind(QStringLiteral(":memo1"), entry.note.trimmed());
    if (!ins.exec())
        return saveFailed(ins.error());
    const qint64 id = ins.returnedId();

    // The handover takes every row stored before it, committed by any desk, and no other: a save
    // still running keeps its row unclaimed for the next shift. What it took must be what was shown.
    const Result claim = runStatement(db, QStringLiteral("update t_SKrec set F_JBid = :handover where F_JBid = :unclaimed"),
                                      {{QStringLiteral(":handover"), id}, {QStringLiteral(":unclaimed"), kUnclaimedCash}});
    if (!claim)
        return {claim, false};
    const Read<ShiftIncome> claimed = incomeOf(db, id, kSaveFailedText);
    if (!claimed)
        return {claimed.result(), false};
    if (std::abs(claimed->total() - income) >= 0.00005)
        return periodChanged(kIncomeChangedText);
    writeWorkLog(db, entry.employee.trimmed(), kHandoverLogText);

    QString error;
    if (!tx.commit(&error))
        return saveFailed(error);

    return {Result::success(id), false};
}

Read<QStringList> shiftNameEntries(Database &db)
{
    return readTexts(db, {QStringLiteral("select F_name from t_code where F_name <> '' and F_type = 'banci' order by F_ID"), {}}, true);
}

} // namespace hotel
