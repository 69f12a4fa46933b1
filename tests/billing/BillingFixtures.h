#pragma once

// Small hotels for the billing tests: a floor, a room type, rooms, stays with charge lines, goods,
// member cards and earlier settlements, written straight into the tables.

#include <QString>
#include <QVariant>

namespace hotel {
class Database;
}

namespace hotel::test {

void addFloorAndType(Database &db);
void addRoom(Database &db, const QString &roomCode, int status);

struct StaySpec {
    QString stayCode;
    QString roomCode;
    QString guestName = QStringLiteral("张三");
    QString guestPhone = QStringLiteral("13800000001");
    QString roomType = QStringLiteral("标准间");
    double stayPrice = 180;
    double extraBedPrice = 0;
    double deposit = 0;
    QString arrival = QStringLiteral("2024-05-01 14:00:00");
    bool isMember = false;
    QString memberCode;
    int status = 0;
};
void addStay(Database &db, const StaySpec &stay);

struct LineSpec {
    QString goodsCode;
    QString goodsName;
    double price = 0;
    double quantity = 1;
    QString note;
};
// Returns the line's F_ID.
qint64 addLine(Database &db, const QString &stayCode, const QString &roomCode, const LineSpec &line);

void addGoods(Database &db, const QString &code, const QString &name, double price, double stock);
void addMember(Database &db, const QString &cardCode, double openingConsumption, double openingPoints,
               bool deactivated = false);
void addSettlementRow(Database &db, const QString &number, const QString &memberCode, double amount, double points);

// The occupied room 101 with stay RZ202405001 of the worked example: 180 + 30 a day, deposit 300,
// lines 12.5 x 3 and 48 x 1 (85.5 together).
void addWorkedExampleStay(Database &db, bool isMember = false, const QString &memberCode = {});

// Small readers for the checks.
QVariant valueOf(Database &db, const QString &sql, const QString &param = {}, const QVariant &value = {});
int countOf(Database &db, const QString &table, const QString &stayCode);

} // namespace hotel::test
