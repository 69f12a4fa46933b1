#include "frontdesk/ufrmRoomYuDingEdit.h"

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
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace hotel {

namespace {

ReservationMode reservationMode(int mode)
{
    switch (mode) {
    case EditMode::Edit: return ReservationMode::Edit;
    case EditMode::NewForRoom: return ReservationMode::Board;
    default: return ReservationMode::New;
    }
}

QWidget *dateTimePair(QWidget *parent, QDateEdit *&date, QTimeEdit *&time, const QString &dateName, const QString &timeName)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    date = new QDateEdit(box);
    date->setObjectName(dateName);
    date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date->setCalendarPopup(true);
    time = new QTimeEdit(box);
    time->setObjectName(timeName);
    time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    layout->addWidget(date, 3);
    layout->addWidget(time, 2);
    return box;
}

QComboBox *listBox(QWidget *parent, const QString &name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QLineEdit *textBox(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

} // namespace

TfrmRoomYuDingEdit::TfrmRoomYuDingEdit(TdmData &dm, const Openers &openers, int mode, qint64 reservationId, const QString &roomCode,
                                       QWidget *parent)
    : EditWindow(dm, mode, parent), m_openers(openers), m_id(reservationId), m_boardRoom(roomCode)
{
    setObjectName(QStringLiteral("frmRoomYuDingEdit"));
    setConfirmLeave(true);
    buildForm();
    // Enter in the room and member fields looks them up before it moves on.
    qApp->installEventFilter(this);
    prepare();
}

TfrmRoomYuDingEdit::~TfrmRoomYuDingEdit()
{
    qApp->removeEventFilter(this);
}

bool TfrmRoomYuDingEdit::run(TdmData &dm, const Openers &openers, QWidget *parent, int mode, qint64 reservationId, const QString &roomCode)
{
    TfrmRoomYuDingEdit window(dm, openers, mode, reservationId, roomCode, parent);
    DispFormPos(&window, 1);
    return window.exec() == QDialog::Accepted;
}

void TfrmRoomYuDingEdit::buildForm()
{
    auto *outer = new QVBoxLayout(this);

    auto *head = new QHBoxLayout;
    auto *heading = new QLabel(QStringLiteral("客房预订"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.6);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    heading->setStyleSheet(QStringLiteral("color: #1f3f7a;"));
    head->addWidget(heading);
    head->addStretch(1);
    head->addWidget(new QLabel(QStringLiteral("No:"), this));
    lblYDcode = new QLabel(this);
    lblYDcode->setObjectName(QStringLiteral("lblYDcode"));
    lblYDcode->setMinimumWidth(110);
    lblYDcode->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    head->addWidget(lblYDcode);
    outer->addLayout(head);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("pEdit"));
    panel->setFrameShape(QFrame::StyledPanel);
    auto *grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(7);
    FieldRows rows(grid, 2);

    cbeKFcode = textBox(panel, QStringLiteral("cbeKFcode"));
    m_roomButton = addPickerButton(cbeKFcode, QStringLiteral("btnPickRoom"), QStringLiteral("选择空房"));
    rows.add(QStringLiteral("客房编号："), cbeKFcode, FieldRows::Required);
    cbbKFtype = listBox(panel, QStringLiteral("cbbKFtype"));
    rows.add(QStringLiteral("客房类型："), cbbKFtype, FieldRows::Required);

    rows.add(QStringLiteral("预抵时间："),
             dateTimePair(panel, dtpDDdate, dtpDDtime, QStringLiteral("dtpDDdate"), QStringLiteral("dtpDDtime")));
    rows.add(QStringLiteral("预离时间："),
             dateTimePair(panel, dtpLDdate, dtpLDtime, QStringLiteral("dtpLDdate"), QStringLiteral("dtpLDtime")));
    rows.add(QStringLiteral("保留时间："),
             dateTimePair(panel, dtpBLdate, dtpBLtime, QStringLiteral("dtpBLdate"), QStringLiteral("dtpBLtime")));
    cbbYWemp = listBox(panel, QStringLiteral("cbbYWemp"));
    rows.add(QStringLiteral("服务人员："), cbbYWemp);

    auto *memberBox = new QWidget(panel);
    auto *memberLayout = new QHBoxLayout(memberBox);
    memberLayout->setContentsMargins(0, 0, 0, 0);
    cbIFhuiY = new QCheckBox(QStringLiteral("是否会员"), memberBox);
    cbIFhuiY->setObjectName(QStringLiteral("cbIFhuiY"));
    cbeHYcode = textBox(memberBox, QStringLiteral("cbeHYcode"));
    m_memberButton = addPickerButton(cbeHYcode, QStringLiteral("btnPickMember"), QStringLiteral("选择会员"));
    memberLayout->addWidget(cbIFhuiY);
    memberLayout->addWidget(cbeHYcode, 1);
    rows.add(QStringLiteral("会员编号："), memberBox);
    edtKHname = textBox(panel, QStringLiteral("edtKHname"));
    rows.add(QStringLiteral("宾客姓名："), edtKHname, FieldRows::Required);

    edtKHphone = textBox(panel, QStringLiteral("edtKHphone"));
    rows.add(QStringLiteral("联系电话："), edtKHphone);
    edtKHunit = textBox(panel, QStringLiteral("edtKHunit"));
    rows.add(QStringLiteral("宾客单位："), edtKHunit);
    cbbKHlaiYuan = listBox(panel, QStringLiteral("cbbKHlaiYuan"));
    rows.add(QStringLiteral("客户来源："), cbbKHlaiYuan);
    cbbKHZJtype = listBox(panel, QStringLiteral("cbbKHZJtype"));
    rows.add(QStringLiteral("证件类型："), cbbKHZJtype);
    edtKHZJcode = textBox(panel, QStringLiteral("edtKHZJcode"));
    rows.add(QStringLiteral("证件号码："), edtKHZJcode);
    edtOperEmp = textBox(panel, QStringLiteral("edtOperEmp"));
    edtOperEmp->setReadOnly(true);
    edtOperEmp->setFocusPolicy(Qt::NoFocus);
    rows.add(QStringLiteral("操 作 员："), edtOperEmp);

    Memo1 = new QPlainTextEdit(panel);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setTabChangesFocus(true);
    Memo1->setFixedHeight(64);
    rows.add(QStringLiteral("备    注："), Memo1, FieldRows::Optional, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(rows.row() + 1, 1); // extra height below the fields, not between them
    outer->addWidget(panel, 1);

    auto *bottom = new QHBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("连续新增"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    bottom->addWidget(CheckBox1);

    DBNavigator1 = makeRecordNavigator(
        this, [this] { return m_listGrid; }, [this](qint64 id) { loadReservation(id); });
    DBNavigator1->setEnabled(false); // until there is a register list to move through
    bottom->addWidget(DBNavigator1);
    bottom->addStretch(1);
    Button1 = new QPushButton(QStringLiteral("确定(&S)"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("取消(&C)"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {Button1, Button2}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
    }
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    outer->addLayout(bottom);

    fillListOnEntry(cbbKFtype, [this] { return roomTypeNamesById(db()); });
    fillListOnEntry(cbbYWemp, [this] { return activeEmployees(db()); });
    fillListOnEntry(cbbKHlaiYuan, [this] { return guestSources(db()); });
    fillListOnEntry(cbbKHZJtype, [this] { return idDocumentTypes(db()); });

    connect(cbIFhuiY, &QCheckBox::toggled, this, &TfrmRoomYuDingEdit::setMemberEditable);
    connect(m_roomButton, &QAction::triggered, this, &TfrmRoomYuDingEdit::pickRoom);
    connect(m_memberButton, &QAction::triggered, this, &TfrmRoomYuDingEdit::pickMember);
    connect(Button1, &QPushButton::clicked, this, &TfrmRoomYuDingEdit::saveRecord);
    connect(Button2, &QPushButton::clicked, this, &TfrmRoomYuDingEdit::reject);
    resize(640, 430);
}

void TfrmRoomYuDingEdit::prepare()
{
    const ReservationMode kind = reservationMode(mode());
    setWindowTitle(reservationCaption(kind));
    CheckBox1->setVisible(kind == ReservationMode::New);
    DBNavigator1->setVisible(kind == ReservationMode::Edit);

    if (kind == ReservationMode::Edit) {
        loadReservation(m_id);
        return;
    }
    const ReservationPrefill prefill = prepareReservation(db(), kind, m_boardRoom, dm().session().currentOperator);
    showResult(this, prefill.outcome);
    showForm(prefill.form);
    lockRoom(prefill.roomLocked);
}

void TfrmRoomYuDingEdit::loadReservation(qint64 id)
{
    const Read<ReservationForm> loaded = loadReservationForm(db(), id);
    if (!showResult(this, loaded))
        return;
    m_id = id;
    showForm(*loaded);
}

void TfrmRoomYuDingEdit::showForm(const ReservationForm &f)
{
    lblYDcode->setText(f.number);
    cbeKFcode->setText(f.room);
    cbbKFtype->setEditText(f.roomType);
    dtpDDdate->setDate(f.arrival.date());
    dtpDDtime->setTime(f.arrival.time());
    dtpLDdate->setDate(f.departure.date());
    dtpLDtime->setTime(f.departure.time());
    dtpBLdate->setDate(f.keepUntil.date());
    dtpBLtime->setTime(f.keepUntil.time());
    {
        const QSignalBlocker quiet(cbIFhuiY);
        cbIFhuiY->setChecked(f.member);
    }
    cbeHYcode->setText(f.memberCode);
    setMemberEditable(f.member);
    cbbYWemp->setEditText(f.staff);
    edtKHname->setText(f.guestName);
    edtKHphone->setText(f.guestPhone);
    edtKHunit->setText(f.guestCompany);
    cbbKHlaiYuan->setEditText(f.guestSource);
    cbbKHZJtype->setEditText(f.idType);
    edtKHZJcode->setText(f.idNumber);
    Memo1->setPlainText(f.memo);
    edtOperEmp->setText(f.operatorName);
}

ReservationForm TfrmRoomYuDingEdit::form() const
{
    ReservationForm f;
    f.id = m_id;
    f.number = lblYDcode->text();
    f.room = cbeKFcode->text();
    f.roomType = cbbKFtype->currentText();
    f.arrival = QDateTime(dtpDDdate->date(), dtpDDtime->time());
    f.departure = QDateTime(dtpLDdate->date(), dtpLDtime->time());
    f.keepUntil = QDateTime(dtpBLdate->date(), dtpBLtime->time());
    f.member = cbIFhuiY->isChecked();
    f.memberCode = cbeHYcode->text();
    f.staff = cbbYWemp->currentText();
    f.guestName = edtKHname->text();
    f.guestPhone = edtKHphone->text();
    f.guestCompany = edtKHunit->text();
    f.guestSource = cbbKHlaiYuan->currentText();
    f.idType = cbbKHZJtype->currentText();
    f.idNumber = edtKHZJcode->text();
    f.memo = Memo1->toPlainText();
    f.operatorName = edtOperEmp->text();
    return f;
}

void TfrmRoomYuDingEdit::lockRoom(bool locked)
{
    m_roomLocked = locked;
    setFieldLocked(cbeKFcode, locked);
    setFieldLocked(cbbKFtype, locked);
    // Shown only while it can be used.
    m_roomButton->setVisible(!locked);
}

void TfrmRoomYuDingEdit::setMemberEditable(bool on)
{
    if (!on)
        cbeHYcode->clear();
    setFieldLocked(cbeHYcode, !on);
    m_memberButton->setVisible(on && m_openers.pickMember != nullptr);
}

bool TfrmRoomYuDingEdit::lookupRoom()
{
    const Read<ReservationRoom> room = lookupReservationRoom(db(), cbeKFcode->text());
    if (!showResult(this, room))
        return false;
    cbeKFcode->setText(room->room);
    cbbKFtype->setEditText(room->typeName);
    cbbKFtype->setFocus();
    return true;
}

void TfrmRoomYuDingEdit::pickRoom()
{
    if (m_roomLocked)
        return;
    PickedRoom picked;
    if (!TdlgRoomXz::pick(dm(), this, RoomPickerKind::Reservation, cbeKFcode->text(), m_openers.newRoom, &picked))
        return;
    cbeKFcode->setText(picked.room);
    cbbKFtype->setEditText(picked.typeName);
    cbbKFtype->setFocus();
}

void TfrmRoomYuDingEdit::pickMember()
{
    takeCard(pickCode<UsableCard>(this, cbeHYcode, memberPicker(m_openers, dm(), this), memberLookUp()));
}

void TfrmRoomYuDingEdit::lookupMember()
{
    // An empty number opens the picker first; cancelling it leaves the field as it was.
    takeCard(lookUpCode<UsableCard>(this, cbeHYcode, memberPicker(m_openers, dm(), this), memberLookUp()));
}

std::function<Read<UsableCard>(const QString &)> TfrmRoomYuDingEdit::memberLookUp()
{
    return [this](const QString &code) { return findUsableCard(db(), code); };
}

void TfrmRoomYuDingEdit::takeCard(const Read<UsableCard> &card)
{
    if (!card)
        return;
    ReservationForm f = form();
    applyMemberCard(f, *card);
    edtKHname->setText(f.guestName);
    edtKHphone->setText(f.guestPhone);
    edtKHunit->setText(f.guestCompany);
    cbbKHlaiYuan->setEditText(f.guestSource);
    cbbKHZJtype->setEditText(f.idType);
    edtKHZJcode->setText(f.idNumber);
    cbeHYcode->setText(f.memberCode);
    edtKHZJcode->setFocus();
}

bool TfrmRoomYuDingEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == cbeKFcode || watched == cbeHYcode)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            auto *edit = static_cast<QLineEdit *>(watched);
            if (!edit->isReadOnly()) {
                if (watched == cbeKFcode)
                    lookupRoom();
                else
                    lookupMember();
                return true;
            }
        }
    }
    return EditWindow::eventFilter(watched, event);
}

void TfrmRoomYuDingEdit::followList(DataGrid *grid, std::function<void()> requery)
{
    m_listGrid = grid;
    m_requery = std::move(requery);
    DBNavigator1->setEnabled(grid != nullptr);
}

void TfrmRoomYuDingEdit::saveRecord()
{
    const ReservationMode kind = reservationMode(mode());
    const DeskContext context{dm().session().currentOperator, dm().session().autoEmployeeCode};
    const Result saved = saveReservation(db(), form(), kind, context);
    if (!showResult(this, saved))
        return;
    // A clash renumbers the reservation: the label shows the number it was stored under.
    lblYDcode->setText(saved.number);
    m_id = saved.id;

    if (m_requery) {
        m_requery();
        if (m_listGrid && !m_listGrid->locate(QStringLiteral("F_ID"), saved.id) && kind == ReservationMode::New)
            m_listGrid->last();
    }

    if (kind == ReservationMode::New && CheckBox1->isChecked()) {
        m_id = 0;
        prepare();
        cbeKFcode->setFocus();
        return;
    }
    acceptSaved();
}

} // namespace hotel
