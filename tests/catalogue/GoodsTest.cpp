// Goods and services: the save checks, the list filters, and stock movements (also from two desks).
#include "CatalogueFixture.h"

#include "catalogue/Goods.h"
#include "data/Database.h"
#include "data/SqlQuery.h"

#include <QDate>
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace hotel {
namespace {

using test::addGoods;
using test::addTreeNode;
using test::countOf;
using test::DbTest;
using test::valueOf;

// Both fixtures are empty subclasses of the catalogue fixture, so the two groups of TEST_P cases
// get separate names. They only run once HOTEL_INSTANTIATE_DB_TEST instantiates them at the end of
// the namespace.
class GoodsTest : public test::CatalogueTest { };
class StockTest : public test::CatalogueTest { };

// A goods record that passes every save check. The code and the memo carry surrounding spaces, so
// the tests can show that the code is trimmed on save (stored as "1001") while the memo is stored
// exactly as typed.
Goods beer()
{
    Goods g;
    g.code = QStringLiteral(" 1001 ");
    g.name = QStringLiteral("青岛啤酒");
    g.type = QStringLiteral("啤酒");
    g.unit = QStringLiteral("瓶");
    g.salePrice = 8;
    g.purchasePrice = 4.5;
    g.amount = 24;
    g.lowestRate = 0.8;
    g.memo = QStringLiteral(" 冰镇 ");
    return g;
}

// Reads F_amount straight from t_goods, so assertions see the stock the database holds rather than
// the amount in the Goods value that was passed in.
double stockOf(Database &db, qint64 id)
{
    return valueOf(db, QStringLiteral("select F_amount from t_goods where F_ID = :v"), id).toDouble();
}

// Each case starts from a valid beer() and breaks fields so that only one check, or an earlier
// one, can fail, then expects that check's message and focus widget. The order of the cases is the
// order of the checks. "no code" also clears the name and still gets the code message, so the code
// is checked before the name. "free sale" zeroes both prices and gets the sale-price message, so
// the sale price is checked before the purchase price.
TEST_P(GoodsTest, SaveChecksInTheirOrder)
{
    struct Case {
        const char *why;
        std::function<void(Goods &)> change;
        const char *message;
        const char *focus;
    } cases[] = {
        {"no code",
         [](Goods &g) {
             // A code of spaces only counts as empty, so the code is trimmed before the emptiness
             // check.
             g.code = QStringLiteral("  ");
             g.name.clear();
         },
         "编号不能为空！", "edtcode"},
        {"no name", [](Goods &g) { g.name = QStringLiteral(" "); }, "名称不能为空！", "edtname"},
        {"free sale",
         [](Goods &g) {
             // The purchase price is zeroed too, to show that the sale-price check wins when both
             // prices are wrong.
             g.salePrice = 0;
             g.purchasePrice = 0;
         },
         "预售单价必须大于0！", "ceprice1"},
        {"free purchase", [](Goods &g) { g.purchasePrice = 0; }, "进货价格必须大于0！", "cePrice2"},
        {"no type", [](Goods &g) { g.type.clear(); }, "货品类型不能为空！", "cbbtype"},
        {"rate above 1", [](Goods &g) { g.lowestRate = 1.5; }, "最低折扣必须在0到1之间！", "rceRate"},
    };
    // Each case gets a fresh copy, so changes from one case never leak into the next.
    for (const Case &c : cases) {
        Goods g = beer();
        c.change(g);
        const Result r = saveGoods(db(), g);
        EXPECT_FALSE(r.ok) << c.why;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.why;
        EXPECT_EQ(r.focus, QString::fromLatin1(c.focus)) << c.why;
    }
    // A refused save must not write anything, so after all six refusals the table is still empty.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_goods")), 0);
}

TEST_P(GoodsTest, DuplicateCodeRefusedOwnCodeAcceptedAndEditLeavesStock)
{
    const Result first = saveGoods(db(), beer());
    ASSERT_TRUE(first.ok) << first.detail.toStdString();
    // Stored code has lost the spaces that beer() put around it.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_code from t_goods where F_ID = :v"), first.id).toString(), QStringLiteral("1001"));
    // The memo keeps its leading and trailing spaces.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_mem from t_goods where F_ID = :v"), first.id).toString(), QStringLiteral(" 冰镇 "));

    Goods again = beer();
    again.name = QStringLiteral("另一种啤酒");
    // Same code, different name and no id: the save treats it as a new record and must refuse it.
    const Result duplicate = saveGoods(db(), again);
    EXPECT_FALSE(duplicate.ok);
    EXPECT_EQ(duplicate.message, QStringLiteral("商品编号重复，请重新输入！"));

    // Another desk booked stock meanwhile; an edit under the same code keeps it.
    runStatement(db(), QStringLiteral("update t_goods set F_amount = 30 where F_ID = :id"), {{QStringLiteral(":id"), first.id}});
    // With the id of the stored record set, the unchanged code is that record's own code and is
    // not a duplicate.
    Goods edited = beer();
    edited.id = first.id;
    edited.salePrice = 9;
    // Form amount 0 against a stored 30. The expected stock afterwards is still 30, so an edit
    // does not take the stock from the form.
    edited.amount = 0;
    const Result own = saveGoods(db(), edited);
    ASSERT_TRUE(own.ok) << own.message.toStdString();
    EXPECT_DOUBLE_EQ(stockOf(db(), first.id), 30);
    EXPECT_DOUBLE_EQ(valueOf(db(), QStringLiteral("select F_price1 from t_goods where F_ID = :v"), first.id).toDouble(), 9);
}

TEST_P(GoodsTest, ACodeAnotherDeskStoresDuringTheSaveIsADuplicate)
{
    // The other desk has written the code but not committed yet when this desk checks it; this
    // desk's insert then waits for that commit and meets the unique key.
    const DataSource source = fresh().source();
    // Set once the other desk's insert has run inside its open transaction. It is also set when
    // the other desk cannot open its connection, so the main thread never spins forever; that run
    // then fails on the assertions below.
    std::atomic<bool> written{false};
    std::thread other([&] {
        Database desk(source);
        if (!desk.open()) {
            written = true;
            return;
        }
        // The transaction keeps the inserted row uncommitted until commit().
        Transaction tx(desk);
        runStatement(desk,
                     QStringLiteral("insert into t_goods(F_code, F_name, F_type, F_price1, F_price2) "
                                    "values('1001', '另一台的啤酒', '饮料', 8, 4)"));
        written = true;
        // Holds the uncommitted row for 400 ms, long enough for this desk's save to run its check
        // and reach its insert.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        tx.commit();
        desk.close();
    });
    // Spin until the other desk's row exists, so this save starts after it and before the commit.
    while (!written.load())
        std::this_thread::yield();
    const Result r = saveGoods(db(), beer());
    // Join before asserting, so the other desk has committed and its connection is closed.
    other.join();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("商品编号重复，请重新输入！")) << r.detail.toStdString();
    EXPECT_EQ(r.focus, QStringLiteral("edtcode"));
    // Only the other desk's row carries the code; the refused save left no second row.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_goods where F_code = :v"), QStringLiteral("1001")), 1);
}

TEST_P(GoodsTest, ListSearchesCodeNameAndOriginAndFiltersByCategoryBranch)
{
    // Arguments after the type are the stock. Item 003 is of type 服务类 with stock 0.
    addGoods(db(), QStringLiteral("001"), QStringLiteral("青岛啤酒"), QStringLiteral("啤酒"), 1);
    addGoods(db(), QStringLiteral("002"), QStringLiteral("可乐"), QStringLiteral("饮料"), 1);
    addGoods(db(), QStringLiteral("003"), QStringLiteral("洗衣"), QStringLiteral("服务类"), 0);
    // Gives 002 an origin that contains the searched character, although its name does not.
    runStatement(db(), QStringLiteral("update t_goods set F_address = '啤酒厂' where F_code = '002'"));
    // A category branch: node 001 and its child 001001, each with its path text.
    addTreeNode(db(), QStringLiteral("001"), QStringLiteral("饮料"), QStringLiteral("\\\\饮料"));
    addTreeNode(db(), QStringLiteral("001001"), QStringLiteral("啤酒"), QStringLiteral("\\\\饮料\\啤酒"));

    // Collects F_code in the order the query returns the rows, so each comparison also checks the
    // order.
    auto codes = [this](const BoundQuery &q) {
        const Read<RowSet> read = readRows(db(), q);
        EXPECT_TRUE(read.found()) << read.detail.toStdString();
        const RowSet &rows = *read;
        QStringList out;
        for (int i = 0; i < rows.size(); ++i)
            out << rows.value(i, QStringLiteral("F_code")).toString();
        return out;
    };
    // 001 matches by name and 002 only by its origin.
    EXPECT_EQ(codes(goodsListQuery(QString(), QStringLiteral("啤"))), (QStringList{"001", "002"}));
    // The category filter "服务" matches type 服务类, so a category given as part of a type name still
    // finds the item.
    EXPECT_EQ(codes(goodsListQuery(QStringLiteral("服务"), QString())), (QStringList{"003"}));
    // With the branch's names passed, goods of the node's type and of its child's type are both
    // listed.
    EXPECT_EQ(codes(goodsListQuery(QStringLiteral("饮料"), QString(), {QStringLiteral("饮料"), QStringLiteral("啤酒")})),
              (QStringList{"001", "002"}));
    // A "%" in the search text is matched as a literal character, not as a LIKE wildcard, so
    // nothing is listed.
    EXPECT_EQ(codes(goodsListQuery(QString(), QStringLiteral("%"))), QStringList());
}

TEST_P(StockTest, MovementsChangeStockAndWriteTheirRow)
{
    // Per case: stock before the move, the movement, whether it is accepted, stock after, and the
    // expected message (empty on success).
    struct Case {
        double stock;
        StockKind kind;
        double quantity;
        bool ok;
        double after;
        const char *message;
    } cases[] = {
        {10, StockKind::In, 5, true, 15, ""},
        {10, StockKind::Return, 10, true, 0, ""},
        {10, StockKind::Return, 11, false, 10, "库存货品已经不足，请检查！"},
        {10, StockKind::In, 2.5, true, 12.5, ""},
        {10, StockKind::In, 0, false, 10, "进货数量必须大于0，请检查！"},
        {10, StockKind::Return, -1, false, 10, "退货数量必须大于0，请检查！"},
    };
    // Numbers the cases, so each one gets its own goods code (G1, G2 and so on) and its movement
    // rows can be told apart.
    int n = 0;
    for (const Case &c : cases) {
        const QString code = QStringLiteral("G%1").arg(++n);
        // Sale price 3 and purchase price 1.2, which the movement row must copy.
        const qint64 id = addGoods(db(), code, QStringLiteral("矿泉水"), QStringLiteral("饮料"), c.stock, 3, 1.2);
        // The memo carries spaces to show it is stored untrimmed.
        const Result r = bookStock(db(), {id, c.kind, c.quantity, QStringLiteral(" 供货商 "), QStringLiteral("张三")});
        EXPECT_EQ(r.ok, c.ok) << n;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << n;
        // A refused move leaves the stock as it was, for example a return of 11 from 10 keeps 10.
        EXPECT_DOUBLE_EQ(stockOf(db(), id), c.after) << n;
        const RowSet rows =
            readRows(db(), {QStringLiteral("select * from t_GoodJHrec where F_GoodCode = :c"), {{QStringLiteral(":c"), code}}}).value;
        // Exactly one movement row for an accepted booking and none for a refused one.
        ASSERT_EQ(rows.size(), c.ok ? 1 : 0) << n;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("F_amount")).toDouble(), c.quantity);
            // The row stores the StockKind's integer value as its flag.
            EXPECT_EQ(rows.value(0, QStringLiteral("F_OperFlag")).toInt(), static_cast<int>(c.kind));
            EXPECT_EQ(rows.value(0, QStringLiteral("F_memo1")).toString(), QStringLiteral(" 供货商 "));
            EXPECT_EQ(rows.value(0, QStringLiteral("F_OperName")).toString(), QStringLiteral("张三"));
            // The prices come from the goods record, not from the booking.
            EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("F_price1")).toDouble(), 3);
            EXPECT_DOUBLE_EQ(rows.value(0, QStringLiteral("F_price2")).toDouble(), 1.2);
            // The edit date, read as text, begins with today's date in yyyy-MM-dd form.
            EXPECT_TRUE(
                rows.value(0, QStringLiteral("F_editDate")).toString().startsWith(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
        }
    }
}

TEST_P(StockTest, QuantitiesAreKeptToFourDecimals)
{
    const qint64 id = addGoods(db(), QStringLiteral("W1"), QStringLiteral("散装茶叶"), QStringLiteral("饮料"), 0.3);
    // 0.3 - 0.1 - 0.1 - 0.1 in doubles is about -2.8e-17, not 0. The exact comparison below
    // therefore shows that each stored stock is rounded to four decimals.
    for (int i = 0; i < 3; ++i) {
        const Result r = bookStock(db(), {id, StockKind::Return, 0.1, {}, QStringLiteral("张三")});
        EXPECT_TRUE(r.ok) << i << " " << r.message.toStdString();
    }
    EXPECT_EQ(stockOf(db(), id), 0);
    // At stock 0, even the smallest four-decimal return is refused.
    EXPECT_FALSE(bookStock(db(), {id, StockKind::Return, 0.0001, {}, QStringLiteral("张三")}).ok);
    // 0.12344 is kept as 0.1234. Adding 0.7 gives 0.8234, which matches the literal exactly only
    // because the sum is rounded too.
    ASSERT_TRUE(bookStock(db(), {id, StockKind::In, 0.12344, {}, QStringLiteral("张三")}).ok);
    ASSERT_TRUE(bookStock(db(), {id, StockKind::In, 0.7, {}, QStringLiteral("张三")}).ok);
    EXPECT_EQ(stockOf(db(), id), 0.8234);
}

TEST_P(StockTest, SalesMoveStockedItemsOnlyAndMayGoBelowZero)
{
    // Stock 2, sale price 3, purchase price 1.2.
    const qint64 water = addGoods(db(), QStringLiteral("W1"), QStringLiteral("矿泉水"), QStringLiteral("饮料"), 2, 3, 1.2);
    const qint64 laundry = addGoods(db(), QStringLiteral("S1"), QStringLiteral("洗衣"), kServiceGoodsType, 0);
    // The code is found after trimming. Selling 3 against a stock of 2 is allowed and leaves -1.
    const Result sold = moveStockForSale(db(), {QStringLiteral(" W1 "), 3, QStringLiteral("客房 101"), QStringLiteral("张三")});
    ASSERT_TRUE(sold.ok) << sold.detail.toStdString();
    // A negative quantity takes back a sale: -1 + 0.5 leaves -0.5. The row stores 0.5 with the
    // SaleTakenBack flag.
    ASSERT_TRUE(moveStockForSale(db(), {QStringLiteral("W1"), -0.5, QStringLiteral("客房 101"), QStringLiteral("张三")}).ok);
    // A sale of a service item succeeds, but it changes no stock and writes no row.
    ASSERT_TRUE(moveStockForSale(db(), {QStringLiteral("S1"), 4, {}, {}}).ok);
    // An unknown code is also accepted without a row, so a sale is never blocked by the catalogue.
    ASSERT_TRUE(moveStockForSale(db(), {QStringLiteral("无此商品"), 4, {}, {}}).ok);
    EXPECT_EQ(stockOf(db(), water), -0.5);
    EXPECT_EQ(stockOf(db(), laundry), 0);

    const Read<RowSet> read = readRows(db(), {QStringLiteral("select * from t_GoodJHrec order by F_ID"), {}});
    ASSERT_TRUE(read.found());
    const RowSet &rows = *read;
    // Only the two moves of W1 wrote rows; the service item and the unknown code wrote none.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.value(0, QStringLiteral("F_GoodCode")).toString(), QStringLiteral("W1"));
    EXPECT_EQ(rows.value(0, QStringLiteral("F_amount")).toDouble(), 3);
    EXPECT_EQ(rows.value(0, QStringLiteral("F_OperFlag")).toInt(), static_cast<int>(StockKind::Sale));
    EXPECT_EQ(rows.value(0, QStringLiteral("F_memo1")).toString(), QStringLiteral("客房 101"));
    EXPECT_EQ(rows.value(0, QStringLiteral("F_price1")).toDouble(), 3);
    EXPECT_EQ(rows.value(1, QStringLiteral("F_amount")).toDouble(), 0.5);
    EXPECT_EQ(rows.value(1, QStringLiteral("F_OperFlag")).toInt(), static_cast<int>(StockKind::SaleTakenBack));
}

TEST_P(StockTest, ServiceItemsTakeNoStock)
{
    const qint64 id = addGoods(db(), QStringLiteral("S1"), QStringLiteral("洗衣"), QStringLiteral("服务类"), 0);
    // A delivery for an item of type 服务类 is refused before any stock or row is written.
    const Result r = bookStock(db(), {id, StockKind::In, 5, {}, QStringLiteral("admin")});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, QStringLiteral("服务类商品不能进货！"));
    EXPECT_DOUBLE_EQ(stockOf(db(), id), 0);
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_GoodJHrec")), 0);
}

TEST_P(StockTest, AReturnCountsAgainstTheStockAsItIsNowOnEveryDesk)
{
    const qint64 id = addGoods(db(), QStringLiteral("B1"), QStringLiteral("啤酒"), QStringLiteral("饮料"), 5);
    // A second connection to the same data, standing for another desk.
    std::unique_ptr<Database> other = fresh().openSecondConnection();
    // Both desks show 5; the other desk returns them first.
    ASSERT_TRUE(bookStock(*other, {id, StockKind::Return, 5, {}, QStringLiteral("李四")}).ok);
    // This desk is checked against the stored stock of 0, not against the 5 it was showing, and is
    // refused.
    const Result late = bookStock(db(), {id, StockKind::Return, 5, {}, QStringLiteral("张三")});
    EXPECT_FALSE(late.ok);
    EXPECT_EQ(late.message, QStringLiteral("库存货品已经不足，请检查！"));
    EXPECT_DOUBLE_EQ(stockOf(db(), id), 0);
    // Deliveries on both desks both count.
    ASSERT_TRUE(bookStock(*other, {id, StockKind::In, 3, {}, QStringLiteral("李四")}).ok);
    ASSERT_TRUE(bookStock(db(), {id, StockKind::In, 4, {}, QStringLiteral("张三")}).ok);
    // 0 + 3 + 4 = 7, so neither delivery overwrote the other's stock.
    EXPECT_DOUBLE_EQ(stockOf(db(), id), 7);
}

TEST_P(StockTest, TwoDesksReturningTheLastUnitsAtOnceOnlyOneSucceeds)
{
    const qint64 id = addGoods(db(), QStringLiteral("B2"), QStringLiteral("啤酒"), QStringLiteral("饮料"), 5);
    const DataSource source = fresh().source();
    // Counts open connections. Each thread waits until both are open, so the two returns start as
    // close together as possible.
    std::atomic<int> ready{0};
    std::atomic<int> succeeded{0};
    auto desk = [&](const QString &name) {
        Database own(source);
        if (!own.open())
            return;
        ++ready;
        while (ready.load() < 2)
            std::this_thread::yield();
        if (bookStock(own, {id, StockKind::Return, 5, {}, name}).ok)
            ++succeeded;
        own.close();
    };
    std::thread a(desk, QStringLiteral("张三"));
    std::thread b(desk, QStringLiteral("李四"));
    a.join();
    b.join();
    // Both desks opened, so both attempted the return.
    ASSERT_EQ(ready.load(), 2);
    // Only one return of all 5 units may pass; the other finds the stock gone.
    EXPECT_EQ(succeeded.load(), 1);
    EXPECT_DOUBLE_EQ(stockOf(db(), id), 0);
    // One movement row, belonging to the return that passed.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from t_GoodJHrec")), 1);
}

HOTEL_INSTANTIATE_DB_TEST(GoodsTest);
HOTEL_INSTANTIATE_DB_TEST(StockTest);

} // namespace
} // namespace hotel
