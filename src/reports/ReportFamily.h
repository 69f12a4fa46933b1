#pragma once

#include "reports/ReportWindow.h"

namespace hotel {

// The eight report windows, four pairs of a detail and a summary; each window is a ReportWindow of its shape.
enum class ReportKind {
    DailyDetail,
    DailySummary,
    RoomDetail,
    RoomSummary,
    GoodsDetail,
    GoodsSummary,
    StaffDetail,
    StaffSummary,
};

ReportShape reportShape(ReportKind kind);

} // namespace hotel
