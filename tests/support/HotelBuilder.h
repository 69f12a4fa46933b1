#pragma once

// Builds small hotels for tests: floors, room types, rooms in chosen states, and reservations, stays,
// charge lines, members and settlements written straight into the tables.

#include "support/PrintTo.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QVariant>

namespace hotel {
class Database;
} // namespace hotel

namespace hotel::test {

// Floors and rooms hand back their F_ID.
qint64 addFloor(Database &db, const QString &code, const QString &name, const QString &remark = {});
void addRoomType(Database &db, const QString &code, const QString &name, double price, double sharedPrice = 0);
qint64 addRoom(Database &db, const QString &room, const QString &typeCode, const QString &floorCode, int status = 0,
               const QString &description = {});

struct ReservationRow {
    QString number;
    QString room;
    int status = 1;
    QString guest = QStringLiteral("王五");
    QString type = QStringLiteral("标准间");
    QString arrival = QStringLiteral("2024-05-10 14:00:00");
    QString source;
};
qint64 addReservation(Database &db, const ReservationRow &row);

struct StayRow {
    QString number;
    QString room;
    int status = 0;
    QString guest = QStringLiteral("张三");
    QString type = QStringLiteral("标准间");
    QString arrival = QStringLiteral("2024-05-10 12:00:00");
    QString memo;
    QString source;
};
qint64 addStay(Database &db, const StayRow &row);
void addChargeLine(Database &db, const QString &stayNumber, const QString &room, double amount);
void addMember(Database &db, const QString &card, const QString &name, double rate, bool disabled = false);
// A paid settlement: the archived stay and its t_jieZ row.
void addSettlement(Database &db, const QString &settlement, const QString &stay, const QString &room, const QString &date, double received);

int roomStatusOf(Database &db, const QString &room);
qint64 countOf(Database &db, const QString &sql, const QVariant &value = {});

// What saves cost: commits on the engine and lines in the work log. A save is one commit that
// carries its one line.
struct SaveTrace {
    int commits = 0;
    qint64 logLines = 0;
    SaveTrace operator-(const SaveTrace &before) const { return {commits - before.commits, logLines - before.logLines}; }
    bool operator==(const SaveTrace &) const = default;
};
SaveTrace saveTrace(Database &db);
inline void PrintTo(const SaveTrace &t, std::ostream *out)
{
    *out << t.commits << " commits, " << t.logLines << " log lines";
}
// From now on every transaction that inserts into the table fails at its commit, after all its
// statements ran: the latest moment a save can fail.
void failCommitsInserting(Database &db, const QString &table);
QVariant valueOf(Database &db, const QString &sql, const QVariant &value = {});

// The standard hotel: floor 01 "一楼" with 101..106, floor 02 "二楼" with 201..202;
// types 001 标准间 200 and 002 豪华间 380. All rooms vacant.
void addStandardHotel(Database &db);

// Charges and checkout read more of a stay than StayRow holds: its phone, price terms and member card.
struct StayTerms {
    StayRow stay;
    QString phone = QStringLiteral("13800000001");
    double price = 180;       // F_RZprice, per day
    double extraBedPrice = 0; // F_jiaCprice; F_IFjiaC is set when above 0
    double deposit = 0;       // F_YJKprice
    QString memberCode;       // F_HYcode; F_IFhuiY is set when not empty
};
qint64 addStayWithTerms(Database &db, const StayTerms &terms);

// A charge line of goods (unit "个", rate 1, amount price x quantity, charged 2024-05-02 10:00);
// returns its F_ID.
struct GoodsLine {
    QString goodsCode;
    QString goodsName;
    double price = 0;
    double quantity = 1;
    QString note;
};
qint64 addGoodsLine(Database &db, const QString &stayNumber, const QString &room, const GoodsLine &line);

void addGoods(Database &db, const QString &code, const QString &name, double price, double stock);

// A member card "会员甲" (level 金卡, rate 0.9, balance 500) with its opening consumption and points.
// The accumulated totals F_hyXF/F_hyJF start at 9999, so a test sees whether they were rebuilt.
void addMemberCard(Database &db, const QString &card, double openingConsumption, double openingPoints, bool disabled = false);

} // namespace hotel::test
