#pragma once

// Goods and services (t_goods) and their stock movements (t_GoodJHrec).

#include "data/Result.h"
#include "data/Seed.h"

#include <QList>
#include <QString>

namespace hotel {

class Database;
struct BoundQuery;

// The type that marks a service: services take no stock movements.
inline const QString kServiceGoodsType = kServiceTypeName;

struct Goods {
    qint64 id = 0;
    QString code;             // F_code
    QString name;             // F_name
    QString type;             // F_type, from the code list "goodtype"
    QString size;             // F_spec
    QString unit;             // F_unit
    QString address;          // F_address, place of origin
    double salePrice = 0;     // F_price1
    double purchasePrice = 0; // F_price2
    double amount = 0;        // F_amount, stock; written only when the item is created
    double lowestRate = 0;    // F_rate, 0..1
    QString memo;             // F_mem, kept untrimmed
};

// The register's list: every t_goods column; category restricts to types that begin with it or that
// name it or a category below it in the goods tree; text is searched in code, name and origin.
BoundQuery goodsListQuery(const QString &category, const QString &text, const QStringList &branchNames = {});

// Missing, with the message for the user, when another desk deleted it.
Read<Goods> loadGoods(Database &db, qint64 id);

// Saves a new item (id 0) or the item with that id. The checks in their order, each with its message
// and the control to focus; an edit leaves the stock alone (it moves only through stock movements).
Result saveGoods(Database &db, const Goods &goods);
Result deleteGoods(Database &db, qint64 id);

// Stock movements (F_OperFlag): the sign says which way the stock went.
enum class StockKind { In = 1, Return = -1, Sale = -2, SaleTakenBack = 2 };
struct StockMovement {
    qint64 goodsId = 0;
    StockKind kind = StockKind::In;
    double quantity = 0;
    QString memo; // kept untrimmed
    QString operatorName;
};
// Books a movement: the stock changes by the quantity inside the update itself (a return never takes
// it below zero, whatever another desk did meanwhile) and the movement row is written in the same
// transaction. Result::number holds nothing; the new stock is read with loadGoods.
Result bookStock(Database &db, const StockMovement &movement);

// What a charge line does to its item's stock.
struct SaleStockMove {
    QString goodsCode;
    double quantity = 0; // sold (> 0) or taken back (< 0)
    QString memo;
    QString operatorName;
};
// Moves the stock of a stocked item for a charge line inside the caller's transaction and records the
// movement (Sale or SaleTakenBack, the quantity positive). Services, unknown codes and a quantity of 0
// move nothing. The stock may go below zero: a delivery booked late must not block the desk.
// A failed statement fails the result with the engine's text in detail.
Result moveStockForSale(Database &db, const SaleStockMove &move);

} // namespace hotel
