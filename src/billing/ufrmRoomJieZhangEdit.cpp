#include "billing/ufrmRoomJieZhangEdit.h"

#include "billing/BillingWidgets.h"
#include "billing/uFrmFKman.h"
#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "ui/CodeLookUp.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"
#include "ui/GridLayout.h"
#include "ui/Utility.h"
#include "ui/Openers.h"
#include "ui/print/Printing.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>
#include <utility>

namespace hotel {

namespace {

const QString kBillTemplate = QStringLiteral("frJieZhangBill");
const QString kShownStyle = QStringLiteral("background: #eef3f8;");

// Typed spend-per-point texts: digits only, never starting with "0".
class PointsRuleValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        for (qsizetype i = 0; i < input.size(); ++i)
            if (!acceptsPointsRuleKey(input.left(i), input.at(i)))
                return Invalid;
        return Acceptable;
    }
};

QLineEdit *shownText(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(kShownStyle));
    return box;
}

// A money or number box. Display boxes can still be overtyped, but Tab passes them by. Money takes the
// kit's bounded money box.
NumberBox *numberBox(const QString &name, const QString &format, int decimals, bool display, QWidget *parent)
{
    NumberBox *box = format == kMoneyFormat && decimals == kMoneyDecimals ? moneyBox(parent, name.toLatin1().constData(), format)
                                                                          : new NumberBox(format, decimals, parent);
    box->setObjectName(name);
    if (display) {
        box->setFocusPolicy(Qt::ClickFocus);
        box->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(kShownStyle));
    }
    return box;
}

NumberBox *readOnlyBox(const QString &name, const QString &format, int decimals, QWidget *parent)
{
    NumberBox *box = numberBox(name, format, decimals, true, parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QComboBox *listBox(const QString &name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    b->setMinimumWidth(80);
    return b;
}

} // namespace

TfrmRoomJieZhangEdit::TfrmRoomJieZhangEdit(TdmData &dm, const Openers &openers, const QString &roomCode, QWidget *parent,
                                           const QDateTime &checkoutAt)
    : EditWindow(dm, EditMode::Edit, parent), m_openers(openers)
{
    setObjectName(QStringLiteral("frmRoomJieZhangEdit"));
    setWindowTitle(QStringLiteral("客房收银结帐"));
    buildControls();
    load(roomCode, checkoutAt);
}

void TfrmRoomJieZhangEdit::buildControls()
{
    auto *title = new QLabel(QStringLiteral("客房结帐"), this);
    QFont tf = title->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.6);
    tf.setBold(true);
    title->setFont(tf);
    auto *no = new QLabel(QStringLiteral("No:"), this);
    m_lblJZcode = new QLabel(this);
    m_lblJZcode->setObjectName(QStringLiteral("lblJZcode"));
    QFont nf = m_lblJZcode->font();
    nf.setPointSizeF(nf.pointSizeF() * 1.2);
    nf.setBold(true);
    m_lblJZcode->setFont(nf);
    m_lblJZcode->setStyleSheet(QStringLiteral("color: #b01818;"));
    auto *titleRow = new QHBoxLayout;
    titleRow->addStretch();
    titleRow->addWidget(title);
    titleRow->addStretch();
    titleRow->addWidget(no);
    titleRow->addWidget(m_lblJZcode);

    auto *header = new QGroupBox(this);
    auto *headerGrid = new QGridLayout(header);
    FieldRows headerRows(headerGrid, 4);
    m_edtKFcode = shownText(QStringLiteral("edtKFcode"), header);
    m_edtRZcode = shownText(QStringLiteral("edtRZcode"), header);
    m_edtKHname = shownText(QStringLiteral("edtKHname"), header);
    m_edtKHphone = shownText(QStringLiteral("edtKHphone"), header);
    headerRows.add(QStringLiteral("客房编号："), m_edtKFcode);
    headerRows.add(QStringLiteral("入住单号："), m_edtRZcode);
    headerRows.add(QStringLiteral("宾客姓名："), m_edtKHname);
    headerRows.add(QStringLiteral("联系电话："), m_edtKHphone);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pcJieZhang"));
    m_tabs->addTab(buildRoomTab(), QStringLiteral(" 房间费用 "));
    m_tabs->addTab(buildLinesTab(), QStringLiteral(" 其他消费 "));
    m_tabs->addTab(buildMemberTab(), QStringLiteral(" 会员信息 "));
    m_tabs->setCurrentIndex(1);

    auto *middle = new QHBoxLayout;
    m_tabs->setMinimumWidth(560);
    middle->addWidget(m_tabs, 1);
    middle->addWidget(buildSettlementPanel());

    auto *bbPrint = button(QStringLiteral("bbPrint"), QStringLiteral("打印"), this);
    auto *bbSet = button(QStringLiteral("bbSet"), QStringLiteral("设置"), this);
    auto *bbJieZ = button(QStringLiteral("bbJieZ"), QStringLiteral("结帐"), this);
    auto *bbExit = button(QStringLiteral("bbExit"), QStringLiteral("退出"), this);
    QFont bf = bbJieZ->font();
    bf.setBold(true);
    bbJieZ->setFont(bf);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bbPrint);
    buttons->addWidget(bbSet);
    buttons->addStretch();
    buttons->addWidget(bbJieZ);
    buttons->addWidget(bbExit);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addWidget(header);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    resize(1220, 600);

    connect(bbJieZ, &QPushButton::clicked, this, &TfrmRoomJieZhangEdit::bbJieZClick);
    connect(bbExit, &QPushButton::clicked, this, &TfrmRoomJieZhangEdit::reject);
    connect(bbPrint, &QPushButton::clicked, this, &TfrmRoomJieZhangEdit::bbPrintClick);
    connect(bbSet, &QPushButton::clicked, this, &TfrmRoomJieZhangEdit::bbSetClick);
}

QWidget *TfrmRoomJieZhangEdit::buildRoomTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    FieldRows rows(grid, 2);
    m_rceRZnum = readOnlyBox(QStringLiteral("rceRZnum"), QStringLiteral("0"), 0, page);
    m_ceKFprice = numberBox(QStringLiteral("ceKFprice"), kMoneyFormat, kMoneyDecimals, true, page);
    m_ceRZprice = numberBox(QStringLiteral("ceRZprice"), kMoneyFormat, kMoneyDecimals, false, page);
    m_rceRZrate = numberBox(QStringLiteral("rceRZrate"), QStringLiteral("0.##"), 4, true, page);
    m_cbIFjiaC = new QCheckBox(QStringLiteral("是否加床"), page);
    m_cbIFjiaC->setObjectName(QStringLiteral("cbIFjiaC"));
    m_cbIFjiaC->setEnabled(false);
    m_ceJiaCprice = numberBox(QStringLiteral("ceJiaCprice"), kMoneyFormat, kMoneyDecimals, false, page);
    m_ceYJKprice = numberBox(QStringLiteral("ceYJKprice"), kMoneyFormat, kMoneyDecimals, false, page);
    m_edtRZtime = shownText(QStringLiteral("edtRZtime"), page);
    m_edtKHlaiYuan = shownText(QStringLiteral("edtKHlaiYuan"), page);
    m_edtKHZJtype = shownText(QStringLiteral("edtKHZJtype"), page);
    m_edtKHZJcode = shownText(QStringLiteral("edtKHZJcode"), page);
    m_rceZSnum = readOnlyBox(QStringLiteral("rceZSnum"), QStringLiteral("0"), 0, page);
    m_edtMemo1 = shownText(QStringLiteral("edtMemo1"), page);

    rows.add(QStringLiteral("入住人数："), m_rceRZnum);
    rows.add(QStringLiteral("客房价格："), m_ceKFprice);
    rows.add(QStringLiteral("入住价格："), m_ceRZprice);
    rows.add(QStringLiteral("折扣："), m_rceRZrate);
    rows.add(QString(), m_cbIFjiaC);
    rows.add(QStringLiteral("加床价格："), m_ceJiaCprice);
    rows.add(QStringLiteral("押 金 款："), m_ceYJKprice);
    rows.add(QStringLiteral("入住时间："), m_edtRZtime);
    rows.add(QStringLiteral("客户来源："), m_edtKHlaiYuan);
    rows.add(QStringLiteral("证件类型："), m_edtKHZJtype);
    rows.add(QStringLiteral("证件号码："), m_edtKHZJcode);
    rows.add(QStringLiteral("预住天数："), m_rceZSnum);
    rows.newRow();
    rows.add(QStringLiteral("备    注："), m_edtMemo1, FieldRows::Optional, 2);
    grid->setRowStretch(grid->rowCount(), 1);

    connect(m_ceRZprice, &NumberBox::valueChanged, this, [this](double v) { boxEdited(BillField::StayPrice, v); });
    connect(m_ceJiaCprice, &NumberBox::valueChanged, this, [this](double v) { boxEdited(BillField::ExtraBedPrice, v); });
    connect(m_ceYJKprice, &NumberBox::valueChanged, this, [this](double v) { boxEdited(BillField::Deposit, v); });
    return page;
}

QWidget *TfrmRoomJieZhangEdit::buildLinesTab()
{
    auto *page = new QWidget;
    m_lines = new DataGrid(page);
    m_lines->setObjectName(QStringLiteral("DBGridEh1"));
    m_lines->setColumns(chargeLineColumns(false));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_lines);
    return page;
}

QWidget *TfrmRoomJieZhangEdit::buildMemberTab()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    FieldRows rows(grid, 1);
    m_edtHYcode = shownText(QStringLiteral("edtHYcode"), page);
    m_edtName = shownText(QStringLiteral("edtName"), page);
    m_edtJibie = shownText(QStringLiteral("edtJibie"), page);
    m_rceHyJf = readOnlyBox(QStringLiteral("rceHyJf"), QStringLiteral("0.##"), -1, page);
    m_ceHyXf = readOnlyBox(QStringLiteral("ceHyXf"), kMoneyFormat, kMoneyDecimals, page);
    m_rceRate = readOnlyBox(QStringLiteral("rceRate"), QStringLiteral("0.##"), -1, page);
    m_ceBeginJE = readOnlyBox(QStringLiteral("ceBeginJE"), kMoneyFormat, kMoneyDecimals, page);
    auto *rate = new QWidget(page);
    auto *rateLayout = new QHBoxLayout(rate);
    rateLayout->setContentsMargins(0, 0, 0, 0);
    rateLayout->addWidget(m_rceRate, 1);
    rateLayout->addWidget(new QLabel(QStringLiteral("折"), rate));
    rows.add(QStringLiteral("会员卡号："), m_edtHYcode);
    rows.add(QStringLiteral("会员姓名："), m_edtName);
    rows.add(QStringLiteral("会员级别："), m_edtJibie);
    rows.add(QStringLiteral("会员积分："), m_rceHyJf);
    rows.add(QStringLiteral("累计消费："), m_ceHyXf);
    rows.add(QStringLiteral("会员折扣："), rate);
    rows.add(QStringLiteral("卡内余额："), m_ceBeginJE);
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *TfrmRoomJieZhangEdit::buildSettlementPanel()
{
    auto *panel = new QWidget(this);

    auto *amounts = new QGroupBox(QStringLiteral(" 结帐金额 "), panel);
    auto *amountGrid = new QGridLayout(amounts);
    FieldRows amountRows(amountGrid, 1);
    m_rceSZnum = readOnlyBox(QStringLiteral("rceSZnum"), QStringLiteral("0"), 0, amounts);
    m_ceJKFprice = numberBox(QStringLiteral("ceJKFprice"), kMoneyFormat, kMoneyDecimals, true, amounts);
    m_ceJQTprice = numberBox(QStringLiteral("ceJQTprice"), kMoneyFormat, kMoneyDecimals, true, amounts);
    m_ceXFtotal = numberBox(QStringLiteral("ceXFtotal"), kMoneyFormat, kMoneyDecimals, true, amounts);
    m_ceSYJprice = numberBox(QStringLiteral("ceSYJprice"), kMoneyFormat, kMoneyDecimals, true, amounts);
    m_ceMLprice = numberBox(QStringLiteral("ceMLprice"), kMoneyFormat, kMoneyDecimals, false, amounts);
    m_ceYSprice = numberBox(QStringLiteral("ceYSprice"), kMoneyFormat, kMoneyDecimals, true, amounts);
    QFont due = m_ceYSprice->font();
    due.setBold(true);
    due.setPointSizeF(due.pointSizeF() * 1.3);
    m_ceYSprice->setFont(due);
    m_ceYSprice->setStyleSheet(QStringLiteral("QLineEdit { %1 color: #b01818; }").arg(kShownStyle));
    m_cbbXFtype = listBox(QStringLiteral("cbbXFtype"), amounts);
    m_cbbXFtype->setValidator(new PointsRuleValidator(m_cbbXFtype));
    m_rceAddJF = numberBox(QStringLiteral("rceAddJF"), QStringLiteral("0.00##"), -1, true, amounts);
    auto *rule = new QWidget(amounts);
    auto *ruleLayout = new QHBoxLayout(rule);
    ruleLayout->setContentsMargins(0, 0, 0, 0);
    ruleLayout->addWidget(m_cbbXFtype, 1);
    ruleLayout->addWidget(new QLabel(QStringLiteral("元积1分"), rule));
    amountRows.add(QStringLiteral("实住天数："), m_rceSZnum);
    amountRows.add(QStringLiteral("房费金额："), m_ceJKFprice);
    amountRows.add(QStringLiteral("其他费用："), m_ceJQTprice);
    amountRows.add(QStringLiteral("消费金额合计："), m_ceXFtotal);
    amountRows.add(QStringLiteral("房费押金："), m_ceSYJprice);
    amountRows.add(QStringLiteral("抹零金额："), m_ceMLprice);
    amountRows.add(QStringLiteral("应收金额："), m_ceYSprice);
    amountRows.add(QStringLiteral("消    费："), rule);
    amountRows.add(QStringLiteral("增加积分："), m_rceAddJF);
    amountGrid->setRowStretch(amountGrid->rowCount(), 1);

    auto *payment = new QGroupBox(QStringLiteral(" 收款信息 "), panel);
    auto *paymentGrid = new QGridLayout(payment);
    FieldRows paymentRows(paymentGrid, 1);
    m_dtpJZdate = new QDateEdit(payment);
    m_dtpJZdate->setObjectName(QStringLiteral("dtpJZdate"));
    m_dtpJZdate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_dtpJZdate->setCalendarPopup(true);
    m_dtpJZtime = new QTimeEdit(payment);
    m_dtpJZtime->setObjectName(QStringLiteral("dtpJZtime"));
    m_dtpJZtime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_cbJZ = new QCheckBox(QStringLiteral("更改结帐时间"), payment);
    m_cbJZ->setObjectName(QStringLiteral("cbJZ"));
    auto *when = new QWidget(payment);
    auto *whenLayout = new QHBoxLayout(when);
    whenLayout->setContentsMargins(0, 0, 0, 0);
    whenLayout->addWidget(m_dtpJZdate, 1);
    whenLayout->addWidget(m_dtpJZtime, 1);

    auto *choice = new QWidget(payment);
    choice->setObjectName(QStringLiteral("rgJZstatus"));
    m_rbPaid = new QRadioButton(kPaidChoiceText, choice);
    m_rbPaid->setObjectName(QStringLiteral("rbJZstatus0"));
    m_rbAccount = new QRadioButton(kChargedToAccountChoiceText, choice);
    m_rbAccount->setObjectName(QStringLiteral("rbJZstatus1"));
    m_rbPaid->setChecked(true);
    auto *choiceGroup = new QButtonGroup(choice);
    choiceGroup->addButton(m_rbPaid, 0);
    choiceGroup->addButton(m_rbAccount, 1);
    auto *choiceLayout = new QHBoxLayout(choice);
    choiceLayout->setContentsMargins(0, 0, 0, 0);
    choiceLayout->addWidget(m_rbPaid);
    choiceLayout->addWidget(m_rbAccount);
    choiceLayout->addStretch();

    m_cbbSKtype = listBox(QStringLiteral("cbbSKtype"), payment);
    m_cbbSKemp = listBox(QStringLiteral("cbbSKemp"), payment);
    m_edtOperEmp = shownText(QStringLiteral("edtOperEmp"), payment);
    m_cbIFhuiY = new QCheckBox(QStringLiteral("是否会员"), payment);
    m_cbIFhuiY->setObjectName(QStringLiteral("cbIFhuiY"));
    m_cbeHYcode = new QLineEdit(payment);
    m_cbeHYcode->setObjectName(QStringLiteral("cbeHYcode"));
    m_btnHYcode = new QToolButton(payment);
    m_btnHYcode->setObjectName(QStringLiteral("btnHYcode"));
    m_btnHYcode->setText(QStringLiteral("..."));
    m_btnHYcode->setToolTip(QStringLiteral("选择会员"));
    auto *member = new QWidget(payment);
    auto *memberLayout = new QHBoxLayout(member);
    memberLayout->setContentsMargins(0, 0, 0, 0);
    memberLayout->setSpacing(2);
    memberLayout->addWidget(m_cbeHYcode, 1);
    memberLayout->addWidget(m_btnHYcode);
    m_Memo2 = new QPlainTextEdit(payment);
    m_Memo2->setObjectName(QStringLiteral("Memo2"));
    m_Memo2->setMaximumHeight(48);
    m_Memo2->setTabChangesFocus(true);

    paymentRows.add(QStringLiteral("结帐时间："), when);
    paymentRows.add(QString(), m_cbJZ);
    paymentRows.add(QStringLiteral("结帐方式："), choice);
    paymentRows.add(QStringLiteral("收款方式："), m_cbbSKtype);
    paymentRows.add(QStringLiteral("收 款 人："), m_cbbSKemp);
    paymentRows.add(QStringLiteral("操 作 员："), m_edtOperEmp);
    paymentRows.add(QString(), m_cbIFhuiY);
    paymentRows.add(QStringLiteral("会员编号："), member);
    paymentRows.add(QStringLiteral("备    注："), m_Memo2);
    paymentGrid->setRowStretch(paymentGrid->rowCount(), 1);

    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(amounts);
    layout->addWidget(payment);
    amounts->setFixedWidth(270);
    payment->setFixedWidth(310);

    // Amounts the cashier may overtype; each re-runs what depends on it.
    connect(m_ceJKFprice, &NumberBox::valueChanged, this, [this](double v) { boxEdited(BillField::RoomCharge, v); });
    connect(m_ceJQTprice, &NumberBox::valueChanged, this, [this](double v) { boxEdited(BillField::OtherCharges, v); });
    connect(m_ceXFtotal, &NumberBox::valueChanged, this, [this](double v) { boxEdited(BillField::Total, v); });
    connect(m_ceSYJprice, &NumberBox::valueChanged, this, [this](double v) { boxEdited(BillField::DepositDeducted, v); });
    connect(m_ceMLprice, &NumberBox::valueChanged, this, [this](double v) { boxEdited(BillField::Waived, v); });
    connect(m_ceYSprice, &NumberBox::valueChanged, this, [this](double v) { boxEdited(BillField::AmountDue, v); });
    connect(m_rceAddJF, &NumberBox::valueChanged, this, [this](double v) {
        if (!m_showing)
            m_bill.points = v;
    });
    connect(m_cbbXFtype, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (m_showing)
            return;
        m_bill.pointsRule = text;
        recomputeBill(m_bill, BillField::PointsRule);
        showBill();
    });

    m_dtpJZdate->setEnabled(false);
    m_dtpJZtime->setEnabled(false);
    connect(m_cbJZ, &QCheckBox::toggled, this, [this](bool on) {
        m_dtpJZdate->setEnabled(on);
        m_dtpJZtime->setEnabled(on);
    });
    connect(m_dtpJZdate, &QDateEdit::dateChanged, this, &TfrmRoomJieZhangEdit::checkoutTimeChanged);
    connect(m_dtpJZtime, &QTimeEdit::timeChanged, this, &TfrmRoomJieZhangEdit::checkoutTimeChanged);

    connect(m_rbPaid, &QRadioButton::toggled, this, &TfrmRoomJieZhangEdit::paymentChoiceChanged);
    connect(m_cbIFhuiY, &QCheckBox::toggled, this, &TfrmRoomJieZhangEdit::memberFlagChanged);
    connect(m_btnHYcode, &QToolButton::clicked, this, &TfrmRoomJieZhangEdit::pickMember);
    onEnterPressed(m_cbeHYcode, [this] { memberCodeEntered(); });

    // The lists are read again each time their box is entered; the kit keeps what was chosen.
    fillListOnEntry(m_cbbSKtype, listEntries([this] { return paymentKindEntries(db()); }));
    fillListOnEntry(m_cbbXFtype, listEntries([this] { return pointsRuleEntries(db()); }));
    fillListOnEntry(m_cbbSKemp, listEntries([this] { return cashierEntries(db()); }));
    return panel;
}

void TfrmRoomJieZhangEdit::load(const QString &roomCode, const QDateTime &at)
{
    m_data = loadCheckout(db(), roomCode);
    if (!showResult(this, m_data.result))
        return;
    m_loaded = true;
    const CheckoutStay &s = m_data.stay;
    m_showing = true;
    m_lblJZcode->setText(dm().NextDocNo(DocKind::Settlement));
    m_dtpJZdate->setDate(at.date());
    m_dtpJZtime->setTime(QTime(at.time().hour(), at.time().minute(), at.time().second()));

    m_edtKFcode->setText(s.roomCode);
    m_edtRZcode->setText(s.stayCode);
    m_edtKHname->setText(s.guestName);
    m_edtKHphone->setText(s.guestPhone);
    m_rceRZnum->setValue(s.guests);
    m_ceKFprice->setValue(s.listPrice);
    m_rceRZrate->setValue(s.rate);
    m_cbIFjiaC->setChecked(s.extraBed);
    m_edtRZtime->setText(s.arrival.isValid() ? s.arrival.toString(QString::fromLatin1(kDateTimeFormat)) : s.arrivalText);
    m_edtKHlaiYuan->setText(s.guestSource);
    m_edtKHZJtype->setText(s.idType);
    m_edtKHZJcode->setText(s.idNumber);
    m_rceZSnum->setValue(s.plannedDays);
    m_edtMemo1->setText(s.note);
    m_edtOperEmp->setText(dm().session().currentOperator);
    m_cbbXFtype->setEditText(QStringLiteral("0"));
    m_showing = false;

    // A non-member stay opens with the member boxes locked and an empty payment kind.
    m_cbeHYcode->setReadOnly(true);
    m_cbeHYcode->setFocusPolicy(Qt::ClickFocus);
    m_cbbXFtype->setEnabled(false);
    m_rbPaid->parentWidget()->setEnabled(false);
    m_btnHYcode->setEnabled(false);
    if (s.isMember) {
        const QSignalBlocker quiet(m_cbIFhuiY);
        m_cbIFhuiY->setChecked(true);
        memberFlagChanged(true);
    }
    m_cbeHYcode->setText(s.memberCode);
    showMember(s.isMember ? m_data.member : std::nullopt);

    m_bill = openingBill(m_data, checkoutAt());
    m_bill.pointsRule = m_cbbXFtype->currentText();
    recomputeBill(m_bill, BillField::PointsRule);
    showChargeLines(m_lines, m_data.lines);
    showBill();

    fillList(m_cbbSKtype, paymentKindEntries(db()).value);
    fillList(m_cbbSKemp, cashierEntries(db()).value);
    fillList(m_cbbXFtype, pointsRuleEntries(db()).value);
}

void TfrmRoomJieZhangEdit::showEvent(QShowEvent *event)
{
    EditWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    applyGridLayout(m_lines, db(), QStringLiteral("RoomJieZhangEdit"));
    m_ceMLprice->setFocus();
}

void TfrmRoomJieZhangEdit::boxEdited(BillField field, double value)
{
    if (m_showing)
        return;
    switch (field) {
    case BillField::StayPrice: m_bill.stayPrice = value; break;
    case BillField::ExtraBedPrice: m_bill.extraBedPrice = value; break;
    case BillField::RoomCharge: m_bill.roomCharge = value; break;
    case BillField::OtherCharges: m_bill.otherCharges = value; break;
    case BillField::Total: m_bill.total = value; break;
    case BillField::Deposit: m_bill.deposit = value; break;
    case BillField::DepositDeducted: m_bill.depositDeducted = value; break;
    case BillField::Waived: m_bill.waived = value; break;
    case BillField::AmountDue: m_bill.amountDue = value; break;
    case BillField::Days:
    case BillField::PointsRule: break;
    }
    recomputeBill(m_bill, field);
    showBill(qobject_cast<NumberBox *>(sender()));
}

void TfrmRoomJieZhangEdit::showBill(NumberBox *except)
{
    const bool wasShowing = std::exchange(m_showing, true);
    const QList<QPair<NumberBox *, double>> boxes = {{m_rceSZnum, m_bill.days},
                                                     {m_ceRZprice, m_bill.stayPrice},
                                                     {m_ceJiaCprice, m_bill.extraBedPrice},
                                                     {m_ceJKFprice, m_bill.roomCharge},
                                                     {m_ceJQTprice, m_bill.otherCharges},
                                                     {m_ceXFtotal, m_bill.total},
                                                     {m_ceYJKprice, m_bill.deposit},
                                                     {m_ceSYJprice, m_bill.depositDeducted},
                                                     {m_ceMLprice, m_bill.waived},
                                                     {m_ceYSprice, m_bill.amountDue},
                                                     {m_rceAddJF, m_bill.points}};
    for (const auto &[box, value] : boxes)
        if (box != except)
            box->setValue(value);
    m_showing = wasShowing;
}

QDateTime TfrmRoomJieZhangEdit::checkoutAt() const
{
    return QDateTime(m_dtpJZdate->date(), m_dtpJZtime->time());
}

void TfrmRoomJieZhangEdit::checkoutTimeChanged()
{
    if (m_showing || !m_loaded)
        return;
    m_bill.days = billDays(m_data.stay.arrival, checkoutAt());
    recomputeBill(m_bill, BillField::Days);
    showBill();
}

void TfrmRoomJieZhangEdit::memberFlagChanged(bool ticked)
{
    m_cbeHYcode->clear();
    m_cbeHYcode->setReadOnly(!ticked);
    m_cbeHYcode->setFocusPolicy(ticked ? Qt::StrongFocus : Qt::ClickFocus);
    m_btnHYcode->setEnabled(ticked && static_cast<bool>(m_openers.pickMember));
    m_cbbXFtype->setEditText(QString());
    m_cbbXFtype->setEnabled(ticked);
    m_rbPaid->parentWidget()->setEnabled(ticked);
    if (!ticked)
        m_rbPaid->setChecked(true);
    m_cbbSKtype->setEditText(kCashPaymentText);
    showMember(std::nullopt);
}

void TfrmRoomJieZhangEdit::showMember(const std::optional<UsableCard> &member)
{
    UsableCard m;
    m.rate = 0; // no card shows no rate
    if (member)
        m = *member;
    m_edtHYcode->setText(m.code);
    m_edtName->setText(m.name);
    m_edtJibie->setText(m.level);
    m_rceHyJf->setValue(m.points);
    m_ceHyXf->setValue(m.consumption);
    m_rceRate->setValue(m.rate);
    m_ceBeginJE->setValue(m.balance);
}

void TfrmRoomJieZhangEdit::memberCodeEntered()
{
    if (m_cbeHYcode->isReadOnly())
        return;
    takeCard(lookUpCode<UsableCard>(this, m_cbeHYcode, memberPicker(m_openers, dm(), this), memberLookUp()));
}

void TfrmRoomJieZhangEdit::pickMember()
{
    takeCard(pickCode<UsableCard>(this, m_cbeHYcode, memberPicker(m_openers, dm(), this), memberLookUp()));
}

std::function<Read<UsableCard>(const QString &)> TfrmRoomJieZhangEdit::memberLookUp()
{
    return [this](const QString &code) { return findUsableCard(db(), code); };
}

void TfrmRoomJieZhangEdit::takeCard(const Read<UsableCard> &card)
{
    if (card.failed())
        return;
    showMember(card ? std::optional<UsableCard>(*card) : std::nullopt);
    if (card)
        m_cbbXFtype->setFocus();
}

SettlementKind TfrmRoomJieZhangEdit::settlementKind() const
{
    return m_rbAccount->isChecked() ? SettlementKind::ChargedToAccount : SettlementKind::Paid;
}

void TfrmRoomJieZhangEdit::paymentChoiceChanged()
{
    const bool paid = settlementKind() == SettlementKind::Paid;
    for (QComboBox *combo : {m_cbbSKtype, m_cbbSKemp}) {
        combo->setEditText(QString());
        combo->setEnabled(paid);
    }
}

void TfrmRoomJieZhangEdit::bbJieZClick()
{
    if (!m_loaded)
        return;
    const SettlementKind kind = settlementKind();
    // The card is checked before the payment window too: no money is taken for a settlement that
    // would be refused.
    if (!showResult(this, checkBeforePayment(m_lblJZcode->text(), kind, m_cbbSKtype->currentText()))
        || !showResult(this,
                       checkMemberCard(db(), kind, m_cbIFhuiY->isChecked() ? m_cbeHYcode->text() : QString(), m_cbbSKtype->currentText(),
                                       m_bill.amountDue)))
        return;

    TFrmFKman::Payment payment;
    const bool byCard = paysByCard(kind, m_cbbSKtype->currentText());
    if (byCard) {
        // The card pays the amount due itself: no cash changes hands.
        payment.confirmed = true;
        payment.handedOver = m_bill.amountDue;
        payment.change = 0;
    } else if (needsPaymentWindow(kind)) {
        payment = TFrmFKman::collect(m_bill.amountDue, this);
        if (!payment.confirmed)
            return;
    }

    Settlement s;
    s.stayCode = m_data.stay.stayCode;
    s.kind = kind;
    s.checkoutAt = checkoutAt();
    s.amounts = m_bill;
    s.isMember = m_cbIFhuiY->isChecked();
    s.memberCode = m_cbeHYcode->text();
    s.paymentKind = m_cbbSKtype->currentText();
    s.cashier = m_cbbSKemp->currentText();
    s.handedOver = payment.handedOver;
    s.change = payment.change;
    s.note = m_Memo2->toPlainText();
    s.operatorName = m_edtOperEmp->text();
    s.hotelName = dm().session().hotelName;
    s.linesTotalSeen = m_data.linesTotal;
    const SettledStay settled = settleStay(db(), s);
    // Nothing was stored when it failed, so nothing is printed; the window stays open.
    if (!showResult(this, settled.result))
        return;
    m_storedNumber = settled.result.number;
    m_lblJZcode->setText(m_storedNumber);

    // The bill goes out only now that the settlement is stored.
    ReportVariables variables = toReportVariables(settled.bill.variables);
    variables.insert(QStringLiteral("sJZcode"), m_storedNumber);
    variables.insert(QStringLiteral("sJZtime"), s.checkoutAt.toString(QString::fromLatin1(kDateTimeFormat)));
    PrintOptions options;
    options.mode = PrintMode::Print;
    options.evenWithoutRows = true;
    options.pdfFolder = billPdfFolder(dm());
    options.parent = this;
    PrintReport(kBillTemplate, variables, chargeLinesDataset(settled.bill.rows), options);
    acceptSaved();
}

void TfrmRoomJieZhangEdit::bbPrintClick()
{
    if (!m_loaded)
        return;
    PrintOptions options;
    options.evenWithoutRows = true;
    options.pdfFolder = billPdfFolder(dm());
    options.parent = this;
    PrintReport(kBillTemplate,
                toReportVariables(checkoutBillVariables(dm().session().hotelName, m_data.stay, m_bill, m_cbbSKtype->currentText(),
                                                        m_cbbSKemp->currentText())),
                chargeLinesDataset(m_data.lines), options);
}

void TfrmRoomJieZhangEdit::bbSetClick()
{
    DesignReport(kBillTemplate, emptyReportVariables(checkoutBillVariableNames()), {chargeLinesDataset(m_data.lines)}, this);
}

bool TfrmRoomJieZhangEdit::run(TdmData &dm, const Openers &openers, QWidget *parent, const QString &roomCode)
{
    TfrmRoomJieZhangEdit window(dm, openers, roomCode, parent);
    if (!window.isLoaded())
        return false;
    DispFormPos(&window, 1);
    return window.exec() == QDialog::Accepted;
}

} // namespace hotel
