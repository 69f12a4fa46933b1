/*
 * Edits one reservation in a modal window. run builds the window. prepare fills it either by
 * loading a stored reservation in Edit mode or from prepareReservation's prefill for a new or
 * board-started one. saveRecord writes form() back through saveReservation. Room and member codes
 * are resolved by Enter in their fields, caught by an application-wide event filter, or by picker
 * buttons, and a member card copies its guest data into the form. Once followList attaches a
 * register list, the navigator moves through it and every save requeries it and finds the saved
 * row again.
 */
#include "frontdesk/ufrmRoomYuDingEdit.h"
#include "ui_ufrmRoomYuDingEdit.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "frontdesk/Reservation.h"
#include "ui/CodeLookUp.h"
#include "frontdesk/udlgRoomXz.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"
#include "ui/Openers.h"
#include "ui/Utility.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace hotel {

namespace {

// Any mode other than Edit and NewForRoom, unknown values included, is treated as a new
// reservation.
ReservationMode reservationMode(int mode)
{
    switch (mode) {
    case EditMode::Edit: return ReservationMode::Edit;
    case EditMode::NewForRoom: return ReservationMode::Board;
    default: return ReservationMode::New;
    }
}

// The guest's fields, as a loaded reservation or a taken card fills them.
void showGuest(Ui::TfrmRoomYuDingEdit &ui, const ReservationForm &f)
{
    ui.edtKHname->setText(f.guestName);
    ui.edtKHphone->setText(f.guestPhone);
    ui.edtKHunit->setText(f.guestCompany);
    ui.cbbKHlaiYuan->setEditText(f.guestSource);
    ui.cbbKHZJtype->setEditText(f.idType);
    ui.edtKHZJcode->setText(f.idNumber);
}

} // namespace

TfrmRoomYuDingEdit::TfrmRoomYuDingEdit(TdmData &dm, const Openers &openers, int mode, qint64 reservationId, const QString &roomCode,
                                       QWidget *parent)
    : EditWindow(dm, mode, parent), m_openers(openers), m_id(reservationId), m_boardRoom(roomCode),
      m_ui(std::make_unique<Ui::TfrmRoomYuDingEdit>())
{
    setObjectName(QStringLiteral("frmRoomYuDingEdit"));
    // Leaving the window asks the operator for confirmation first.
    setConfirmLeave(true);
    buildForm();
    // Enter in the room and member fields looks them up before it moves on.
    qApp->installEventFilter(this);
    // Runs last, once the form, buttons and filter are in place.
    prepare();
}

TfrmRoomYuDingEdit::~TfrmRoomYuDingEdit()
{
    // The filter sits on the application object, which outlives this window, so it must come off
    // here.
    qApp->removeEventFilter(this);
}

bool TfrmRoomYuDingEdit::run(TdmData &dm, const Openers &openers, QWidget *parent, int mode, qint64 reservationId, const QString &roomCode)
{
    // A modal window on the stack; true only when it was accepted, that is after a save that did
    // not start over.
    TfrmRoomYuDingEdit window(dm, openers, mode, reservationId, roomCode, parent);
    DispFormPos(&window, 1);
    return window.exec() == QDialog::Accepted;
}

void TfrmRoomYuDingEdit::buildForm()
{
    m_ui->setupUi(this);
    // The heading grows with the desktop's font.
    QFont headingFont = m_ui->lblHeading->font();
    // Scaled from the desktop's size, so a 9-point font becomes 14.4 points.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    m_ui->lblHeading->setFont(headingFont);

    // Pickers are actions added to the code fields; lockRoom and setMemberEditable show or hide
    // them.
    m_roomButton = addPickerButton(m_ui->cbeKFcode, QStringLiteral("btnPickRoom"), QStringLiteral("选择空房"));
    m_memberButton = addPickerButton(m_ui->cbeHYcode, QStringLiteral("btnPickMember"), QStringLiteral("选择会员"));

    // The grid is read through the lambda each time, so a later followList changes what the
    // navigator moves through.
    DBNavigator1 = makeRecordNavigator(
        this, [this] { return m_listGrid; }, [this](qint64 id) { loadReservation(id); });
    DBNavigator1->setEnabled(false); // until there is a register list to move through
    // replaceWidget hands back the placeholder's layout item, which is deleted here; the
    // placeholder widget is deleted on the next line.
    delete m_ui->bottomRow->replaceWidget(m_ui->navigatorPlace, DBNavigator1);
    delete m_ui->navigatorPlace;
    // Enter walks from the check box through the navigator to the buttons, as the row shows them.
    QWidget *previous = m_ui->CheckBox1;
    for (QWidget *button : DBNavigator1->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, m_ui->Button1);

    // Each list gets a function that reads its entries from the database.
    fillListOnEntry(m_ui->cbbKFtype, [this] { return roomTypeNamesById(db()); });
    fillListOnEntry(m_ui->cbbYWemp, [this] { return activeEmployees(db()); });
    fillListOnEntry(m_ui->cbbKHlaiYuan, [this] { return guestSources(db()); });
    fillListOnEntry(m_ui->cbbKHZJtype, [this] { return idDocumentTypes(db()); });

    connect(m_ui->cbIFhuiY, &QCheckBox::toggled, this, &TfrmRoomYuDingEdit::setMemberEditable);
    connect(m_roomButton, &QAction::triggered, this, &TfrmRoomYuDingEdit::pickRoom);
    connect(m_memberButton, &QAction::triggered, this, &TfrmRoomYuDingEdit::pickMember);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TfrmRoomYuDingEdit::saveRecord);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TfrmRoomYuDingEdit::reject);
}

void TfrmRoomYuDingEdit::prepare()
{
    const ReservationMode kind = reservationMode(mode());
    // The keep-open check box shows only for a new reservation, the navigator only when editing.
    setWindowTitle(reservationCaption(kind));
    m_ui->CheckBox1->setVisible(kind == ReservationMode::New);
    DBNavigator1->setVisible(kind == ReservationMode::Edit);

    if (kind == ReservationMode::Edit) {
        // Editing reads the stored reservation; it skips the prefill and leaves the room fields
        // unlocked.
        loadReservation(m_id);
        return;
    }
    const ReservationPrefill prefill = prepareReservation(db(), kind, m_boardRoom, dm().session().currentOperator);
    // The prefill's form and room lock are applied even when its outcome reports a problem.
    showResult(this, prefill.outcome);
    showForm(prefill.form);
    lockRoom(prefill.roomLocked);
}

void TfrmRoomYuDingEdit::loadReservation(qint64 id)
{
    const Read<ReservationForm> loaded = loadReservationForm(db(), id);
    // A failed read leaves m_id and the fields as they were, so the navigator stays on the last
    // good record.
    if (!showResult(this, loaded))
        return;
    m_id = id;
    showForm(*loaded);
}

void TfrmRoomYuDingEdit::showForm(const ReservationForm &f)
{
    m_ui->lblYDcode->setText(f.number);
    m_ui->cbeKFcode->setText(f.room);
    m_ui->cbbKFtype->setEditText(f.roomType);
    m_ui->dtpDDdate->setDate(f.arrival.date());
    m_ui->dtpDDtime->setTime(f.arrival.time());
    m_ui->dtpLDdate->setDate(f.departure.date());
    m_ui->dtpLDtime->setTime(f.departure.time());
    m_ui->dtpBLdate->setDate(f.keepUntil.date());
    m_ui->dtpBLtime->setTime(f.keepUntil.time());
    {
        // Blocked so toggled does not run setMemberEditable yet; it runs once below, after the
        // member code is in place.
        const QSignalBlocker quiet(m_ui->cbIFhuiY);
        m_ui->cbIFhuiY->setChecked(f.member);
    }
    m_ui->cbeHYcode->setText(f.memberCode);
    setMemberEditable(f.member);
    m_ui->cbbYWemp->setEditText(f.staff);
    showGuest(*m_ui, f);
    m_ui->Memo1->setPlainText(f.memo);
    m_ui->edtOperEmp->setText(f.operatorName);
}

ReservationForm TfrmRoomYuDingEdit::form() const
{
    ReservationForm f;
    // Carries the id of the loaded or saved reservation; zero marks one not yet stored.
    f.id = m_id;
    f.number = m_ui->lblYDcode->text();
    f.room = m_ui->cbeKFcode->text();
    f.roomType = m_ui->cbbKFtype->currentText();
    f.arrival = QDateTime(m_ui->dtpDDdate->date(), m_ui->dtpDDtime->time());
    f.departure = QDateTime(m_ui->dtpLDdate->date(), m_ui->dtpLDtime->time());
    f.keepUntil = QDateTime(m_ui->dtpBLdate->date(), m_ui->dtpBLtime->time());
    f.member = m_ui->cbIFhuiY->isChecked();
    f.memberCode = m_ui->cbeHYcode->text();
    f.staff = m_ui->cbbYWemp->currentText();
    f.guestName = m_ui->edtKHname->text();
    f.guestPhone = m_ui->edtKHphone->text();
    f.guestCompany = m_ui->edtKHunit->text();
    f.guestSource = m_ui->cbbKHlaiYuan->currentText();
    f.idType = m_ui->cbbKHZJtype->currentText();
    f.idNumber = m_ui->edtKHZJcode->text();
    f.memo = m_ui->Memo1->toPlainText();
    f.operatorName = m_ui->edtOperEmp->text();
    return f;
}

void TfrmRoomYuDingEdit::lockRoom(bool locked)
{
    // pickRoom checks this flag, since the action can be triggered while it is hidden.
    m_roomLocked = locked;
    setFieldLocked(m_ui->cbeKFcode, locked);
    setFieldLocked(m_ui->cbbKFtype, locked);
    // Shown only while it can be used.
    m_roomButton->setVisible(!locked);
}

void TfrmRoomYuDingEdit::setMemberEditable(bool on)
{
    // Switching membership off also drops the member code.
    if (!on)
        m_ui->cbeHYcode->clear();
    setFieldLocked(m_ui->cbeHYcode, !on);
    // The picker is shown only while membership is on and a pickMember opener exists.
    m_memberButton->setVisible(on && m_openers.pickMember != nullptr);
}

bool TfrmRoomYuDingEdit::lookupRoom()
{
    // On failure the field keeps its text; on success it takes the room as looked up and the room
    // type follows it.
    const Read<ReservationRoom> room = lookupReservationRoom(db(), m_ui->cbeKFcode->text());
    if (!showResult(this, room))
        return false;
    m_ui->cbeKFcode->setText(room->room);
    m_ui->cbbKFtype->setEditText(room->typeName);
    m_ui->cbbKFtype->setFocus();
    return true;
}

void TfrmRoomYuDingEdit::pickRoom()
{
    if (m_roomLocked)
        return;
    PickedRoom picked;
    // The picker starts from the typed code; cancelling it changes nothing.
    if (!TdlgRoomXz::pick(dm(), this, RoomPickerKind::Reservation, m_ui->cbeKFcode->text(), m_openers.newRoom, &picked))
        return;
    m_ui->cbeKFcode->setText(picked.room);
    m_ui->cbbKFtype->setEditText(picked.typeName);
    m_ui->cbbKFtype->setFocus();
}

void TfrmRoomYuDingEdit::pickMember()
{
    // Opens the picker straight away, where lookupMember first looks up the typed number.
    takeCard(pickCode<UsableCard>(this, m_ui->cbeHYcode, memberPicker(m_openers, dm(), this), memberLookUp()));
}

void TfrmRoomYuDingEdit::lookupMember()
{
    // An empty number opens the picker first; cancelling it leaves the field as it was.
    takeCard(lookUpCode<UsableCard>(this, m_ui->cbeHYcode, memberPicker(m_openers, dm(), this), memberLookUp()));
}

std::function<Read<UsableCard>(const QString &)> TfrmRoomYuDingEdit::memberLookUp()
{
    // Captures this, so the function may run only while the window exists.
    return [this](const QString &code) { return findUsableCard(db(), code); };
}

void TfrmRoomYuDingEdit::takeCard(const Read<UsableCard> &card)
{
    // A cancelled or failed lookup leaves the form untouched.
    if (!card)
        return;
    // The card is applied to a copy of the whole form; only the guest fields and the member code
    // are written back.
    ReservationForm f = form();
    applyMemberCard(f, *card);
    showGuest(*m_ui, f);
    m_ui->cbeHYcode->setText(f.memberCode);
    m_ui->edtKHZJcode->setFocus();
}

bool TfrmRoomYuDingEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the room and member code fields are handled.
    if (event->type() == QEvent::KeyPress && (watched == m_ui->cbeKFcode || watched == m_ui->cbeHYcode)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter with Ctrl or Alt passes through untouched.
        if (enter && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            auto *edit = static_cast<QLineEdit *>(watched);
            // A read-only field is locked, so its Enter is passed on.
            if (!edit->isReadOnly()) {
                if (watched == m_ui->cbeKFcode)
                    lookupRoom();
                else
                    lookupMember();
                // The Enter is consumed, so nothing else handles it.
                return true;
            }
        }
    }
    return EditWindow::eventFilter(watched, event);
}

void TfrmRoomYuDingEdit::followList(DataGrid *grid, std::function<void()> requery)
{
    // A null grid detaches the list and disables the navigator.
    m_listGrid = grid;
    m_requery = std::move(requery);
    DBNavigator1->setEnabled(grid != nullptr);
}

void TfrmRoomYuDingEdit::saveRecord()
{
    const ReservationMode kind = reservationMode(mode());
    // Saving uses the session's operator and its automatic employee code.
    const DeskContext context{dm().session().currentOperator, dm().session().autoEmployeeCode};
    const Result saved = saveReservation(db(), form(), kind, context);
    if (!showResult(this, saved))
        return;
    // A clash renumbers the reservation: the label shows the number it was stored under.
    m_ui->lblYDcode->setText(saved.number);
    // The stored id lets a following save or the list relocation find this record.
    m_id = saved.id;

    if (m_requery) {
        m_requery();
        // A new reservation the requeried list cannot locate falls back to its last row.
        if (m_listGrid && !m_listGrid->locate(QStringLiteral("F_ID"), saved.id) && kind == ReservationMode::New)
            m_listGrid->last();
    }

    if (kind == ReservationMode::New && m_ui->CheckBox1->isChecked()) {
        // Starting over clears the id, so the next save stores a new reservation.
        m_id = 0;
        prepare();
        m_ui->cbeKFcode->setFocus();
        return;
    }
    // Closes the window as accepted, so run returns true.
    acceptSaved();
}

} // namespace hotel
