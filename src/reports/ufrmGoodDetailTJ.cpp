/*
 * Builds the report window from the ReportKind::GoodsDetail shape.
 */
#include "reports/ufrmGoodDetailTJ.h"

#include "reports/ReportFamily.h"

namespace hotel {

TfrmGoodDetailTJ::TfrmGoodDetailTJ(TdmData &dm, QWidget *parent) : ReportWindow(dm, hotel::reportShape(ReportKind::GoodsDetail), parent) { }

} // namespace hotel
