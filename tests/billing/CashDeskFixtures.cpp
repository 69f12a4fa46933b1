/*
 * Writes cash-desk rows straight into the tables and books the matching money through recordCash,
 * so the cash book agrees with those rows. Each booking is made for room 109 by the same operator,
 * whatever room the stay itself has. A handover claims every cash row not yet tied to one (F_JBid
 * 0), so the order of calls decides which period the money falls in. Money booked after the last
 * addHandover is what a newly opened handover dialog counts as entered. Failures go through
 * ADD_FAILURE, which shows the detail without stopping the test.
 */
#include "CashDeskFixtures.h"

#include "data/CashBook.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/SqlQuery.h"
#include "support/HotelBuilder.h"

#include <gtest/gtest.h>

namespace hotel::test {

namespace {

void run(Database &db, const QString &sql, const Params &params)
{
    const Result done = runStatement(db, sql, params);
    // The SQL text is added to the failure so a broken fixture statement can be found.
    if (!done)
        ADD_FAILURE() << "fixture statement failed: " << done.detail.toStdString() << "\n" << sql.toStdString();
}

void book(Database &db, CashKind kind, const QString &stayCode, double amount, const QString &at)
{
    if (const Result booked = recordCash(db, {kind, stayCode, QStringLiteral("109"), {}, amount, QStringLiteral("前任"), parseStoredTime(at)});
        !booked)
        ADD_FAILURE() << "booking failed: " << booked.detail.toStdString();
}

} // namespace

void addHandover(Database &db, const QString &from, const QString &to, double endPrice)
{
    // The new row's id is read back so that the claim below can point at it; a value of 0 or less
    // means no row came back.
    const Read<qint64> inserted = insertRow(db,
                                            QStringLiteral("insert into JiaoBanR(F_fromDate,F_toDate,F_endPrice,F_banCI,"
                                                           "F_JBemp) values(:f,:t,:e,'早班','前任')"),
                                            {{QStringLiteral(":f"), from}, {QStringLiteral(":t"), to}, {QStringLiteral(":e"), endPrice}});
    const qint64 id = inserted.value;
    EXPECT_GT(id, 0);
    // Claims every booking still at F_JBid 0, which is everything booked since the previous
    // addHandover.
    run(db, QStringLiteral("update t_SKrec set F_JBid = :id where F_JBid = 0"), {{QStringLiteral(":id"), id}});
}

void addArchivedStay(Database &db, const QString &stayCode, const QString &arrival, double deposit)
{
    run(db,
        QStringLiteral("insert into t_RuZhuDold(F_RZcode,F_KFcode,F_RZtime,F_YJKprice,F_status,F_JZstatus) "
                       "values(:c,'109',:a,:d,1,1)"),
        {{QStringLiteral(":c"), stayCode}, {QStringLiteral(":a"), arrival}, {QStringLiteral(":d"), deposit}});
    // The deposit is booked at the arrival time, like a live stay's deposit.
    book(db, CashKind::Deposit, stayCode, deposit, arrival);
}

void addPaidSettlement(Database &db, const QString &number, const QString &date, double amountDue)
{
    // The settlement number is reused as the stay code, and the money is booked as a settlement at
    // the checkout time.
    run(db,
        QStringLiteral("insert into t_jieZ(F_JZcode,F_JZdate,F_KFcode,F_RZcode,F_YSprice) "
                       "values(:n,:d,'109',:n,:y)"),
        {{QStringLiteral(":n"), number}, {QStringLiteral(":d"), date}, {QStringLiteral(":y"), amountDue}});
    book(db, CashKind::Settlement, number, amountDue, date);
}

void addCode(Database &db, const QString &kind, const QString &name)
{
    run(db, QStringLiteral("insert into t_code(F_type,F_name) values(:k,:n)"), {{QStringLiteral(":k"), kind}, {QStringLiteral(":n"), name}});
}

void addCashStay(Database &db, const QString &stayCode, const QString &room, double price, double extraBed, double deposit,
                 const QString &arrival, int status)
{
    StayTerms terms;
    terms.stay.number = stayCode;
    terms.stay.room = room;
    terms.stay.status = status;
    terms.stay.arrival = arrival;
    terms.price = price;
    terms.extraBedPrice = extraBed;
    terms.deposit = deposit;
    addStayWithTerms(db, terms);
    // Booked at arrival and left unclaimed until the next addHandover, so it counts as entered in
    // the open period.
    book(db, CashKind::Deposit, stayCode, deposit, arrival);
}

} // namespace hotel::test
