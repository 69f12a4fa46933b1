#pragma once

// Goods and services (t_goods) and their stock movements (t_GoodJHrec).

#include "data/Result.h"

#include <QList>
#include <QString>
#include <optional>

namespace hotel {

class Database;
struct BoundQuery;

// The type that marks a service: services take no stock movements.
inline const QString kServiceGoodsType = QStringLiteral("服务类");

struct Goods {
    qint64 id = 0;
    QString code;        // F_code
    QString name;        // F_name
    QString type;        // F_type, from the code list "goodtype"
    QString size;        // F_spec
    QString unit;        // F_unit
    QString address;     // F_address, place of origin
    double salePrice = 0;      // F_price1
    double purchasePrice = 0;  // F_price2
    double amount = 0;         // F_amount, stock; written only when the item is created
    double lowestRate = 0;     // F_rate, 0..1
    QString memo;              // F_mem, kept untrimmed
};

// The register's list: every t_goods column; category restricts to types that begin with it or that
// name it or a category below it in the goods tree; text is searched in code, name and origin.
BoundQuery goodsListQuery(const QString &category, const QString &text, const QStringList &branchNames = {});

std::optional<Goods> loadGoods(Database &db, qint64 id, QString *error = nullptr);

// Saves a new item (id 0) or the item with that id. The checks in their order, each with its message
// and the control to focus; an edit leaves the stock alone (it moves only through stock movements).
Result saveGoods(Database &db, const Goods &goods);
Result deleteGoods(Database &db, qint64 id);

// Stock movements.
enum class StockKind { In = 1, Return = -1 };
struct StockMovement {
    qint64 goodsId = 0;
    StockKind kind = StockKind::In;
    double quantity = 0;
    QString memo;           // kept untrimmed
    QString operatorName;
};
// Books a movement: the stock changes by the quantity inside the update itself (a return never takes
// it below zero, whatever another desk did meanwhile) and the movement row is written in the same
// transaction. Result::number holds nothing; the new stock is read with loadGoods.
Result bookStock(Database &db, const StockMovement &movement);

} // namespace hotel
