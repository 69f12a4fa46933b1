/*
 * Builds the report window from the ReportKind::DailyDetail shape.
 */
#include "reports/ufrmYingYeDetailTJ.h"

#include "reports/ReportFamily.h"

namespace hotel {

TfrmYingYeDetailTJ::TfrmYingYeDetailTJ(TdmData &dm, QWidget *parent) : ReportWindow(dm, hotel::reportShape(ReportKind::DailyDetail), parent)
{
}

} // namespace hotel
