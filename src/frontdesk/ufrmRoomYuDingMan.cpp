/*
 * The reservation register: a RegisterWindow built from a fixed shape, with a row of status radio
 * buttons added to its filter rows. Every status click reruns the list, and listQuery adds the
 * checked status to the register's own date, text and side-group filters. New and edit open the
 * reservation window modally over this list; it follows the grid and calls queryRecords after each
 * save. Edit refuses on an empty list, and delete asks about and removes the current row's
 * reservation.
 */
#include "frontdesk/ufrmRoomYuDingMan.h"

#include "data/Messages.h"
#include "frontdesk/DeskPicker.h"
#include "frontdesk/ReservationRegister.h"
#include "frontdesk/ufrmRoomYuDingEdit.h"
#include "ui/DataGrid.h"
#include "ui/EditWindow.h"
#include "ui/Utility.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

// The register's fixed description: names, caption, columns, print template, export sheet and the
// search entries and side groups, all taken from the reservation helpers.
RegisterShape reservationRegisterShape()
{
    RegisterShape shape;
    shape.objectName = QStringLiteral("frmRoomYuDingMan");
    shape.caption = QStringLiteral("客房预订管理");
    shape.layoutName = QStringLiteral("RoomYuDingMan");
    shape.columns = reservationColumns();
    shape.templateName = QStringLiteral("frRoomYuDingMan");
    shape.exportSheet = QStringLiteral("客房预定统计表");
    shape.dateCaption = QStringLiteral("日    期：自");
    shape.searchEntries = reservationSearchEntries();
    shape.sideGroups = reservationSideGroups();
    return shape;
}

} // namespace

TfrmRoomYuDingMan::TfrmRoomYuDingMan(TdmData &dm, const Openers &openers, QWidget *parent)
    : RegisterWindow(dm, reservationRegisterShape(), parent), m_openers(openers)
{
    showReservationStatusNames(grid());

    auto *status = new QGroupBox(this);
    status->setObjectName(QStringLiteral("rgStatus"));
    auto *statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(8, 2, 8, 2);
    // Each radio's id is its index in reservationStatusItems, so checkedId is the status index
    // handed to the query.
    rgStatus = new QButtonGroup(this);
    rgStatus->setObjectName(QStringLiteral("rgStatusGroup"));
    const QStringList items = reservationStatusItems();
    for (int i = 0; i < items.size(); ++i) {
        auto *radio = new QRadioButton(items.at(i), status);
        radio->setObjectName(QStringLiteral("rgStatus%1").arg(i));
        rgStatus->addButton(radio, i);
        statusLayout->addWidget(radio);
    }
    // The first status starts checked, so the first query already has a status to filter on.
    rgStatus->button(0)->setChecked(true);
    statusLayout->addStretch(1);
    filterRows()->addWidget(status);
    // A click reruns the list with the newly checked status.
    connect(rgStatus, &QButtonGroup::idClicked, this, &TfrmRoomYuDingMan::requery);
}

BoundQuery TfrmRoomYuDingMan::listQuery(const RegisterFilter &f) const
{
    return reservationRegisterQuery(
        {f.fromTime, f.toTime, f.searchEntry, f.searchText, std::max(0, rgStatus->checkedId()), f.sideGroup, f.sideValue});
}

Read<QStringList> TfrmRoomYuDingMan::sideNames(int group) const
{
    return reservationSideList(db(), group);
}

bool TfrmRoomYuDingMan::openEditor(int mode, qint64 id)
{
    // The window lives on the stack for the modal run; followList makes its saves reopen this
    // register through queryRecords and move to the saved row.
    TfrmRoomYuDingEdit window(dm(), m_openers, mode, id, QString(), this);
    window.followList(grid(), [this] { queryRecords(); });
    DispFormPos(&window, 1);
    // Only a window closed by a save reports true.
    return window.exec() == QDialog::Accepted;
}

void TfrmRoomYuDingMan::newRecord()
{
    openEditor(EditMode::New, 0);
}

void TfrmRoomYuDingMan::editRecord()
{
    // With no rows there is no F_ID to edit, so the error message is shown instead.
    if (grid()->isEmpty()) {
        ShowMess(kEmptyListText, MessKind::Error);
        return;
    }
    // The current row's F_ID selects the reservation the edit window loads.
    openEditor(EditMode::Edit, grid()->value(QStringLiteral("F_ID")).toLongLong());
}

QString TfrmRoomYuDingMan::deleteQuestion() const
{
    // The question names the row's F_YDcode.
    return reservationDeleteQuestion(grid()->text(QStringLiteral("F_YDcode")));
}

Result TfrmRoomYuDingMan::deleteRow(qint64 id)
{
    return deleteReservation(db(), id);
}

} // namespace hotel
