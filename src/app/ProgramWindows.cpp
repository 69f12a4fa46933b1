// The windows the main window's commands open. Each window adds one line here, for example
//     registry.addWindow("202", makeWindow<TfrmKFinfoMan>);          // modal, placed, logged
//     registry.addChild("301", makeWindow<TfrmRoomStatus>);          // the board, one instance
//     registry.addWindow("108", [](TdmData &dm, QWidget *parent) -> QWidget * {
//         return new TFrmExcelImport(dm, QStringLiteral("t_employee"), parent); });
#include "app/CommandRegistry.h"

namespace hotel {

void registerProgramWindows(CommandRegistry &registry)
{
    (void)registry;
}

} // namespace hotel
