/*
 * Reservation picker built on DeskPickerDialog, with its own object name, title, layout key and
 * the reservation columns; the grid shows status names. listQuery feeds the base class's room
 * type, guest source and search text into reservationPickerQuery, and pick() returns the trimmed
 * F_YDcode or an empty string.
 */
#include "frontdesk/uDlgRoomYuDingXz.h"

#include "frontdesk/ReservationRegister.h"
#include "ui/Utility.h"

namespace hotel {

TDlgRoomYuDingXz::TDlgRoomYuDingXz(TdmData &dm, QWidget *parent)
    : DeskPickerDialog(dm,
                       {QStringLiteral("DlgRoomYuDingXz"), QStringLiteral("房间预定选择"), QStringLiteral("dlgRoomYuDingXz"),
                        reservationPickerColumns(), kDeskPickerSearchLabel, false},
                       parent)
{
    showReservationStatusNames(grid());
}

QString TDlgRoomYuDingXz::pick(TdmData &dm, QWidget *parent)
{
    TDlgRoomYuDingXz picker(dm, parent);
    DispFormPos(&picker, 1);
    if (picker.exec() != QDialog::Accepted)
        return {};
    return picker.chosenNumber();
}

BoundQuery TDlgRoomYuDingXz::listQuery() const
{
    return reservationPickerQuery({roomType(), guestSource(), searchText()});
}

} // namespace hotel
