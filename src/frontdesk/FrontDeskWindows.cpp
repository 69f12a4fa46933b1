#include "frontdesk/FrontDeskWindows.h"

#include "frontdesk/RoomPicker.h"
#include "frontdesk/uDlgRoomYuDingXz.h"
#include "frontdesk/udlgRoomRuZhuXz.h"
#include "frontdesk/udlgRoomXz.h"
#include "frontdesk/ufrmRoomRuZhuEdit.h"
#include "frontdesk/ufrmRoomRuZhuMan.h"
#include "frontdesk/ufrmRoomStatus.h"
#include "frontdesk/ufrmRoomYuDingEdit.h"
#include "frontdesk/ufrmRoomYuDingMan.h"
#include "ui/CommandRegistry.h"
#include "ui/EditWindow.h"
#include "ui/Openers.h"

namespace hotel {

void registerFrontDesk(CommandRegistry &registry, Openers &openers)
{
    registry.addChild(QStringLiteral("301"), makeWindow<TfrmRoomStatus>);
    registry.addWindow(QStringLiteral("302"), makeWindow<TfrmRoomYuDingMan>);
    registry.addWindow(QStringLiteral("303"), makeWindow<TfrmRoomRuZhuMan>);

    openers.reserveRoom = [](TdmData &dm, QWidget *parent, const QString &room) {
        return TfrmRoomYuDingEdit::run(dm, parent, EditMode::NewForRoom, 0, room);
    };
    openers.pickReservation = [](TdmData &dm, QWidget *parent) { return TDlgRoomYuDingXz::pick(dm, parent); };
    openers.pickStay = [](TdmData &dm, QWidget *parent, const QString &exclude) {
        return TdlgRoomRuZhuXz::pick(dm, parent, exclude);
    };
    openers.editStay = [](TdmData &dm, QWidget *parent, int mode, qint64 stayId) {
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
}

} // namespace hotel
