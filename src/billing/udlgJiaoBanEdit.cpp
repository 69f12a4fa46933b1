/*
 * A shift handover window: it opens the period with openHandover at the time m_clock gives, shows
 * the previous balance and the income, and lets the employee enter the takings paid in and added.
 * Each change to those two recomputes the amount handed on with handoverEndAmount from the figures
 * kept in m_opening. Confirming sends that same opening to recordHandover. When the period or its
 * income changed meanwhile, load reads a fresh opening and the typed amounts stay. After a stored
 * handover the optional changeOperator runs before the window accepts.
 */
#include "billing/udlgJiaoBanEdit.h"

#include "billing/BillingWidgets.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hotel {

namespace {

// The kit's bounded money box, wider and right-aligned for the handover's figures.
NumberBox *handoverMoneyBox(const char *name, bool locked, QWidget *parent)
{
    // Locked boxes hold figures that come from the opening or are derived from it, which the
    // employee cannot change.
    auto *box = moneyBox(parent, name);
    box->setMinimumWidth(160);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (locked)
        setFieldLocked(box, true);
    return box;
}

} // namespace

// The window always opens as a new record. clock is called on every load without a check, so it
// must hold a callable; changeOperator may be empty.
TdlgJiaoBanEdit::TdlgJiaoBanEdit(TdmData &dm, QWidget *parent, ChangeOperator changeOperator, Clock clock)
    : EditWindow(dm, EditMode::New, parent), m_changeOperator(std::move(changeOperator)), m_clock(std::move(clock))
{
    setObjectName(QStringLiteral("dlgJiaoBanEdit"));
    setWindowTitle(QStringLiteral("员工交班管理"));

    auto *page = new QWidget(this);
    m_lblFromDate = new QLabel(page);
    m_lblFromDate->setObjectName(QStringLiteral("lblFromDate"));
    m_lblToDate = new QLabel(page);
    m_lblToDate->setObjectName(QStringLiteral("lblToDate"));
    for (QLabel *label : {m_lblFromDate, m_lblToDate}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    m_ceBeginPrice = handoverMoneyBox("ceBeginPrice", true, page);
    m_ceEnterPrice = handoverMoneyBox("ceEnterPrice", true, page);
    m_ceSJprice = handoverMoneyBox("ceSJprice", false, page);
    m_ceBCprice = handoverMoneyBox("ceBCprice", false, page);
    m_ceEndPrice = handoverMoneyBox("ceEndPrice", true, page);
    m_cbbBanCI = new QComboBox(page);
    m_cbbBanCI->setObjectName(QStringLiteral("cbbBanCI"));
    m_cbbBanCI->setEditable(true);
    // The list is read from the code list when the box is entered. The box stays editable, so a
    // name outside the list can be typed; recordHandover trims it and refuses an empty one.
    fillListOnEntry(m_cbbBanCI, [this] { return shiftNameEntries(db()); });
    m_edtJBemp = new QLineEdit(page);
    m_edtJBemp->setObjectName(QStringLiteral("edtJBemp"));
    // The employee box cannot be edited; it is filled with the session's current operator below.
    setFieldLocked(m_edtJBemp, true);
    m_memo1 = new QPlainTextEdit(page);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setTabChangesFocus(true);
    m_memo1->setFixedHeight(64);

    auto *period = new QHBoxLayout;
    period->addWidget(m_lblFromDate);
    period->addWidget(new QLabel(QStringLiteral("至"), page));
    period->addWidget(m_lblToDate);
    period->addStretch();

    auto *grid = new QGridLayout;
    FieldRows rows(grid, 2);
    auto *periodBox = new QWidget(page);
    periodBox->setLayout(period);
    period->setContentsMargins(0, 0, 0, 0);
    rows.add(QStringLiteral("当班时间："), periodBox, FieldRows::Optional, 2);
    rows.newRow();
    rows.add(QStringLiteral("前班余额："), m_ceBeginPrice);
    rows.add(QStringLiteral("本班收入："), m_ceEnterPrice);
    rows.add(QStringLiteral("上交营业款："), m_ceSJprice);
    rows.add(QStringLiteral("补充营业款："), m_ceBCprice);
    rows.add(QStringLiteral("交班金额："), m_ceEndPrice);
    rows.add(QStringLiteral("班    次："), m_cbbBanCI, FieldRows::Required);
    rows.add(QStringLiteral("交班员工："), m_edtJBemp);
    rows.newRow();
    rows.add(QStringLiteral("备    注："), m_memo1, FieldRows::Optional, 2);

    m_lblState = new QLabel(page);
    m_lblState->setObjectName(QStringLiteral("lblState"));
    m_lblState->setStyleSheet(QStringLiteral("color: #c00000;"));
    m_lblState->setWordWrap(true);
    m_lblState->hide();

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(grid);
    pageLayout->addWidget(m_lblState);
    pageLayout->addStretch();

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pcJiaoBan"));
    tabs->addTab(page, QStringLiteral(" 当次交班信息 "));

    m_btnOK = new QPushButton(QStringLiteral("确定交班"), this);
    m_btnOK->setObjectName(QStringLiteral("btnOK"));
    auto *cancel = makeButton(this, "btnCancel", QStringLiteral("取消交班"));
    connect(m_btnOK, &QPushButton::clicked, this, &TdlgJiaoBanEdit::btnOKClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOK);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);

    connect(m_ceSJprice, &NumberBox::valueChanged, this, &TdlgJiaoBanEdit::updateEndPrice);
    connect(m_ceBCprice, &NumberBox::valueChanged, this, &TdlgJiaoBanEdit::updateEndPrice);

    // The operator is set before load, which may show a message box when the opening fails.
    m_edtJBemp->setText(dm.session().currentOperator);
    load();
    m_ceSJprice->setFocus();
}

void TdlgJiaoBanEdit::load()
{
    // Every call replaces m_opening, so a later save is always checked against the latest period
    // read.
    m_opening = openHandover(db(), m_clock());
    const bool ok = m_opening.result.ok;
    // Never a silent wrong balance: without the opening figures nothing can be handed over.
    m_btnOK->setEnabled(ok);
    m_lblState->setVisible(!ok);
    // The period labels are set even on failure and show whatever the opening filled in, which may
    // be empty.
    m_lblFromDate->setText(m_opening.fromText);
    m_lblToDate->setText(m_opening.toText);
    if (!ok) {
        m_lblState->setText(m_opening.result.message);
        // Only the derived figures are cleared; the paid-in and added boxes keep what was typed.
        for (NumberBox *box : {m_ceBeginPrice, m_ceEnterPrice, m_ceEndPrice})
            box->clear();
        showResult(this, m_opening.result);
        return;
    }
    m_ceBeginPrice->setValue(m_opening.beginPrice);
    m_ceEnterPrice->setValue(m_opening.income.total());
    updateEndPrice();
}

void TdlgJiaoBanEdit::updateEndPrice()
{
    // A failed opening has no usable figures, so the end box stays cleared.
    if (!m_opening.result.ok)
        return;
    // For example, a balance of 100 and income of 50, with 120 paid in and 0 added, gives 100 + 50
    // - 120 + 0 = 30.
    m_ceEndPrice->setValue(handoverEndAmount(m_opening.beginPrice, m_opening.income.total(), m_ceSJprice->value(), m_ceBCprice->value()));
}

void TdlgJiaoBanEdit::btnOKClick()
{
    // Nothing is recorded without a usable opening, whatever calls this.
    if (!m_btnOK->isEnabled())
        return;
    HandoverEntry entry;
    entry.paidIn = m_ceSJprice->value();
    entry.added = m_ceBCprice->value();
    entry.shiftName = m_cbbBanCI->currentText();
    entry.employee = m_edtJBemp->text();
    entry.note = m_memo1->toPlainText();
    // recordHandover reads the last handover again inside its transaction and compares it with
    // m_opening.
    const HandoverRecord record = recordHandover(db(), m_opening, entry);
    // Any refusal or failure keeps the window open; only a changed period reloads.
    if (!showResult(this, record.result)) {
        if (record.periodChanged)
            load(); // the new period and its income, with the typed amounts kept
        return;
    }
    // The operator change, when given, runs after the handover is stored and before the window
    // accepts.
    if (m_changeOperator)
        m_changeOperator(dm(), this);
    acceptSaved();
}

} // namespace hotel
