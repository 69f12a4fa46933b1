/*
 * Builds the report window from the ReportKind::RoomSummary shape.
 */
#include "reports/ufrmKeFangTotalTJ.h"

#include "reports/ReportFamily.h"

namespace hotel {

TfrmKeFangTotalTJ::TfrmKeFangTotalTJ(TdmData &dm, QWidget *parent) : ReportWindow(dm, hotel::reportShape(ReportKind::RoomSummary), parent)
{
}

} // namespace hotel
