// Charging goods to a stay: the lines held while the window is open and the one save that stores them.
#include "BillingFixtures.h"
#include "data/Formats.h"

#include "billing/Consumption.h"
#include "billing/Settlement.h"
#include "data/Database.h"
#include "data/Seed.h"
#include "data/Session.h"
#include "data/SqlQuery.h"
#include "support/TestDatabase.h"

namespace hotel::test {
namespace {

// The stay number and room shared by every case here; SetUp puts this stay in this room, and
// openSheet finds the stay again through the room alone.
const QString kStay = QStringLiteral("RZ202405001");
const QString kRoom = QStringLiteral("101");

// Each case starts from one occupied room holding one stay, with one stored goods line (G09,
// quantity 2, amount 40), and two goods in the pick list, G01 and G02. G09 is charged but never
// added as goods, so the pick list holds only those two.
class ConsumptionTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, because every add below writes through db().
        DbTest::SetUp();
        addFloorAndType(db());
        // Rows go in this order: floor and room type, then the room, then the stay on that room,
        // then the stay's charge line.
        addBillingRoom(db(), kRoom, RoomStatus::Occupied);
        StayTerms stay;
        stay.stay.number = kStay;
        stay.stay.room = kRoom;
        addStayWithTerms(db(), stay);
        // The id is kept so later cases can query this exact row after a save changes it.
        storedId = addGoodsLine(db(), kStay, kRoom, {QStringLiteral("G09"), QStringLiteral("洗衣"), 20, 2});
        // G01 costs 12.5 and has 40 in stock, which ChargedGoodsMoveTheStockInTheSave relies on
        // when it expects 37 after selling 3.
        addGoods(db(), QStringLiteral("G01"), QStringLiteral("果盘"), 12.5, 40);
        addGoods(db(), QStringLiteral("G02"), QStringLiteral("Beer 啤酒"), 8, 100);
    }

    // The window as it opens for room 101.
    ConsumptionSheet openSheet(Database &desk)
    {
        // This follows the window's opening order: the header is found by room, the lines are
        // loaded with the header's room and stay codes, and then the whole pick list is loaded
        // with no search text.
        const Read<StayHeader> header = loadStayHeader(desk, kRoom);
        EXPECT_TRUE(header.found());
        ConsumptionSheet sheet(*header, *loadChargeLines(desk, header->roomCode, header->stayCode));
        // The pick list is set after construction, so rowOfGoods sees both G01 and G02 until one
        // of them is added.
        sheet.setGoods(*goodsPickList(desk));
        return sheet;
    }

    // Returns the item's index in the sheet's current pick list, or -1. Adding an item removes it
    // from the list, so -1 after adding shows the item can only be added once per opening.
    int rowOfGoods(const ConsumptionSheet &sheet, const QString &code)
    {
        for (size_t i = 0; i < sheet.goods().size(); ++i)
            if (sheet.goods()[i].code == code)
                return static_cast<int>(i);
        return -1;
    }

    // Holds the database id of the G09 line stored in SetUp.
    qint64 storedId = 0;
};

TEST_P(ConsumptionTest, GoodsPickListSearchesCodeAndNameInAnyCase)
{
    // Each case gives a search text and the goods codes expected, in order.
    struct Case {
        const char *search;
        QStringList codes;
    };
    // An empty search returns every goods item. "beer" matches G02 by its name whatever the case.
    // " g01 " matches the code once the spaces are trimmed and case is ignored. "%" matches
    // nothing.
    const Case cases[] = {
        {"", {QStringLiteral("G01"), QStringLiteral("G02")}},
        {"beer", {QStringLiteral("G02")}},
        {" g01 ", {QStringLiteral("G01")}},
        {"%", {}}, // a wildcard typed by the user is a plain character
    };
    for (const Case &c : cases) {
        const Read<std::vector<GoodsItem>> goods = goodsPickList(db(), QString::fromUtf8(c.search));
        QStringList codes;
        for (const GoodsItem &g : *goods)
            codes << g.code;
        // found() stays true when a search matches no rows, as the "%" case shows, so an empty
        // list is a result and not a failed read.
        EXPECT_TRUE(goods.found());
        EXPECT_EQ(codes, c.codes) << c.search;
    }
}

TEST_P(ConsumptionTest, LinesFollowPriceAndQuantityNotRate)
{
    ConsumptionSheet sheet = openSheet(db());
    // addGoods takes the pick-list row, the quantity and the employee, and returns the new line's
    // row. That row is 1 because the stored G09 line is row 0.
    const int row = sheet.addGoods(rowOfGoods(sheet, QStringLiteral("G01")), 1, QStringLiteral("admin"));
    ASSERT_EQ(row, 1);
    const ChargeLine &line = sheet.line(row).line;
    EXPECT_EQ(line.stayCode, kStay);
    EXPECT_EQ(line.roomType, QStringLiteral("标准间"));
    EXPECT_EQ(line.employee, QStringLiteral("admin"));
    // A new line starts at rate 1, and its amount is price times quantity: 12.5 x 1 = 12.5.
    EXPECT_EQ(line.rate, 1);
    EXPECT_EQ(line.amount, 12.5);
    EXPECT_EQ(rowOfGoods(sheet, QStringLiteral("G01")), -1); // added once per opening

    sheet.setQuantity(row, 3);
    // 12.5 x 3 = 37.5. The rate set next is stored, but it never enters the amount.
    EXPECT_EQ(sheet.line(row).line.amount, 37.5);
    sheet.setRate(row, 0.8);
    EXPECT_EQ(sheet.line(row).line.amount, 37.5);
    sheet.setAmount(row, 30); // typed over, stands ...
    EXPECT_EQ(sheet.line(row).line.amount, 30);
    sheet.setPrice(row, 12.5); // ... until price or quantity change again
    // Setting the price again, even to the same 12.5, recomputes 12.5 x 3 and replaces the typed
    // 30.
    EXPECT_EQ(sheet.line(row).line.amount, 37.5);
    // The total adds the stored line's 40 to the new line's 37.5.
    EXPECT_EQ(sheet.totalAmount(), 40 + 37.5);

    // Giving the stored line free keeps its quantity and takes it out of the sum.
    sheet.giveFree(0);
    EXPECT_EQ(sheet.line(0).line.quantity, 2);
    EXPECT_EQ(sheet.line(0).line.price, 0);
    EXPECT_EQ(sheet.totalAmount(), 37.5);
    // A stored line that is edited is marked Changed, so the save updates it instead of inserting
    // it again.
    EXPECT_EQ(sheet.line(0).state, LineState::Changed);

    // An empty note changes nothing.
    EXPECT_FALSE(sheet.setNote(0, QString()));
    // setNote returns true only when the note actually changed.
    EXPECT_TRUE(sheet.setNote(0, QStringLiteral("生日赠送")));
    EXPECT_EQ(sheet.line(0).line.note, QStringLiteral("生日赠送"));

    // Money keeps four decimals: a third of 100 three times is 99.9999, not 100.00.
    sheet.setPrice(row, 33.3333);
    // 33.3333 x 3 = 99.9999. The total equals this line alone because the stored line was given
    // free above.
    EXPECT_DOUBLE_EQ(sheet.line(row).line.amount, 99.9999);
    EXPECT_DOUBLE_EQ(sheet.totalAmount(), 99.9999);
    sheet.setAmount(row, 12.34565);
    // A typed amount is rounded to four decimals as well: 12.34565 is kept as 12.3457.
    EXPECT_DOUBLE_EQ(sheet.line(row).line.amount, 12.3457);
}

TEST_P(ConsumptionTest, DeletingANewLineReturnsItsGoodsButAStoredLineIsDeletedAtSave)
{
    ConsumptionSheet sheet = openSheet(db());
    // The new G01 line has quantity 2 and is then repriced to 11, so the price that comes back to
    // the pick list can be checked.
    const int row = sheet.addGoods(rowOfGoods(sheet, QStringLiteral("G01")), 2, QStringLiteral("admin"));
    sheet.setPrice(row, 11);
    // Only stored lines can move: the new row cannot, stored row 0 can.
    EXPECT_FALSE(sheet.canMove(row));
    EXPECT_TRUE(sheet.canMove(0));
    // The stock shown is the one stored now, not the one the list was loaded with.
    ASSERT_TRUE(db().exec(QStringLiteral("update t_goods set F_amount = 35 where F_code = 'G01'")));

    // removeLine takes the database so the item returned to the pick list carries the stock stored
    // now (35), while its sale price keeps the line's edited 11.
    sheet.removeLine(row, db());
    const int back = rowOfGoods(sheet, QStringLiteral("G01"));
    ASSERT_EQ(back, static_cast<int>(sheet.goods().size()) - 1); // at the end of the list
    EXPECT_EQ(sheet.goods()[back].salePrice, 11);
    EXPECT_EQ(sheet.goods()[back].stock, 35);
    // Removing a line that was never stored leaves no change at all for the save.
    EXPECT_TRUE(sheet.changes().isEmpty());

    const size_t goodsBefore = sheet.goods().size();
    sheet.removeLine(0, db());
    // Removing a stored line gives nothing back to the pick list. The line is kept in
    // changes().deleted and in deletedLines() with state Deleted until the save.
    EXPECT_EQ(sheet.goods().size(), goodsBefore);
    EXPECT_EQ(sheet.lineCount(), 0);
    ASSERT_EQ(sheet.changes().deleted.size(), 1u);
    EXPECT_EQ(sheet.deletedLines().front().state, LineState::Deleted);

    // With no lines left the deletion is still stored.
    const SavedConsumption r = saveConsumption(db(), sheet.header(), sheet.changes());
    ASSERT_TRUE(r.result.ok) << r.result.message.toStdString() << r.result.detail.toStdString();
    EXPECT_TRUE(r.receipt.empty());
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDetail"), kStay), 0);
}

TEST_P(ConsumptionTest, SaveStoresEveryChangeAndReturnsTheAddedLines)
{
    // A second stored line, G08, makes openSheet load two rows: row 0 is G09 and row 1 is G08.
    const qint64 secondId = addGoodsLine(db(), kStay, kRoom, {QStringLiteral("G08"), QStringLiteral("早餐"), 15, 1});
    ConsumptionSheet sheet = openSheet(db());
    sheet.setQuantity(0, 3);   // 洗衣 20 x 3
    sheet.removeLine(1, db()); // 早餐
    const int row = sheet.addGoods(rowOfGoods(sheet, QStringLiteral("G01")), 3, QStringLiteral("admin"));
    sheet.setNote(row, QStringLiteral("送到房间"));
    // The stock is read before the save so the drop of exactly 3 can be measured.
    const double stockBefore = goodsStock(db(), QStringLiteral("G01"));

    const SavedConsumption r = saveConsumption(db(), sheet.header(), sheet.changes());
    ASSERT_TRUE(r.result.ok) << r.result.message.toStdString() << r.result.detail.toStdString();

    // The stored G09 line is updated in place: 20 x 3 = 60.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select F_totalPrice from t_RuZhuDetail where F_ID = :v"), storedId).toDouble(), 60);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_RuZhuDetail where F_ID = :v"), secondId).toInt(), 0);
    // Reads one column of the only G01 row, which exists only if the save inserted the added line.
    const auto added = [&](const char *column) {
        return valueOf(db(), QStringLiteral("select %1 from t_RuZhuDetail where F_goodCode = 'G01'").arg(QString::fromLatin1(column)));
    };
    EXPECT_EQ(added("F_totalPrice").toDouble(), 37.5);
    EXPECT_EQ(added("F_RZcode").toString(), kStay);
    EXPECT_EQ(added("F_KFtype").toString(), QStringLiteral("标准间"));
    EXPECT_EQ(added("F_YWemp").toString(), QStringLiteral("admin"));
    EXPECT_EQ(added("F_memo1").toString(), QStringLiteral("送到房间"));
    // The inserted line is stored with F_flag 1.
    EXPECT_EQ(added("F_flag").toInt(), 1);
    EXPECT_EQ(goodsStock(db(), QStringLiteral("G01")), stockBefore - 3); // the sale leaves the stock

    // The receipt holds only the inserted G01 line, not the updated G09 line or the deleted G08
    // line.
    ASSERT_EQ(r.receipt.size(), 1u);
    EXPECT_EQ(r.receipt.front().goodsCode, QStringLiteral("G01"));
    // The third variable handed to the receipt template is sRZcode, set to the stay number from
    // the header.
    EXPECT_EQ(consumptionReceiptVariables(QStringLiteral("测试宾馆"), sheet.header()).value(2), qMakePair(QStringLiteral("sRZcode"), kStay));
}

TEST_P(ConsumptionTest, StaySettledMeanwhileRefusesTheSave)
{
    ConsumptionSheet sheet = openSheet(db());
    // The sheet now holds both an insert and a delete, so the refusal can be seen to cover both.
    sheet.addGoods(rowOfGoods(sheet, QStringLiteral("G01")), 1, QStringLiteral("admin"));
    sheet.removeLine(0, db());

    // Another desk settles the stay while the window is open.
    auto otherDesk = fresh().openSecondConnection();
    const CheckoutData data = loadCheckout(*otherDesk, kRoom);
    ASSERT_TRUE(data.result.ok);
    Settlement s;
    s.stayCode = kStay;
    s.checkoutAt = parseStoredTime(QStringLiteral("2024-05-03 11:30:00"));
    s.amounts = openingBill(data, s.checkoutAt);
    s.paymentKind = kCashPaymentText;
    ASSERT_TRUE(settleStay(*otherDesk, s).result.ok);

    // The save checks the stay's status on its own connection and refuses before writing anything.
    const SavedConsumption r = saveConsumption(db(), sheet.header(), sheet.changes());
    EXPECT_FALSE(r.result.ok);
    EXPECT_EQ(r.result.message, QStringLiteral("入住单 \"RZ202405001\" 已结帐或不在住，不能保存消费！"));
    EXPECT_TRUE(r.receipt.empty());
    // Nothing was written: the current detail table is empty, and the added G01 line never reached
    // the settled table.
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_RuZhuDetail")).toInt(), 0);
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_RuZhuDetailold where F_goodCode = 'G01'")).toInt(), 0);
    EXPECT_EQ(stayRowsIn(db(), QStringLiteral("t_RuZhuDetailold"), kStay), 1); // the deleted line was settled as it was
}

TEST_P(ConsumptionTest, ChangedLineMovedAwayMeanwhileRefusesTheWholeSave)
{
    ConsumptionSheet sheet = openSheet(db());
    // The sheet changes the stored G09 line and adds a G01 line. The other desk then deletes G09
    // underneath it.
    sheet.setQuantity(0, 5);
    sheet.addGoods(rowOfGoods(sheet, QStringLiteral("G01")), 1, QStringLiteral("admin"));
    auto otherDesk = fresh().openSecondConnection();
    ASSERT_TRUE(otherDesk->exec(QStringLiteral("delete from t_RuZhuDetail where F_goodCode = 'G09'")));

    // Updating a line that no longer exists fails the whole save: the message names the line, and
    // the added G01 line is not stored either.
    const SavedConsumption r = saveConsumption(db(), sheet.header(), sheet.changes());
    EXPECT_FALSE(r.result.ok);
    EXPECT_EQ(r.result.message, QStringLiteral("项目\"洗衣\"已被转房或删除，请重新打开窗口！"));
    EXPECT_EQ(valueOf(db(), QStringLiteral("select count(*) from t_RuZhuDetail")).toInt(), 0);
}

// Goods charged to the room leave the stock with the save and come back with a deleted line; a
// changed quantity moves the difference; services never move stock, which may go below zero.
TEST_P(ConsumptionTest, ChargedGoodsMoveTheStockInTheSave)
{
    // G03 starts with 0 in stock and is then made a service, so charging it must leave its stock
    // at 0.
    addGoods(db(), QStringLiteral("G03"), QStringLiteral("早餐"), 25, 0);
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_goods set F_type = :t where F_code = 'G03'"),
                             {{QStringLiteral(":t"), kServiceTypeName}}));
    const auto stock = [&](const char *code) { return goodsStock(db(), QString::fromLatin1(code)); };
    // Lists each stock movement row for a goods code, in id order, as "amount flag operator".
    const auto movements = [&](const char *code) {
        const Read<RowSet> read = readRows(db(),
                                           {QStringLiteral("select F_amount, F_OperFlag, F_OperName from t_GoodJHrec "
                                                           "where F_GoodCode = :c order by F_ID"),
                                            {{QStringLiteral(":c"), QString::fromLatin1(code)}}});
        EXPECT_TRUE(read.found());
        const RowSet &rows = read.value;
        QStringList out;
        for (int i = 0; i < rows.size(); ++i)
            out << QStringLiteral("%1 %2 %3").arg(rows.rows[i][0].toDouble()).arg(rows.rows[i][1].toInt()).arg(rows.rows[i][2].toString());
        return out;
    };

    ConsumptionSheet sheet = openSheet(db());
    sheet.addGoods(rowOfGoods(sheet, QStringLiteral("G01")), 3, QStringLiteral("admin"));
    // 101 beers against a stock of 100: the save accepts it and the stock goes to -1.
    sheet.addGoods(rowOfGoods(sheet, QStringLiteral("G02")), 101, QStringLiteral("admin"));
    sheet.addGoods(rowOfGoods(sheet, QStringLiteral("G03")), 2, QStringLiteral("admin"));
    // The operator name passed to saveConsumption is the one written on each movement row.
    ASSERT_TRUE(saveConsumption(db(), sheet.header(), sheet.changes(), QStringLiteral("收银员")).result.ok);
    // 40 - 3 = 37.
    EXPECT_EQ(stock("G01"), 37);
    EXPECT_EQ(stock("G02"), -1); // a delivery booked late must not block the desk
    EXPECT_EQ(stock("G03"), 0);
    // A sale is written as one movement of the quantity sold, with flag -2.
    EXPECT_EQ(movements("G01"), QStringList{QStringLiteral("3 -2 收银员")});
    EXPECT_TRUE(movements("G03").isEmpty());

    // Another desk sells one more 果盘 in the stored line; this desk then makes it 5 and deletes the beer.
    ConsumptionSheet again = openSheet(db());
    ASSERT_TRUE(runStatement(db(), QStringLiteral("update t_RuZhuDetail set F_amount = 4 where F_goodCode = 'G01'")));
    for (int row = 0; row < again.lineCount(); ++row)
        if (again.line(row).line.goodsCode == QLatin1String("G01"))
            again.setQuantity(row, 5);
    // Removing walks backwards so that each removal shifts only rows already visited.
    for (int row = again.lineCount() - 1; row >= 0; --row)
        if (again.line(row).line.goodsCode == QLatin1String("G02"))
            again.removeLine(row, db());
    ASSERT_TRUE(saveConsumption(db(), again.header(), again.changes(), QStringLiteral("收银员")).result.ok);
    // The save moves the difference from the quantity stored now: 5 - 4 = 1 leaves, so 37 - 1 =
    // 36. Using the 3 the sheet loaded would have taken 2.
    EXPECT_EQ(stock("G01"), 36); // the line went from 4 to 5 as stored
    EXPECT_EQ(stock("G02"), 100);
    EXPECT_EQ(movements("G01"), (QStringList{QStringLiteral("3 -2 收银员"), QStringLiteral("1 -2 收银员")}));
    // Deleting the beer line writes the whole 101 back with flag 2, bringing the stock from -1 to
    // 100.
    EXPECT_EQ(movements("G02"), (QStringList{QStringLiteral("101 -2 收银员"), QStringLiteral("101 2 收银员")}));
}

// TEST_P cases run only for the parameters this macro instantiates.
HOTEL_INSTANTIATE_DB_TEST(ConsumptionTest);

} // namespace
} // namespace hotel::test
