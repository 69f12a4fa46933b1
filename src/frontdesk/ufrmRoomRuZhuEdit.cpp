/*
 * Edits one guest stay in a modal window whose controls are filled from a StayForm and read back
 * into one. The constructor builds the controls, then prepare either loads a stored stay (edit
 * mode) or shows the prefill from prepareCheckIn. Lookups and pickers go through change(), which
 * reads the form, lets a helper edit it and shows the result again. The m_showing flag keeps
 * updateStayPrice from recomputing while values are being shown. Saving passes the form to
 * saveCheckIn, then either clears the form for the next guest or accepts, and run() reports
 * whether anything was saved.
 */
#include "frontdesk/ufrmRoomRuZhuEdit.h"
#include "ui_ufrmRoomRuZhuEdit.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/CodeLookUp.h"
#include "ui/FieldKit.h"
#include "frontdesk/udlgRoomXz.h"
#include "ui/DataGrid.h"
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

// Two patterns split by ';', one for positive and one for negative values; the four places after
// the point match the four decimals given to the price boxes.
const QString kPriceFormat = QStringLiteral(",0.00##;-,0.00##");

// A number box that takes no negative values.
void setNumberShape(NumberBox *box, const QString &format, int decimals, double maximum)
{
    box->setDisplayFormat(format);
    box->setDecimals(decimals);
    box->setRange(0, maximum);
}

// Sets the edit text instead of selecting an item, because the lists fill only on entry and may
// still be empty when a form is shown.
void setComboText(QComboBox *combo, const QString &text)
{
    combo->setEditText(text);
}

} // namespace

// The mode int is cast straight to CheckInMode, and m_ui exists before buildControls runs.
// buildControls must come before prepare, which uses the navigator and the ui fields.
TfrmRoomRuZhuEdit::TfrmRoomRuZhuEdit(TdmData &dm, const Openers &openers, int mode, QWidget *parent, qint64 stayId, const QString &roomCode)
    : EditWindow(dm, mode, parent), m_openers(openers), m_mode(static_cast<CheckInMode>(mode)),
      m_ui(std::make_unique<Ui::TfrmRoomRuZhuEdit>())
{
    setObjectName(QStringLiteral("frmRoomRuZhuEdit"));
    setConfirmLeave(true);
    buildControls();
    setWindowTitle(checkInCaption(m_mode));
    // prepare may clear m_prepared; the window is still built, and run() checks isPrepared before
    // showing it.
    prepare(stayId, roomCode);
    // Enter in the three picker fields runs their lookup before the window moves the focus on.
    qApp->installEventFilter(this);
}

TfrmRoomRuZhuEdit::~TfrmRoomRuZhuEdit() = default;

void TfrmRoomRuZhuEdit::buildControls()
{
    m_ui->setupUi(this);
    // The heading grows with the desktop's font.
    QFont headingFont = m_ui->lblHeading->font();
    // A 9 pt desktop font gives a 14.4 pt bold heading.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    m_ui->lblHeading->setFont(headingFont);

    // All four money boxes take 0 up to kMaxMoney with four decimals.
    for (NumberBox *price : {m_ui->ceKFprice, m_ui->ceRZprice, m_ui->ceYJKprice, m_ui->ceJiaCprice})
        setNumberShape(price, kPriceFormat, 4, kMaxMoney);
    // Set by a member card only: read-only, and Enter passes over it.
    m_ui->rceRZrate->setDisplayFormat(QStringLiteral("0.####"));
    m_ui->rceRZrate->setDecimals(4);
    // Counts are whole numbers from 0 to 99999.
    for (NumberBox *count : {m_ui->rceZSnum, m_ui->rceRZnum})
        setNumberShape(count, QStringLiteral("0"), 0, 99999);

    // Each picker is a QAction on its field. The room one follows lockRoom, the member one follows
    // the member box and its opener, and the reservation one follows whether its opener exists.
    m_roomButton = addPickerButton(m_ui->cbeKFcode, QStringLiteral("actKFcodePick"));
    m_memberButton = addPickerButton(m_ui->cbeHYcode, QStringLiteral("actHYcodePick"));
    m_reservationButton = addPickerButton(m_ui->cbeYDcode, QStringLiteral("actYDcodePick"));

    // The grid is read through a lambda on each move, so a grid set later by setNavigatorGrid
    // takes effect; moving to a row shows that stay by id.
    m_navigator = makeRecordNavigator(
        this, [this] { return m_navigatorGrid; }, [this](qint64 id) { showStay(id); });
    m_navigator->setEnabled(false); // until there is a register list to move through
    // replaceWidget hands back the placeholder's layout item, which the caller owns and deletes;
    // the placeholder widget itself is deleted next.
    delete m_ui->bottomRow->replaceWidget(m_ui->navigatorPlace, m_navigator);
    delete m_ui->navigatorPlace;

    // Lists fill when entered, so they show what other windows stored meanwhile.
    fillListOnEntry(m_ui->cbbKFtype, [this] { return roomTypeNames(db()); });
    fillListOnEntry(m_ui->cbbKHlaiYuan, [this] { return guestSources(db()); });
    fillListOnEntry(m_ui->cbbKHZJtype, [this] { return idDocumentTypes(db()); });
    fillListOnEntry(m_ui->cbbYWemp, [this] { return activeEmployees(db()); });

    // --- Behaviour
    connect(m_ui->ceKFprice, &NumberBox::valueChanged, this, &TfrmRoomRuZhuEdit::updateStayPrice);
    connect(m_ui->rceRZrate, &NumberBox::valueChanged, this, &TfrmRoomRuZhuEdit::updateStayPrice);
    connect(m_ui->cbIFjiaC, &QCheckBox::toggled, this, &TfrmRoomRuZhuEdit::extraBedToggled);
    connect(m_ui->cbIFhuiY, &QCheckBox::toggled, this, &TfrmRoomRuZhuEdit::memberToggled);
    connect(m_roomButton, &QAction::triggered, this, &TfrmRoomRuZhuEdit::pickRoom);
    connect(m_memberButton, &QAction::triggered, this, &TfrmRoomRuZhuEdit::pickMember);
    connect(m_reservationButton, &QAction::triggered, this, &TfrmRoomRuZhuEdit::pickReservation);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &TfrmRoomRuZhuEdit::saveRecord);
    connect(m_ui->btnCancel, &QPushButton::clicked, this, &TfrmRoomRuZhuEdit::reject);

    // A picker nobody offers leaves its button disabled.
    m_reservationButton->setEnabled(static_cast<bool>(m_openers.pickReservation));
    // Extra-bed price and member code start locked; showForm ticking their boxes unlocks them
    // through the toggled handlers.
    setFieldLocked(m_ui->ceJiaCprice, true);
    setFieldLocked(m_ui->cbeHYcode, true);
    m_memberButton->setEnabled(false);
}

void TfrmRoomRuZhuEdit::prepare(qint64 stayId, const QString &roomCode)
{
    // The "连续新增" box only matters for a new stay, and the navigator only for an edited one.
    m_ui->CheckBox1->setVisible(m_mode == CheckInMode::New);
    m_navigator->setVisible(m_mode == CheckInMode::Edit);
    const QString operatorName = dm().session().currentOperator;

    // A stay that cannot be read leaves m_prepared false and the form empty.
    if (m_mode == CheckInMode::Edit) {
        const Read<StayForm> stay = loadStayForm(db(), stayId);
        if (!showResult(this, stay)) {
            m_prepared = false;
            return;
        }
        m_stayId = stayId;
        showForm(*stay);
        m_ui->cbeKFcode->setFocus();
        return;
    }
    // Only the board modes pass the room code. The prefill's outcome is shown as a message, but
    // the form is shown whatever it says.
    const CheckInPrefill prefill = prepareCheckIn(db(), m_mode, m_mode == CheckInMode::New ? QString() : roomCode, operatorName);
    showResult(this, prefill.outcome);
    showForm(prefill.form);
    lockRoom(prefill.roomLocked);
    // The clerk starts where there is something to type.
    if (prefill.roomLocked)
        m_ui->edtKHname->setFocus();
    else
        m_ui->cbeKFcode->setFocus();
}

void TfrmRoomRuZhuEdit::showForm(const StayForm &form)
{
    // The values as given: a stored stay keeps its stored price.
    m_showing = true;
    m_ui->lblRZcode->setText(form.number);
    m_ui->cbeKFcode->setText(form.room);
    setComboText(m_ui->cbbKFtype, form.roomType);
    m_ui->ceKFprice->setValue(form.roomPrice);
    m_ui->rceRZrate->setValue(form.rate);
    m_ui->ceRZprice->setValue(form.stayPrice);
    // Each checkbox comes before its value: unticking clears the field, and the next line then
    // writes the stored value.
    m_ui->cbIFjiaC->setChecked(form.extraBed);
    m_ui->ceJiaCprice->setValue(form.extraBedPrice);
    m_ui->ceYJKprice->setValue(form.deposit);
    m_ui->cbIFhuiY->setChecked(form.member);
    m_ui->cbeHYcode->setText(form.memberCode);
    m_ui->cbZaoCan->setChecked(form.breakfast);
    m_ui->cbJiaoXing->setChecked(form.wakeUpCall);
    m_ui->cbBaoMi->setChecked(form.confidential);
    m_ui->cbVip->setChecked(form.vip);
    m_ui->edtKHname->setText(form.guestName);
    m_ui->edtKHphone->setText(form.guestPhone);
    m_ui->edtKHunit->setText(form.guestCompany);
    setComboText(m_ui->cbbKHlaiYuan, form.guestSource);
    setComboText(m_ui->cbbKHZJtype, form.idType);
    m_ui->edtKHZJcode->setText(form.idNumber);
    m_ui->rceZSnum->setValue(form.nights);
    m_ui->rceRZnum->setValue(form.guests);
    m_ui->cbeYDcode->setText(form.reservationCode);
    setComboText(m_ui->cbbYWemp, form.staff);
    m_ui->Memo1->setPlainText(form.memo);
    m_ui->edtOperEmp->setText(form.operatorName);
    m_showing = false;
}

// The id is not read here; saveRecord sets it from m_stayId.
StayForm TfrmRoomRuZhuEdit::form() const
{
    StayForm f;
    f.number = m_ui->lblRZcode->text();
    f.room = m_ui->cbeKFcode->text();
    f.roomType = m_ui->cbbKFtype->currentText();
    f.roomPrice = m_ui->ceKFprice->value();
    f.rate = m_ui->rceRZrate->value();
    f.stayPrice = m_ui->ceRZprice->value();
    f.extraBed = m_ui->cbIFjiaC->isChecked();
    f.extraBedPrice = m_ui->ceJiaCprice->value();
    f.deposit = m_ui->ceYJKprice->value();
    f.member = m_ui->cbIFhuiY->isChecked();
    f.memberCode = m_ui->cbeHYcode->text();
    f.breakfast = m_ui->cbZaoCan->isChecked();
    f.wakeUpCall = m_ui->cbJiaoXing->isChecked();
    f.confidential = m_ui->cbBaoMi->isChecked();
    f.vip = m_ui->cbVip->isChecked();
    f.guestName = m_ui->edtKHname->text();
    f.guestPhone = m_ui->edtKHphone->text();
    f.guestCompany = m_ui->edtKHunit->text();
    f.guestSource = m_ui->cbbKHlaiYuan->currentText();
    f.idType = m_ui->cbbKHZJtype->currentText();
    f.idNumber = m_ui->edtKHZJcode->text();
    f.nights = m_ui->rceZSnum->intValue();
    f.guests = m_ui->rceRZnum->intValue();
    f.reservationCode = m_ui->cbeYDcode->text();
    f.memo = m_ui->Memo1->toPlainText();
    f.staff = m_ui->cbbYWemp->currentText();
    f.operatorName = m_ui->edtOperEmp->text();
    return f;
}

// A round trip through StayForm lets the shared form helpers do the edit. Because showForm raises
// m_showing, a stay price set by the helper is kept rather than recomputed from price and rate.
void TfrmRoomRuZhuEdit::change(const std::function<void(StayForm &)> &edit)
{
    StayForm f = form();
    edit(f);
    showForm(f);
}

// Room code, type and price lock together, and the room picker is disabled while they are locked.
void TfrmRoomRuZhuEdit::lockRoom(bool locked)
{
    for (QWidget *field :
         {static_cast<QWidget *>(m_ui->cbeKFcode), static_cast<QWidget *>(m_ui->cbbKFtype), static_cast<QWidget *>(m_ui->ceKFprice)})
        setFieldLocked(field, locked);
    m_roomButton->setEnabled(!locked);
}

void TfrmRoomRuZhuEdit::updateStayPrice()
{
    if (m_showing)
        return;
    m_ui->ceRZprice->setValue(stayPriceFor(m_ui->ceKFprice->value(), m_ui->rceRZrate->value()));
}

// Unticking zeroes the bed price, so a saved form carries no price for a bed it does not have.
void TfrmRoomRuZhuEdit::extraBedToggled(bool on)
{
    if (!on)
        m_ui->ceJiaCprice->setValue(0);
    setFieldLocked(m_ui->ceJiaCprice, !on);
}

// Unticking clears the code. The picker button needs both the box ticked and a member opener.
void TfrmRoomRuZhuEdit::memberToggled(bool on)
{
    if (!on)
        m_ui->cbeHYcode->clear();
    setFieldLocked(m_ui->cbeHYcode, !on);
    m_memberButton->setEnabled(on && m_openers.pickMember);
}

// A failed lookup shows its message and leaves the fields and focus as they were.
void TfrmRoomRuZhuEdit::lookUpRoom()
{
    const Read<CheckInRoom> found = lookupCheckInRoom(db(), m_ui->cbeKFcode->text());
    if (!showResult(this, found))
        return;
    change([&found](StayForm &f) {
        f.room = found->room;
        f.roomType = found->typeName;
        setRoomPrice(f, found->price);
    });
    m_ui->cbbKFtype->setFocus();
}

void TfrmRoomRuZhuEdit::pickRoom()
{
    PickedRoom picked;
    // The typed code is passed as the starting point; false from pick means nothing was chosen.
    if (!TdlgRoomXz::pick(dm(), this, RoomPickerKind::CheckIn, m_ui->cbeKFcode->text(), m_openers.newRoom, &picked))
        return;
    change([&picked](StayForm &f) {
        f.room = picked.room;
        f.roomType = picked.typeName;
        setRoomPrice(f, picked.price);
    });
    m_ui->cbbKFtype->setFocus();
}

void TfrmRoomRuZhuEdit::lookUpMember()
{
    // A missing card with a blank code gets a prompt to type one; any other failure is left to the
    // lookup helper.
    const Read<UsableCard> card = lookUpCode<UsableCard>(this, m_ui->cbeHYcode, memberPicker(m_openers, dm(), this), memberLookUp());
    if (card.missing() && m_ui->cbeHYcode->text().trimmed().isEmpty())
        ShowMess(QStringLiteral("请输入会员编号！"), MessKind::Information);
    if (card)
        takeCard(*card);
}

void TfrmRoomRuZhuEdit::pickMember()
{
    // Does nothing unless the member box is ticked.
    if (!m_ui->cbIFhuiY->isChecked())
        return;
    if (const Read<UsableCard> card = pickCode<UsableCard>(this, m_ui->cbeHYcode, memberPicker(m_openers, dm(), this), memberLookUp()))
        takeCard(*card);
}

LookUp<UsableCard> TfrmRoomRuZhuEdit::memberLookUp()
{
    // The lambda captures this, so it is valid only while the window lives.
    return [this](const QString &code) { return findUsableCard(db(), code); };
}

void TfrmRoomRuZhuEdit::takeCard(const UsableCard &card)
{
    // The card's discount always sets the stay price again, also over a price typed by hand.
    change([&card](StayForm &f) { applyMemberCard(f, card); });
    m_ui->edtKHZJcode->setFocus();
}

void TfrmRoomRuZhuEdit::lookUpReservation()
{
    // Only a pending reservation is found; on success its values fill the form and focus moves on.
    const Read<ReservationImport> found = lookupPendingReservation(db(), m_ui->cbeYDcode->text());
    if (!showResult(this, found))
        return;
    change([&found](StayForm &f) { applyReservationImport(f, *found); });
    focusNextChild();
}

void TfrmRoomRuZhuEdit::pickReservation()
{
    // A blank or whitespace-only code from the picker counts as cancelled.
    if (!m_openers.pickReservation)
        return;
    const QString code = m_openers.pickReservation(dm(), this);
    if (code.trimmed().isEmpty())
        return;
    m_ui->cbeYDcode->setText(code.trimmed());
    lookUpReservation();
}

// Installed application-wide, so it sees key presses before the fields do. Plain Enter, with no
// Ctrl, Alt or Shift, in a room or member field runs the lookup, or just moves focus when the
// field is read-only. The reservation field runs its lookup every time. Returning true stops the
// key there; every other event goes to EditWindow.
bool TfrmRoomRuZhuEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_ui->cbeKFcode || watched == m_ui->cbeHYcode || watched == m_ui->cbeYDcode)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            if (watched == m_ui->cbeKFcode) {
                if (!m_ui->cbeKFcode->isReadOnly())
                    lookUpRoom();
                else
                    focusNextChild();
            } else if (watched == m_ui->cbeHYcode) {
                if (!m_ui->cbeHYcode->isReadOnly())
                    lookUpMember();
                else
                    focusNextChild();
            } else {
                lookUpReservation();
            }
            return true;
        }
    }
    return EditWindow::eventFilter(watched, event);
}

void TfrmRoomRuZhuEdit::saveRecord()
{
    // A disabled OK button also blocks a save reached another way.
    if (!m_ui->btnOK->isEnabled())
        return;
    StayForm f = form();
    // m_stayId is 0 unless an edited stay was loaded.
    f.id = m_stayId;
    const Session &session = dm().session();
    const Result result = saveCheckIn(db(), f, m_mode, DeskContext{session.currentOperator, session.autoEmployeeCode});
    if (!showResult(this, result))
        return;
    ++m_savedCount;
    m_lastSavedId = result.id;
    m_ui->lblRZcode->setText(result.number);
    // The clerk is told only when the number they typed was taken; a blank number that got
    // renumbered says nothing.
    if (result.renumbered && !f.number.trimmed().isEmpty())
        ShowMess(QStringLiteral("入住单号 ") + quoted(f.number.trimmed()) + QStringLiteral(" 已被使用，本入住单已保存为 ")
                     + quoted(result.number) + QStringLiteral("。"),
                 MessKind::Information);

    // With "连续新增" the window stays open and m_savedCount keeps counting. Here the prefill's
    // outcome is not shown and the room lock is not reset.
    if (m_mode == CheckInMode::New && m_ui->CheckBox1->isChecked()) {
        // The next guest: a cleared form with the next number.
        const CheckInPrefill next = prepareCheckIn(db(), CheckInMode::New, QString(), session.currentOperator);
        showForm(next.form);
        m_ui->cbeKFcode->setFocus();
        return;
    }
    acceptSaved();
}

// A null grid disables the navigator.
void TfrmRoomRuZhuEdit::setNavigatorGrid(DataGrid *grid)
{
    m_navigatorGrid = grid;
    m_navigator->setEnabled(grid != nullptr);
}

// A failed read keeps the current form and m_stayId.
void TfrmRoomRuZhuEdit::showStay(qint64 id)
{
    const Read<StayForm> stay = loadStayForm(db(), id);
    if (!showResult(this, stay))
        return;
    m_stayId = id;
    showForm(*stay);
}

// The window lives on the stack for the modal exec. A window whose stay could not be read is never
// shown.
bool TfrmRoomRuZhuEdit::run(TdmData &dm, const Openers &openers, QWidget *parent, int mode, qint64 stayId, const QString &roomCode)
{
    TfrmRoomRuZhuEdit window(dm, openers, mode, parent, stayId, roomCode);
    if (!window.isPrepared())
        return false;
    // The navigator's grid is found by object name among the opener's children, only in edit mode.
    if (mode == EditMode::Edit && parent)
        window.setNavigatorGrid(parent->findChild<DataGrid *>(QStringLiteral("DBGridEh1")));
    DispFormPos(&window, 1);
    window.exec();
    // Uses the save count rather than exec's result, so saves made before a later Cancel still
    // count.
    return window.savedCount() > 0;
}

} // namespace hotel
