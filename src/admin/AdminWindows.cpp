/*
 * Binds admin command codes to factories the command registry calls with the data module and a
 * parent to build each window on demand. Most codes map straight to a window type through
 * makeWindow. The two import codes share one import window, told which table it fills. The about
 * box is built without the data module, and the SQL console code goes to openSqlConsole.
 */
#include "admin/AdminWindows.h"

#include "admin/uFrmAbout.h"
#include "admin/uFrmChangePass.h"
#include "admin/uFrmCustomSet.h"
#include "admin/uFrmDataBack.h"
#include "admin/uFrmDataClear.h"
#include "admin/uFrmExcelImport.h"
#include "admin/uFrmLimitGl.h"
#include "admin/uFrmSqlExec.h"
#include "admin/uFrmSysInfo.h"
#include "ui/CommandRegistry.h"
#include "ui/Openers.h"

namespace hotel {

void registerAdmin(CommandRegistry &registry, Openers &)
{
    registry.addWindow(QStringLiteral("101"), makeWindow<TFrmSysInfo>);
    registry.addWindow(QStringLiteral("102"), makeWindow<TFrmChangePass>);
    registry.addWindow(QStringLiteral("103"), makeWindow<TFrmLimitGl>);
    registry.addWindow(QStringLiteral("105"), makeWindow<TFrmCustomSet>);
    registry.addWindow(QStringLiteral("106"), makeWindow<TFrmDataBack>);
    registry.addWindow(QStringLiteral("107"), makeWindow<TFrmDataClear>);
    // The same import window serves two codes; only the table name passed to it differs,
    // t_employee here and t_KFinfo below.
    registry.addWindow(QStringLiteral("108"), [](TdmData &dm, QWidget *parent) -> QWidget * {
        return new TFrmExcelImport(dm, QStringLiteral("t_employee"), parent);
    });
    registry.addWindow(QStringLiteral("109"), [](TdmData &dm, QWidget *parent) -> QWidget * {
        return new TFrmExcelImport(dm, QStringLiteral("t_KFinfo"), parent);
    });
    registry.addWindow(QString::fromLatin1(kAboutCommand), [](TdmData &, QWidget *parent) -> QWidget * { return new TFrmAbout(parent); });
    registry.addWindow(QString::fromLatin1(kSqlConsoleCommand), openSqlConsole);
}

} // namespace hotel
