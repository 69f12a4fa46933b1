/*
 * Builds the report window from the ReportKind::RoomDetail shape.
 */
#include "reports/ufrmKeFangDetailTJ.h"

#include "reports/ReportFamily.h"

namespace hotel {

TfrmKeFangDetailTJ::TfrmKeFangDetailTJ(TdmData &dm, QWidget *parent) : ReportWindow(dm, hotel::reportShape(ReportKind::RoomDetail), parent)
{
}

} // namespace hotel
