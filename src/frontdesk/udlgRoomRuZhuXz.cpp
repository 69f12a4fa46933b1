/*
 * Stay picker built on DeskPickerDialog with the stay columns. The stay number to leave out is
 * trimmed once in the constructor and passed, together with the base class's room type, guest
 * source and search text, into each stayPickerQuery.
 */
#include "frontdesk/udlgRoomRuZhuXz.h"

#include "frontdesk/StayRegister.h"
#include "ui/Utility.h"

namespace hotel {

TdlgRoomRuZhuXz::TdlgRoomRuZhuXz(TdmData &dm, const QString &excludeNumber, QWidget *parent)
    // Its own layout name: the reservation picker's columns are different ones.
    : DeskPickerDialog(dm,
                       {QStringLiteral("dlgRoomRuZhuXz"), QStringLiteral("房间入住选择"), QStringLiteral("dlgRoomRuZhuXz"), stayColumns(),
                        kDeskPickerSearchLabel, true},
                       parent),
      m_exclude(excludeNumber.trimmed())
{
}

// Closing or cancelling gives an empty string; otherwise the chosen row's F_RZcode is returned,
// trimmed.
QString TdlgRoomRuZhuXz::pick(TdmData &dm, QWidget *parent, const QString &excludeNumber)
{
    TdlgRoomRuZhuXz picker(dm, excludeNumber, parent);
    DispFormPos(&picker, 1);
    if (picker.exec() != QDialog::Accepted)
        return {};
    return picker.chosenNumber();
}

BoundQuery TdlgRoomRuZhuXz::listQuery() const
{
    return stayPickerQuery({m_exclude, roomType(), guestSource(), searchText()});
}

} // namespace hotel
