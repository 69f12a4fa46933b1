// The windows the main window's commands open, and the hooks through which windows of one area
// open windows of another. Each window adds its line here.
#include "app/CommandRegistry.h"

#include "billing/ufrmAddXiaoFeiEdit.h"
#include "billing/ufrmRoomJieZhangEdit.h"
#include "frontdesk/RoomPicker.h"
#include "frontdesk/uDlgRoomYuDingXz.h"
#include "frontdesk/udlgRoomXz.h"
#include "frontdesk/udlgRoomRuZhuXz.h"
#include "frontdesk/ufrmRoomRuZhuEdit.h"
#include "frontdesk/ufrmRoomRuZhuMan.h"
#include "frontdesk/ufrmRoomStatus.h"
#include "frontdesk/ufrmRoomYuDingEdit.h"
#include "frontdesk/ufrmRoomYuDingMan.h"
#include "masterdata/ufrmKFinfoEdit.h"
#include "masterdata/ufrmKFinfoMan.h"
#include "masterdata/ufrmKFtypeGL.h"
#include "masterdata/ufrmLCinfoGL.h"
#include "ui/EditWindow.h"
#include "ui/WindowHooks.h"

namespace hotel {

void registerProgramWindows(CommandRegistry &registry)
{
    registry.addChild(QStringLiteral("301"), makeWindow<TfrmRoomStatus>);
    registry.addWindow(QStringLiteral("302"), makeWindow<TfrmRoomYuDingMan>);
    registry.addWindow(QStringLiteral("303"), makeWindow<TfrmRoomRuZhuMan>);
    registry.addWindow(QStringLiteral("202"), makeWindow<TfrmKFinfoMan>);
    registry.addWindow(QStringLiteral("205"), makeWindow<TfrmLCinfoGL>);
    registry.addWindow(QStringLiteral("206"), makeWindow<TfrmKFtypeGL>);

    WindowHooks &hooks = windowHooks();
    hooks.reserveRoom = [](TdmData &dm, QWidget *parent, const QString &room) {
        return TfrmRoomYuDingEdit::run(dm, parent, EditMode::NewForRoom, 0, room);
    };
    hooks.pickReservation = [](TdmData &dm, QWidget *parent) { return TDlgRoomYuDingXz::pick(dm, parent); };
    hooks.pickStay = [](TdmData &dm, QWidget *parent, const QString &exclude) {
        return TdlgRoomRuZhuXz::pick(dm, parent, exclude);
    };
    hooks.editStay = [](TdmData &dm, QWidget *parent, int mode, qint64 stayId) {
        return TfrmRoomRuZhuEdit::run(dm, parent, mode, stayId);
    };
    TfrmRoomYuDingEdit::roomPicker() = [](TdmData &dm, QWidget *parent, QString &room, QString &roomType) {
        PickedRoom picked;
        if (!TdlgRoomXz::pick(dm, parent, RoomPickerKind::Reservation, room, &picked))
            return false;
        room = picked.room;
        roomType = picked.typeName;
        return true;
    };
    hooks.newRoom = [](TdmData &dm, QWidget *parent) { return TfrmKFinfoEdit::run(dm, parent, EditMode::NewForRoom); };
    hooks.addConsumption = &TfrmAddXiaoFeiEdit::run;
    hooks.checkout = &TfrmRoomJieZhangEdit::run;
}

} // namespace hotel
