/*
 * Tops up a member card. The member is loaded once, and the dialog shows the card, name, scheme
 * description and current balance, then takes the amount paid. Each change of the paid amount asks
 * topUpCredit what the scheme credits for that payment and writes the answer into the added-amount
 * box, which stays editable. confirm() sends both figures, the memo and the operator to topUpCard
 * and accepts on success.
 */
#include "members/uDLGhyXuFei.h"

#include "data/DataModule.h"
#include "members/CardOperations.h"
#include "members/CardSettings.h"
#include "members/MemberWidgets.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace hotel {

TDLGhyXuFei::TDLGhyXuFei(TdmData &dm, qint64 memberId, QWidget *parent) : QDialog(parent), m_dm(dm), m_card(loadMember(dm.db(), memberId))
{
    setObjectName(QStringLiteral("DLGhyXuFei"));
    setWindowTitle(QStringLiteral("会员续费"));
    // A count card (kind 2) counts uses, so its balance is shown as a count and the credit box
    // becomes a count box.
    const bool uses = m_card && m_card->form.kind == 2;
    auto *grid = new QGridLayout(this);
    addRow(grid, 0, QStringLiteral("会员卡号："), readOnlyField(QStringLiteral("edtHYcode"), this, m_card ? m_card->form.card : QString()));
    addRow(grid, 1, QStringLiteral("会员姓名："), readOnlyField(QStringLiteral("edtName"), this, m_card ? m_card->form.name : QString()));
    addRow(grid, 2, QStringLiteral("优惠方式："),
           readOnlyField(QStringLiteral("edtYHtype"), this, m_card ? schemeDescriptionByName(dm.db(), m_card->form.scheme) : QString()));
    addRow(grid, 3, uses ? QStringLiteral("剩余次数：") : QStringLiteral("卡内余额："),
           shownAmount(this, "ceBeginPrice", m_card ? m_card->balance : 0, uses));
    cePrice = moneyBox(this, "cePrice", QStringLiteral("￥,0.00##;-￥,0.00##"));
    addRow(grid, 4, QStringLiteral("付款金额："), cePrice);
    ceAddPrice = uses ? countBox(this, "ceAddPrice") : moneyBox(this, "ceAddPrice", QStringLiteral("￥,0.00##;-￥,0.00##"));
    addRow(grid, 5, uses ? QStringLiteral("实际增加次数") : QStringLiteral("实际增加金额："), ceAddPrice);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(70);
    addRow(grid, 6, QStringLiteral("备    注："), Memo1);
    QPushButton *ok = addDialogButtons(this, grid, 7, 2);
    connect(ok, &QPushButton::clicked, this, &TDLGhyXuFei::confirm);
    // Only the paid box drives the credit. A value typed into the added box holds until the paid
    // amount changes again.
    connect(cePrice, &NumberBox::valueChanged, this, &TDLGhyXuFei::paidChanged);
    installEnterNavigation(this);
    installEditKeys(
        this, [this] { confirm(); }, [this] { reject(); });
    cePrice->setFocus();
}

void TDLGhyXuFei::paidChanged()
{
    // Without a loaded member the credit is 0.
    ceAddPrice->setValue(m_card ? topUpCredit(m_dm.db(), m_card->form.scheme, cePrice->value()) : 0);
}

void TDLGhyXuFei::confirm()
{
    if (!showResult(this, m_card))
        return;
    // The credit sent is whatever the box holds at this point, whether computed or typed.
    TopUp t{m_card->id, m_card->form.card, cePrice->value(), ceAddPrice->value(), Memo1->toPlainText(), m_dm.session().currentOperator};
    if (showResult(this, topUpCard(m_dm.db(), t)))
        accept();
}

} // namespace hotel
