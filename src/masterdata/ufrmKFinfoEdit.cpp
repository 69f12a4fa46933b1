/*
 * Builds the room editor dialog and drives it for new rooms, rooms added for a reservation, and
 * edits of a loaded room. showRoom and clearFields fill the fields under m_loading, which stops
 * the type and floor combos from looking up codes meanwhile; choosing a type or floor by hand
 * fetches its code into a read-only field. roomFromFields turns the form into a Room, and
 * saveRecord hands it to saveRoom together with m_origin, the id, number and status as loaded, so
 * that changes made elsewhere are detected. After each save, m_origin moves to what was stored.
 */
#include "masterdata/ufrmKFinfoEdit.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "masterdata/RadioGroup.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"
#include "ui/Utility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace hotel {

namespace {

QPlainTextEdit *memo(const QString &name, QWidget *parent)
{
    auto *edit = new QPlainTextEdit(parent);
    edit->setObjectName(name);
    // Tab moves to the next control instead of typing a tab into the text.
    edit->setTabChangesFocus(true);
    edit->setFixedHeight(54);
    return edit;
}

} // namespace

TfrmKFinfoEdit::TfrmKFinfoEdit(TdmData &dm, int mode, QWidget *parent, DataGrid *registerGrid)
    : EditWindow(dm, mode, parent), m_registerGrid(registerGrid)
{
    setObjectName(QStringLiteral("frmKFinfoEdit"));
    setWindowTitle(mode == EditMode::Edit ? QStringLiteral("客房信息 - 修改") : QStringLiteral("客房信息 - 新增"));
    buildForm();
    clearFields();
}

void TfrmKFinfoEdit::buildForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(14, 12, 14, 10);
    outer->setSpacing(10);

    auto *fields = new QGridLayout;
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(7);
    FieldRows rows(fields, 2);

    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("edtKFcode"));
    m_code->setMaxLength(12); // t_KFinfo.F_KFcode holds twelve characters
    rows.add(QStringLiteral("客房编号："), m_code, FieldRows::Required);
    rows.newRow();

    m_typeName = new QComboBox(this);
    m_typeName->setObjectName(QStringLiteral("cbbFxName"));
    m_typeCode = readOnlyField(QStringLiteral("edtLXcode"), this);
    rows.add(QStringLiteral("客房类型："), m_typeName, FieldRows::Required);
    rows.add(QStringLiteral("类型编号："), m_typeCode);

    m_floorName = new QComboBox(this);
    m_floorName->setObjectName(QStringLiteral("cbbLCname"));
    m_floorCode = readOnlyField(QStringLiteral("edtLCcode"), this);
    rows.add(QStringLiteral("楼    层："), m_floorName, FieldRows::Required);
    rows.add(QStringLiteral("楼层编号："), m_floorCode);

    // Counts take decimals as typed; the integer part is stored.
    m_guests = new NumberBox(QStringLiteral("0.##"), 2, this);
    m_guests->setObjectName(QStringLiteral("rceEDRnum"));
    m_beds = new NumberBox(QStringLiteral("0.##"), 2, this);
    m_beds->setObjectName(QStringLiteral("rceCnum"));
    rows.add(QStringLiteral("额定人数："), m_guests);
    rows.add(QStringLiteral("床    数："), m_beds);

    // The status items sit in six columns, and the group's object name is the focus key that
    // saveRoom's status refusal names.
    m_status = new RadioGroup(QStringLiteral("rgStatus"), QString(), roomStatusItems(), 6, this);
    rows.add(QStringLiteral("状    态："), m_status, FieldRows::Optional, 2);

    m_description = memo(QStringLiteral("memKFmem"), this);
    rows.add(QStringLiteral("客房描述："), m_description, FieldRows::Optional, 2);
    m_remark = memo(QStringLiteral("memMem"), this);
    rows.add(QStringLiteral("备    注："), m_remark, FieldRows::Optional, 2);

    m_shareable = new QCheckBox(QStringLiteral("是否可拼房"), this);
    m_shareable->setObjectName(QStringLiteral("cbIFkPin"));
    rows.add(QString(), m_shareable);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(4, 1);
    outer->addLayout(fields);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);

    auto *bottom = new QHBoxLayout;
    m_continuous = new QCheckBox(QStringLiteral("连续新增"), this);
    m_continuous->setObjectName(QStringLiteral("CheckBox1"));
    // Continuous entry applies only to plain adding, so the box is hidden for edits and for rooms
    // added for a reservation.
    m_continuous->setVisible(mode() == EditMode::New);
    bottom->addWidget(m_continuous);

    // The navigator walks the register grid's rows; moving to the row already shown does not
    // reload it.
    m_navigator = makeRecordNavigator(
        this, [this] { return m_registerGrid; },
        [this](qint64 id) {
            if (id != m_origin.id)
                loadRoom(id);
        });
    // run() opens the editor without a register grid, so the navigator stays hidden there.
    m_navigator->setVisible(mode() == EditMode::Edit && m_registerGrid);
    bottom->addWidget(m_navigator);
    bottom->addStretch(1);

    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("Button2"));
    m_cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton *b : {m_ok, m_cancel}) {
        // Not auto-default, so focusing a button does not make it the dialog's default.
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
        bottom->addWidget(b);
    }
    outer->addLayout(bottom);

    connect(m_ok, &QPushButton::clicked, this, [this] { saveRecord(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_typeName, &QComboBox::currentIndexChanged, this, [this] { typeChosen(); });
    connect(m_floorName, &QComboBox::currentIndexChanged, this, [this] { floorChosen(); });

    // The lists are filled now and again on entry, so types and floors added meanwhile appear.
    const auto fill = [this](QComboBox *combo, Read<QStringList> (*names)(Database &)) {
        // A failed read is shown first, and the list is then filled from whatever the read holds;
        // on each entry the list is refilled through the same function.
        const Read<QStringList> entries = names(db());
        showResult(this, entries);
        fillList(combo, *entries);
        fillListOnEntry(combo, [this, names] { return names(db()); });
    };
    fill(m_typeName, roomTypeChoices);
    fill(m_floorName, floorChoices);

    setTabOrder(m_code, m_typeName);
    setTabOrder(m_typeName, m_floorName);
    setTabOrder(m_floorName, m_guests);
    setTabOrder(m_guests, m_beds);
    resize(560, sizeHint().height());
}

bool TfrmKFinfoEdit::run(TdmData &dm, QWidget *parent, int mode, qint64 id, QString *savedRoomCode)
{
    TfrmKFinfoEdit editor(dm, mode, parent);
    // An edit whose room cannot be loaded returns false without showing the window, after the load
    // has shown its message.
    if (mode == EditMode::Edit && !editor.loadRoom(id))
        return false;
    // The member picker opens it where it falls.
    if (mode != EditMode::NewForReserved)
        DispFormPos(&editor, 1);
    editor.exec();
    // savedRoomCode gets the number of the last save, and only when at least one save succeeded.
    if (savedRoomCode && editor.savedAny())
        *savedRoomCode = editor.lastSavedCode();
    return editor.savedAny();
}

bool TfrmKFinfoEdit::loadRoom(qint64 id)
{
    const Read<Room> room = hotel::loadRoom(db(), id);
    if (!showResult(this, room))
        return false;
    showRoom(*room);
    // m_origin is set only after a successful load, so a failed navigation leaves the previous
    // origin in place.
    m_origin.id = room->id;
    m_origin.code = room->code;
    m_origin.status = room->status;
    return true;
}

void TfrmKFinfoEdit::clearFields()
{
    // m_loading keeps the combo signals raised here from running the code lookups.
    m_loading = true;
    m_code->clear();
    m_typeName->setCurrentIndex(0);
    m_typeCode->clear();
    m_floorName->setCurrentIndex(0);
    m_floorCode->clear();
    m_guests->setValue(0);
    m_beds->setValue(0);
    // A new room starts as vacant.
    m_status->setItemIndex(RoomStatus::Vacant);
    m_description->clear();
    m_remark->clear();
    m_shareable->setChecked(false);
    m_loading = false;
}

void TfrmKFinfoEdit::showRoom(const Room &room)
{
    m_loading = true;
    m_code->setText(room.code);
    // Both combos start from index 0 before the stored name is selected. The codes come from the
    // record, not from a lookup, because m_loading blocks typeChosen and floorChosen.
    m_typeName->setCurrentIndex(0);
    SelectComboItem(room.typeName, m_typeName);
    m_typeCode->setText(room.typeCode);
    m_floorName->setCurrentIndex(0);
    SelectComboItem(room.floorName, m_floorName);
    m_floorCode->setText(room.floorCode);
    m_guests->setValue(room.guests);
    m_beds->setValue(room.beds);
    // A code outside the six statuses ("其他") leaves every item off and is kept as it is.
    m_status->setItemIndex(room.status >= 0 && room.status < m_status->count() ? room.status : -1);
    m_description->setPlainText(room.description);
    m_remark->setPlainText(room.remark);
    m_shareable->setChecked(room.shareable);
    m_loading = false;
}

void TfrmKFinfoEdit::typeChosen()
{
    if (m_loading)
        return;
    const QString name = m_typeName->currentText();
    // An empty selection clears the code, which checkRoom then refuses on save.
    if (name.isEmpty()) {
        m_typeCode->clear();
        return;
    }
    // A failed lookup is shown, and the code field is still set from the read.
    const Read<QString> code = roomTypeCodeOf(db(), name);
    showResult(this, code);
    m_typeCode->setText(*code);
}

void TfrmKFinfoEdit::floorChosen()
{
    if (m_loading)
        return;
    const QString name = m_floorName->currentText();
    if (name.isEmpty()) {
        m_floorCode->clear();
        return;
    }
    const Read<QString> code = floorCodeOf(db(), name);
    showResult(this, code);
    m_floorCode->setText(*code);
}

Room TfrmKFinfoEdit::roomFromFields() const
{
    Room room;
    room.id = m_origin.id;
    room.code = m_code->text();
    room.typeCode = m_typeCode->text();
    room.floorCode = m_floorCode->text();
    // Decimals typed into the counts are cut to their integer part here, so 2.75 guests is saved
    // as 2.
    room.guests = integerPart(m_guests->value());
    room.beds = integerPart(m_beds->value());
    room.description = m_description->toPlainText();
    room.remark = m_remark->toPlainText();
    const int item = m_status->itemIndex();
    // With no item on, an edit keeps the loaded code, so a status outside the items survives a
    // save: loaded 7 shows no item and is saved as 7. A new room falls back to vacant.
    room.status = item >= 0 ? item : (mode() == EditMode::Edit ? m_origin.status : RoomStatus::Vacant);
    room.shareable = m_shareable->isChecked();
    return room;
}

void TfrmKFinfoEdit::saveRecord()
{
    const bool editing = mode() == EditMode::Edit;
    const Room room = roomFromFields();
    // A room added for a reservation is not logged.
    std::optional<QString> logOperator;
    if (mode() != EditMode::NewForReserved)
        logOperator = dm().session().currentOperator;
    const Result r = saveRoom(db(), room, editing ? &m_origin : nullptr, logOperator);
    if (!r.ok) {
        // The status refusal is recognised by the focus it names, which is m_status's object name.
        const bool statusTaken = r.focus == m_status->objectName();
        if (statusTaken) {
            // Another desk changed the status: show it, so a new choice is made knowingly.
            if (const Read<Room> now = hotel::loadRoom(db(), m_origin.id)) {
                // Moving m_origin.status to the stored status makes the next save compare against
                // it, so the user's new choice is checked against what is now stored.
                m_origin.status = now->status;
                m_status->setItemIndex(now->status < m_status->count() ? now->status : -1);
            }
        }
        showResult(this, r);
        // The status goes to the item that is on, as a click on it would.
        if (QRadioButton *item = statusTaken ? m_status->item(std::max(0, m_status->itemIndex())) : nullptr)
            item->setFocus();
        return;
    }

    // These feed run()'s return value and savedRoomCode.
    m_savedAny = true;
    m_lastSavedCode = r.number;
    if (editing) {
        // Later saves from this window compare against what was just stored.
        m_origin.code = r.number;
        m_origin.status = room.status;
    }
    emit roomSaved(r.id, r.number);

    // Continuous entry clears the form for the next room instead of closing, and the window stays
    // in New mode.
    if (mode() == EditMode::New && m_continuous->isChecked()) {
        clearFields();
        m_code->setFocus();
        return;
    }
    acceptSaved();
}

} // namespace hotel
