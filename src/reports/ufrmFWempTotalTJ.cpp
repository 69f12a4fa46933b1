/*
 * Builds the report window from the ReportKind::StaffSummary shape.
 */
#include "reports/ufrmFWempTotalTJ.h"

#include "reports/ReportFamily.h"

namespace hotel {

TfrmFWempTotalTJ::TfrmFWempTotalTJ(TdmData &dm, QWidget *parent)
    : ReportWindow(dm, hotel::reportShape(ReportKind::StaffSummary), parent) { }

} // namespace hotel
