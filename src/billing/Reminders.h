#pragma once

// Room-affairs reminders: the stays that asked for breakfast, a wake-up call, secrecy or VIP care,
// and every stay's running bill against its deposit as of a moment.

#include "billing/Settlement.h"
#include "data/Result.h"
#include "data/SqlQuery.h"

#include <QDateTime>
#include <QString>

namespace hotel {

// The arrival bounds ("yyyy-MM-dd HH:mm:ss", empty: no bound) and the wishes a stay must all have.
struct ReminderFilter {
    QString fromTime;
    QString toTime;
    bool breakfast = false;
    bool wakeUp = false;
    bool secrecy = false;
    bool vip = false;
};

// The stays of t_RuZhuD that arrived within the bounds and have every ticked wish, in stored order.
BoundQuery reminderQuery(const ReminderFilter &filter);

// The running bill of a stay as of a moment, by the checkout's own rules: days, room charge, other
// charges, total, and as amount due the shortfall total - deposit.
BillAmounts runningBill(const QDateTime &arrival, double stayPrice, double extraBedPrice, double deposit, double linesTotal,
                        const QDateTime &asOf);

// The five columns the second list fills in memory; they share their names with the stay's settlement
// columns, which the reminders never write.
inline const QStringList kRunningBillFields = {QStringLiteral("F_SZnum"), QStringLiteral("F_JKFprice"), QStringLiteral("F_JQTprice"),
                                               QStringLiteral("F_XFtotal"), QStringLiteral("F_MLprice")};

struct ShortfallList {
    Result result;
    RowSet rows; // every column of t_RuZhuD, the five running-bill columns as of asOf
};

// Every stay of t_RuZhuD in stored order with its running bill as of asOf, also those whose deposit
// covers it (their shortfall is zero or negative).
ShortfallList depositShortfalls(Database &db, const QDateTime &asOf);

} // namespace hotel
