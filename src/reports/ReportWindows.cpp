/*
 * Binds the command codes of the reports menu to window factories: code 104 opens the work-log
 * manager, and codes 401 to 408 open the eight report windows, each detail report followed by its
 * summary.
 */
#include "reports/ReportWindows.h"

#include "reports/ufrmYingYeDetailTJ.h"
#include "reports/ufrmYingYeTotalTJ.h"
#include "reports/ufrmKeFangDetailTJ.h"
#include "reports/ufrmKeFangTotalTJ.h"
#include "reports/ufrmGoodDetailTJ.h"
#include "reports/ufrmGoodTotalTJ.h"
#include "reports/ufrmFWempDetailTJ.h"
#include "reports/ufrmFWempTotalTJ.h"
#include "reports/ufrmLogMan.h"
#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

namespace hotel {

void registerReports(CommandRegistry &registry, Openers &)
{
    // Each makeWindow instantiation is handed over as a factory for one window type, so no window
    // is constructed while the codes are registered.
    registry.addWindow(QStringLiteral("104"), makeWindow<TfrmLogMan>);
    registry.addWindow(QStringLiteral("401"), makeWindow<TfrmYingYeDetailTJ>);
    registry.addWindow(QStringLiteral("402"), makeWindow<TfrmYingYeTotalTJ>);
    registry.addWindow(QStringLiteral("403"), makeWindow<TfrmKeFangDetailTJ>);
    registry.addWindow(QStringLiteral("404"), makeWindow<TfrmKeFangTotalTJ>);
    registry.addWindow(QStringLiteral("405"), makeWindow<TfrmGoodDetailTJ>);
    registry.addWindow(QStringLiteral("406"), makeWindow<TfrmGoodTotalTJ>);
    registry.addWindow(QStringLiteral("407"), makeWindow<TfrmFWempDetailTJ>);
    registry.addWindow(QStringLiteral("408"), makeWindow<TfrmFWempTotalTJ>);
}

} // namespace hotel
