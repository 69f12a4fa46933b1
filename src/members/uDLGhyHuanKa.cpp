/*
 * Changes a member's card number. The constructor loads the member once into m_card, shows the
 * current card read-only and builds the new-card fields. For kinds 1 and 2 these are the old
 * password, the new number and the new password entered twice; for other kinds they are just a new
 * number. confirm() fills a CardChange from whichever set exists and passes it to changeCard with
 * the current operator. On success the returned number becomes newCard() and the dialog accepts.
 */
#include "members/uDLGhyHuanKa.h"

#include "data/DataModule.h"
#include "members/CardOperations.h"
#include "members/MemberWidgets.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace hotel {

TDLGhyHuanKa::TDLGhyHuanKa(TdmData &dm, qint64 memberId, QWidget *parent) : QDialog(parent), m_dm(dm), m_card(loadMember(dm.db(), memberId))
{
    setObjectName(QStringLiteral("DLGhyHuanKa"));
    setWindowTitle(QStringLiteral("会员换卡"));
    // A failed load counts as kind 0, so the dialog still builds, with the single number field;
    // confirm() reports the load failure later.
    const int kind = m_card ? m_card->form.kind : 0;
    // A count card (kind 2) shows balance and consumption as counts, labelled as remaining and
    // accumulated uses.
    const bool uses = kind == 2;
    const bool withPassword = kind == 1 || kind == 2;
    auto *grid = new QGridLayout(this);
    auto *old = new QGroupBox(QStringLiteral("当前会员卡"), this);
    auto *oldGrid = new QGridLayout(old);
    addRow(oldGrid, 0, QStringLiteral("会员卡号："), readOnlyField(QStringLiteral("edtHYcode"), old, m_card ? m_card->form.card : QString()));
    addRow(oldGrid, 0, QStringLiteral("会员姓名："), readOnlyField(QStringLiteral("edtName"), old, m_card ? m_card->form.name : QString()),
           2);
    addRow(oldGrid, 1, QStringLiteral("办卡类型："), readOnlyField(QStringLiteral("edtIFnew"), old, cardKindName(kind)));
    addRow(oldGrid, 1, QStringLiteral("会员级别："),
           readOnlyField(QStringLiteral("edtJibie"), old, m_card ? m_card->form.level : QString()), 2);
    addRow(oldGrid, 2, uses ? QStringLiteral("剩余次数：") : QStringLiteral("卡内余额："),
           shownAmount(old, "ceBeginJE", m_card ? m_card->balance : 0, uses));
    addRow(oldGrid, 2, uses ? QStringLiteral("累计次数：") : QStringLiteral("累计消费："),
           shownAmount(old, "ceHyXF", m_card ? m_card->consumption : 0, uses), 2);
    addRow(oldGrid, 3, QStringLiteral("当前会员积分："), shownAmount(old, "rceHyJF", m_card ? m_card->points : 0, true));
    grid->addWidget(old, 0, 0, 1, 2);

    auto *fresh = new QGroupBox(QStringLiteral("新会员卡"), this);
    auto *newGrid = new QGridLayout(fresh);
    // Only one of the two field sets is created, and the other pointers stay null; confirm()
    // relies on this to tell which set exists.
    if (withPassword) {
        edtOLDpsword = passwordBox(fresh, "edtOLDpsword");
        edtNewHyCode = new QLineEdit(fresh);
        edtNewHyCode->setObjectName(QStringLiteral("edtNewHyCode"));
        edtPSword1 = passwordBox(fresh, "edtPSword1");
        edtPSword2 = passwordBox(fresh, "edtPSword2");
        addRow(newGrid, 0, QStringLiteral("旧卡密码："), edtOLDpsword);
        addRow(newGrid, 1, QStringLiteral("会员卡号："), edtNewHyCode);
        addRow(newGrid, 2, QStringLiteral("新 密 码："), edtPSword1);
        addRow(newGrid, 3, QStringLiteral("确认密码："), edtPSword2);
    } else {
        edtNewHycode1 = new QLineEdit(fresh);
        edtNewHycode1->setObjectName(QStringLiteral("edtNewHycode1"));
        addRow(newGrid, 0, QStringLiteral("会员卡号："), edtNewHycode1);
    }
    grid->addWidget(fresh, 1, 0, 1, 2);
    QPushButton *ok = addDialogButtons(this, grid, 2, 2);
    connect(ok, &QPushButton::clicked, this, &TDLGhyHuanKa::confirm);
    installEnterNavigation(this);
    installEditKeys(
        this, [this] { confirm(); }, [this] { reject(); });
}

void TDLGhyHuanKa::confirm()
{
    // A failed load is reported here, while kinds outside 0 to 2 return with no message.
    if (!showResult(this, m_card) || m_card->form.kind < 0 || m_card->form.kind > 2)
        return; // an upgrade card has nothing to change
    CardChange c;
    c.memberId = m_card->id;
    c.kind = m_card->form.kind;
    c.oldCard = m_card->form.card;
    // edtNewHycode1 exists only for kinds other than 1 and 2, so a non-null pointer means there
    // are no password fields to read.
    if (edtNewHycode1) {
        c.newCard = edtNewHycode1->text();
    } else {
        c.newCard = edtNewHyCode->text();
        c.oldPassword = edtOLDpsword->text();
        c.newPassword = edtPSword1->text();
        c.confirmPassword = edtPSword2->text();
    }
    c.operatorName = m_dm.session().currentOperator;
    const Result r = changeCard(m_dm.db(), c);
    if (!showResult(this, r))
        return;
    // The number changeCard reports, kept for the caller to read through newCard().
    m_newCard = r.number;
    accept();
}

} // namespace hotel
