/*
 * Keeps the goods catalogue t_goods and its stock: the filtered list, loading, saving, deleting,
 * booking stock in or back, and moving stock for sales. Every stock change is arithmetic inside
 * the UPDATE itself, rounded to four decimals by stockAfter. Each successful change is then
 * recorded in t_GoodJHrec with the item's current prices, the operator and the StockKind as
 * F_OperFlag. Items whose type is kServiceGoodsType are excluded from every stock update.
 * saveGoods and bookStock run in their own transaction; moveStockForSale opens none and runs in
 * whatever transaction its caller holds.
 */
#include "catalogue/Goods.h"

#include "data/Conditions.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/SqlQuery.h"

#include <QDate>
#include <cmath>

namespace hotel {

namespace {

// Columns are read by name, so the select's column order does not matter to this mapping.
Goods goodsFrom(const SqlQuery &q)
{
    Goods g;
    g.id = q.value(QStringLiteral("F_ID")).toLongLong();
    g.code = q.text(QStringLiteral("F_code"));
    g.name = q.text(QStringLiteral("F_name"));
    g.type = q.text(QStringLiteral("F_type"));
    g.size = q.text(QStringLiteral("F_spec"));
    g.unit = q.text(QStringLiteral("F_unit"));
    g.address = q.text(QStringLiteral("F_address"));
    g.salePrice = q.number(QStringLiteral("F_price1"));
    g.purchasePrice = q.number(QStringLiteral("F_price2"));
    g.amount = q.number(QStringLiteral("F_amount"));
    g.lowestRate = q.number(QStringLiteral("F_rate"));
    g.memo = q.text(QStringLiteral("F_mem"));
    return g;
}

// The stock after a change, kept to four decimals on both engines (round() takes a numeric there).
QString stockAfter(const QString &sign, const QString &param)
{
    // For example, stockAfter("+", ":q") gives "round(cast(F_amount + :q as numeric), 4)".
    return QStringLiteral("round(cast(F_amount %1 %2 as numeric), 4)").arg(sign, param);
}

QString movementDate()
{
    // Movements carry only today's local date, with the time set to midnight, as text.
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

const QString kDuplicateGoodsText = QStringLiteral("商品编号重复，请重新输入！");

// The id of another item with that code; missing when the code is free.
Read<QVariant> codeTaken(Database &db, const QString &code, qint64 ownId)
{
    return readValue(db, QStringLiteral("select F_ID from t_goods where F_code = :code and F_ID <> :id"),
                     {{QStringLiteral(":code"), code}, {QStringLiteral(":id"), ownId}});
}

// The columns goodsFrom reads, by name, when loading a single item.
const QString kGoodsColumns = QStringLiteral(
    "F_ID, F_code, F_name, F_type, F_spec, F_unit, F_address, F_price1, F_price2, F_amount, F_rate, F_mem");

} // namespace

BoundQuery goodsListQuery(const QString &category, const QString &text, const QStringList &branchNames)
{
    Conditions c;
    Params branch;
    const QString cat = category.trimmed();
    // With an empty category the branch names are ignored and no type filter is added.
    if (!cat.isEmpty()) {
        // The branch names are bound under names of their own: a branch may hold more names than the
        // numbered markers of a condition reach.
        QString any = ciLike(QStringLiteral("F_type"), QStringLiteral("%1"));
        for (int i = 0; i < branchNames.size(); ++i) {
            const QString name = QStringLiteral(":branch%1").arg(i);
            any += QStringLiteral(" or F_type = ") + name;
            branch << qMakePair(name, QVariant(branchNames.at(i)));
        }
        c.add(QLatin1Char('(') + any + QLatin1Char(')'), {likePrefixPattern(cat)});
    }
    const QString search = text.trimmed();
    if (!search.isEmpty()) {
        // One contains-pattern is bound three times, so the text may appear in the code, the name
        // or the address.
        const QString pattern = likeContainsPattern(search);
        c.add(QLatin1Char('(') + ciLike(QStringLiteral("F_code"), QStringLiteral("%1")) + QStringLiteral(" or ")
                  + ciLike(QStringLiteral("F_name"), QStringLiteral("%2")) + QStringLiteral(" or ")
                  + ciLike(QStringLiteral("F_address"), QStringLiteral("%3")) + QLatin1Char(')'),
              {pattern, pattern, pattern});
    }
    BoundQuery q = c.query(QStringLiteral("select * from t_goods"), QStringLiteral("order by F_code"));
    // The branch parameters are appended after Conditions has built its own, so the query carries
    // both sets.
    q.params << branch;
    return q;
}

Read<Goods> loadGoods(Database &db, qint64 id)
{
    SqlQuery q(db, QStringLiteral("select ") + kGoodsColumns + QStringLiteral(" from t_goods where F_ID = :id"));
    q.bind(QStringLiteral(":id"), id);
    // No row with a working query means another desk deleted the item; a query error gives the
    // open-failed text.
    if (!q.execFirstRow())
        return q.ok() ? Read<Goods>::none(QStringLiteral("此商品已不存在，可能已被其他用户删除！"), {}, MessKind::Error)
                      : Read<Goods>::error(kOpenFailedText, q.error());
    return Read<Goods>::of(goodsFrom(q));
}

Result saveGoods(Database &db, const Goods &goods)
{
    // The checks run in this order and the first failure wins: code, name, sale price, purchase
    // price, type, lowest rate. Each refusal names the widget to focus.
    const QString code = goods.code.trimmed();
    if (code.isEmpty())
        return Result::refused(QStringLiteral("编号不能为空！"), QStringLiteral("edtcode"), MessKind::Information);
    if (goods.name.trimmed().isEmpty())
        return Result::refused(QStringLiteral("名称不能为空！"), QStringLiteral("edtname"), MessKind::Information);
    // Written as !(x > 0) so that NaN is refused along with zero and negative prices.
    if (!(goods.salePrice > 0))
        return Result::refused(QStringLiteral("预售单价必须大于0！"), QStringLiteral("ceprice1"), MessKind::Information);
    if (!(goods.purchasePrice > 0))
        return Result::refused(QStringLiteral("进货价格必须大于0！"), QStringLiteral("cePrice2"), MessKind::Information);
    if (goods.type.trimmed().isEmpty())
        return Result::refused(QStringLiteral("货品类型不能为空！"), QStringLiteral("cbbtype"), MessKind::Information);
    // Both 0 and 1 are accepted as the lowest rate.
    if (goods.lowestRate < 0 || goods.lowestRate > 1)
        return Result::refused(QStringLiteral("最低折扣必须在0到1之间！"), QStringLiteral("rceRate"), MessKind::Information);

    Transaction tx(db);
    if (!tx.isActive())
        return Result::failed(kSaveFailedText, tx.error());
    const Read<QVariant> taken = codeTaken(db, code, goods.id);
    if (taken.failed())
        return Result::failed(kSaveFailedText, taken.detail);
    const Result duplicate = Result::refused(kDuplicateGoodsText, QStringLiteral("edtcode"), MessKind::Information);
    if (taken)
        return duplicate;
    // Another desk may store the same code between the check and the write; the unique key then
    // refuses this write, and a second look after the rollback tells a duplicate from a failure.
    const auto failedOrDuplicate = [&](const QString &writeError) {
        tx.rollback();
        return codeTaken(db, code, goods.id) ? duplicate : Result::failed(kSaveFailedText, writeError);
    };

    // The stock is not among the shared parameters; only the insert adds it.
    Params params = {{QStringLiteral(":type"), goods.type.trimmed()},       {QStringLiteral(":code"), code},
                     {QStringLiteral(":name"), goods.name.trimmed()},       {QStringLiteral(":size"), goods.size.trimmed()},
                     {QStringLiteral(":address"), goods.address.trimmed()}, {QStringLiteral(":unit"), goods.unit.trimmed()},
                     {QStringLiteral(":price1"), goods.salePrice},          {QStringLiteral(":price2"), goods.purchasePrice},
                     {QStringLiteral(":rate"), goods.lowestRate},           {QStringLiteral(":mem"), goods.memo}};
    qint64 id = goods.id;
    if (goods.id == 0) {
        // A new item starts with the stock typed into the form.
        params << qMakePair(QStringLiteral(":amount"), QVariant(goods.amount));
        const Read<qint64> inserted = insertRow(db,
                                                QStringLiteral("insert into t_goods(F_type, F_code, F_name, F_spec, F_address, F_unit, "
                                                               "F_price1, F_price2, F_amount, F_rate, F_mem) values(:type, :code, :name, "
                                                               ":size, :address, :unit, :price1, :price2, :amount, :rate, :mem)"),
                                                params);
        if (!inserted)
            return failedOrDuplicate(inserted.detail);
        id = *inserted;
    } else {
        // The stock is left out: stock movements of other desks must not be undone by an edit.
        params << qMakePair(QStringLiteral(":id"), QVariant(goods.id));
        const Result updated = runStatement(db,
                                            QStringLiteral("update t_goods set F_type = :type, F_code = :code, F_name = :name, "
                                                           "F_spec = :size, F_address = :address, F_unit = :unit, F_price1 = :price1, "
                                                           "F_price2 = :price2, F_rate = :rate, F_mem = :mem where F_ID = :id"),
                                            params);
        if (!updated)
            return failedOrDuplicate(updated.detail);
    }
    QString error;
    if (!tx.commit(&error))
        return failedOrDuplicate(error);
    return Result::success(id, code);
}

Result deleteGoods(Database &db, qint64 id)
{
    Result done = runStatement(db, QStringLiteral("delete from t_goods where F_ID = :id"), {{QStringLiteral(":id"), id}});
    if (!done) {
        // The driver error stays in the detail under the generic delete text.
        done.message = kDeleteFailedText;
        return done;
    }
    return Result::success(id);
}

Result bookStock(Database &db, const StockMovement &movement)
{
    const bool in = movement.kind == StockKind::In;
    // Both kinds need a quantity above zero, and NaN is refused as well; the kind only picks the
    // message.
    if (!(movement.quantity > 0))
        return Result::refused(in ? QStringLiteral("进货数量必须大于0，请检查！") : QStringLiteral("退货数量必须大于0，请检查！"),
                               QStringLiteral("rceAddAmount"), MessKind::Question);

    Transaction tx(db);
    if (!tx.isActive())
        return Result::failed(kSaveFailedText, tx.error());
    // The change happens in the update itself, so two desks booking at once both count, and a return
    // is checked against the stock as it is now, not as a window loaded it.
    const double quantity = roundToFourPlaces(movement.quantity);
    // A return updates only when the stock after it stays at or above zero: with stock 3,
    // returning 5 gives -2, so no row changes. The repeated quantity is bound a second time under
    // :q2.
    const QString sql = in
        ? QStringLiteral("update t_goods set F_amount = %1 where F_ID = :id and F_type <> :service")
              .arg(stockAfter(QStringLiteral("+"), QStringLiteral(":q")))
        : QStringLiteral("update t_goods set F_amount = %1 where F_ID = :id and F_type <> :service and %2 >= 0")
              .arg(stockAfter(QStringLiteral("-"), QStringLiteral(":q")), stockAfter(QStringLiteral("-"), QStringLiteral(":q2")));
    SqlQuery update(db, sql);
    update.bind(QStringLiteral(":q"), quantity).bind(QStringLiteral(":id"), movement.goodsId).bind(QStringLiteral(":service"), kServiceGoodsType);
    if (!in)
        update.bind(QStringLiteral(":q2"), quantity);
    if (!update.exec())
        return Result::failed(kSaveFailedText, update.error());
    // The row count is read before finish() releases the statement.
    const bool changed = update.rowsAffected() > 0;
    update.finish();

    // Reloading after the update gives the current stock and prices for the record. It also tells
    // why no row changed: the item is gone, it is a service, or (for a return) the stock is too
    // low.
    const Read<Goods> goods = loadGoods(db, movement.goodsId);
    if (goods.failed())
        return Result::failed(kSaveFailedText, goods.detail);
    if (!goods)
        return Result::refused(QStringLiteral("商品列表为空，请选择进货的商品！"), {}, MessKind::Error);
    if (!changed) {
        if (goods->type == kServiceGoodsType)
            return Result::refused(QStringLiteral("服务类商品不能进货！"), {}, MessKind::Information);
        return Result::refused(QStringLiteral("库存货品已经不足，请检查！"), QStringLiteral("rceAddAmount"), MessKind::Information);
    }
    // The record stores the trimmed code, the positive quantity, the prices as stored now and the
    // kind's enum value.
    const Result recorded = runStatement(db,
                                         QStringLiteral("insert into t_GoodJHrec(F_GoodCode, F_editDate, F_amount, F_memo1, F_price1, "
                                                        "F_price2, F_OperName, F_OperFlag) values(:code, :date, :amount, :memo, "
                                                        ":price1, :price2, :oper, :flag)"),
                                         {{QStringLiteral(":code"), goods->code.trimmed()},
                                          {QStringLiteral(":date"), movementDate()},
                                          {QStringLiteral(":amount"), quantity},
                                          {QStringLiteral(":memo"), movement.memo},
                                          {QStringLiteral(":price1"), goods->salePrice},
                                          {QStringLiteral(":price2"), goods->purchasePrice},
                                          {QStringLiteral(":oper"), movement.operatorName},
                                          {QStringLiteral(":flag"), static_cast<int>(movement.kind)}});
    // A failed record is returned before the commit, so the stock change is not committed either.
    if (!recorded)
        return recorded;
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    return Result::success(movement.goodsId, goods->code);
}

Result moveStockForSale(Database &db, const SaleStockMove &move)
{
    // An empty code or a zero quantity changes nothing. A positive quantity lowers the stock; a
    // negative one raises it through F_amount - (-q), so stock 5 with -2 becomes 7.
    const QString code = move.goodsCode.trimmed();
    const double quantity = roundToFourPlaces(move.quantity);
    if (code.isEmpty() || quantity == 0)
        return Result::success();
    // There is no check that stock stays non-negative here, so a sale may take the stock below
    // zero.
    SqlQuery update(db,
                    QStringLiteral("update t_goods set F_amount = %1 where F_code = :code and F_type <> :service")
                        .arg(stockAfter(QStringLiteral("-"), QStringLiteral(":q"))));
    update.bind(QStringLiteral(":q"), quantity).bind(QStringLiteral(":code"), code).bind(QStringLiteral(":service"), kServiceGoodsType);
    if (!update.exec())
        return Result::failed(kSaveFailedText, update.error());
    if (update.rowsAffected() == 0)
        return Result::success(); // a service, or an item deleted since
    update.finish();
    // The prices are read after the update, from the row matched by the same code.
    SqlQuery prices(db, QStringLiteral("select F_price1, F_price2 from t_goods where F_code = :code"));
    prices.bind(QStringLiteral(":code"), code);
    // The item may vanish between the update and this read; that counts as success and writes no
    // record.
    if (!prices.execFirstRow())
        return prices.ok() ? Result::success() : Result::failed(kSaveFailedText, prices.error());
    const double salePrice = prices.number(0);
    const double purchasePrice = prices.number(1);
    prices.finish();
    // The sign of the quantity picks the kind, and the record stores its absolute value: -2 is
    // recorded as 2 with SaleTakenBack.
    const StockKind kind = quantity > 0 ? StockKind::Sale : StockKind::SaleTakenBack;
    return runStatement(db,
                        QStringLiteral("insert into t_GoodJHrec(F_GoodCode, F_editDate, F_amount, F_memo1, F_price1, "
                                       "F_price2, F_OperName, F_OperFlag) values(:code, :date, :amount, :memo, "
                                       ":price1, :price2, :oper, :flag)"),
                        {{QStringLiteral(":code"), code},
                         {QStringLiteral(":date"), movementDate()},
                         {QStringLiteral(":amount"), std::fabs(quantity)},
                         {QStringLiteral(":memo"), move.memo},
                         {QStringLiteral(":price1"), salePrice},
                         {QStringLiteral(":price2"), purchasePrice},
                         {QStringLiteral(":oper"), move.operatorName},
                         {QStringLiteral(":flag"), static_cast<int>(kind)}});
}

} // namespace hotel
