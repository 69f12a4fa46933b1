/*
 * Declares a ReportWindow adding nothing but its constructor.
 */
#pragma once

#include "reports/ReportWindow.h"

namespace hotel {

class TfrmFWempTotalTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmFWempTotalTJ(TdmData &dm, QWidget *parent = nullptr);
};

} // namespace hotel
