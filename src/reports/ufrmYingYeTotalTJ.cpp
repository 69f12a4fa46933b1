/*
 * Builds the report window from the ReportKind::DailySummary shape.
 */
#include "reports/ufrmYingYeTotalTJ.h"

#include "reports/ReportFamily.h"

namespace hotel {

TfrmYingYeTotalTJ::TfrmYingYeTotalTJ(TdmData &dm, QWidget *parent) : ReportWindow(dm, hotel::reportShape(ReportKind::DailySummary), parent)
{
}

} // namespace hotel
