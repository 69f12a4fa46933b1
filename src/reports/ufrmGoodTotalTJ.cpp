/*
 * Builds the report window from the ReportKind::GoodsSummary shape.
 */
#include "reports/ufrmGoodTotalTJ.h"

#include "reports/ReportFamily.h"

namespace hotel {

TfrmGoodTotalTJ::TfrmGoodTotalTJ(TdmData &dm, QWidget *parent) : ReportWindow(dm, hotel::reportShape(ReportKind::GoodsSummary), parent) { }

} // namespace hotel
