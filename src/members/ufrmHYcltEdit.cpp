#include "members/ufrmHYcltEdit.h"

#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "members/CardSettings.h"
#include "members/MemberWidgets.h"
#include "ui/DisplayFormat.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"
#include "ui/Openers.h"
#include "ui/PhotoField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QComboBox *listBox(QWidget *parent, const char *name, const QStringList &entries = {}, bool editable = false)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->addItems(entries);
    return c;
}

} // namespace

// --- Member record

TfrmHYcltEdit::TfrmHYcltEdit(TdmData &dm, const Openers &openers, int mode, qint64 id, QWidget *parent, DataGrid *registerGrid)
    : EditWindow(dm, mode, parent), m_openers(openers), m_registerGrid(registerGrid)
{
    setObjectName(QStringLiteral("frmHYcltEdit"));
    setWindowTitle(isNew() ? QStringLiteral("会员档案 - 新增") : QStringLiteral("会员档案 - 修改"));
    buildForm();
    CheckBox1->setVisible(isNew());
    CheckBox1->setChecked(true);
    m_navigator->setVisible(!isNew() && m_registerGrid);
    if (isNew())
        clearRecord();
    else
        loadRecord(id);
}

void TfrmHYcltEdit::buildForm()
{
    auto *outer = new QVBoxLayout(this);
    auto *caption = new QLabel(QStringLiteral("会员档案资料"), this);
    caption->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold;"));
    caption->setAlignment(Qt::AlignCenter);
    outer->addWidget(caption);

    auto *top = new QHBoxLayout;
    auto *fields = new QGridLayout;
    FieldRows rows(fields, 2);
    edtname = lineEdit(this, "edtname");
    rows.add(QStringLiteral("姓    名："), edtname, FieldRows::Required);
    auto *sex = new QWidget(this);
    sex->setObjectName(QStringLiteral("RadioGroup1"));
    auto *sexRow = new QHBoxLayout(sex);
    sexRow->setContentsMargins(0, 0, 0, 0);
    m_male = new QRadioButton(QStringLiteral("男"), sex);
    m_male->setObjectName(QStringLiteral("rbMale"));
    m_female = new QRadioButton(QStringLiteral("女"), sex);
    m_female->setObjectName(QStringLiteral("rbFemale"));
    sexRow->addWidget(m_male);
    sexRow->addWidget(m_female);
    sexRow->addStretch(1);
    rows.add(QStringLiteral("性别："), sex);
    edtmovephone = lineEdit(this, "edtmovephone");
    rows.add(QStringLiteral("手    机："), edtmovephone);
    dtpbirthday = optionalDate(this, "dtpbirthday");
    rows.add(QStringLiteral("出生日期："), dateField(this, dtpbirthday));
    edttype = lineEdit(this, "edttype");
    offerCategoryPicker(edttype, m_openers, dm(), this);
    rows.add(QStringLiteral("会员类别："), edttype);
    edtunit = lineEdit(this, "edtunit");
    rows.add(QStringLiteral("单位名称："), edtunit);
    edtpostcode = lineEdit(this, "edtpostcode");
    rows.add(QStringLiteral("邮    编："), edtpostcode);
    edtaddress = lineEdit(this, "edtaddress");
    rows.add(QStringLiteral("地    址："), edtaddress);
    edthomephone = lineEdit(this, "edthomephone");
    rows.add(QStringLiteral("联系电话："), edthomephone);
    cbbminzu = listBox(this, "cbbminzu", {}, true);
    fillNationsOnEntry(cbbminzu, dm());
    rows.add(QStringLiteral("民    族："), cbbminzu);
    edtemail = lineEdit(this, "edtemail");
    rows.add(QStringLiteral("电子信箱："), edtemail);
    edtZJname = lineEdit(this, "edtZJname");
    rows.add(QStringLiteral("证件名称："), edtZJname);
    edtZJcode = lineEdit(this, "edtZJcode");
    rows.add(QStringLiteral("证件号码："), edtZJcode);
    edthycode = lineEdit(this, "edthycode");
    rows.add(QStringLiteral("会员卡号："), edthycode);
    cbbjibie = listBox(this, "cbbjibie");
    fillList(cbbjibie, levelNames(db()).value);
    rows.add(QStringLiteral("会员级别："), cbbjibie, FieldRows::Required);
    rceRate = rateBox(this, "rceRate");
    auto *rate = new QWidget(this);
    auto *rateRow = new QHBoxLayout(rate);
    rateRow->setContentsMargins(0, 0, 0, 0);
    rateRow->addWidget(rceRate, 1);
    rateRow->addWidget(new QLabel(QStringLiteral("折"), rate));
    rows.add(QStringLiteral("折 扣 率："), rate);
    cbbIFnew = listBox(this, "cbbIFnew", cardKindEntries());
    rows.add(QStringLiteral("办卡类型："), cbbIFnew, FieldRows::Required);
    cbbHYstatus = listBox(this, "cbbHYstatus", {CardState::Usable, CardState::Lost});
    rows.add(QStringLiteral("会员状态："), cbbHYstatus);
    top->addLayout(fields, 1);

    auto *photo = new QVBoxLayout;
    m_photo = new PhotoField(QSize(150, 180), this);
    m_photo->setViewer(m_openers.editPicture);
    photo->addWidget(m_photo);
    photo->addStretch(1);
    top->addLayout(photo);
    outer->addLayout(top);

    // Dates, consumption and points of every card; the stored-value and count cards' own page below.
    auto *record = new QGroupBox(QStringLiteral(" 消费记录 "), this);
    auto *recordGrid = new QGridLayout(record);
    FieldRows recordRows(recordGrid, 2);
    dtpfromDate = optionalDate(record, "dtpfromDate");
    recordRows.add(QStringLiteral("办卡日期："), dateField(record, dtpfromDate));
    dtptoDate = optionalDate(record, "dtptoDate");
    recordRows.add(QStringLiteral("到期日期："), dateField(record, dtptoDate));
    cehyXF = moneyBox(record, "cehyXF");
    setFieldLocked(cehyXF, true);
    m_consumptionLabel = recordRows.add(QStringLiteral("累计消费："), cehyXF);
    rceHyJF = rateBox(record, "rceHyJF");
    setFieldLocked(rceHyJF, true);
    recordRows.add(QStringLiteral("当前会员积分："), rceHyJF);
    rceBeginJF = rateBox(record, "rceBeginJF");
    recordRows.add(QStringLiteral("初始积分："), rceBeginJF);
    ceBeginXF = moneyBox(record, "ceBeginXF");
    // The decimals of "自定义设置": amounts for money, quantities for points.
    for (NumberBox *money : {cehyXF, ceBeginXF})
        money->setDisplayFormat(amountDisplayFormat(dm().session()));
    for (NumberBox *points : {rceHyJF, rceBeginJF})
        points->setDisplayFormat(quantityDisplayFormat(dm().session()));
    m_openingXFLabel = recordRows.add(QStringLiteral("初始消费金额："), ceBeginXF);
    Memo1 = new QPlainTextEdit(record);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(60);
    recordRows.add(QStringLiteral("备    注："), Memo1, FieldRows::Optional, 2);
    outer->addWidget(record);

    m_cardPage = new QGroupBox(QStringLiteral(" 积分兑换 "), this);
    m_cardPage->setObjectName(QStringLiteral("TabSheet2"));
    auto *cardGrid = new QGridLayout(m_cardPage);
    FieldRows cardRows(cardGrid, 2);
    cbbYHtype = listBox(m_cardPage, "cbbYHtype");
    cardRows.add(QStringLiteral("优惠方式："), cbbYHtype);
    lblYHtype = new QLabel(m_cardPage);
    lblYHtype->setObjectName(QStringLiteral("lblYHtype"));
    lblYHtype->setStyleSheet(QStringLiteral("color: blue;"));
    cardRows.add(QString(), lblYHtype);
    edtPSword1 = lineEdit(m_cardPage, "edtPSword1");
    edtPSword1->setEchoMode(QLineEdit::Password);
    cardRows.add(QStringLiteral("会员密码："), edtPSword1);
    edtPSword2 = lineEdit(m_cardPage, "edtPSword2");
    edtPSword2->setEchoMode(QLineEdit::Password);
    cardRows.add(QStringLiteral("确认密码："), edtPSword2);
    ceBeginJE = moneyBox(m_cardPage, "ceBeginJE");
    ceBeginJE->setDisplayFormat(amountDisplayFormat(dm().session()));
    m_amountLabel = cardRows.add(QStringLiteral("开户金额："), ceBeginJE);
    Button3 = new QPushButton(QStringLiteral("累计消费转现金"), m_cardPage);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->setAutoDefault(false);
    Button3->hide();
    cardRows.add(QString(), Button3);
    outer->addWidget(m_cardPage);

    auto *bottom = new QHBoxLayout;
    CheckBox1 = new QCheckBox(QStringLiteral("连续新增"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    bottom->addWidget(CheckBox1);
    m_navigator = makeRecordNavigator(
        this, [this] { return m_registerGrid; }, [this](qint64 id) { loadRecord(id); });
    bottom->addWidget(m_navigator);
    bottom->addStretch(1);
    auto *ok = makeButton(this, "Button1", QStringLiteral("确定"));
    auto *cancel = makeButton(this, "Button2", QStringLiteral("取消"));
    bottom->addWidget(ok);
    bottom->addWidget(cancel);
    outer->addLayout(bottom);

    connect(ok, &QPushButton::clicked, this, &TfrmHYcltEdit::saveRecord);
    connect(cancel, &QPushButton::clicked, this, &TfrmHYcltEdit::reject);
    connect(cbbjibie, &QComboBox::activated, this, [this] { rceRate->setValue(levelRate(db(), cbbjibie->currentText())); });
    connect(cbbIFnew, &QComboBox::activated, this, &TfrmHYcltEdit::kindChosen);
    connect(cbbYHtype, &QComboBox::activated, this, &TfrmHYcltEdit::schemeChosen);
    connect(Button3, &QPushButton::clicked, this, &TfrmHYcltEdit::convertConsumption);
}

void TfrmHYcltEdit::clearRecord()
{
    for (QLineEdit *e : {edtname, edtmovephone, edttype, edtunit, edtpostcode, edtaddress, edthomephone, edtemail, edtZJname, edtZJcode,
                         edthycode, edtPSword1, edtPSword2})
        e->clear();
    m_male->setChecked(true);
    for (OptionalDate *d : {&dtpbirthday, &dtpfromDate, &dtptoDate})
        d->set(std::nullopt);
    cbbminzu->setEditText(QString());
    cbbjibie->setCurrentIndex(0);
    cbbIFnew->setCurrentIndex(-1);
    cbbHYstatus->setCurrentIndex(0);
    for (NumberBox *b : {cehyXF, rceHyJF, rceBeginJF, ceBeginXF, ceBeginJE})
        b->setValue(0);
    rceRate->setValue(1);
    Memo1->clear();
    m_photo->clear();
    m_cardPage->setEnabled(false);
    cbbYHtype->clear();
    lblYHtype->clear();
    m_conversions = 0;
}

void TfrmHYcltEdit::loadRecord(qint64 id)
{
    const Read<MemberRecord> record = loadMember(db(), id);
    if (!showResult(this, record))
        return;
    m_id = id;
    m_conversions = 0;
    // What may not change after opening a card.
    for (QWidget *w : std::initializer_list<QWidget *>{cbbIFnew, ceBeginJE, ceBeginXF, rceBeginJF, cbbYHtype})
        setFieldLocked(w, true);
    const MemberForm &f = record->form;
    edtname->setText(f.name);
    (f.sex == QStringLiteral("男") ? m_male : m_female)->setChecked(true);
    edtmovephone->setText(f.mobile);
    dtpbirthday.set(f.birthday);
    edttype->setText(f.category);
    edtunit->setText(f.unit);
    edtpostcode->setText(f.postcode);
    edtaddress->setText(f.address);
    edthomephone->setText(f.homePhone);
    cbbminzu->setEditText(f.nation);
    edtemail->setText(f.email);
    edtZJname->setText(f.idName);
    edtZJcode->setText(f.idCode);
    m_photo->setPhoto(f.imagePath, f.picture);
    edthycode->setText(f.card);
    cbbjibie->setCurrentIndex(std::max(0, cbbjibie->findText(f.level)));
    if (cbbjibie->currentText() != f.level && !f.level.isEmpty()) {
        cbbjibie->addItem(f.level); // a level renamed or deleted since: the member keeps its name
        cbbjibie->setCurrentIndex(cbbjibie->count() - 1);
    }
    rceRate->setValue(f.rate);
    cbbIFnew->setCurrentIndex(f.kind >= 0 && f.kind <= 2 ? f.kind : -1);
    kindChosen(f.kind);
    dtpfromDate.set(f.fromDate);
    dtptoDate.set(f.toDate);
    ceBeginXF->setValue(f.openingConsumption);
    cehyXF->setValue(record->consumption);
    rceBeginJF->setValue(f.openingPoints);
    rceHyJF->setValue(record->points);
    Memo1->setPlainText(f.memo);
    SelectComboItem(f.scheme, cbbYHtype);
    lblYHtype->setText(schemeDescriptionByName(db(), f.scheme));
    // Empty password boxes keep the stored password.
    edtPSword1->clear();
    edtPSword2->clear();
    ceBeginJE->setValue(record->balance);
    if (f.kind == CardKind::StoredValue)
        m_amountLabel->setText(QStringLiteral("卡内余额："));
    const int state = cbbHYstatus->findText(f.state);
    cbbHYstatus->setCurrentIndex(std::max(0, state));
    Button3->setVisible(conversionTerms(db(), f.scheme).found());
}

void TfrmHYcltEdit::kindChosen(int kind)
{
    const bool card = kind == CardKind::StoredValue || kind == CardKind::Count;
    m_cardPage->setEnabled(card);
    const bool uses = kind == CardKind::Count;
    const QString counts = QStringLiteral(",0.##;-,0.##");
    const QString money = amountDisplayFormat(dm().session());
    cehyXF->setDisplayFormat(uses ? counts : money);
    m_consumptionLabel->setText(uses ? QStringLiteral("累计次数：") : QStringLiteral("累计消费："));
    ceBeginXF->setVisible(!uses);
    m_openingXFLabel->setVisible(!uses);
    ceBeginJE->setDisplayFormat(uses ? counts : money);
    m_amountLabel->setText(uses ? (isNew() ? QStringLiteral("开户金额") : QStringLiteral("剩余次数："))
                                : (isNew() ? QStringLiteral("开户金额") : QStringLiteral("卡内余额：")));
    if (!card) {
        cbbYHtype->clear();
        lblYHtype->clear();
        return;
    }
    fillList(cbbYHtype, schemeNamesForKind(db(), kind).value);
    cbbYHtype->setCurrentIndex(0);
    schemeChosen();
}

void TfrmHYcltEdit::schemeChosen()
{
    lblYHtype->setText(schemeDescriptionByName(db(), cbbYHtype->currentText()));
}

void TfrmHYcltEdit::convertConsumption()
{
    const Read<SchemeTerms> terms = conversionTerms(db(), cbbYHtype->currentText());
    if (!terms)
        return;
    if (cehyXF->value() > terms->price1) {
        cehyXF->setValue(cehyXF->value() - terms->price1);
        ceBeginJE->setValue(ceBeginJE->value() + terms->price2);
        ++m_conversions;
    } else {
        ShowMess(QStringLiteral("当前消费金额不够转现金！"), MessKind::Information);
    }
}

MemberForm TfrmHYcltEdit::readForm() const
{
    MemberForm f;
    f.name = edtname->text();
    f.sex = m_female->isChecked() ? QStringLiteral("女") : QStringLiteral("男");
    f.mobile = edtmovephone->text();
    f.birthday = dtpbirthday.value();
    f.category = edttype->text();
    f.unit = edtunit->text();
    f.postcode = edtpostcode->text();
    f.address = edtaddress->text();
    f.homePhone = edthomephone->text();
    f.nation = cbbminzu->currentText();
    f.email = edtemail->text();
    f.idName = edtZJname->text();
    f.idCode = edtZJcode->text();
    f.card = edthycode->text();
    f.level = cbbjibie->currentText();
    f.rate = rceRate->value();
    f.kind = cbbIFnew->currentIndex();
    f.fromDate = dtpfromDate.value();
    f.toDate = dtptoDate.value();
    f.openingConsumption = ceBeginXF->value();
    f.openingPoints = rceBeginJF->value();
    f.memo = Memo1->toPlainText();
    f.imagePath = m_photo->fileName();
    f.picture = m_photo->bytes();
    f.scheme = cbbYHtype->currentText();
    f.openingAmount = ceBeginJE->value();
    f.password = edtPSword1->text();
    f.passwordConfirm = edtPSword2->text();
    f.state = cbbHYstatus->currentText();
    f.conversions = m_conversions;
    f.operatorName = dm().session().currentOperator;
    return f;
}

void TfrmHYcltEdit::saveRecord()
{
    const Result r = saveMember(db(), readForm(), isNew() ? 0 : m_id);
    if (!showResult(this, r))
        return;
    m_savedAny = true;
    if (isNew() && CheckBox1->isChecked()) {
        clearRecord();
        edtname->setFocus();
        return;
    }
    if (!isNew())
        loadRecord(m_id);
    acceptSaved();
}

} // namespace hotel
