#pragma once

// Member cards written straight into a fresh database for the member tests.

#include "support/HotelBuilder.h"

#include <QString>

namespace hotel::test {

struct CardRow {
    QString card;
    QString name = QStringLiteral("张三");
    int kind = 1;
    double balance = 0;
    QString scheme;
    QString password; // stored as its hash; empty: no password
    QString state = QStringLiteral("可  用");
    QString level = QStringLiteral("非会员");
    double consumption = 0;
    double points = 0;
    bool disabled = false;
};
qint64 addCard(Database &db, const CardRow &row);
qint64 addScheme(Database &db, const QString &code, const QString &name, int type, double rate, double price1, double price2 = 0);
double balanceOf(Database &db, const QString &card);

} // namespace hotel::test
