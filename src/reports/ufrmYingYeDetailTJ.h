/*
 * Declares a ReportWindow whose only member is its constructor.
 */
#pragma once

#include "reports/ReportWindow.h"

namespace hotel {

class TfrmYingYeDetailTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmYingYeDetailTJ(TdmData &dm, QWidget *parent = nullptr);
};

} // namespace hotel
