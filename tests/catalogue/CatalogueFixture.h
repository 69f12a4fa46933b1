#pragma once

// Small catalogue rows written straight into the tables.

#include "support/HotelBuilder.h"

#include <QString>

namespace hotel::test {

// Empties the catalogue tables the seed fills (code lists, the goods tree), so counts start at zero.
void clearCatalogue(Database &db);

// A database test on empty catalogue tables.
class CatalogueTest : public DbTest {
protected:
    void SetUp() override;
};

qint64 addGoods(Database &db, const QString &code, const QString &name, const QString &type, double amount, double salePrice = 10,
                double purchasePrice = 6);
void addTreeNode(Database &db, const QString &code, const QString &name, const QString &path);
qint64 addEmployee(Database &db, const QString &code, const QString &name, const QString &sex = QStringLiteral("男"), bool inactive = false);
void addCodeEntry(Database &db, const QString &type, const QString &name);

} // namespace hotel::test
