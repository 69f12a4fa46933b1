/*
 * Runs a register of stays by handing RegisterWindow a fixed shape (captions, columns, report
 * template, search entries and side groups) and filling in its hooks: the list query built from
 * the current filter, the side-group names, the editor opened through the openers' editStay
 * callable, and the deletion of a stay by id.
 */
#include "frontdesk/ufrmRoomRuZhuMan.h"

#include "data/DataModule.h"
#include "frontdesk/DeskPicker.h"
#include "frontdesk/StayRegister.h"
#include "ui/DataGrid.h"
#include "ui/Openers.h"

namespace hotel {

namespace {

// Built anew for each window and passed to the base class constructor, which runs before m_openers
// is set.
RegisterShape stayRegisterShape()
{
    RegisterShape shape;
    shape.objectName = QStringLiteral("frmRoomRuZhuMan");
    shape.caption = QStringLiteral("客房入住管理");
    shape.layoutName = QStringLiteral("RoomRuZhuMan");
    shape.columns = stayColumns();
    shape.templateName = QStringLiteral("frRoomRuZhuMan");
    shape.exportSheet = QStringLiteral("客房入住统计表");
    shape.dateCaption = QStringLiteral("日  期：自");
    shape.searchEntries = staySearchEntries();
    shape.sideGroups = staySideGroups();
    return shape;
}

} // namespace

TfrmRoomRuZhuMan::TfrmRoomRuZhuMan(TdmData &dm, const Openers &openers, QWidget *parent)
    : RegisterWindow(dm, stayRegisterShape(), parent), m_openers(openers)
{
}

BoundQuery TfrmRoomRuZhuMan::listQuery(const RegisterFilter &f) const
{
    // The braced list fills the query's argument struct in the order it declares its fields, so
    // these six values must stay in that order.
    return stayRegisterQuery({f.fromTime, f.toTime, f.searchEntry, f.searchText, f.sideGroup, f.sideValue});
}

Read<QStringList> TfrmRoomRuZhuMan::sideNames(int group) const
{
    return staySideList(db(), group);
}

bool TfrmRoomRuZhuMan::hasEditor() const
{
    // False when editStay holds no callable; openEditor calls it without checking.
    return static_cast<bool>(m_openers.editStay);
}

bool TfrmRoomRuZhuMan::openEditor(int mode, qint64 id)
{
    return m_openers.editStay(dm(), this, mode, id);
}

QString TfrmRoomRuZhuMan::deleteQuestion() const
{
    // The question is built from the F_RZcode the grid shows in its current row.
    return stayDeleteQuestion(grid()->text(QStringLiteral("F_RZcode")));
}

Result TfrmRoomRuZhuMan::deleteRow(qint64 id)
{
    // Deletes by id only; the grid row is not consulted here.
    return deleteStay(db(), id);
}

} // namespace hotel
