#pragma once

// Shift handover of the cash desk: the period since the last handover, the money taken in during it,
// the amount handed on, and the chain of handovers in JiaoBanR.

#include "data/Result.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace hotel {

class Database;

// Start of the very first shift.
inline const QString kFirstShiftStart = QStringLiteral("2000-01-01 00:00:01");
inline const QString kHandoverLogText = QStringLiteral("员工交班！");
inline const QString kEmptyShiftNameText = QStringLiteral("班次名称不能为空！");
// Another desk stored a handover while this one was open.
inline const QString kHandoverTakenText = QStringLiteral(
    "其他操作员刚刚完成了交班，本班的时间和金额已按最新交班重新计算，请核对后再确定交班！");
// Money came in (or a stay changed) inside the period while the window was open.
inline const QString kIncomeChangedText = QStringLiteral("本班收入在交班窗口打开后发生了变化，已重新计算，请核对后再确定交班！");
inline const QString kHandoverOpenFailedText = QStringLiteral("读取上次交班记录或本班收入失败，请检查数据连接后重新打开交班窗口！");

// The money taken in during a shift: the cash book's rows no handover has claimed yet.
struct ShiftIncome {
    double deposits = 0;       // deposits taken at check-in, and later changes to them
    double settledAmounts = 0; // amounts due of paid checkouts
    double total() const;
};

// What the handover window opens with.
struct HandoverOpening {
    Result result;             // not ok: the figures could not be read; nothing may be recorded
    qint64 lastHandoverId = 0; // the handover this shift follows; 0 before the first one
    QString fromText;          // start of the period, "yyyy-MM-dd HH:mm:ss"
    QString toText;            // end of the period: the moment the window opened
    double beginPrice = 0;     // handed on by the previous shift
    ShiftIncome income;
};

// Reads the last handover and the income stored since it. The first shift starts at kFirstShiftStart.
HandoverOpening openHandover(Database &db, const QDateTime &now);

// The income no handover has counted yet: every deposit, deposit change and paid settlement stored
// since the last handover, whatever times were typed for them.
Read<ShiftIncome> unclaimedIncome(Database &db);

// Amount handed on := previous balance + income - takings paid in + takings added, kept to 4 decimals
// like all money.
double handoverEndAmount(double beginPrice, double income, double paidIn, double added);

// What the employee confirms.
struct HandoverEntry {
    double paidIn = 0; // 上交营业款
    double added = 0;  // 补充营业款
    QString shiftName;
    QString employee;
    QString note;
};

struct HandoverRecord {
    Result result;              // id: the stored row
    bool periodChanged = false; // refused because the period or its income changed: open it again
};

// Stores one JiaoBanR row for the opened period, claims the cash book's unclaimed rows for it in the
// same transaction, and logs it. Refused (nothing stored) when the shift name is empty, when another
// handover was stored since the opening, or when the claimed income differs from the one shown.
HandoverRecord recordHandover(Database &db, const HandoverOpening &opening, const HandoverEntry &entry);

// The shift names of the code list "banci".
Read<QStringList> shiftNameEntries(Database &db);

} // namespace hotel
