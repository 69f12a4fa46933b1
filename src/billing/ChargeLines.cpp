/*
 * Reads the charge lines of one stay in one room from t_RuZhuDetail into ChargeLine values ordered
 * by F_ID. A failed query is returned as a Read error carrying the query's message. The sum
 * helpers and lineAmount work on those lines and round money with roundToFourPlaces.
 */
#include "billing/ChargeLines.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/SqlQuery.h"

#include <cmath>

namespace hotel {

Read<std::vector<ChargeLine>> loadChargeLines(Database &db, const QString &roomCode, const QString &stayCode)
{
    std::vector<ChargeLine> lines;
    // Served by the stay index; the room condition keeps lines of a stay number reused in another room out.
    SqlQuery q(db,
               QStringLiteral("select F_ID,F_RZcode,F_KFcode,F_KFtype,F_KHname,F_KHphone,F_goodCode,F_goodName,F_unit,"
                              "F_price,F_amount,F_rate,F_totalPrice,F_date,F_memo1,F_YWemp from t_RuZhuDetail "
                              "where F_RZcode = :stay and F_KFcode = :room order by F_ID"));
    // Both codes are trimmed, so codes with surrounding spaces still match.
    q.bind(QStringLiteral(":stay"), stayCode.trimmed()).bind(QStringLiteral(":room"), roomCode.trimmed());
    if (!q.exec())
        return Read<std::vector<ChargeLine>>::error(kOpenFailedText, q.error());
    // The value indexes follow the order of the select list; a change to one needs the same change
    // to the other.
    while (q.next()) {
        ChargeLine line;
        line.id = q.value(0).toLongLong();
        line.stayCode = q.text(1);
        line.roomCode = q.text(2);
        line.roomType = q.text(3);
        line.guestName = q.text(4);
        line.guestPhone = q.text(5);
        line.goodsCode = q.text(6);
        line.goodsName = q.text(7);
        line.unit = q.text(8);
        line.price = q.number(9);
        line.quantity = q.number(10);
        line.rate = q.number(11);
        line.amount = q.number(12);
        line.date = q.text(13);
        line.note = q.text(14);
        line.employee = q.text(15);
        lines.push_back(std::move(line));
    }
    // A stay with no lines gives an empty vector, not an error.
    return Read<std::vector<ChargeLine>>::of(std::move(lines));
}

double sumOfQuantities(const std::vector<ChargeLine> &lines)
{
    // Quantities are summed without rounding.
    double sum = 0;
    for (const ChargeLine &line : lines)
        sum += line.quantity;
    return sum;
}

double sumOfAmounts(const std::vector<ChargeLine> &lines)
{
    double sum = 0;
    for (const ChargeLine &line : lines)
        sum += line.amount;
    // Rounding is applied once to the total, not to each line.
    return roundToFourPlaces(sum);
}

double lineAmount(double price, double quantity)
{
    // The rate is not applied here, e.g. a price of 12.5 and a quantity of 3 give 37.5 before
    // rounding.
    return roundToFourPlaces(price * quantity);
}

} // namespace hotel
