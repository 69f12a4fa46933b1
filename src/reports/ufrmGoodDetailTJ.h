/*
 * Declares a ReportWindow adding nothing but its constructor.
 */
#pragma once

#include "reports/ReportWindow.h"

namespace hotel {

class TfrmGoodDetailTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmGoodDetailTJ(TdmData &dm, QWidget *parent = nullptr);
};

} // namespace hotel
