/*
 * Dialog for one member card record. The constructor calls setUpForm once, then either clearRecord
 * for a new card or loadRecord for an existing one. loadRecord fills the fields from loadMember,
 * locks the opening fields and calls kindChosen, which sets labels, number formats and the scheme
 * list for the card kind. readForm gathers every field into a MemberForm, and saveRecord passes it
 * to saveMember with id 0 when new. m_conversions counts the consumption-to-balance conversions
 * made since the last clear or load, and it is sent with the form.
 */
#include "members/ufrmHYcltEdit.h"

#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "members/CardSettings.h"
#include "members/MemberPhoto.h"
#include "ui/DisplayFormat.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"
#include "ui/Openers.h"
#include "ui_ufrmHYcltEdit.h"

#include <QHBoxLayout>

namespace hotel {

// registerGrid may be null. The record navigator reads it only when used, and its place is shown
// only when editing with a grid.
TfrmHYcltEdit::TfrmHYcltEdit(TdmData &dm, const Openers &openers, int mode, qint64 id, QWidget *parent, DataGrid *registerGrid)
    : EditWindow(dm, mode, parent), m_ui(std::make_unique<Ui::TfrmHYcltEdit>()), m_openers(openers), m_registerGrid(registerGrid)
{
    m_ui->setupUi(this);
    setWindowTitle(isNew() ? QStringLiteral("会员档案 - 新增") : QStringLiteral("会员档案 - 修改"));
    setUpForm();
    // The "continue adding" box is shown only for new cards and starts checked. Checked, a
    // successful save clears the form for another entry instead of finishing.
    m_ui->CheckBox1->setVisible(isNew());
    m_ui->CheckBox1->setChecked(true);
    m_ui->NavigatorPlace->setVisible(!isNew() && m_registerGrid);
    if (isNew())
        clearRecord();
    else
        loadRecord(id);
}

TfrmHYcltEdit::~TfrmHYcltEdit() = default;

void TfrmHYcltEdit::setUpForm()
{
    Ui::TfrmHYcltEdit &ui = *m_ui;
    offerCategoryPicker(ui.edttype, m_openers, dm(), this);
    fillNationsOnEntry(ui.cbbminzu, dm());
    fillList(ui.cbbjibie, levelNames(db()).value);
    ui.cbbIFnew->addItems(cardKindEntries());
    ui.cbbHYstatus->addItems({CardState::Usable, CardState::Lost});
    ui.PhotoField->setViewer(m_openers.editPicture);
    // Each OptionalDate is built from a check box and its date edit. clearRecord and loadRecord
    // set it, and readForm reads it, where std::nullopt stands for an unset date.
    m_birthday = optionalDate(ui.cbdtpbirthday, ui.dtpbirthday);
    m_fromDate = optionalDate(ui.cbdtpfromDate, ui.dtpfromDate);
    m_toDate = optionalDate(ui.cbdtptoDate, ui.dtptoDate);
    // The decimals of "自定义设置": amounts for money, quantities for points.
    for (NumberBox *money : {ui.cehyXF, ui.ceBeginXF, ui.ceBeginJE})
        makeMoneyBox(money, amountDisplayFormat(dm().session()));
    for (NumberBox *rate : {ui.rceRate, ui.rceHyJF, ui.rceBeginJF})
        makeRateBox(rate);
    // This loop runs after makeRateBox, so the two points boxes end with the quantity format
    // rather than the rate box setup.
    for (NumberBox *points : {ui.rceHyJF, ui.rceBeginJF})
        points->setDisplayFormat(quantityDisplayFormat(dm().session()));
    // Accumulated consumption and points come from the stored totals. readForm never reads these
    // two boxes, so they are display only.
    setFieldLocked(ui.cehyXF, true);
    setFieldLocked(ui.rceHyJF, true);
    // Hidden until loadRecord finds conversion terms for the card's stored scheme.
    ui.Button3->hide();

    auto *navigatorRow = new QHBoxLayout(ui.NavigatorPlace);
    navigatorRow->setContentsMargins(0, 0, 0, 0);
    // Moving with the navigator calls loadRecord for the new row's id, and edits not yet saved are
    // dropped.
    navigatorRow->addWidget(makeRecordNavigator(
        ui.NavigatorPlace, [this] { return m_registerGrid; }, [this](qint64 id) { loadRecord(id); }));

    connect(ui.Button1, &QPushButton::clicked, this, &TfrmHYcltEdit::saveRecord);
    connect(ui.Button2, &QPushButton::clicked, this, &TfrmHYcltEdit::reject);
    // QComboBox::activated fires only on a user's pick. A chosen level resets the discount rate to
    // that level's rate, while loadRecord's setCurrentIndex keeps the stored rate.
    connect(ui.cbbjibie, &QComboBox::activated, this, [this] { m_ui->rceRate->setValue(levelRate(db(), m_ui->cbbjibie->currentText())); });
    // The combo index is used as the card kind. readForm stores currentIndex and loadRecord sets
    // the index from the kind, so item order must match the CardKind values.
    connect(ui.cbbIFnew, &QComboBox::activated, this, &TfrmHYcltEdit::kindChosen);
    connect(ui.cbbYHtype, &QComboBox::activated, this, &TfrmHYcltEdit::schemeChosen);
    connect(ui.Button3, &QPushButton::clicked, this, &TfrmHYcltEdit::convertConsumption);
}

// Resets everything to new-card defaults: rate 1, no kind (index -1), the card tab disabled, no
// scheme and no conversions.
void TfrmHYcltEdit::clearRecord()
{
    for (QLineEdit *e :
         {m_ui->edtname, m_ui->edtmovephone, m_ui->edttype, m_ui->edtunit, m_ui->edtpostcode, m_ui->edtaddress, m_ui->edthomephone,
          m_ui->edtemail, m_ui->edtZJname, m_ui->edtZJcode, m_ui->edthycode, m_ui->edtPSword1, m_ui->edtPSword2})
        e->clear();
    m_ui->rbMale->setChecked(true);
    for (OptionalDate *d : {&m_birthday, &m_fromDate, &m_toDate})
        d->set(std::nullopt);
    m_ui->cbbminzu->setEditText(QString());
    m_ui->cbbjibie->setCurrentIndex(0);
    m_ui->cbbIFnew->setCurrentIndex(-1);
    m_ui->cbbHYstatus->setCurrentIndex(0);
    for (NumberBox *b : {m_ui->cehyXF, m_ui->rceHyJF, m_ui->rceBeginJF, m_ui->ceBeginXF, m_ui->ceBeginJE})
        b->setValue(0);
    m_ui->rceRate->setValue(1);
    m_ui->Memo1->clear();
    m_ui->PhotoField->clear();
    m_ui->TabSheet2->setEnabled(false);
    m_ui->cbbYHtype->clear();
    m_ui->lblYHtype->clear();
    m_conversions = 0;
}

// On a failed read the message is shown and the form and m_id stay as they were.
void TfrmHYcltEdit::loadRecord(qint64 id)
{
    const Read<MemberRecord> record = loadMember(db(), id);
    if (!showResult(this, record))
        return;
    m_id = id;
    m_conversions = 0;
    // What may not change after opening a card.
    for (QWidget *w : std::initializer_list<QWidget *>{m_ui->cbbIFnew, m_ui->ceBeginJE, m_ui->ceBeginXF, m_ui->rceBeginJF, m_ui->cbbYHtype})
        setFieldLocked(w, true);
    const MemberForm &f = record->form;
    m_ui->edtname->setText(f.name);
    (f.sex == QStringLiteral("男") ? m_ui->rbMale : m_ui->rbFemale)->setChecked(true);
    m_ui->edtmovephone->setText(f.mobile);
    m_birthday.set(f.birthday);
    m_ui->edttype->setText(f.category);
    m_ui->edtunit->setText(f.unit);
    m_ui->edtpostcode->setText(f.postcode);
    m_ui->edtaddress->setText(f.address);
    m_ui->edthomephone->setText(f.homePhone);
    m_ui->cbbminzu->setEditText(f.nation);
    m_ui->edtemail->setText(f.email);
    m_ui->edtZJname->setText(f.idName);
    m_ui->edtZJcode->setText(f.idCode);
    m_ui->PhotoField->setPhoto(f.imagePath, f.picture);
    m_ui->edthycode->setText(f.card);
    // findText gives -1 for a missing level, and max turns that into the first entry. The next
    // check then notices the mismatch.
    m_ui->cbbjibie->setCurrentIndex(std::max(0, m_ui->cbbjibie->findText(f.level)));
    // Example: the stored level is "金卡" but the list no longer has it. Index 0 shows another name,
    // the texts differ, so "金卡" is appended and selected, and saving keeps it.
    if (m_ui->cbbjibie->currentText() != f.level && !f.level.isEmpty()) {
        m_ui->cbbjibie->addItem(f.level); // a level renamed or deleted since: the member keeps its name
        m_ui->cbbjibie->setCurrentIndex(m_ui->cbbjibie->count() - 1);
    }
    m_ui->rceRate->setValue(f.rate);
    // A kind outside 0..2 shows no selection, and readForm would then send -1.
    m_ui->cbbIFnew->setCurrentIndex(f.kind >= 0 && f.kind <= 2 ? f.kind : -1);
    // Called directly because a programmatic index change emits no activated. It refills the
    // scheme list, so it must run before SelectComboItem picks the stored scheme.
    kindChosen(f.kind);
    m_fromDate.set(f.fromDate);
    m_toDate.set(f.toDate);
    m_ui->ceBeginXF->setValue(f.openingConsumption);
    m_ui->cehyXF->setValue(record->consumption);
    m_ui->rceBeginJF->setValue(f.openingPoints);
    m_ui->rceHyJF->setValue(record->points);
    m_ui->Memo1->setPlainText(f.memo);
    SelectComboItem(f.scheme, m_ui->cbbYHtype);
    // Replaces the description kindChosen wrote for the first scheme with the stored scheme's
    // description.
    m_ui->lblYHtype->setText(schemeDescriptionByName(db(), f.scheme));
    // Empty password boxes keep the stored password.
    m_ui->edtPSword1->clear();
    m_ui->edtPSword2->clear();
    m_ui->ceBeginJE->setValue(record->balance);
    if (f.kind == CardKind::StoredValue)
        m_ui->lblBeginJE->setText(QStringLiteral("卡内余额："));
    // An unknown state falls back to the first entry, CardState::Usable.
    const int state = m_ui->cbbHYstatus->findText(f.state);
    m_ui->cbbHYstatus->setCurrentIndex(std::max(0, state));
    m_ui->Button3->setVisible(conversionTerms(db(), f.scheme).found());
}

// Only stored-value and count cards get the card tab and a scheme list. Example: for
// CardKind::Count, cehyXF is labelled "累计次数：" and uses the ",0.##" count format, and the opening
// consumption box is hidden.
void TfrmHYcltEdit::kindChosen(int kind)
{
    const bool card = kind == CardKind::StoredValue || kind == CardKind::Count;
    m_ui->TabSheet2->setEnabled(card);
    const bool uses = kind == CardKind::Count;
    const QString counts = QStringLiteral(",0.##;-,0.##");
    const QString money = amountDisplayFormat(dm().session());
    m_ui->cehyXF->setDisplayFormat(uses ? counts : money);
    m_ui->lblhyXF->setText(uses ? QStringLiteral("累计次数：") : QStringLiteral("累计消费："));
    m_ui->ceBeginXF->setVisible(!uses);
    m_ui->lblBeginXF->setVisible(!uses);
    m_ui->ceBeginJE->setDisplayFormat(uses ? counts : money);
    m_ui->lblBeginJE->setText(uses ? (isNew() ? QStringLiteral("开户金额") : QStringLiteral("剩余次数："))
                                   : (isNew() ? QStringLiteral("开户金额") : QStringLiteral("卡内余额：")));
    // With no card kind the scheme is emptied, so readForm sends an empty scheme name.
    if (!card) {
        m_ui->cbbYHtype->clear();
        m_ui->lblYHtype->clear();
        return;
    }
    fillList(m_ui->cbbYHtype, schemeNamesForKind(db(), kind).value);
    // Selects and describes the first scheme. loadRecord then reselects the stored one.
    m_ui->cbbYHtype->setCurrentIndex(0);
    schemeChosen();
}

void TfrmHYcltEdit::schemeChosen()
{
    m_ui->lblYHtype->setText(schemeDescriptionByName(db(), m_ui->cbbYHtype->currentText()));
}

// Example: consumption 1200 with price1 1000 and price2 100 gives consumption 200 and a balance
// 100 higher, with m_conversions at 1. Consumption equal to price1 is refused. Only the boxes and
// the counter change, and readForm sends just the counter.
void TfrmHYcltEdit::convertConsumption()
{
    const Read<SchemeTerms> terms = conversionTerms(db(), m_ui->cbbYHtype->currentText());
    // Without terms for the current scheme it returns with no message.
    if (!terms)
        return;
    if (m_ui->cehyXF->value() > terms->price1) {
        m_ui->cehyXF->setValue(m_ui->cehyXF->value() - terms->price1);
        m_ui->ceBeginJE->setValue(m_ui->ceBeginJE->value() + terms->price2);
        ++m_conversions;
    } else {
        ShowMess(QStringLiteral("当前消费金额不够转现金！"), MessKind::Information);
    }
}

MemberForm TfrmHYcltEdit::readForm() const
{
    MemberForm f;
    f.name = m_ui->edtname->text();
    f.sex = m_ui->rbFemale->isChecked() ? QStringLiteral("女") : QStringLiteral("男");
    f.mobile = m_ui->edtmovephone->text();
    f.birthday = m_birthday.value();
    f.category = m_ui->edttype->text();
    f.unit = m_ui->edtunit->text();
    f.postcode = m_ui->edtpostcode->text();
    f.address = m_ui->edtaddress->text();
    f.homePhone = m_ui->edthomephone->text();
    f.nation = m_ui->cbbminzu->currentText();
    f.email = m_ui->edtemail->text();
    f.idName = m_ui->edtZJname->text();
    f.idCode = m_ui->edtZJcode->text();
    f.card = m_ui->edthycode->text();
    f.level = m_ui->cbbjibie->currentText();
    f.rate = m_ui->rceRate->value();
    // Kind is the combo index, so -1 when nothing is chosen.
    f.kind = m_ui->cbbIFnew->currentIndex();
    f.fromDate = m_fromDate.value();
    f.toDate = m_toDate.value();
    f.openingConsumption = m_ui->ceBeginXF->value();
    f.openingPoints = m_ui->rceBeginJF->value();
    f.memo = m_ui->Memo1->toPlainText();
    f.imagePath = m_ui->PhotoField->fileName();
    f.picture = m_ui->PhotoField->bytes();
    f.scheme = m_ui->cbbYHtype->currentText();
    f.openingAmount = m_ui->ceBeginJE->value();
    f.password = m_ui->edtPSword1->text();
    f.passwordConfirm = m_ui->edtPSword2->text();
    f.state = m_ui->cbbHYstatus->currentText();
    f.conversions = m_conversions;
    f.operatorName = dm().session().currentOperator;
    return f;
}

// Saves with id 0 for a new card. A failed save shows its message and leaves the form open and
// unchanged.
void TfrmHYcltEdit::saveRecord()
{
    const Result r = saveMember(db(), readForm(), isNew() ? 0 : m_id);
    if (!showResult(this, r))
        return;
    // Set before any branch so openEditor reports a change even if the dialog is later cancelled
    // after a "continue adding" save.
    m_savedAny = true;
    if (isNew() && m_ui->CheckBox1->isChecked()) {
        clearRecord();
        m_ui->edtname->setFocus();
        return;
    }
    if (!isNew())
        loadRecord(m_id);
    acceptSaved();
}

} // namespace hotel
