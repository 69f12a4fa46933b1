/*
 * Asks for a member card's password before an operation. A protected constructor builds the common
 * parts: the card and name shown read-only, the password box and the buttons, with a caption and
 * label passed in. The public constructor delegates to it and adds a prompt chosen by kind, and a
 * subclass reuses it with other texts. check() passes the typed password and the current operator
 * to checkCardPassword. It accepts on success; otherwise it selects the text so the user can
 * retry.
 */
#include "members/uDLGhyPSD.h"

#include "data/DataModule.h"
#include "members/CardOperations.h"
#include "members/MemberWidgets.h"
#include "members/Members.h"
#include "ui/FieldKit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace hotel {

TDLGhyPSD::TDLGhyPSD(TdmData &dm, qint64 memberId, int kind, QWidget *parent)
    : TDLGhyPSD(dm, memberId, QStringLiteral("会员口令"), QStringLiteral("会员密码："), parent)
{
    setObjectName(QStringLiteral("DLGhyPSD"));
    // Kind 2 asks for the count-card password; any other kind asks for the stored-value one.
    auto *prompt = new QLabel(kind == 2 ? QStringLiteral("请输入计次卡密码") : QStringLiteral("请输入储值卡密码"), this);
    prompt->setObjectName(QStringLiteral("lblCaption"));
    auto *hint = new QLabel(QStringLiteral("用admin登录时，在些输入admin用户密码也可以进入"), this);
    // The delegated constructor installed a QGridLayout on this dialog, so the cast holds. Rows 10
    // and 11 place the texts below the password row and above the buttons at row 20.
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->addWidget(prompt, 10, 0, 1, 2);
    grid->addWidget(hint, 11, 0, 1, 2);
}

TDLGhyPSD::TDLGhyPSD(TdmData &dm, qint64 memberId, const QString &caption, const QString &label, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_id(memberId)
{
    setWindowTitle(caption);
    const Read<MemberRecord> card = loadMember(dm.db(), memberId);
    auto *grid = new QGridLayout(this);
    addRow(grid, 0, QStringLiteral("会员卡号："), readOnlyField(QStringLiteral("edtHYcode"), this, card ? card->form.card : QString()));
    addRow(grid, 1, QStringLiteral("会员姓名："), readOnlyField(QStringLiteral("edtName"), this, card ? card->form.name : QString()));
    edtPSword = passwordBox(this, "edtPSword");
    addRow(grid, 2, label, edtPSword);
    // Putting the buttons at row 20 leaves rows free for texts that a delegating constructor adds.
    QPushButton *ok = addDialogButtons(this, grid, 20, 2);
    connect(ok, &QPushButton::clicked, this, &TDLGhyPSD::check);
    // Pressing Enter in the password box runs the check directly, without going through the
    // button.
    connect(edtPSword, &QLineEdit::returnPressed, this, &TDLGhyPSD::check);
    edtPSword->setFocus();
}

void TDLGhyPSD::check()
{
    if (showResult(this, checkCardPassword(m_dm.db(), m_id, edtPSword->text(), m_dm.session().currentOperator))) {
        accept();
        return;
    }
    // On a refusal the dialog stays open, and the selected text is replaced by the next typing.
    edtPSword->selectAll();
}

// Runs the dialog modally and returns true only when check() accepted it.
bool TDLGhyPSD::ask(TdmData &dm, qint64 memberId, int kind, QWidget *parent)
{
    TDLGhyPSD dialog(dm, memberId, kind, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace hotel
