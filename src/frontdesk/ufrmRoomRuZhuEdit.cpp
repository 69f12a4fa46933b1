#include "frontdesk/ufrmRoomRuZhuEdit.h"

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
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

const QString kPriceFormat = QStringLiteral(",0.00##;-,0.00##");

template <class W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The kit's money box, for amounts that are never negative.
NumberBox *priceBox(QWidget *parent, const char *name)
{
    NumberBox *box = moneyBox(parent, name, kPriceFormat);
    box->setRange(0, kMaxMoney);
    return box;
}

NumberBox *countBox(QWidget *parent, const char *name)
{
    auto *box = named(new NumberBox(QStringLiteral("0"), 0, parent), name);
    box->setRange(0, 99999);
    return box;
}

QComboBox *listBox(QWidget *parent, const char *name)
{
    auto *combo = named(new QComboBox(parent), name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// A check box and the field it switches, side by side in one cell.
QWidget *pair(QWidget *parent, QWidget *first, QWidget *second)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(first);
    row->addWidget(second, 1);
    return box;
}

void setComboText(QComboBox *combo, const QString &text)
{
    combo->setEditText(text);
}

} // namespace

TfrmRoomRuZhuEdit::TfrmRoomRuZhuEdit(TdmData &dm, const Openers &openers, int mode, QWidget *parent, qint64 stayId, const QString &roomCode)
    : EditWindow(dm, mode, parent), m_openers(openers), m_mode(static_cast<CheckInMode>(mode))
{
    setObjectName(QStringLiteral("frmRoomRuZhuEdit"));
    setWindowTitle(checkInCaption(m_mode));
    setConfirmLeave(true);
    buildControls();
    prepare(stayId, roomCode);
    // Enter in the three picker fields runs their lookup before the window moves the focus on.
    qApp->installEventFilter(this);
}

void TfrmRoomRuZhuEdit::buildControls()
{
    auto *heading = new QLabel(QStringLiteral("客房入住"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    auto *numberCaption = new QLabel(QStringLiteral("No:"), this);
    m_number = named(new QLabel(this), "lblRZcode");
    m_number->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    m_number->setMinimumWidth(110);

    // Created in the order the Enter key walks through them.
    m_room = named(new QLineEdit(this), "cbeKFcode");
    m_roomButton = addPickerButton(m_room, QStringLiteral("actKFcodePick"));
    m_roomType = listBox(this, "cbbKFtype");
    m_roomPrice = priceBox(this, "ceKFprice");
    m_rate = named(new NumberBox(QStringLiteral("0.####"), 4, this), "rceRZrate");
    m_rate->setReadOnly(true);
    m_rate->setFocusPolicy(Qt::NoFocus); // set by a member card only: Enter passes over it
    m_stayPrice = priceBox(this, "ceRZprice");
    m_deposit = priceBox(this, "ceYJKprice");
    m_extraBed = named(new QCheckBox(QStringLiteral("是否加床"), this), "cbIFjiaC");
    m_extraBedPrice = priceBox(this, "ceJiaCprice");
    m_member = named(new QCheckBox(QStringLiteral("是否会员"), this), "cbIFhuiY");
    m_memberCode = named(new QLineEdit(this), "cbeHYcode");
    m_memberButton = addPickerButton(m_memberCode, QStringLiteral("actHYcodePick"));
    m_breakfast = named(new QCheckBox(QStringLiteral("提供早餐"), this), "cbZaoCan");
    m_wakeUp = named(new QCheckBox(QStringLiteral("定时叫醒"), this), "cbJiaoXing");
    m_confidential = named(new QCheckBox(QStringLiteral("入住保密"), this), "cbBaoMi");
    m_vip = named(new QCheckBox(QStringLiteral("VIP贵宾"), this), "cbVip");
    m_guestName = named(new QLineEdit(this), "edtKHname");
    m_guestPhone = named(new QLineEdit(this), "edtKHphone");
    m_guestCompany = named(new QLineEdit(this), "edtKHunit");
    m_source = listBox(this, "cbbKHlaiYuan");
    m_idType = listBox(this, "cbbKHZJtype");
    m_idNumber = named(new QLineEdit(this), "edtKHZJcode");
    m_nights = countBox(this, "rceZSnum");
    m_guests = countBox(this, "rceRZnum");
    m_reservation = named(new QLineEdit(this), "cbeYDcode");
    m_reservationButton = addPickerButton(m_reservation, QStringLiteral("actYDcodePick"));
    m_staff = listBox(this, "cbbYWemp");
    m_memo = named(new QPlainTextEdit(this), "Memo1");
    m_memo->setTabChangesFocus(true);
    m_memo->setFixedHeight(54);
    m_operator = named(new QLineEdit(this), "edtOperEmp");
    m_operator->setReadOnly(true);
    m_operator->setFocusPolicy(Qt::NoFocus);
    m_continuous = named(new QCheckBox(QStringLiteral("连续新增"), this), "CheckBox1");
    m_ok = named(new QPushButton(QStringLiteral("确定"), this), "btnOK");
    m_cancel = named(new QPushButton(QStringLiteral("取消"), this), "btnCancel");
    m_ok->setAutoDefault(false);
    m_cancel->setAutoDefault(false);

    m_navigator = makeRecordNavigator(
        this, [this] { return m_navigatorGrid; }, [this](qint64 id) { showStay(id); });
    m_navigator->setEnabled(false); // until there is a register list to move through

    // Lists fill when entered, so they show what other windows stored meanwhile.
    fillListOnEntry(m_roomType, [this] { return roomTypeNames(db()); });
    fillListOnEntry(m_source, [this] { return guestSources(db()); });
    fillListOnEntry(m_idType, [this] { return idDocumentTypes(db()); });
    fillListOnEntry(m_staff, [this] { return activeEmployees(db()); });

    // --- Layout
    auto *top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(numberCaption);
    top->addWidget(m_number);

    auto *roomBox = new QGroupBox(QStringLiteral("客房信息"), this);
    auto *roomGrid = new QGridLayout(roomBox);
    FieldRows roomRows(roomGrid, 2);
    roomRows.add(QStringLiteral("客房编号："), m_room, FieldRows::Required);
    roomRows.add(QStringLiteral("客房类型："), m_roomType, FieldRows::Required);
    roomRows.add(QStringLiteral("客房价格："), m_roomPrice);
    roomRows.add(QStringLiteral("折扣："), m_rate);
    roomRows.add(QStringLiteral("入住价格："), m_stayPrice);
    roomRows.add(QStringLiteral("押 金 款："), m_deposit);
    roomRows.add(QStringLiteral("加床价格："), pair(roomBox, m_extraBed, m_extraBedPrice));
    roomRows.add(QStringLiteral("会员编号："), pair(roomBox, m_member, m_memberCode));
    auto *services = new QWidget(roomBox);
    auto *serviceRow = new QHBoxLayout(services);
    serviceRow->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox *box : {m_breakfast, m_wakeUp, m_confidential, m_vip})
        serviceRow->addWidget(box);
    serviceRow->addStretch();
    roomRows.add(QStringLiteral("服务项目："), services, FieldRows::Optional, 2);

    auto *guestBox = new QGroupBox(QStringLiteral("宾客信息"), this);
    auto *guestGrid = new QGridLayout(guestBox);
    FieldRows guestRows(guestGrid, 2);
    guestRows.add(QStringLiteral("宾客姓名："), m_guestName, FieldRows::Required);
    guestRows.add(QStringLiteral("联系电话："), m_guestPhone);
    guestRows.add(QStringLiteral("宾客单位："), m_guestCompany);
    guestRows.add(QStringLiteral("客户来源："), m_source);
    guestRows.add(QStringLiteral("证件类型："), m_idType);
    guestRows.add(QStringLiteral("证件号码："), m_idNumber);
    guestRows.add(QStringLiteral("预住天数："), m_nights);
    guestRows.add(QStringLiteral("入住人数："), m_guests);
    guestRows.add(QStringLiteral("从预订单导入："), m_reservation);
    guestRows.add(QStringLiteral("服务人员："), m_staff);
    guestRows.add(QStringLiteral("备    注："), m_memo, FieldRows::Optional, 2);
    guestRows.add(QStringLiteral("操 作 员："), m_operator);
    for (QGridLayout *grid : {roomGrid, guestGrid}) {
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(4, 1);
        grid->setColumnMinimumWidth(1, 170);
        grid->setColumnMinimumWidth(4, 170);
    }

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_continuous);
    bottom->addWidget(m_navigator);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(roomBox);
    layout->addWidget(guestBox);
    layout->addLayout(bottom);

    const QList<QWidget *> order{m_room,         m_roomType,      m_roomPrice,  m_rate,       m_stayPrice,    m_deposit,
                                 m_extraBed,     m_extraBedPrice, m_member,     m_memberCode, m_breakfast,    m_wakeUp,
                                 m_confidential, m_vip,           m_guestName,  m_guestPhone, m_guestCompany, m_source,
                                 m_idType,       m_idNumber,      m_nights,     m_guests,     m_reservation,  m_staff,
                                 m_memo,         m_operator,      m_continuous, m_ok,         m_cancel};
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);

    // --- Behaviour
    connect(m_roomPrice, &NumberBox::valueChanged, this, &TfrmRoomRuZhuEdit::updateStayPrice);
    connect(m_rate, &NumberBox::valueChanged, this, &TfrmRoomRuZhuEdit::updateStayPrice);
    connect(m_extraBed, &QCheckBox::toggled, this, &TfrmRoomRuZhuEdit::extraBedToggled);
    connect(m_member, &QCheckBox::toggled, this, &TfrmRoomRuZhuEdit::memberToggled);
    connect(m_roomButton, &QAction::triggered, this, &TfrmRoomRuZhuEdit::pickRoom);
    connect(m_memberButton, &QAction::triggered, this, &TfrmRoomRuZhuEdit::pickMember);
    connect(m_reservationButton, &QAction::triggered, this, &TfrmRoomRuZhuEdit::pickReservation);
    connect(m_ok, &QPushButton::clicked, this, &TfrmRoomRuZhuEdit::saveRecord);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmRoomRuZhuEdit::reject);

    // A picker nobody offers leaves its button disabled.
    m_reservationButton->setEnabled(static_cast<bool>(m_openers.pickReservation));
    setFieldLocked(m_extraBedPrice, true);
    setFieldLocked(m_memberCode, true);
    m_memberButton->setEnabled(false);
}

void TfrmRoomRuZhuEdit::prepare(qint64 stayId, const QString &roomCode)
{
    m_continuous->setVisible(m_mode == CheckInMode::New);
    m_navigator->setVisible(m_mode == CheckInMode::Edit);
    const QString operatorName = dm().session().currentOperator;

    if (m_mode == CheckInMode::Edit) {
        const Read<StayForm> stay = loadStayForm(db(), stayId);
        if (!showResult(this, stay)) {
            m_prepared = false;
            return;
        }
        m_stayId = stayId;
        showForm(*stay);
        m_room->setFocus();
        return;
    }
    const CheckInPrefill prefill = prepareCheckIn(db(), m_mode, m_mode == CheckInMode::New ? QString() : roomCode, operatorName);
    showResult(this, prefill.outcome);
    showForm(prefill.form);
    lockRoom(prefill.roomLocked);
    // The clerk starts where there is something to type.
    if (prefill.roomLocked)
        m_guestName->setFocus();
    else
        m_room->setFocus();
}

void TfrmRoomRuZhuEdit::showForm(const StayForm &form)
{
    // The values as given: a stored stay keeps its stored price.
    m_showing = true;
    m_number->setText(form.number);
    m_room->setText(form.room);
    setComboText(m_roomType, form.roomType);
    m_roomPrice->setValue(form.roomPrice);
    m_rate->setValue(form.rate);
    m_stayPrice->setValue(form.stayPrice);
    m_extraBed->setChecked(form.extraBed);
    m_extraBedPrice->setValue(form.extraBedPrice);
    m_deposit->setValue(form.deposit);
    m_member->setChecked(form.member);
    m_memberCode->setText(form.memberCode);
    m_breakfast->setChecked(form.breakfast);
    m_wakeUp->setChecked(form.wakeUpCall);
    m_confidential->setChecked(form.confidential);
    m_vip->setChecked(form.vip);
    m_guestName->setText(form.guestName);
    m_guestPhone->setText(form.guestPhone);
    m_guestCompany->setText(form.guestCompany);
    setComboText(m_source, form.guestSource);
    setComboText(m_idType, form.idType);
    m_idNumber->setText(form.idNumber);
    m_nights->setValue(form.nights);
    m_guests->setValue(form.guests);
    m_reservation->setText(form.reservationCode);
    setComboText(m_staff, form.staff);
    m_memo->setPlainText(form.memo);
    m_operator->setText(form.operatorName);
    m_showing = false;
}

StayForm TfrmRoomRuZhuEdit::form() const
{
    StayForm f;
    f.number = m_number->text();
    f.room = m_room->text();
    f.roomType = m_roomType->currentText();
    f.roomPrice = m_roomPrice->value();
    f.rate = m_rate->value();
    f.stayPrice = m_stayPrice->value();
    f.extraBed = m_extraBed->isChecked();
    f.extraBedPrice = m_extraBedPrice->value();
    f.deposit = m_deposit->value();
    f.member = m_member->isChecked();
    f.memberCode = m_memberCode->text();
    f.breakfast = m_breakfast->isChecked();
    f.wakeUpCall = m_wakeUp->isChecked();
    f.confidential = m_confidential->isChecked();
    f.vip = m_vip->isChecked();
    f.guestName = m_guestName->text();
    f.guestPhone = m_guestPhone->text();
    f.guestCompany = m_guestCompany->text();
    f.guestSource = m_source->currentText();
    f.idType = m_idType->currentText();
    f.idNumber = m_idNumber->text();
    f.nights = m_nights->intValue();
    f.guests = m_guests->intValue();
    f.reservationCode = m_reservation->text();
    f.memo = m_memo->toPlainText();
    f.staff = m_staff->currentText();
    f.operatorName = m_operator->text();
    return f;
}

void TfrmRoomRuZhuEdit::change(const std::function<void(StayForm &)> &edit)
{
    StayForm f = form();
    edit(f);
    showForm(f);
}

void TfrmRoomRuZhuEdit::lockRoom(bool locked)
{
    for (QWidget *field : {static_cast<QWidget *>(m_room), static_cast<QWidget *>(m_roomType), static_cast<QWidget *>(m_roomPrice)})
        setFieldLocked(field, locked);
    m_roomButton->setEnabled(!locked);
}

void TfrmRoomRuZhuEdit::updateStayPrice()
{
    if (m_showing)
        return;
    m_stayPrice->setValue(stayPriceFor(m_roomPrice->value(), m_rate->value()));
}

void TfrmRoomRuZhuEdit::extraBedToggled(bool on)
{
    if (!on)
        m_extraBedPrice->setValue(0);
    setFieldLocked(m_extraBedPrice, !on);
}

void TfrmRoomRuZhuEdit::memberToggled(bool on)
{
    if (!on)
        m_memberCode->clear();
    setFieldLocked(m_memberCode, !on);
    m_memberButton->setEnabled(on && m_openers.pickMember);
}

void TfrmRoomRuZhuEdit::lookUpRoom()
{
    const Read<CheckInRoom> found = lookupCheckInRoom(db(), m_room->text());
    if (!showResult(this, found))
        return;
    change([&found](StayForm &f) {
        f.room = found->room;
        f.roomType = found->typeName;
        setRoomPrice(f, found->price);
    });
    m_roomType->setFocus();
}

void TfrmRoomRuZhuEdit::pickRoom()
{
    PickedRoom picked;
    if (!TdlgRoomXz::pick(dm(), this, RoomPickerKind::CheckIn, m_room->text(), m_openers.newRoom, &picked))
        return;
    change([&picked](StayForm &f) {
        f.room = picked.room;
        f.roomType = picked.typeName;
        setRoomPrice(f, picked.price);
    });
    m_roomType->setFocus();
}

void TfrmRoomRuZhuEdit::lookUpMember()
{
    const Read<UsableCard> card = lookUpCode<UsableCard>(this, m_memberCode, memberPicker(m_openers, dm(), this), memberLookUp());
    if (card.missing() && m_memberCode->text().trimmed().isEmpty())
        ShowMess(QStringLiteral("请输入会员编号！"), MessKind::Information);
    if (card)
        takeCard(*card);
}

void TfrmRoomRuZhuEdit::pickMember()
{
    if (!m_member->isChecked())
        return;
    if (const Read<UsableCard> card = pickCode<UsableCard>(this, m_memberCode, memberPicker(m_openers, dm(), this), memberLookUp()))
        takeCard(*card);
}

LookUp<UsableCard> TfrmRoomRuZhuEdit::memberLookUp()
{
    return [this](const QString &code) { return findUsableCard(db(), code); };
}

void TfrmRoomRuZhuEdit::takeCard(const UsableCard &card)
{
    // The card's discount always sets the stay price again, also over a price typed by hand.
    change([&card](StayForm &f) { applyMemberCard(f, card); });
    m_idNumber->setFocus();
}

void TfrmRoomRuZhuEdit::lookUpReservation()
{
    const Read<ReservationImport> found = lookupPendingReservation(db(), m_reservation->text());
    if (!showResult(this, found))
        return;
    change([&found](StayForm &f) { applyReservationImport(f, *found); });
    focusNextChild();
}

void TfrmRoomRuZhuEdit::pickReservation()
{
    if (!m_openers.pickReservation)
        return;
    const QString code = m_openers.pickReservation(dm(), this);
    if (code.trimmed().isEmpty())
        return;
    m_reservation->setText(code.trimmed());
    lookUpReservation();
}

bool TfrmRoomRuZhuEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_room || watched == m_memberCode || watched == m_reservation)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
            if (watched == m_room) {
                if (!m_room->isReadOnly())
                    lookUpRoom();
                else
                    focusNextChild();
            } else if (watched == m_memberCode) {
                if (!m_memberCode->isReadOnly())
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
    if (!m_ok->isEnabled())
        return;
    StayForm f = form();
    f.id = m_stayId;
    const Session &session = dm().session();
    const Result result = saveCheckIn(db(), f, m_mode, DeskContext{session.currentOperator, session.autoEmployeeCode});
    if (!showResult(this, result))
        return;
    ++m_savedCount;
    m_lastSavedId = result.id;
    m_number->setText(result.number);
    if (result.renumbered && !f.number.trimmed().isEmpty())
        ShowMess(QStringLiteral("入住单号 ") + quoted(f.number.trimmed()) + QStringLiteral(" 已被使用，本入住单已保存为 ")
                     + quoted(result.number) + QStringLiteral("。"),
                 MessKind::Information);

    if (m_mode == CheckInMode::New && m_continuous->isChecked()) {
        // The next guest: a cleared form with the next number.
        const CheckInPrefill next = prepareCheckIn(db(), CheckInMode::New, QString(), session.currentOperator);
        showForm(next.form);
        m_room->setFocus();
        return;
    }
    acceptSaved();
}

void TfrmRoomRuZhuEdit::setNavigatorGrid(DataGrid *grid)
{
    m_navigatorGrid = grid;
    m_navigator->setEnabled(grid != nullptr);
}

void TfrmRoomRuZhuEdit::showStay(qint64 id)
{
    const Read<StayForm> stay = loadStayForm(db(), id);
    if (!showResult(this, stay))
        return;
    m_stayId = id;
    showForm(*stay);
}

bool TfrmRoomRuZhuEdit::run(TdmData &dm, const Openers &openers, QWidget *parent, int mode, qint64 stayId, const QString &roomCode)
{
    TfrmRoomRuZhuEdit window(dm, openers, mode, parent, stayId, roomCode);
    if (!window.isPrepared())
        return false;
    if (mode == EditMode::Edit && parent)
        window.setNavigatorGrid(parent->findChild<DataGrid *>(QStringLiteral("DBGridEh1")));
    DispFormPos(&window, 1);
    window.exec();
    return window.savedCount() > 0;
}

} // namespace hotel
