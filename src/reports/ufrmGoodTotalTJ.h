/*
 * Declares a ReportWindow adding nothing but its constructor.
 */
#pragma once

#include "reports/ReportWindow.h"

namespace hotel {

class TfrmGoodTotalTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmGoodTotalTJ(TdmData &dm, QWidget *parent = nullptr);
};

} // namespace hotel
