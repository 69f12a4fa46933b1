#include "data/CashBook.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/SqlQuery.h"

#include <cmath>

namespace hotel {

// Appends one cash-book row, inside whatever transaction the caller holds.
Result recordCash(Database &db, const CashEntry &entry)
{
    // A magnitude below 0.00005 counts as zero, so rounding noise from a deposit change writes no
    // row.
    if (std::abs(entry.amount) < 0.00005)
        return Result::success();
    // An invalid storedAt falls back to the current time, read once here.
    const QDateTime at = entry.storedAt.isValid() ? entry.storedAt : QDateTime::currentDateTime();
    // Codes and operator are trimmed. Each row starts unclaimed, with F_JBid kUnclaimedCash, for
    // the next handover to take.
    return runStatement(db,
                        QStringLiteral("insert into t_SKrec (F_SKdate,F_SKkind,F_RZcode,F_KFcode,F_JZcode,F_SKprice,F_operEmp,F_JBid) "
                                       "values (:at,:kind,:stay,:room,:settlement,:amount,:oper,:unclaimed)"),
                        {{QStringLiteral(":at"), storedTimeText(at)},
                         {QStringLiteral(":kind"), static_cast<int>(entry.kind)},
                         {QStringLiteral(":stay"), entry.stayCode.trimmed()},
                         {QStringLiteral(":room"), entry.roomCode.trimmed()},
                         {QStringLiteral(":settlement"), entry.settlementCode.trimmed()},
                         {QStringLiteral(":amount"), entry.amount},
                         {QStringLiteral(":oper"), entry.operatorName.trimmed()},
                         {QStringLiteral(":unclaimed"), kUnclaimedCash}});
}

Result bookUnhandedIncome(Database &db)
{
    // Any existing row means the cash book is already in use, and nothing is booked twice.
    const Read<QVariant> booked = readValue(db, QStringLiteral("select count(*) from t_SKrec"));
    if (booked.failed())
        return booked.result();
    if (booked->toLongLong() > 0)
        return Result::success();
    const Read<QVariant> last = readValue(db, QStringLiteral("select F_toDate from JiaoBanR order by F_ID desc limit 1"));
    if (last.failed())
        return last.result();
    // The rule the handovers followed so far: after the last end, or everything from the first start.
    const bool none = last.missing();
    // With no handover yet, a fixed early start and >= take every row; otherwise > skips rows
    // stamped exactly at the last end, which that handover already counted.
    const QString from = none ? QStringLiteral("2000-01-01 00:00:01") : last->toString().trimmed();
    const QString after = none ? QStringLiteral(">=") : QStringLiteral(">");
    // %1 to %4 are the kind, the unclaimed mark, the table and the comparison, filled in by the
    // arg chain below for the current and the archived stay tables.
    const QString deposits = QStringLiteral("select F_RZtime, %1, F_RZcode, F_KFcode, '', F_YJKprice, F_OperEmp, %2 from %3 "
                                            "where F_YJKprice <> 0 and F_RZtime %4 :from");
    // One insert-select over the two stay tables' deposits and the paid settlements; rows with a
    // zero amount are left out, and every branch compares with the same :from value.
    const QString sql = QStringLiteral("insert into t_SKrec (F_SKdate,F_SKkind,F_RZcode,F_KFcode,F_JZcode,F_SKprice,F_operEmp,F_JBid) ")
        + deposits.arg(static_cast<int>(CashKind::Deposit)).arg(kUnclaimedCash).arg(QStringLiteral("t_RuZhuD"), after)
        + QStringLiteral(" union all ")
        + deposits.arg(static_cast<int>(CashKind::Deposit)).arg(kUnclaimedCash).arg(QStringLiteral("t_RuZhuDold"), after)
        + QStringLiteral(" union all select F_JZdate, %1, F_RZcode, F_KFcode, F_JZcode, F_YSprice, F_operEmp, %2 "
                         "from t_jieZ where F_YSprice <> 0 and F_JZdate %3 :from")
              .arg(static_cast<int>(CashKind::Settlement))
              .arg(kUnclaimedCash)
              .arg(after);
    return runStatement(db, sql, {{QStringLiteral(":from"), from}});
}

} // namespace hotel
