/*
 * Declares a ReportWindow whose only member is its constructor.
 */
#pragma once

#include "reports/ReportWindow.h"

namespace hotel {

class TfrmKeFangTotalTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmKeFangTotalTJ(TdmData &dm, QWidget *parent = nullptr);
};

} // namespace hotel
