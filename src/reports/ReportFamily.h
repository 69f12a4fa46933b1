#pragma once

#include "reports/ReportWindow.h"

namespace hotel {

// The eight report windows, four pairs of a detail and a summary.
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

class TfrmYingYeDetailTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmYingYeDetailTJ(TdmData &dm, QWidget *parent = nullptr);
};

class TfrmYingYeTotalTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmYingYeTotalTJ(TdmData &dm, QWidget *parent = nullptr);
};

class TfrmKeFangDetailTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmKeFangDetailTJ(TdmData &dm, QWidget *parent = nullptr);
};

class TfrmKeFangTotalTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmKeFangTotalTJ(TdmData &dm, QWidget *parent = nullptr);
};

class TfrmGoodDetailTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmGoodDetailTJ(TdmData &dm, QWidget *parent = nullptr);
};

class TfrmGoodTotalTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmGoodTotalTJ(TdmData &dm, QWidget *parent = nullptr);
};

class TfrmFWempDetailTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmFWempDetailTJ(TdmData &dm, QWidget *parent = nullptr);
};

class TfrmFWempTotalTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmFWempTotalTJ(TdmData &dm, QWidget *parent = nullptr);
};

} // namespace hotel
