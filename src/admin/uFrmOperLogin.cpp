/*
 * Modal login: an editable combo of operator names, preset from the configuration to the last
 * operator, and a password box. Each OK goes to LoginAttempts, which counts failures and says when
 * the dialog gives up. Every way out passes through done, which raises m_finishing for its
 * duration so closeEvent lets only that close through. Enter in a box is handled by the event
 * filter, and runOperatorLogin wraps the whole exchange in one modal call.
 */
#include "admin/uFrmOperLogin.h"

#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/FieldKit.h"
#include "ui/Utility.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

TFrmOperLogin::TFrmOperLogin(TdmData &dm, LoginMode mode, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint), m_attempts(dm, mode)
{
    setObjectName(QStringLiteral("FrmOperLogin"));
    setWindowTitle(QStringLiteral("登录窗口"));

    auto *hint = new QLabel(QStringLiteral("请输入正确的操作员编号及密码，系统管理员“admin”，系统初始密码为空："), this);
    hint->setObjectName(QStringLiteral("lblHint"));
    hint->setWordWrap(true);

    m_cbbOperName = new QComboBox(this);
    m_cbbOperName->setObjectName(QStringLiteral("cbbOperName"));
    m_cbbOperName->setEditable(true);
    // Names typed in the box are not added to the list.
    m_cbbOperName->setInsertPolicy(QComboBox::NoInsert);
    // The empty first entry lets the box start with no operator chosen.
    m_cbbOperName->addItem(QString());
    const Read<QStringList> names = loginOperatorNames(dm.db());
    showResult(this, names);
    m_cbbOperName->addItems(*names);
    // On an editable combo this sets the text even when the stored name is no longer in the list.
    m_cbbOperName->setCurrentText(dm.config().readString(QStringLiteral("Config"), QString::fromLatin1(cfg::kLastOperator)));

    m_edtPassWord = new QLineEdit(this);
    m_edtPassWord->setObjectName(QStringLiteral("edtPassWord"));
    m_edtPassWord->setEchoMode(QLineEdit::Password);
    m_edtPassWord->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'

    m_btnOk = new QPushButton(QStringLiteral("确定"), this);
    m_btnOk->setObjectName(QStringLiteral("btnOk"));
    m_btnOk->setDefault(true);
    m_btnCancel = new QPushButton(QStringLiteral("取消"), this);
    m_btnCancel->setObjectName(QStringLiteral("btnCancel"));
    m_btnCancel->setAutoDefault(false);

    auto *fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("姓名"), this), 0, 0);
    fields->addWidget(m_cbbOperName, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("密码"), this), 1, 0);
    fields->addWidget(m_edtPassWord, 1, 1);
    fields->setColumnStretch(1, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_btnOk);
    buttons->addWidget(m_btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(360);

    // Enter in a box moves on, as at every desk form; Enter on a button presses it.
    m_cbbOperName->installEventFilter(this);
    // Keys reach the combo's inner line edit, so the filter has to sit on it as well.
    if (m_cbbOperName->lineEdit())
        m_cbbOperName->lineEdit()->installEventFilter(this);
    m_edtPassWord->installEventFilter(this);

    // With the last operator preset, the password is what is left to type.
    if (m_cbbOperName->currentText().trimmed().isEmpty())
        m_cbbOperName->setFocus();
    else
        m_edtPassWord->setFocus();

    connect(m_btnOk, &QPushButton::clicked, this, &TFrmOperLogin::btnOkClick);
    connect(m_btnCancel, &QPushButton::clicked, this, &TFrmOperLogin::btnCancelClick);

    DispFormPos(this, 0);
}

bool TFrmOperLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_edtPassWord)
                m_btnOk->setFocus();
            else
                m_edtPassWord->setFocus();
            // Consuming Enter keeps the default OK button from firing while the caret is still in
            // a box.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmOperLogin::btnOkClick()
{
    const Result r = m_attempts.submit(m_cbbOperName->currentText(), m_edtPassWord->text());
    showResult(this, r);
    // The result converts to its success; the dialog closes accepted, closes rejected once the
    // attempts are given up, or stays open.
    if (r)
        done(QDialog::Accepted);
    else if (m_attempts.gaveUp())
        done(QDialog::Rejected);
    else if (r.focus == m_edtPassWord->objectName())
        m_edtPassWord->selectAll();
}

void TFrmOperLogin::btnCancelClick()
{
    done(QDialog::Rejected);
}

void TFrmOperLogin::reject()
{
    // Esc arrives here, so it still cancels through done while the close button and Alt+F4 cannot.
    btnCancelClick();
}

void TFrmOperLogin::done(int result)
{
    // The flag is up only for the span of QDialog::done, so a close event that arrives from it
    // passes and any other is ignored.
    m_finishing = true;
    QDialog::done(result);
    m_finishing = false;
}

void TFrmOperLogin::closeEvent(QCloseEvent *event)
{
    // Alt+F4 and the window manager cannot close the login; only its buttons can.
    if (!m_finishing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool runOperatorLogin(TdmData &dm, LoginMode mode, QWidget *parent)
{
    TFrmOperLogin dialog(dm, mode, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace hotel
