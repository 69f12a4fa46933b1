/*
 * Settles one room's stay. The constructor loads the stay through loadCheckout, fills the form and
 * builds m_bill with openingBill. From then on every overtyped amount, the checkout moment and the
 * points rule feed recomputeBill, and showBill writes the results back. m_showing is raised
 * whenever the code itself writes boxes, so the change signals that causes do not feed back into
 * m_bill. The member, payment-choice and payment-kind controls are locked or freed together by
 * memberFlagChanged and paymentChoiceChanged. Checkout checks the choices, collects payment,
 * stores through settleStay, and only then prints the bill and accepts the window.
 */
#include "billing/ufrmRoomJieZhangEdit.h"
#include "ui_ufrmRoomJieZhangEdit.h"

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
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QValidator>
#include <tuple>
#include <utility>

namespace hotel {

namespace {

// One template serves the bill printed at checkout and the one printed from bbPrintClick, and
// bbSetClick opens that same template in the designer.
const QString kBillTemplate = QStringLiteral("frJieZhangBill");

// Typed spend-per-point texts: digits only, never starting with "0".
class PointsRuleValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Each character is checked against the text before it, so a pasted or edited text is judged
    // as if it were typed key by key. The cursor position is ignored, an empty text is Acceptable,
    // and Intermediate is never returned.
    State validate(QString &input, int &) const override
    {
        for (qsizetype i = 0; i < input.size(); ++i)
            if (!acceptsPointsRuleKey(input.left(i), input.at(i)))
                return Invalid;
        return Acceptable;
    }
};

// Bold, and factor times the size of the font the widget inherits.
void scaleFont(QWidget *widget, qreal factor)
{
    // Scales the inherited point size: for example, 9 pt times 1.6 gives 14.4 pt.
    QFont font = widget->font();
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(true);
    widget->setFont(font);
}

} // namespace

TfrmRoomJieZhangEdit::TfrmRoomJieZhangEdit(TdmData &dm, const Openers &openers, const QString &roomCode, QWidget *parent,
                                           const QDateTime &checkoutAt)
    : EditWindow(dm, EditMode::Edit, parent), m_openers(openers), m_ui(std::make_unique<Ui::TfrmRoomJieZhangEdit>())
{
    m_ui->setupUi(this);
    setUpControls();
    load(roomCode, checkoutAt);
}

TfrmRoomJieZhangEdit::~TfrmRoomJieZhangEdit() = default;

void TfrmRoomJieZhangEdit::setUpControls()
{
    // The title, the settlement number and the amount due are enlarged; the checkout button is
    // only made bold.
    scaleFont(m_ui->lblTitle, 1.6);
    scaleFont(m_ui->lblJZcode, 1.2);
    QFont bold = m_ui->bbJieZ->font();
    bold.setBold(true);
    m_ui->bbJieZ->setFont(bold);
    scaleFont(m_ui->ceYSprice, 1.3);

    // Money is shown ",0.00##" and typed with four decimals within the kit's bounds; counts and rates
    // keep their own formats.
    for (NumberBox *box : {m_ui->ceKFprice, m_ui->ceRZprice, m_ui->ceJiaCprice, m_ui->ceYJKprice, m_ui->ceHyXf, m_ui->ceBeginJE,
                           m_ui->ceJKFprice, m_ui->ceJQTprice, m_ui->ceXFtotal, m_ui->ceSYJprice, m_ui->ceMLprice, m_ui->ceYSprice}) {
        box->setDisplayFormat(kMoneyFormat);
        box->setDecimals(kMoneyDecimals);
        box->setRange(-kMaxMoney, kMaxMoney);
    }
    // Each entry is a box, its display format and its decimals; unlike the money boxes, these
    // boxes get no range here.
    const QList<std::tuple<NumberBox *, QString, int>> numbers = {
        {m_ui->rceRZnum, QStringLiteral("0"), 0},      {m_ui->rceRZrate, QStringLiteral("0.##"), 4},
        {m_ui->rceZSnum, QStringLiteral("0"), 0},      {m_ui->rceHyJf, QStringLiteral("0.##"), -1},
        {m_ui->rceRate, QStringLiteral("0.##"), -1},   {m_ui->rceSZnum, QStringLiteral("0"), 0},
        {m_ui->rceAddJF, QStringLiteral("0.00##"), -1}};
    for (const auto &[box, format, decimals] : numbers) {
        box->setDisplayFormat(format);
        box->setDecimals(decimals);
    }

    m_ui->DBGridEh1->setColumns(chargeLineColumns(false));
    // The validator is parented to the combo, so it is freed with it.
    m_ui->cbbXFtype->setValidator(new PointsRuleValidator(m_ui->cbbXFtype));
    // The group makes the two choices exclusive, so toggling either one also flips rbJZstatus0,
    // which is the only one of the two connected below.
    auto *choiceGroup = new QButtonGroup(m_ui->rgJZstatus);
    choiceGroup->addButton(m_ui->rbJZstatus0, 0);
    choiceGroup->addButton(m_ui->rbJZstatus1, 1);

    connect(m_ui->bbJieZ, &QPushButton::clicked, this, &TfrmRoomJieZhangEdit::bbJieZClick);
    connect(m_ui->bbExit, &QPushButton::clicked, this, &TfrmRoomJieZhangEdit::reject);
    connect(m_ui->bbPrint, &QPushButton::clicked, this, &TfrmRoomJieZhangEdit::bbPrintClick);
    connect(m_ui->bbSet, &QPushButton::clicked, this, &TfrmRoomJieZhangEdit::bbSetClick);

    // Amounts the cashier may overtype; each re-runs what depends on it.
    const QList<QPair<NumberBox *, BillField>> amounts = {
        {m_ui->ceRZprice, BillField::StayPrice},        {m_ui->ceJiaCprice, BillField::ExtraBedPrice},
        {m_ui->ceYJKprice, BillField::Deposit},         {m_ui->ceJKFprice, BillField::RoomCharge},
        {m_ui->ceJQTprice, BillField::OtherCharges},    {m_ui->ceXFtotal, BillField::Total},
        {m_ui->ceSYJprice, BillField::DepositDeducted}, {m_ui->ceMLprice, BillField::Waived},
        {m_ui->ceYSprice, BillField::AmountDue}};
    // Each overtyped amount goes through boxEdited with its own field, so recomputeBill knows
    // where the change started.
    for (const auto &[box, field] : amounts)
        connect(box, &NumberBox::valueChanged, this, [this, field](double v) { boxEdited(field, v); });
    // Points typed by hand are stored as they are, with no recomputation; showBill later writes
    // back whatever recomputeBill leaves in m_bill.points.
    connect(m_ui->rceAddJF, &NumberBox::valueChanged, this, [this](double v) {
        if (!m_showing)
            m_bill.points = v;
    });
    // A new points rule recomputes the bill starting from PointsRule; texts written while
    // m_showing is raised are skipped.
    connect(m_ui->cbbXFtype, &QComboBox::editTextChanged, this, [this](const QString &text) {
        if (m_showing)
            return;
        m_bill.pointsRule = text;
        recomputeBill(m_bill, BillField::PointsRule);
        showBill();
    });

    // The checkout date and time can be edited only while cbJZ is ticked.
    connect(m_ui->cbJZ, &QCheckBox::toggled, this, [this](bool on) {
        m_ui->dtpJZdate->setEnabled(on);
        m_ui->dtpJZtime->setEnabled(on);
    });
    // Both editors recompute the days; checkoutTimeChanged ignores them until load has succeeded.
    connect(m_ui->dtpJZdate, &QDateEdit::dateChanged, this, &TfrmRoomJieZhangEdit::checkoutTimeChanged);
    connect(m_ui->dtpJZtime, &QTimeEdit::timeChanged, this, &TfrmRoomJieZhangEdit::checkoutTimeChanged);

    connect(m_ui->rbJZstatus0, &QRadioButton::toggled, this, &TfrmRoomJieZhangEdit::paymentChoiceChanged);
    connect(m_ui->cbIFhuiY, &QCheckBox::toggled, this, &TfrmRoomJieZhangEdit::memberFlagChanged);
    connect(m_ui->btnHYcode, &QToolButton::clicked, this, &TfrmRoomJieZhangEdit::pickMember);
    onEnterPressed(m_ui->cbeHYcode, [this] { memberCodeEntered(); });

    // The lists are read again each time their box is entered; the kit keeps what was chosen.
    fillListOnEntry(m_ui->cbbSKtype, [this] { return paymentKindEntries(db()); });
    fillListOnEntry(m_ui->cbbXFtype, [this] { return pointsRuleEntries(db()); });
    fillListOnEntry(m_ui->cbbSKemp, [this] { return cashierEntries(db()); });
}

void TfrmRoomJieZhangEdit::load(const QString &roomCode, const QDateTime &at)
{
    m_data = loadCheckout(db(), roomCode);
    // On a failed read the reason is shown and m_loaded stays false, which run checks before
    // showing the window.
    if (!showResult(this, m_data.result))
        return;
    m_loaded = true;
    const CheckoutStay &s = m_data.stay;
    // m_showing stays raised while the stay is copied in, so the boxes' change signals leave
    // m_bill alone.
    m_showing = true;
    m_ui->lblJZcode->setText(dm().NextDocNo(DocKind::Settlement));
    m_ui->dtpJZdate->setDate(at.date());
    // The time is rebuilt from hour, minute and second, so the milliseconds of the moment passed
    // in are dropped.
    m_ui->dtpJZtime->setTime(QTime(at.time().hour(), at.time().minute(), at.time().second()));

    m_ui->edtKFcode->setText(s.roomCode);
    m_ui->edtRZcode->setText(s.stayCode);
    m_ui->edtKHname->setText(s.guestName);
    m_ui->edtKHphone->setText(s.guestPhone);
    m_ui->rceRZnum->setValue(s.guests);
    m_ui->ceKFprice->setValue(s.listPrice);
    m_ui->rceRZrate->setValue(s.rate);
    m_ui->cbIFjiaC->setChecked(s.extraBed);
    m_ui->edtRZtime->setText(s.arrival.isValid() ? s.arrival.toString(QString::fromLatin1(kDateTimeFormat)) : s.arrivalText);
    m_ui->edtKHlaiYuan->setText(s.guestSource);
    m_ui->edtKHZJtype->setText(s.idType);
    m_ui->edtKHZJcode->setText(s.idNumber);
    m_ui->rceZSnum->setValue(s.plannedDays);
    m_ui->edtMemo1->setText(s.note);
    m_ui->edtOperEmp->setText(dm().session().currentOperator);
    m_ui->cbbXFtype->setEditText(QStringLiteral("0"));
    m_showing = false;

    // A non-member stay opens with the member boxes locked and an empty payment kind.
    m_ui->cbeHYcode->setReadOnly(true);
    m_ui->cbeHYcode->setFocusPolicy(Qt::ClickFocus);
    m_ui->cbbXFtype->setEnabled(false);
    m_ui->rgJZstatus->setEnabled(false);
    m_ui->btnHYcode->setEnabled(false);
    // The flag is set with its signal blocked and memberFlagChanged is called directly. This way
    // the member boxes are unlocked once, and the stay's member code, written after this, is not
    // cleared by it.
    if (s.isMember) {
        const QSignalBlocker quiet(m_ui->cbIFhuiY);
        m_ui->cbIFhuiY->setChecked(true);
        memberFlagChanged(true);
    }
    m_ui->cbeHYcode->setText(s.memberCode);
    showMember(s.isMember ? m_data.member : std::nullopt);

    // openingBill works from the checkout moment now in the editors. The points rule then comes
    // from the combo: "0" for a non-member, and empty for a member because memberFlagChanged
    // cleared it.
    m_bill = openingBill(m_data, checkoutAt());
    m_bill.pointsRule = m_ui->cbbXFtype->currentText();
    recomputeBill(m_bill, BillField::PointsRule);
    showChargeLines(m_ui->DBGridEh1, m_data.lines);
    showBill();

    fillList(m_ui->cbbSKtype, paymentKindEntries(db()).value);
    fillList(m_ui->cbbSKemp, cashierEntries(db()).value);
    fillList(m_ui->cbbXFtype, pointsRuleEntries(db()).value);
}

void TfrmRoomJieZhangEdit::showEvent(QShowEvent *event)
{
    EditWindow::showEvent(event);
    // Runs only on the first show: the saved column layout is applied and focus goes to the
    // waived-amount box.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    applyGridLayout(m_ui->DBGridEh1, db(), QStringLiteral("RoomJieZhangEdit"));
    m_ui->ceMLprice->setFocus();
}

// Ignores writes made by the code itself. Otherwise it stores the typed value in its m_bill field,
// lets recomputeBill update what depends on that field, and rewrites every box except the sender,
// so the number being typed is left as entered.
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
    // Days and the points rule have no overtypable box, so for them only the recomputation runs.
    case BillField::Days:
    case BillField::PointsRule: break;
    }
    recomputeBill(m_bill, field);
    // When it is called with no sending box, sender() is null and every box is rewritten.
    showBill(qobject_cast<NumberBox *>(sender()));
}

void TfrmRoomJieZhangEdit::showBill(NumberBox *except)
{
    // std::exchange keeps the previous flag, so a showBill called while m_showing is already
    // raised leaves it raised on return.
    const bool wasShowing = std::exchange(m_showing, true);
    const QList<QPair<NumberBox *, double>> boxes = {{m_ui->rceSZnum, m_bill.days},
                                                     {m_ui->ceRZprice, m_bill.stayPrice},
                                                     {m_ui->ceJiaCprice, m_bill.extraBedPrice},
                                                     {m_ui->ceJKFprice, m_bill.roomCharge},
                                                     {m_ui->ceJQTprice, m_bill.otherCharges},
                                                     {m_ui->ceXFtotal, m_bill.total},
                                                     {m_ui->ceYJKprice, m_bill.deposit},
                                                     {m_ui->ceSYJprice, m_bill.depositDeducted},
                                                     {m_ui->ceMLprice, m_bill.waived},
                                                     {m_ui->ceYSprice, m_bill.amountDue},
                                                     {m_ui->rceAddJF, m_bill.points}};
    // except is skipped; with the null default every box, rceSZnum and rceAddJF included, is
    // rewritten.
    for (const auto &[box, value] : boxes)
        if (box != except)
            box->setValue(value);
    m_showing = wasShowing;
}

QDateTime TfrmRoomJieZhangEdit::checkoutAt() const
{
    // Built from the two editors with no time zone given, so the result is local time.
    return QDateTime(m_ui->dtpJZdate->date(), m_ui->dtpJZtime->time());
}

void TfrmRoomJieZhangEdit::checkoutTimeChanged()
{
    // Before load succeeds, m_data has no arrival to count from.
    if (m_showing || !m_loaded)
        return;
    // Only the days are set here; recomputeBill, started from Days, updates what depends on them.
    m_bill.days = billDays(m_data.stay.arrival, checkoutAt());
    recomputeBill(m_bill, BillField::Days);
    showBill();
}

void TfrmRoomJieZhangEdit::memberFlagChanged(bool ticked)
{
    // Ticking or unticking clears the member code, the points rule and the shown card, and resets
    // the payment kind to the cash text, so a switched flag never keeps another member's data.
    m_ui->cbeHYcode->clear();
    m_ui->cbeHYcode->setReadOnly(!ticked);
    m_ui->cbeHYcode->setFocusPolicy(ticked ? Qt::StrongFocus : Qt::ClickFocus);
    // The pick button needs both the ticked flag and an opener for member picking.
    m_ui->btnHYcode->setEnabled(ticked && static_cast<bool>(m_openers.pickMember));
    m_ui->cbbXFtype->setEditText(QString());
    m_ui->cbbXFtype->setEnabled(ticked);
    m_ui->rgJZstatus->setEnabled(ticked);
    // Without a member only the paid choice is allowed. Checking rbJZstatus0, when it was not
    // checked already, runs paymentChoiceChanged, which clears the payment kind just before it is
    // reset to the cash text.
    if (!ticked)
        m_ui->rbJZstatus0->setChecked(true);
    m_ui->cbbSKtype->setEditText(kCashPaymentText);
    showMember(std::nullopt);
}

void TfrmRoomJieZhangEdit::showMember(const std::optional<UsableCard> &member)
{
    // Starts from an empty card, so a missing member blanks every box; a found card replaces it
    // whole.
    UsableCard m;
    m.rate = 0; // no card shows no rate
    if (member)
        m = *member;
    m_ui->edtHYcode->setText(m.code);
    m_ui->edtName->setText(m.name);
    m_ui->edtJibie->setText(m.level);
    m_ui->rceHyJf->setValue(m.points);
    m_ui->ceHyXf->setValue(m.consumption);
    m_ui->rceRate->setValue(m.rate);
    m_ui->ceBeginJE->setValue(m.balance);
}

void TfrmRoomJieZhangEdit::memberCodeEntered()
{
    // Enter is ignored while the member flag is unticked and the box is read-only.
    if (m_ui->cbeHYcode->isReadOnly())
        return;
    takeCard(lookUpCode<UsableCard>(this, m_ui->cbeHYcode, memberPicker(m_openers, dm(), this), memberLookUp()));
}

void TfrmRoomJieZhangEdit::pickMember()
{
    takeCard(pickCode<UsableCard>(this, m_ui->cbeHYcode, memberPicker(m_openers, dm(), this), memberLookUp()));
}

std::function<Read<UsableCard>(const QString &)> TfrmRoomJieZhangEdit::memberLookUp()
{
    return [this](const QString &code) { return findUsableCard(db(), code); };
}

void TfrmRoomJieZhangEdit::takeCard(const Read<UsableCard> &card)
{
    // A failed read leaves the shown card as it was. A read that found nothing clears it. A found
    // card is shown, and focus moves on to the points rule.
    if (card.failed())
        return;
    showMember(card ? std::optional<UsableCard>(*card) : std::nullopt);
    if (card)
        m_ui->cbbXFtype->setFocus();
}

SettlementKind TfrmRoomJieZhangEdit::settlementKind() const
{
    // Anything but the charge-to-account choice counts as paid, including when neither button is
    // checked.
    return m_ui->rbJZstatus1->isChecked() ? SettlementKind::ChargedToAccount : SettlementKind::Paid;
}

void TfrmRoomJieZhangEdit::paymentChoiceChanged()
{
    // Payment kind and cashier are cleared on every switch and can be used only for a paid
    // settlement.
    const bool paid = settlementKind() == SettlementKind::Paid;
    for (QComboBox *combo : {m_ui->cbbSKtype, m_ui->cbbSKemp}) {
        combo->setEditText(QString());
        combo->setEnabled(paid);
    }
}

void TfrmRoomJieZhangEdit::bbJieZClick()
{
    // Does nothing when the stay failed to load, which also covers Ctrl+S through saveRecord.
    if (!m_loaded)
        return;
    const SettlementKind kind = settlementKind();
    // The card is checked before the payment window too: no money is taken for a settlement that
    // would be refused.
    if (!showResult(this, checkBeforePayment(m_ui->lblJZcode->text(), kind, m_ui->cbbSKtype->currentText()))
        || !showResult(this,
                       checkMemberCard(db(), kind, m_ui->cbIFhuiY->isChecked() ? m_ui->cbeHYcode->text() : QString(),
                                       m_ui->cbbSKtype->currentText(), m_bill.amountDue)))
        return;

    TFrmFKman::Payment payment;
    // Card payment is tested first. When it does not apply and needsPaymentWindow is false,
    // payment stays default-built and its amounts are stored as they are.
    const bool byCard = paysByCard(kind, m_ui->cbbSKtype->currentText());
    if (byCard) {
        // The card pays the amount due itself: no cash changes hands.
        payment.confirmed = true;
        payment.handedOver = m_bill.amountDue;
        payment.change = 0;
    } else if (needsPaymentWindow(kind)) {
        // Cancelling the payment window leaves nothing stored and keeps this window open.
        payment = TFrmFKman::collect(m_bill.amountDue, this);
        if (!payment.confirmed)
            return;
    }

    Settlement s;
    s.stayCode = m_data.stay.stayCode;
    s.kind = kind;
    s.checkoutAt = checkoutAt();
    s.amounts = m_bill;
    s.isMember = m_ui->cbIFhuiY->isChecked();
    s.memberCode = m_ui->cbeHYcode->text();
    s.paymentKind = m_ui->cbbSKtype->currentText();
    s.cashier = m_ui->cbbSKemp->currentText();
    s.handedOver = payment.handedOver;
    s.change = payment.change;
    s.note = m_ui->Memo2->toPlainText();
    s.operatorName = m_ui->edtOperEmp->text();
    s.hotelName = dm().session().hotelName;
    // The charge-line total read at load is passed along with the settlement.
    s.linesTotalSeen = m_data.linesTotal;
    const SettledStay settled = settleStay(db(), s);
    // Nothing was stored when it failed, so nothing is printed; the window stays open.
    if (!showResult(this, settled.result))
        return;
    // The stored number replaces the provisional one shown since load, both on screen and on the
    // bill.
    m_storedNumber = settled.result.number;
    m_ui->lblJZcode->setText(m_storedNumber);

    // The bill goes out only now that the settlement is stored.
    ReportVariables variables = toReportVariables(settled.bill.variables);
    // The stored bill's variables and rows are used, with the stored number and the checkout time
    // set over them.
    variables.insert(QStringLiteral("sJZcode"), m_storedNumber);
    variables.insert(QStringLiteral("sJZtime"), s.checkoutAt.toString(QString::fromLatin1(kDateTimeFormat)));
    PrintOptions options;
    options.mode = PrintMode::Print;
    options.evenWithoutRows = true;
    options.pdfFolder = billPdfFolder(dm());
    options.parent = this;
    PrintReport(kBillTemplate, variables, chargeLinesDataset(settled.bill.rows), options);
    // acceptSaved runs last, only after printing has been started.
    acceptSaved();
}

void TfrmRoomJieZhangEdit::bbPrintClick()
{
    if (!m_loaded)
        return;
    // Prints without storing anything: the variables come from the loaded stay and the current
    // amounts, and the rows from the lines read at load. The mode is left at PrintOptions'
    // default.
    PrintOptions options;
    options.evenWithoutRows = true;
    options.pdfFolder = billPdfFolder(dm());
    options.parent = this;
    PrintReport(kBillTemplate,
                toReportVariables(checkoutBillVariables(dm().session().hotelName, m_data.stay, m_bill, m_ui->cbbSKtype->currentText(),
                                                        m_ui->cbbSKemp->currentText())),
                chargeLinesDataset(m_data.lines), options);
}

void TfrmRoomJieZhangEdit::bbSetClick()
{
    // Opens the template in the designer with every bill variable present but empty, and the
    // loaded charge lines as sample data.
    DesignReport(kBillTemplate, emptyReportVariables(checkoutBillVariableNames()), {chargeLinesDataset(m_data.lines)}, this);
}

bool TfrmRoomJieZhangEdit::run(TdmData &dm, const Openers &openers, QWidget *parent, const QString &roomCode)
{
    // The window is built on the stack. When the load failed, its reason has already been shown
    // and no window appears.
    TfrmRoomJieZhangEdit window(dm, openers, roomCode, parent);
    if (!window.isLoaded())
        return false;
    DispFormPos(&window, 1);
    // Returns true only when exec ends with Accepted.
    return window.exec() == QDialog::Accepted;
}

} // namespace hotel
