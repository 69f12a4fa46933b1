/*
 * Takes one typed SQL statement, runs the whole text through runConsoleStatement on the database's
 * source and shows the returned message in a read-only box. openSqlConsole is the entry point: it
 * builds the dialog only for the administrator and otherwise warns and returns null. The dialog is
 * created but not shown there, so the caller decides how to show it.
 */
#include "admin/uFrmSqlExec.h"

#include "admin/SqlConsole.h"
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Messages.h"
#include "data/Services.h"
#include "ui/FieldKit.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace hotel {

TFrmSqlExec::TFrmSqlExec(TdmData &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmSqlExec"));
    setWindowTitle(QStringLiteral("项目备注"));
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral(" SQL语句 "));

    auto *statementBox = new QGroupBox(QStringLiteral(" 需要执行的SQL语句 "), page);
    m_sql = new QPlainTextEdit(statementBox);
    m_sql->setObjectName(QStringLiteral("memSql"));
    (new QVBoxLayout(statementBox))->addWidget(m_sql);
    auto *hint = new QLabel(QStringLiteral("SQL代码复制->粘贴到上面的文本框中，点执行按纽得到结果"), page);
    auto *feedbackBox = new QGroupBox(QStringLiteral(" 执行反馈结果 "), page);
    m_feedback = new QPlainTextEdit(feedbackBox);
    m_feedback->setObjectName(QStringLiteral("memResult"));
    m_feedback->setReadOnly(true);
    (new QVBoxLayout(feedbackBox))->addWidget(m_feedback);

    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(statementBox, 3);
    pageLayout->addWidget(hint);
    pageLayout->addWidget(feedbackBox, 1);

    auto *btnExec = makeButton(this, "btnExec", QStringLiteral("执行"));
    auto *btnCancel = makeButton(this, "btnCancel", QStringLiteral("取消"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttonRow({btnExec, btnCancel}));
    resize(620, 460);
    connect(btnExec, &QPushButton::clicked, this, &TFrmSqlExec::btnExecClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmSqlExec::btnExecClick()
{
    // The wait cursor covers the run; restore is called after it returns so set and restore stay
    // paired.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result out = runConsoleStatement(m_dm.db().source(), m_sql->toPlainText());
    QApplication::restoreOverrideCursor();
    // The outcome goes to the feedback box, where the statement's author can read and copy it.
    if (!out.message.isEmpty())
        m_feedback->setPlainText(out.message);
}

QWidget *openSqlConsole(TdmData &dm, QWidget *parent)
{
    // Typed SQL can change anything, rights and passwords included.
    if (!isAdministrator(dm.session().currentOperator)) {
        ShowMess(QStringLiteral("只有系统管理员才能执行SQL语句！"), MessKind::Warning);
        return nullptr;
    }
    // Parented to the caller's widget and not yet shown.
    return new TFrmSqlExec(dm, parent);
}

} // namespace hotel
