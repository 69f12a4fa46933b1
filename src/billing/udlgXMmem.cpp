/*
 * Asks for the note of one charge line in a modal dialog. The goods name is shown read-only and
 * cannot take the focus, and the note sits in an editable box that gets the focus when the dialog
 * opens. ask builds the dialog, runs it with exec and returns the edited text on "保存", or an empty
 * string on "取消" or when the window is closed. An empty result therefore comes both from a cancel
 * and from a note the user emptied.
 */
#include "billing/udlgXMmem.h"

#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

TdlgXMmem::TdlgXMmem(const QString &goodsName, const QString &note, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgXMmem"));
    setWindowTitle(QStringLiteral("项目备注"));

    m_edtXMname = new QLineEdit(goodsName, this);
    m_edtXMname->setObjectName(QStringLiteral("edtXMname"));
    m_edtXMname->setReadOnly(true);
    m_edtXMname->setFocusPolicy(Qt::NoFocus);
    m_edtXMname->setStyleSheet(QStringLiteral("QLineEdit { background: #f3f3f3; }"));
    m_memo1 = new QPlainTextEdit(this);
    m_memo1->setObjectName(QStringLiteral("Memo1"));
    m_memo1->setPlainText(note);
    // Tab leaves the note instead of typing a tab character, so the keyboard can reach the two
    // buttons.
    m_memo1->setTabChangesFocus(true);

    auto *save = makeButton(this, "bbSave", QStringLiteral("保存"));
    auto *cancel = makeButton(this, "bbCancel", QStringLiteral("取消"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QGridLayout;
    FieldRows rows(fields);
    rows.add(QStringLiteral("项    目："), m_edtXMname);
    rows.add(QStringLiteral("备    注："), m_memo1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(360, 200);
    // The focus is set last, once every widget exists, so the dialog opens ready for typing in the
    // note.
    m_memo1->setFocus();
}

QString TdlgXMmem::note() const
{
    return m_memo1->toPlainText();
}

QString TdlgXMmem::ask(const QString &goodsName, const QString &note, QWidget *parent)
{
    TdlgXMmem dialog(goodsName, note, parent);
    // exec blocks until accept or reject. The note is read while the dialog still exists, before
    // it goes out of scope at the end of the function.
    return dialog.exec() == QDialog::Accepted ? dialog.note() : QString();
}

} // namespace hotel
