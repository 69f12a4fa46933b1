#include "billing/Reminders.h"

#include "data/Formats.h"
#include "data/States.h"

namespace hotel {

BoundQuery reminderQuery(const ReminderFilter &filter)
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
    // Ticked wishes combine with "and": breakfast and VIP lists the stays that asked for both.
    const struct {
        bool ticked;
        const char *column;
    } wishes[] = {{filter.breakfast, "F_zaoCan"}, {filter.wakeUp, "F_jiaoXing"}, {filter.secrecy, "F_baoMi"}, {filter.vip, "F_vip"}};
    for (const auto &wish : wishes)
        if (wish.ticked)
            q.sql += QStringLiteral("and %1 <> 0 ").arg(QString::fromLatin1(wish.column));
    q.sql += QStringLiteral("order by F_ID");
    return q;
}

BillAmounts runningBill(const QDateTime &arrival, double stayPrice, double extraBedPrice, double deposit, double linesTotal,
                        const QDateTime &asOf)
{
    // The checkout's own opening bill with the as-of moment as checkout time: the same days, room
    // charge and total, and with nothing waived its amount due is the shortfall.
    CheckoutData data;
    data.stay.arrival = arrival;
    data.stay.stayPrice = stayPrice;
    data.stay.extraBedPrice = extraBedPrice;
    data.stay.deposit = deposit;
    data.linesTotal = roundToFourPlaces(linesTotal);
    return openingBill(data, asOf);
}

ShortfallList depositShortfalls(Database &db, const QDateTime &asOf)
{
    ShortfallList list;
    // The lines of each stay are summed in the same statement, matched on the row's own values.
    const BoundQuery query{QStringLiteral("select s.*, (select coalesce(sum(d.F_totalPrice),0) from t_RuZhuDetail d "
                                          "where d.F_KFcode = s.F_KFcode and d.F_RZcode = s.F_RZcode) as linesTotal "
                                          "from t_RuZhuD s order by s.F_ID"),
                           {}};
    Read<RowSet> read = readRows(db, query);
    if (!read) {
        list.result = read.result();
        return list;
    }
    list.rows = std::move(read.value);
    RowSet &rows = list.rows;
    const int arrival = rows.column(QStringLiteral("F_RZtime"));
    const int stayPrice = rows.column(QStringLiteral("F_RZprice"));
    const int extraBed = rows.column(QStringLiteral("F_jiaCprice"));
    const int deposit = rows.column(QStringLiteral("F_YJKprice"));
    const int lines = rows.column(QStringLiteral("linesTotal"));
    const int checkout = rows.column(QStringLiteral("F_JZtime"));
    const int status = rows.column(QStringLiteral("F_status"));
    int targets[5];
    for (int i = 0; i < 5; ++i)
        targets[i] = rows.column(kRunningBillFields.at(i));
    for (int column :
         {arrival, stayPrice, extraBed, deposit, lines, checkout, status, targets[0], targets[1], targets[2], targets[3], targets[4]})
        if (column < 0) {
            list.rows = {};
            list.result = Result::failed(kOpenFailedText, QStringLiteral("t_RuZhuD lacks a running-bill column"));
            return list;
        }
    for (QVariantList &row : rows.rows) {
        // A stay checked out on account runs no more: its days and charges stop at its checkout.
        QDateTime until = asOf;
        if (row.at(status).toInt() != StayStatus::InHouse) {
            const QDateTime checkedOut = parseStoredTime(row.at(checkout).toString().trimmed());
            if (checkedOut.isValid() && checkedOut < until)
                until = checkedOut;
        }
        const BillAmounts bill = runningBill(parseStoredTime(row.at(arrival).toString().trimmed()), row.at(stayPrice).toDouble(),
                                             row.at(extraBed).toDouble(), row.at(deposit).toDouble(), row.at(lines).toDouble(), until);
        const QVariant values[5] = {bill.days, bill.roomCharge, bill.otherCharges, bill.total, bill.amountDue};
        for (int i = 0; i < 5; ++i)
            row[targets[i]] = values[i];
    }
    list.result = Result::success();
    return list;
}

} // namespace hotel
