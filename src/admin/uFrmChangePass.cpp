/*
 * Lets the logged-in operator change their own password. Three masked boxes collect the old
 * password and the new one twice. OK passes all three texts, with the session's operator name, to
 * changeOwnPassword and reports the Result it returns. btnOkClick never closes the dialog itself;
 * only Cancel rejects it.
 */
#include "admin/uFrmChangePass.h"

#include "admin/Operators.h"
#include "admin/uFrmOperEdit.h"
#include "data/DataModule.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

TFrmChangePass::TFrmChangePass(TdmData &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmChangePass"));
    setWindowTitle(QStringLiteral("更改当前用户密码"));
    auto *who = new QLabel(QStringLiteral("当前操作员：") + dm.session().currentOperator + QStringLiteral(" "), this);
    who->setObjectName(QStringLiteral("lblOperator"));
    m_edtOldPass = passwordBox(this, "edtOldPass");
    m_edtNewPass = passwordBox(this, "edtNewPass");
    m_edtAdjustPass = passwordBox(this, "edtAdjustPass");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("旧 密 码"), m_edtOldPass);
    form->addRow(QStringLiteral("新 密 码"), m_edtNewPass);
    form->addRow(QStringLiteral("再输一遍"), m_edtAdjustPass);
    auto *btnOk = makeButton(this, "btnOk", QStringLiteral("确定(&O)"));
    auto *btnCancel = makeButton(this, "btnCancel", QStringLiteral("取消(&C)"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(who);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btnOk, btnCancel}));
    setMinimumWidth(340);
    installEnterNavigation(this);
    connect(btnOk, &QPushButton::clicked, this, &TFrmChangePass::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    m_edtOldPass->setFocus();
}

void TFrmChangePass::btnOkClick()
{
    // This method does no comparison of its own. Checking the old password and matching the repeat
    // are up to changeOwnPassword.
    const Result r = changeOwnPassword(m_dm.db(), m_dm.session().currentOperator, m_edtOldPass->text(), m_edtNewPass->text(),
                                       m_edtAdjustPass->text());
    // When the Result points its focus at the new-password box, both new-password boxes are
    // emptied so the pair is typed again together. The old password is kept.
    if (r.focus == QLatin1String("edtNewPass")) {
        m_edtNewPass->clear();
        m_edtAdjustPass->clear();
    }
    showResult(this, r);
}

} // namespace hotel
