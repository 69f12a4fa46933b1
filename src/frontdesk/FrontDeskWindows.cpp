/*
 * Registers the front-desk windows with the command registry and fills the Openers callbacks that
 * other windows use to open the check-in, reservation and picker dialogs. Windows are made by
 * factory lambdas keyed by command code. Each edit opener forwards to a static run or pick
 * function with a fixed edit mode and the room or id it was given.
 */
#include "frontdesk/FrontDeskWindows.h"

#include "frontdesk/uDlgRoomYuDingXz.h"
#include "frontdesk/udlgRoomRuZhuXz.h"
#include "frontdesk/ufrmRoomChart.h"
#include "frontdesk/ufrmRoomRuZhuEdit.h"
#include "frontdesk/ufrmRoomRuZhuMan.h"
#include "frontdesk/ufrmRoomStatus.h"
#include "frontdesk/ufrmRoomYuDingEdit.h"
#include "frontdesk/ufrmRoomYuDingMan.h"
#include "ui/CommandRegistry.h"
#include "ui/EditWindow.h"
#include "ui/Openers.h"
#include "ui/Utility.h"

#include <QDate>
#include <QDateEdit>
#include <utility>

namespace hotel {

void registerFrontDesk(CommandRegistry &registry, Openers &openers)
{
    // The windows keep a reference: the openers outlive the registry and every window it makes.
    const Openers &offers = openers;
    registry.addChild(QStringLiteral("301"),
                      [&offers](TdmData &dm, QWidget *parent) -> QWidget * { return new TfrmRoomStatus(dm, offers, parent); });
    registry.addChild(QStringLiteral("306"),
                      [&offers](TdmData &dm, QWidget *parent) -> QWidget * { return new TfrmRoomChart(dm, offers, parent); });
    registry.addWindow(QStringLiteral("302"),
                       [&offers](TdmData &dm, QWidget *parent) -> QWidget * { return new TfrmRoomYuDingMan(dm, offers, parent); });
    registry.addWindow(QStringLiteral("303"),
                       [&offers](TdmData &dm, QWidget *parent) -> QWidget * { return new TfrmRoomRuZhuMan(dm, offers, parent); });

    // A new reservation for the given room: mode NewForRoom, id 0, the room prefilled.
    openers.reserveRoom = [&offers](TdmData &dm, QWidget *parent, const QString &room) {
        return TfrmRoomYuDingEdit::run(dm, offers, parent, EditMode::NewForRoom, 0, room);
    };
    openers.checkInRoom = [&offers](TdmData &dm, QWidget *parent, const QString &room) {
        return TfrmRoomRuZhuEdit::run(dm, offers, parent, EditMode::NewForRoom, 0, room);
    };
    // Editing passes the reservation's id and an empty room.
    openers.editReservation = [&offers](TdmData &dm, QWidget *parent, qint64 reservationId) {
        return TfrmRoomYuDingEdit::run(dm, offers, parent, EditMode::Edit, reservationId, {});
    };
    // Builds the window on the stack and sets its dates by object name; a date control that is not
    // found is skipped. The call is modal and returns true only when the window is accepted.
    openers.reserveRoomOn = [&offers](TdmData &dm, QWidget *parent, const QString &room, const QDate &arrival, const QDate &departure) {
        TfrmRoomYuDingEdit window(dm, offers, EditMode::NewForRoom, 0, room, parent);
        // The nights chosen on the chart (the room is kept until the arrival day); the times keep the
        // window's defaults.
        for (const auto &[name, day] : {std::pair{"dtpDDdate", arrival}, std::pair{"dtpLDdate", departure}, std::pair{"dtpBLdate", arrival}})
            if (auto *date = window.findChild<QDateEdit *>(QString::fromLatin1(name)))
                date->setDate(day);
        DispFormPos(&window, 1);
        return window.exec() == QDialog::Accepted;
    };
    // The pickers need no openers, so these lambdas capture nothing.
    openers.pickReservation = [](TdmData &dm, QWidget *parent) { return TDlgRoomYuDingXz::pick(dm, parent); };
    openers.pickStay = [](TdmData &dm, QWidget *parent, const QString &exclude) { return TdlgRoomRuZhuXz::pick(dm, parent, exclude); };
    // The mode arrives as an int and is handed to run unchanged, together with the stay's id.
    openers.editStay = [&offers](TdmData &dm, QWidget *parent, int mode, qint64 stayId) {
        return TfrmRoomRuZhuEdit::run(dm, offers, parent, mode, stayId);
    };
}

} // namespace hotel
