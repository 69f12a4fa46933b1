/*
 * Declares a ReportWindow whose only member is its constructor.
 */
#pragma once

#include "reports/ReportWindow.h"

namespace hotel {

class TfrmYingYeTotalTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmYingYeTotalTJ(TdmData &dm, QWidget *parent = nullptr);
};

} // namespace hotel
