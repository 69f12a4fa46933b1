#pragma once

#include "data/SqlQuery.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace hotel {

class Database;

// The values of a report's filter panel as they stand; empty texts and unticked dates add no condition.
// Each report reads the fields its window shows.
struct ReportFilter {
    std::optional<QDate> fromDate; // the first range: 营业日期, 入住日期 or 消费日期
    std::optional<QDate> toDate;
    std::optional<QDate> fromDate2; // the room detail's 结帐日期
    std::optional<QDate> toDate2;
    QString room;             // 客房编号
    QString roomType;         // 客房类型
    QString stay;             // 入住单号
    QString member;           // 会员编号
    QString staff;            // 服务人员
    QString guest;            // 宾客姓名
    QString source;           // 客户来源
    QString goodName;         // 项目名称
    QString paymentKind;      // 收款方式
    QString collector;        // 收 款 人
    bool includeOpen = false; // 包含未结帐
};

// The payment kind of the daily reports' deposit rows.
inline const QString kDepositPaymentText = QStringLiteral("押金款");

// Every report is one statement whose rows go straight to the grid: nothing is written anywhere, so
// several desks may run reports at once. The daily figure is the deposits taken at check-in, dated by
// the check-in, plus the settled amounts, dated by the checkout; a checkout charged to account counts
// like a paid one, with its empty payment kind.

// Daily detail: one row per deposit and per settlement in the range, by date.
BoundQuery dailyDetailQuery(const ReportFilter &filter);
// Daily summary: F_XFdate (yyyy-MM-dd), F_XFtotal per day; days of 0 left out.
BoundQuery dailySummaryQuery(const ReportFilter &filter);
// Room detail: the stays themselves, every column.
BoundQuery roomDetailQuery(const ReportFilter &filter);
// Room summary: F_KFcode, F_XFtotal per room.
BoundQuery roomSummaryQuery(const ReportFilter &filter);
// Goods detail: the charge lines, live and archived.
BoundQuery goodsDetailQuery(const ReportFilter &filter);
// Goods summary: F_goodCode, F_goodName, F_unit, F_amount, F_totalPrice per item and unit.
BoundQuery goodsSummaryQuery(const ReportFilter &filter);
// Staff detail: the rows of the daily detail, deposits of open stays only with includeOpen.
BoundQuery staffDetailQuery(const ReportFilter &filter);
// Staff summary: F_KFcode (the staff member), F_XFtotal: deposits to the serving staff member,
// settlements to the collector (a charge to account has none: its row has an empty name).
BoundQuery staffSummaryQuery(const ReportFilter &filter);

// Entries of the filter drop-downs.
Read<QStringList> reportStaffNames(Database &db);
Read<QStringList> reportRoomTypeNames(Database &db);
Read<QStringList> reportGuestSources(Database &db);
Read<QStringList> reportPaymentKinds(Database &db);

} // namespace hotel
