/*
 * Builds a modal dialog with one name box of at most 50 characters and 确定/取消 buttons. 确定 goes
 * through confirm(), which lets treeNameRefusal judge the text and closes only when showResult
 * reports success. ask() runs the dialog and hands back the name only on acceptance.
 */
#include "catalogue/uDLGenterCaption.h"

#include "catalogue/CodeTrees.h"
#include "data/Messages.h"
#include "ui/FieldKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

TDLGenterCaption::TDLGenterCaption(const QString &title, const QString &name, QWidget *parent)
    : QDialog(parent), m_name(new QLineEdit(name, this))
{
    setObjectName(QStringLiteral("DLGenterCaption"));
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("节点名称"), this));
    m_name->setObjectName(QStringLiteral("edtCaption"));
    m_name->setMaxLength(50);
    m_name->setMinimumWidth(220);
    row->addWidget(m_name, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *cancel = makeButton(this, "btnCancel", QStringLiteral("取消"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // 确定 does not accept directly; confirm() decides whether the dialog may close.
    connect(ok, &QPushButton::clicked, this, &TDLGenterCaption::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Preselecting the given name lets the first keystroke replace it.
    m_name->selectAll();
}

QString TDLGenterCaption::name() const
{
    return m_name->text();
}

void TDLGenterCaption::confirm()
{
    // A refused name keeps the dialog open with what was typed, so it can be mended.
    if (showResult(this, treeNameRefusal(m_name->text())))
        accept();
}

QString TDLGenterCaption::ask(const QString &title, const QString &name, QWidget *parent)
{
    TDLGenterCaption dialog(title, name, parent);
    // Any outcome other than acceptance yields an empty QString; the dialog lives on the stack, so
    // name() is read before it goes.
    return dialog.exec() == QDialog::Accepted ? dialog.name() : QString();
}

} // namespace hotel
