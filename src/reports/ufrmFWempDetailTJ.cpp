/*
 * Builds the report window from the ReportKind::StaffDetail shape.
 */
#include "reports/ufrmFWempDetailTJ.h"

#include "reports/ReportFamily.h"

namespace hotel {

TfrmFWempDetailTJ::TfrmFWempDetailTJ(TdmData &dm, QWidget *parent) : ReportWindow(dm, hotel::reportShape(ReportKind::StaffDetail), parent)
{
}

} // namespace hotel
