/*
 * Reads a room's stay and the goods list, keeps a consumption window's charge lines in memory with
 * a state for each line, and writes all their changes in one save. ConsumptionSheet is built from
 * loadStayHeader's header and the stay's loaded lines, and gets its pick list through setGoods.
 * Every grid edit goes through edit(), which marks a stored line Changed. changes() then splits
 * the sheet into added, changed and deleted lines. saveConsumption writes those inside one
 * transaction, together with the matching stock moves, after checking that the stay is still in
 * house.
 */
#include "billing/Consumption.h"

#include "billing/StayGuard.h"
#include "catalogue/Goods.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/SqlQuery.h"

#include <QStringList>

namespace hotel {

Read<StayHeader> loadStayHeader(Database &db, const QString &roomCode)
{
    // In-house stays sort first, then newer IDs, and only one row is kept. A room with a settled
    // stay ID 7 and an in-house stay ID 4 yields ID 4. With no in-house stay, the latest stay
    // comes back and its status is left for the caller to check.
    SqlQuery q(db,
               QStringLiteral("select F_KFcode,F_RZcode,F_KHname,F_KHphone,F_KFtype,F_memo1,F_status "
                              "from t_RuZhuD where F_KFcode = :room "
                              "order by case when F_status = :inHouse then 0 else 1 end, F_ID desc limit 1"));
    q.bind(QStringLiteral(":room"), roomCode.trimmed()).bind(QStringLiteral(":inHouse"), StayStatus::InHouse);
    // No row means either a failed query, which is an error, or a room with no stay at all, which
    // is none with the text to show.
    if (!q.execFirstRow()) {
        if (!q.ok())
            return Read<StayHeader>::error(kOpenFailedText, q.error());
        return Read<StayHeader>::none(QStringLiteral("客房 ") + quoted(roomCode.trimmed()) + QStringLiteral(" 没有入住单，不能增加消费！"));
    }
    StayHeader header;
    header.roomCode = q.text(0).trimmed();
    header.stayCode = q.text(1).trimmed();
    header.guestName = q.text(2).trimmed();
    header.guestPhone = q.text(3).trimmed();
    // Room type and note are kept untrimmed, unlike the codes and names above.
    header.roomType = q.text(4);
    header.note = q.text(5);
    header.status = q.integer(6);
    return Read<StayHeader>::of(std::move(header));
}

Read<std::vector<GoodsItem>> goodsPickList(Database &db, const QString &search)
{
    const QString text = search.trimmed();
    QString sql = QStringLiteral("select F_code,F_name,F_unit,F_price1,F_amount from t_goods");
    // The search clause and its two bindings depend on the same condition, so the bound names
    // appear only when the SQL holds them; an empty or blank search lists every goods row.
    if (!text.isEmpty())
        sql += QStringLiteral(" where (%1 or %2)")
                   .arg(ciLike(QStringLiteral("F_code"), QStringLiteral(":code")), ciLike(QStringLiteral("F_name"), QStringLiteral(":name")));
    sql += QStringLiteral(" order by F_code");
    SqlQuery q(db, sql);
    if (!text.isEmpty())
        q.bind(QStringLiteral(":code"), likeContainsPattern(text)).bind(QStringLiteral(":name"), likeContainsPattern(text));
    if (!q.exec())
        return Read<std::vector<GoodsItem>>::error(kOpenFailedText, q.error());
    std::vector<GoodsItem> goods;
    // Columns map in select order onto code, name, unit, sale price and stock.
    while (q.next())
        goods.push_back({q.text(0), q.text(1), q.text(2), q.number(3), q.number(4)});
    return Read<std::vector<GoodsItem>>::of(std::move(goods));
}

double goodsStock(Database &db, const QString &goodsCode)
{
    const Read<QVariant> stock = readValue(db, QStringLiteral("select F_amount from t_goods where F_code = :code"),
                                           {{QStringLiteral(":code"), goodsCode}});
    // A failed read and a missing goods row both give 0 stock.
    return stock ? stock->toDouble() : 0.0;
}

ConsumptionSheet::ConsumptionSheet(StayHeader header, const std::vector<ChargeLine> &storedLines) : m_header(std::move(header))
{
    // Every loaded line starts as Stored, so only lines that are edited or removed later reach a
    // save.
    m_lines.reserve(storedLines.size());
    for (const ChargeLine &line : storedLines)
        m_lines.push_back({line, LineState::Stored});
}

// This is the shared entry for all grid edits. An out-of-range row gives null, so the setters do
// nothing. A Stored line is marked Changed before it is handed out, while a New line stays New so
// that it is still inserted rather than updated.
ConsumptionLine *ConsumptionSheet::edit(int row)
{
    if (row < 0 || row >= lineCount())
        return nullptr;
    ConsumptionLine &l = m_lines[static_cast<size_t>(row)];
    if (l.state == LineState::Stored)
        l.state = LineState::Changed;
    return &l;
}

int ConsumptionSheet::addGoods(int goodsRow, double quantity, const QString &operatorName, const QDateTime &at)
{
    if (goodsRow < 0 || goodsRow >= static_cast<int>(m_goods.size()))
        return -1;
    // Copied by value because this pick-list row is erased below.
    const GoodsItem item = m_goods[static_cast<size_t>(goodsRow)];
    ChargeLine line;
    // The new line takes the stay's codes, names and room type from the header, and its price from
    // the goods' sale price; its id stays 0. Example: sale price 12.5 and quantity 3 give an
    // amount of 37.5.
    line.stayCode = m_header.stayCode.trimmed();
    line.roomCode = m_header.roomCode.trimmed();
    line.roomType = m_header.roomType;
    line.guestName = m_header.guestName.trimmed();
    line.guestPhone = m_header.guestPhone.trimmed();
    line.goodsCode = item.code;
    line.goodsName = item.name;
    line.unit = item.unit;
    line.price = item.salePrice;
    line.quantity = quantity;
    line.rate = 1;
    line.amount = lineAmount(item.salePrice, quantity);
    line.date = at.toString(QString::fromLatin1(kDateTimeFormat));
    line.employee = operatorName;
    m_lines.push_back({std::move(line), LineState::New});
    // Each item is added once per opening; a larger quantity is typed into the line.
    m_goods.erase(m_goods.begin() + goodsRow);
    // The new line is always appended last, so its row is the line count minus one.
    return lineCount() - 1;
}

void ConsumptionSheet::setUnit(int row, const QString &unit)
{
    if (ConsumptionLine *l = edit(row))
        l->line.unit = unit;
}

void ConsumptionSheet::setPrice(int row, double price)
{
    if (ConsumptionLine *l = edit(row)) {
        l->line.price = price;
        // The amount is recomputed from the new price and the current quantity, which replaces any
        // amount typed earlier.
        l->line.amount = lineAmount(price, l->line.quantity);
    }
}

void ConsumptionSheet::setQuantity(int row, double quantity)
{
    if (ConsumptionLine *l = edit(row)) {
        l->line.quantity = quantity;
        l->line.amount = lineAmount(l->line.price, quantity);
    }
}

void ConsumptionSheet::setRate(int row, double rate)
{
    // Rate is only stored; the amount is not recomputed.
    if (ConsumptionLine *l = edit(row))
        l->line.rate = rate;
}

void ConsumptionSheet::setAmount(int row, double amount)
{
    if (ConsumptionLine *l = edit(row))
        l->line.amount = roundToFourPlaces(amount);
}

void ConsumptionSheet::giveFree(int row)
{
    if (ConsumptionLine *l = edit(row)) {
        l->line.price = 0;
        l->line.amount = 0;
    }
}

bool ConsumptionSheet::setNote(int row, const QString &note)
{
    // Checked before edit(), so an empty note neither marks the line Changed nor returns true.
    if (note.isEmpty())
        return false;
    ConsumptionLine *l = edit(row);
    if (!l)
        return false;
    l->line.note = note;
    return true;
}

void ConsumptionSheet::removeLine(int row, Database &db)
{
    if (row < 0 || row >= lineCount())
        return;
    // Copied before the erase so the value outlives its slot in m_lines.
    ConsumptionLine removed = m_lines[static_cast<size_t>(row)];
    m_lines.erase(m_lines.begin() + row);
    // Stored and Changed lines go to m_deleted so the save can delete them; the save uses only
    // their id, so edits made to a Changed line are not written.
    if (removed.isStored()) {
        removed.state = LineState::Deleted;
        m_deleted.push_back(std::move(removed));
        return;
    }
    // A line that was never stored returns its goods to the end of the pick list, not in code
    // order. It carries the line's current price as the sale price and the stock read from the
    // database now.
    m_goods.push_back(
        {removed.line.goodsCode, removed.line.goodsName, removed.line.unit, removed.line.price, goodsStock(db, removed.line.goodsCode)});
}

void ConsumptionSheet::forgetMovedLine(int row)
{
    // Unlike removeLine, nothing is added to m_deleted, so the next save does not delete the line
    // a second time.
    if (row >= 0 && row < lineCount())
        m_lines.erase(m_lines.begin() + row);
}

ConsumptionChanges ConsumptionSheet::changes() const
{
    ConsumptionChanges c;
    // Stored lines add nothing. New lines go to added, Changed lines go to changed, and every
    // entry of m_deleted goes to deleted.
    for (const ConsumptionLine &l : m_lines) {
        if (l.state == LineState::New)
            c.added.push_back(l.line);
        else if (l.state == LineState::Changed)
            c.changed.push_back(l.line);
    }
    for (const ConsumptionLine &l : m_deleted)
        c.deleted.push_back(l.line);
    return c;
}

double ConsumptionSheet::totalQuantity() const
{
    double sum = 0;
    for (const ConsumptionLine &l : m_lines)
        sum += l.line.quantity;
    return sum;
}

double ConsumptionSheet::totalAmount() const
{
    double sum = 0;
    for (const ConsumptionLine &l : m_lines)
        sum += l.line.amount;
    // Only the amount total is rounded to four places; totalQuantity returns the raw sum.
    return roundToFourPlaces(sum);
}

namespace {

QString lineGoneText(const QString &goodsName)
{
    return QStringLiteral("项目") + quoted(goodsName) + QStringLiteral("已被转房或删除，请重新打开窗口！");
}

SavedConsumption saveFailed(const QString &detail)
{
    // A failure carries the general save-failed text with the detail, and an empty receipt.
    return {Result::failed(kSaveFailedText, detail), {}};
}

SavedConsumption refused(const QString &message)
{
    return {Result::refused(message), {}};
}

} // namespace

namespace {

// A stored line's goods code and quantity as the database holds them now (another desk may have
// changed the quantity since the window loaded it). Missing when the line is gone.
struct StoredQuantity {
    QString goodsCode;
    double quantity = 0;
};

Read<StoredQuantity> storedQuantity(Database &db, qint64 lineId, const QString &stayCode)
{
    // The query also filters on the stay, so a line that was moved to another stay reads as none;
    // a query failure is an error with the save-failed text.
    SqlQuery q(db, QStringLiteral("select F_goodCode, F_amount from t_RuZhuDetail where F_ID = :id and F_RZcode = :stay"));
    q.bind(QStringLiteral(":id"), lineId).bind(QStringLiteral(":stay"), stayCode);
    if (!q.execFirstRow())
        return q.ok() ? Read<StoredQuantity>::none() : Read<StoredQuantity>::error(kSaveFailedText, q.error());
    return Read<StoredQuantity>::of({q.text(0), q.number(1)});
}

QString saleMemo(const QString &roomCode, const QString &stayCode, const QString &what)
{
    return QStringLiteral("客房 %1 入住单 %2 %3").arg(roomCode, stayCode, what);
}

} // namespace

// Inside the transaction the order is: hold the stay, delete lines, update changed lines, insert
// new lines, then commit. Every failure returns before the commit, with a failed or refused result
// and an empty receipt.
SavedConsumption saveConsumption(Database &db, const StayHeader &stay, const ConsumptionChanges &changes, const QString &operatorName)
{
    const QString stayCode = stay.stayCode.trimmed();
    const QString roomCode = stay.roomCode.trimmed();
    Transaction tx(db);
    if (!tx.isActive())
        return saveFailed(tx.error());

    // The stay is held before any write, so a stay settled by another desk refuses the save with
    // the not-in-house text.
    const Read<InHouseStay> held = holdInHouseStay(db, stayCode);
    if (held.failed())
        return {held.result(), {}};
    if (held.missing())
        return refused(stayNotInHouseForChargesText(stayCode));

    QString error;
    // Goods charged to the room leave the stock in this same transaction; a deleted line gives its
    // quantity back and a changed quantity moves the difference. Services move nothing.
    const auto moveStock = [&](const QString &goodsCode, double sold, const QString &what) {
        // The detail of the latest stock move is kept in error so that a failed move can be
        // reported through saveFailed.
        const Result moved = moveStockForSale(db, {goodsCode, sold, saleMemo(roomCode, stayCode, what), operatorName});
        error = moved.detail;
        return moved.ok;
    };

    // A line another desk already moved or deleted needs no second delete.
    for (const ChargeLine &line : changes.deleted) {
        // The quantity is read from the database before the delete. If another desk changed it
        // from 2 to 5, then 5 goes back to stock, not the window's 2.
        const Read<StoredQuantity> stored = storedQuantity(db, line.id, stayCode);
        if (stored.failed())
            return {stored.result(), {}};
        SqlQuery del(db, QStringLiteral("delete from t_RuZhuDetail where F_ID = :id and F_RZcode = :stay"));
        del.bind(QStringLiteral(":id"), line.id).bind(QStringLiteral(":stay"), stayCode);
        if (!del.exec())
            return saveFailed(del.error());
        // A row that is already gone (stored is missing) moves no stock and is not treated as an
        // error.
        if (stored && !moveStock(stored->goodsCode, -stored->quantity, QStringLiteral("删除消费")))
            return saveFailed(error);
    }

    for (const ChargeLine &line : changes.changed) {
        // The stored quantity is read before the update, so the stock moves by the difference from
        // it. Stored 2 and new 5 sells 3 more; stored 2 and new 1 returns 1.
        const Read<StoredQuantity> stored = storedQuantity(db, line.id, stayCode);
        if (stored.failed())
            return {stored.result(), {}};
        SqlQuery upd(db,
                     QStringLiteral("update t_RuZhuDetail set F_unit = :unit, F_price = :price, F_amount = :amount, F_rate = :rate, "
                                    "F_totalPrice = :total, F_memo1 = :memo where F_ID = :id and F_RZcode = :stay"));
        upd.bind(QStringLiteral(":unit"), line.unit)
            .bind(QStringLiteral(":price"), line.price)
            .bind(QStringLiteral(":amount"), line.quantity)
            .bind(QStringLiteral(":rate"), line.rate)
            .bind(QStringLiteral(":total"), roundToFourPlaces(line.amount))
            .bind(QStringLiteral(":memo"), line.note)
            .bind(QStringLiteral(":id"), line.id)
            .bind(QStringLiteral(":stay"), stayCode);
        if (!upd.exec())
            return saveFailed(upd.error());
        // No matching row means the line left this stay after it was loaded, and this refuses the
        // whole save. The check also runs before stored is dereferenced below.
        if (upd.rowsAffected() != 1)
            return refused(lineGoneText(line.goodsName));
        if (!moveStock(stored->goodsCode, line.quantity - stored->quantity, QStringLiteral("修改消费数量")))
            return saveFailed(error);
    }

    SavedConsumption result;
    for (const ChargeLine &line : changes.added) {
        SqlQuery ins(db,
                     QStringLiteral("insert into t_RuZhuDetail(F_RZcode,F_KFcode,F_KFtype,F_KHname,F_KHphone,F_goodCode,F_goodName,"
                                    "F_unit,F_price,F_amount,F_rate,F_totalPrice,F_date,F_memo1,F_YWemp) values(:stay,:room,:type,"
                                    ":name,:phone,:code,:goods,:unit,:price,:amount,:rate,:total,:date,:memo,:emp)"));
        ins.bind(QStringLiteral(":stay"), stayCode)
            .bind(QStringLiteral(":room"), roomCode)
            .bind(QStringLiteral(":type"), line.roomType)
            .bind(QStringLiteral(":name"), line.guestName.trimmed())
            .bind(QStringLiteral(":phone"), line.guestPhone.trimmed())
            .bind(QStringLiteral(":code"), line.goodsCode)
            .bind(QStringLiteral(":goods"), line.goodsName)
            .bind(QStringLiteral(":unit"), line.unit)
            .bind(QStringLiteral(":price"), line.price)
            .bind(QStringLiteral(":amount"), line.quantity)
            .bind(QStringLiteral(":rate"), line.rate)
            .bind(QStringLiteral(":total"), roundToFourPlaces(line.amount))
            .bind(QStringLiteral(":date"), line.date.isEmpty() ? nowText() : line.date)
            .bind(QStringLiteral(":memo"), line.note)
            .bind(QStringLiteral(":emp"), line.employee);
        if (!ins.exec())
            return saveFailed(ins.error());
        if (!moveStock(line.goodsCode, line.quantity, QStringLiteral("消费")))
            return saveFailed(error);
        // The receipt copy gets the trimmed stay and room codes and the rounded amount, as they
        // were written.
        ChargeLine stored = line;
        stored.stayCode = stayCode;
        stored.roomCode = roomCode;
        stored.amount = roundToFourPlaces(line.amount);
        result.receipt.push_back(std::move(stored));
    }

    // The receipt is returned only when the commit succeeds.
    if (!tx.commit(&error))
        return saveFailed(error);
    result.result = Result::success();
    return result;
}

BillVariables consumptionReceiptVariables(const QString &hotelName, const StayHeader &stay)
{
    return {{QStringLiteral("sCurKHname"), hotelName},
            {QStringLiteral("sKFcode"), stay.roomCode.trimmed()},
            {QStringLiteral("sRZcode"), stay.stayCode.trimmed()},
            {QStringLiteral("sKHname"), stay.guestName.trimmed()},
            {QStringLiteral("sKHphone"), stay.guestPhone.trimmed()}};
}

QStringList consumptionReceiptVariableNames()
{
    // The names are listed in the same order as the pairs from consumptionReceiptVariables.
    return {QStringLiteral("sCurKHname"), QStringLiteral("sKFcode"), QStringLiteral("sRZcode"), QStringLiteral("sKHname"),
            QStringLiteral("sKHphone")};
}

QString deleteLineQuestion(const QString &goodsName)
{
    return QStringLiteral("真的要删除当前项目名称 ") + quoted(goodsName) + QStringLiteral("的消费 吗？");
}

QString giveFreeQuestion(const QString &goodsName, const QString &roomCode)
{
    return QStringLiteral("真的要删除转赠项目名称 ") + quoted(goodsName) + QStringLiteral("的给客房") + quoted(roomCode.trimmed())
        + QStringLiteral("吗？");
}

QString lineNotStoredText(const QString &goodsName)
{
    return QStringLiteral("项目名称") + quoted(goodsName) + QStringLiteral("未保存，不可以转房！");
}

QString stayNotInHouseForChargesText(const QString &stayCode)
{
    return QStringLiteral("入住单 ") + quoted(stayCode.trimmed()) + QStringLiteral(" 已结帐或不在住，不能保存消费！");
}

} // namespace hotel
