/*
 * Registers the room, floor and room type windows under their command ids and gives the openers a
 * way to start the room editor.
 */
#include "masterdata/MasterDataWindows.h"

#include "masterdata/ufrmKFinfoEdit.h"
#include "masterdata/ufrmKFinfoMan.h"
#include "masterdata/ufrmKFtypeGL.h"
#include "masterdata/ufrmLCinfoGL.h"
#include "ui/CommandRegistry.h"
#include "ui/EditWindow.h"
#include "ui/Openers.h"

namespace hotel {

void registerMasterData(CommandRegistry &registry, Openers &openers)
{
    // Each command id maps to a factory that builds its window.
    registry.addWindow(QStringLiteral("202"), makeWindow<TfrmKFinfoMan>);
    registry.addWindow(QStringLiteral("205"), makeWindow<TfrmLCinfoGL>);
    registry.addWindow(QStringLiteral("206"), makeWindow<TfrmKFtypeGL>);
    // Other windows open a new room through this opener without including the room editor; it runs
    // in NewForRoom mode.
    openers.newRoom = [](TdmData &dm, QWidget *parent) { return TfrmKFinfoEdit::run(dm, parent, EditMode::NewForRoom); };
}

} // namespace hotel
