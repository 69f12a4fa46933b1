/*
 * Shows the selected room's code and status read-only and offers three status actions (vacant,
 * repair, own use), each enabled by statusActionButtons from the status the room had when the
 * dialog was built. A click asks the action's question, then applyStatusAction writes the change.
 * On success the action's target status is kept and the dialog accepts. A failed result leaves the
 * dialog open for another try, and any other refused result marks the room as changed elsewhere
 * and rejects. run() builds, positions and runs the dialog, then hands back the new status and
 * that flag.
 */
#include "frontdesk/uDlgRoomStatus.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "frontdesk/BoardIcons.h"
#include "ui/FieldKit.h"
#include "frontdesk/RoomStatusActions.h"
#include "ui/Utility.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

// Builds one large action button: the target status's 48-pixel picture above the text, at least 96
// by 86, in a bold font 15% larger than the default. The name becomes the object name.
QToolButton *actionButton(QWidget *parent, const char *name, const QString &text, int pictureStatus)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setIcon(QIcon(roomStatusPixmap(pictureStatus, 48)));
    button->setIconSize(QSize(48, 48));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setMinimumSize(96, 86);
    QFont font = button->font();
    font.setPointSizeF(font.pointSizeF() * 1.15);
    font.setBold(true);
    button->setFont(font);
    return button;
}

} // namespace

TDlgRoomStatus::TDlgRoomStatus(TdmData &dm, const CurrentRoomInfo &room, QWidget *parent) : QDialog(parent), m_dm(dm), m_roomInfo(room)
{
    setObjectName(QStringLiteral("DlgRoomStatus"));
    setWindowTitle(QStringLiteral("重置房间状态"));

    m_room = new QLineEdit(room.roomCode, this);
    m_room->setObjectName(QStringLiteral("edtXMname"));
    m_status = new QLineEdit(room.statusName, this);
    m_status->setObjectName(QStringLiteral("edtRoomStatus"));
    setFieldLocked(m_room, true);
    setFieldLocked(m_status, true);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("所选房间："), m_room);
    fields->addRow(QStringLiteral("当前状态："), m_status);

    m_setVacant = actionButton(this, "sbZK", QStringLiteral("置空"), RoomStatus::Vacant);
    m_repair = actionButton(this, "sbWX", QStringLiteral("维修"), RoomStatus::Repair);
    m_ownUse = actionButton(this, "sbZY", QStringLiteral("自用"), RoomStatus::OwnUse);
    // The flags come from the status captured at construction; the dialog never rereads the room,
    // so a change made at another desk shows up only when the action is refused.
    const StatusActionButtons enabled = statusActionButtons(room.status);
    m_setVacant->setEnabled(enabled.setVacant);
    m_repair->setEnabled(enabled.repair);
    m_ownUse->setEnabled(enabled.ownUse);
    connect(m_setVacant, &QToolButton::clicked, this, [this] { runAction(StatusAction::SetVacant); });
    connect(m_repair, &QToolButton::clicked, this, [this] { runAction(StatusAction::Repair); });
    connect(m_ownUse, &QToolButton::clicked, this, [this] { runAction(StatusAction::OwnUse); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_setVacant);
    buttons->addWidget(m_repair);
    buttons->addWidget(m_ownUse);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(6);
    layout->addLayout(buttons);
}

void TDlgRoomStatus::runAction(StatusAction action)
{
    const CurrentRoomInfo &room = m_roomInfo;
    // Answering no changes nothing and leaves the dialog open on the same room.
    if (ShowMess(statusActionQuestion(action, room.roomCode), MessKind::Question) == kAnswerNo)
        return;
    // The status passed is the one captured when the dialog opened, not a fresh read.
    const Result result = applyStatusAction(m_dm.db(), room.roomCode, room.status, action);
    // A failed result has already been shown by showResult, so the dialog stays open and the other
    // enabled actions can still be tried.
    if (!showResult(this, result)) {
        if (!result.failed()) {
            // The room is no longer what this dialog shows: nothing more can be done here.
            m_changedElsewhere = true;
            reject();
        }
        return;
    }
    // The stored value is the action's target status; run() returns it after exec().
    m_newStatus = statusActionTarget(action);
    accept();
}

int TDlgRoomStatus::run(TdmData &dm, QWidget *parent, const CurrentRoomInfo &room, bool *changedElsewhere)
{
    TDlgRoomStatus dialog(dm, room, parent);
    DispFormPos(&dialog, 1);
    dialog.exec();
    // The flag is written only when the caller passes a pointer; after a reject or a plain close,
    // newStatus() stays -1.
    if (changedElsewhere)
        *changedElsewhere = dialog.roomChangedElsewhere();
    return dialog.newStatus();
}

} // namespace hotel
