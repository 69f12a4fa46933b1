/*
 * Declares a ReportWindow whose only member is its constructor.
 */
#pragma once

#include "reports/ReportWindow.h"

namespace hotel {

class TfrmFWempDetailTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmFWempDetailTJ(TdmData &dm, QWidget *parent = nullptr);
};

} // namespace hotel
