#pragma once

// Charging goods and services to a stay: the stay header, the goods pick list, the lines held in
// memory while the window is open, and the one save that stores all their changes.

#include "billing/ChargeLines.h"
#include "data/Result.h"
#include "data/States.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace hotel {

class Database;

// The stay the lines are charged to.
struct StayHeader {
    QString roomCode;
    QString stayCode;
    QString guestName;
    QString guestPhone;
    QString roomType;                 // copied into every new line
    QString note;                     // the stay's F_memo1, shown only
    int status = StayStatus::InHouse; // F_status
    bool inHouse() const { return status == StayStatus::InHouse; }
};

// The room's in-house stay, else its latest one (whose status then refuses charges). Missing, with
// what to tell the user, when the room has none.
Read<StayHeader> loadStayHeader(Database &db, const QString &roomCode);

// One row of the goods pick list.
struct GoodsItem {
    QString code;
    QString name;
    QString unit;
    double salePrice = 0; // F_price1
    double stock = 0;     // F_amount
};

// Goods in code order; with a search text only those whose code or name contains it (any letter case).
Read<std::vector<GoodsItem>> goodsPickList(Database &db, const QString &search = {});
// The stock stored for a goods code; 0 when unknown.
double goodsStock(Database &db, const QString &goodsCode);

// Where a line stands against the database while the window is open.
enum class LineState { Stored, New, Changed, Deleted };

struct ConsumptionLine {
    ChargeLine line;
    LineState state = LineState::New;
    bool isStored() const { return state != LineState::New; }
};

// What a save has to write.
struct ConsumptionChanges {
    std::vector<ChargeLine> added;
    std::vector<ChargeLine> changed;
    std::vector<ChargeLine> deleted;
    bool isEmpty() const { return added.empty() && changed.empty() && deleted.empty(); }
};

// The consumption window's working copy: the stay's lines with their states and the goods pick list.
// Nothing here touches the database except reading the stock of goods put back on the pick list.
class ConsumptionSheet {
public:
    ConsumptionSheet() = default;
    ConsumptionSheet(StayHeader header, const std::vector<ChargeLine> &storedLines);

    const StayHeader &header() const { return m_header; }
    // The lines shown in the grid, deleted ones left out. Row numbers below index this list.
    const std::vector<ConsumptionLine> &lines() const { return m_lines; }
    const ConsumptionLine &line(int row) const { return m_lines.at(static_cast<size_t>(row)); }
    // Stored lines removed from the grid, deleted at the next save.
    const std::vector<ConsumptionLine> &deletedLines() const { return m_deleted; }
    int lineCount() const { return static_cast<int>(m_lines.size()); }

    // The pick list: loaded or refreshed from goodsPickList, then worked on in memory only.
    const std::vector<GoodsItem> &goods() const { return m_goods; }
    void setGoods(std::vector<GoodsItem> goods) { m_goods = std::move(goods); }

    // Appends a line for the goods row and takes that row off the pick list. -1 when the row does not
    // exist, else the new line's row.
    int addGoods(int goodsRow, double quantity, const QString &operatorName, const QDateTime &at = QDateTime::currentDateTime());

    // Grid edits. Price and quantity recompute the amount; an amount typed directly stands until
    // price or quantity change again.
    void setUnit(int row, const QString &unit);
    void setPrice(int row, double price);
    void setQuantity(int row, double quantity);
    void setRate(int row, double rate);
    void setAmount(int row, double amount);

    // Unit price and amount become 0; quantity and rate stay.
    void giveFree(int row);
    // Sets the note; an empty text changes nothing (false).
    bool setNote(int row, const QString &note);

    // Removes the line. A line added in this opening goes back to the pick list with its price and
    // the stock now stored; a stored line is deleted at the next save.
    void removeLine(int row, Database &db);
    // Drops a line that was moved to another stay: it is gone from the database already.
    void forgetMovedLine(int row);

    // Only stored lines can be moved to another stay.
    bool canMove(int row) const { return row >= 0 && row < lineCount() && line(row).isStored(); }

    ConsumptionChanges changes() const;
    bool hasChanges() const { return !changes().isEmpty(); }
    double totalQuantity() const;
    double totalAmount() const;

private:
    ConsumptionLine *edit(int row);

    StayHeader m_header;
    std::vector<ConsumptionLine> m_lines;
    std::vector<ConsumptionLine> m_deleted; // stored lines removed, state Deleted
    std::vector<GoodsItem> m_goods;
};

struct SavedConsumption {
    Result result;
    std::vector<ChargeLine> receipt; // the lines added by this save, for the receipt
};

// Stores every change in one transaction, only while the stay is still in house. A stay settled
// meanwhile, or a changed line that another desk moved away, refuses the whole save. The goods'
// stock follows the lines in the same transaction (recorded as sales under operatorName).
SavedConsumption saveConsumption(Database &db, const StayHeader &stay, const ConsumptionChanges &changes, const QString &operatorName = {});

// The receipt "frXiaoFeiBill": sCurKHname, sKFcode, sRZcode, sKHname, sKHphone.
BillVariables consumptionReceiptVariables(const QString &hotelName, const StayHeader &stay);
QStringList consumptionReceiptVariableNames();

// Question and message texts of the line commands.
QString deleteLineQuestion(const QString &goodsName);
QString giveFreeQuestion(const QString &goodsName, const QString &roomCode);
inline const QString kNothingToGiveFreeText = QStringLiteral("此表为空，没有项目可以赠送！");
inline const QString kNothingToMoveText = QStringLiteral("此表为空，没有项目可以转房！");
QString lineNotStoredText(const QString &goodsName);
QString stayNotInHouseForChargesText(const QString &stayCode);

} // namespace hotel
