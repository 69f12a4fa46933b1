/*
 * Declares a ReportWindow whose only member is its constructor.
 */
#pragma once

#include "reports/ReportWindow.h"

namespace hotel {

class TfrmKeFangDetailTJ : public ReportWindow {
    Q_OBJECT
public:
    explicit TfrmKeFangDetailTJ(TdmData &dm, QWidget *parent = nullptr);
};

} // namespace hotel
