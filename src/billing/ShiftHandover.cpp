#include "billing/ShiftHandover.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Services.h"
#include "data/SqlQuery.h"

#include <algorithm>
#include <cmath>

namespace hotel {

double ShiftIncome::total() const
{
    return roundMoney(inHouseDeposits + archivedDeposits + settledAmounts);
}

double handoverEndAmount(double beginPrice, double income, double paidIn, double added)
{
    return roundMoney(beginPrice + income - paidIn + added);
}

ShiftIncome shiftIncome(Database &db, const QString &fromText, bool fromIncluded, const QString &toText, bool *ok,
                        QString *error)
{
    // One statement reads all three sums from one snapshot: a checkout that moves a stay into the
    // archive meanwhile can neither count its deposit twice nor lose it.
    const QString lower = fromIncluded ? QStringLiteral(">=") : QStringLiteral(">");
    SqlQuery q(db, QStringLiteral(
        "select (select coalesce(sum(F_YJKprice),0) from t_RuZhuD where F_RZtime %1 :fromDate and F_RZtime <= :toDate),"
        " (select coalesce(sum(F_YJKprice),0) from t_RuZhuDold where F_RZtime %1 :fromDate and F_RZtime <= :toDate),"
        " (select coalesce(sum(F_YSprice),0) from t_jieZ where F_JZdate %1 :fromDate and F_JZdate <= :toDate)")
                       .arg(lower));
    q.bind(QStringLiteral(":fromDate"), fromText).bind(QStringLiteral(":toDate"), toText);
    ShiftIncome income;
    const bool read = q.exec() && q.next();
    if (ok)
        *ok = read;
    if (!read) {
        if (error)
            *error = q.error().isEmpty() ? QStringLiteral("shift income returned no row") : q.error();
        return income;
    }
    income.inHouseDeposits = roundMoney(q.number(0));
    income.archivedDeposits = roundMoney(q.number(1));
    income.settledAmounts = roundMoney(q.number(2));
    return income;
}

namespace {

struct LastHandover {
    bool ok = false;
    QString error;
    qint64 id = 0;               // 0: none yet
    QString toText;
    double endPrice = 0;
};

LastHandover readLastHandover(Database &db)
{
    LastHandover last;
    SqlQuery q(db, QStringLiteral("select F_ID, F_toDate, F_endPrice from JiaoBanR order by F_ID desc limit 1"));
    if (!q.exec()) {
        last.error = q.error();
        return last;
    }
    last.ok = true;
    if (!q.next())
        return last;
    last.id = q.value(0).toLongLong();
    const QDateTime end = parseStoredTime(q.text(1).trimmed());
    if (!end.isValid()) {
        // A chain with an unreadable end cannot say where this shift starts.
        last.ok = false;
        last.error = QStringLiteral("handover %1 has an unreadable end time '%2'").arg(last.id).arg(q.text(1));
        return last;
    }
    last.toText = storedTimeText(end);
    last.endPrice = q.number(2);
    return last;
}

} // namespace

HandoverOpening openHandover(Database &db, const QDateTime &now)
{
    HandoverOpening opening;
    const LastHandover last = readLastHandover(db);
    if (!last.ok) {
        opening.result = Result::failed(kHandoverOpenFailedText, last.error);
        return opening;
    }
    opening.lastHandoverId = last.id;
    opening.fromText = last.id == 0 ? kFirstShiftStart : last.toText;
    opening.beginPrice = roundMoney(last.endPrice);
    // A desk whose clock runs behind the one that handed over last must not end its shift before it
    // started: the chain would count the overlap twice.
    opening.toText = std::max(storedTimeText(now), opening.fromText);

    bool ok = false;
    QString error;
    opening.income = shiftIncome(db, opening.fromText, last.id == 0, opening.toText, &ok, &error);
    if (!ok) {
        opening.result = Result::failed(kHandoverOpenFailedText, error);
        return opening;
    }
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
    const LastHandover last = readLastHandover(db);
    if (!last.ok)
        return saveFailed(last.error);
    if (last.id != opening.lastHandoverId)
        return periodChanged(kHandoverTakenText);

    bool ok = false;
    QString error;
    const ShiftIncome now = shiftIncome(db, opening.fromText, opening.lastHandoverId == 0, opening.toText, &ok, &error);
    if (!ok)
        return saveFailed(error);
    if (std::abs(now.total() - opening.income.total()) >= 0.005)
        return periodChanged(kIncomeChangedText);

    const double income = opening.income.total();
    const double paidIn = roundMoney(entry.paidIn);
    const double added = roundMoney(entry.added);
    SqlQuery ins(db, QStringLiteral(
        "insert into JiaoBanR (F_fromDate,F_toDate,F_beginPrice,F_enterPrice,F_SJprice,F_BCprice,F_endPrice,"
        "F_banCI,F_JBemp,F_memo1) values (:fromDate,:toDate,:beginPrice,:enterPrice,:SJprice,:BCprice,:endPrice,"
        ":banCI,:JBemp,:memo1)") + kReturningId);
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
    writeWorkLog(db, entry.employee.trimmed(), kHandoverLogText);
    if (!tx.commit(&error))
        return saveFailed(error);

    return {Result::success(id), false};
}

QStringList shiftNameEntries(Database &db, bool *ok)
{
    return columnTexts(db, {QStringLiteral("select F_name from t_code where F_name <> '' and F_type = 'banci' "
                                           "order by F_ID"), {}},
                       true, ok);
}

} // namespace hotel
