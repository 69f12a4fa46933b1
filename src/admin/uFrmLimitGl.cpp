#include "admin/uFrmLimitGl.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/EditWindow.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hotel {

namespace {

QLineEdit *passwordBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    return box;
}

} // namespace

TFrmLimitGl::TFrmLimitGl(TdmData &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FrmLimitGl"));
    setWindowTitle(QStringLiteral("操作员权限管理"));

    m_grid = new QTableWidget(0, 1, this);
    m_grid->setObjectName(QStringLiteral("DBGridEh1"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("操作员")});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(24);

    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("memMem"));
    m_remark->setReadOnly(true);

    auto *bbNew = makeButton(this, "bbNew", QStringLiteral("新增"));
    auto *bbEdit = makeButton(this, "bbEdit", QStringLiteral("修改"));
    auto *bbDel = makeButton(this, "bbDel", QStringLiteral("删除"));
    auto *bbClose = makeButton(this, "bbClose", QStringLiteral("关闭"));

    auto *side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("其他描述"), this));
    side->addWidget(m_remark, 1);
    for (QPushButton *b : {bbNew, bbEdit, bbDel, bbClose})
        side->addWidget(b);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_grid, 2);
    layout->addLayout(side, 1);
    resize(520, 380);

    connect(bbNew, &QPushButton::clicked, this, &TFrmLimitGl::bbNewClick);
    connect(bbEdit, &QPushButton::clicked, this, &TFrmLimitGl::bbEditClick);
    connect(bbDel, &QPushButton::clicked, this, &TFrmLimitGl::bbDelClick);
    connect(bbClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TFrmLimitGl::bbEditClick);
    connect(m_grid, &QTableWidget::currentCellChanged, this, &TFrmLimitGl::showRemark);
    reload();
}

void TFrmLimitGl::reload(const QString &selectName)
{
    bool ok = true;
    m_rows = listOperators(m_dm.db(), &ok);
    if (!ok)
        ShowMess(kOpenFailedText, MessKind::Error);
    m_grid->setRowCount(static_cast<int>(m_rows.size()));
    int current = m_rows.empty() ? -1 : 0;
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(m_rows[static_cast<size_t>(i)].name));
        if (!selectName.isEmpty() && m_rows[static_cast<size_t>(i)].name.compare(selectName, Qt::CaseInsensitive) == 0)
            current = i;
    }
    m_grid->setCurrentCell(current, 0);
    showRemark();
}

void TFrmLimitGl::showRemark()
{
    const int row = m_grid->currentRow();
    m_remark->setPlainText(row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(row)].remark : QString());
}

void TFrmLimitGl::bbNewClick()
{
    TFrmOperEdit editor(m_dm, EditMode::New, 0, this);
    connect(&editor, &TFrmOperEdit::saved, this, [this](const QString &name) { reload(name); });
    editor.exec();
}

void TFrmLimitGl::bbEditClick()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size())) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), MessKind::Error);
        return;
    }
    const OperatorListRow &op = m_rows[static_cast<size_t>(row)];
    QString refusal = operatorEditRefusal(op.name);
    if (refusal.isEmpty())
        refusal = outrankedRefusal(m_dm.db(), m_dm.session().currentOperator, op.name);
    if (!refusal.isEmpty()) {
        ShowMess(refusal, MessKind::Error);
        return;
    }
    TFrmOperEdit editor(m_dm, EditMode::Edit, op.id, this);
    connect(&editor, &TFrmOperEdit::saved, this, [this](const QString &name) { reload(name); });
    editor.exec();
}

void TFrmLimitGl::bbDelClick()
{
    const int row = m_grid->currentRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    const OperatorListRow op = m_rows[static_cast<size_t>(row)];
    const QString refusal = operatorDeleteRefusal(op.name);
    if (!refusal.isEmpty()) {
        ShowMess(refusal, MessKind::Error);
        return;
    }
    if (ShowMess(operatorDeleteQuestion(op.name), MessKind::Question) != kAnswerYes)
        return;
    if (showResult(this, deleteOperator(m_dm.db(), op.id)))
        reload();
}

TFrmOperEdit::TFrmOperEdit(TdmData &dm, int mode, qint64 operatorId, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_editing(mode == EditMode::Edit)
{
    setObjectName(QStringLiteral("FrmOperEdit"));
    setWindowTitle(QStringLiteral("操作员"));

    m_edtName = new QLineEdit(this);
    m_edtName->setObjectName(QStringLiteral("edtName"));
    m_edtPassWord = passwordBox(this, "edtPassWord");
    m_edtRepPass = passwordBox(this, "edtRepPass");
    m_mem = new QPlainTextEdit(this);
    m_mem->setObjectName(QStringLiteral("Mem1"));
    m_mem->setFixedHeight(60);
    m_rights = new QListWidget(this);
    m_rights->setObjectName(QStringLiteral("clbOperLimt"));
    // Two columns of rights, as on the paper form.
    m_rights->setFlow(QListView::TopToBottom);
    m_rights->setWrapping(true);
    m_rights->setResizeMode(QListView::Adjust);
    m_rights->setGridSize(QSize(170, 22));
    m_rights->setMinimumHeight(300);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("用户名称"), m_edtName);
    form->addRow(QStringLiteral("初始密码"), m_edtPassWord);
    form->addRow(QStringLiteral("密码确认"), m_edtRepPass);
    form->addRow(QStringLiteral("详细描述"), m_mem);

    auto *btnAll = makeButton(this, "btnAll", QStringLiteral("全选"));
    auto *btnClear = makeButton(this, "btnClear", QStringLiteral("清除"));
    auto *btnSave = makeButton(this, "btnSave", QStringLiteral("保存"));
    auto *btnClose = makeButton(this, "btnClose", QStringLiteral("关闭"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("权限属性"), this));
    layout->addWidget(m_rights, 1);
    layout->addLayout(buttonRow({btnAll, btnClear, btnSave, btnClose}));
    resize(560, 600);

    // Rights the editor lacks himself are shown as they are but cannot be changed.
    bool ok = true;
    const QStringList grantable = grantableRightNames(dm.db(), dm.session().currentOperator, &ok);
    for (const RightEntry &r : rightEntries(dm.db(), &ok)) {
        auto *item = new QListWidgetItem(r.name, m_rights);
        item->setCheckState(Qt::Unchecked);
        if (!grantable.contains(r.name))
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    if (!ok)
        ShowMess(kOpenFailedText, MessKind::Error);

    if (m_editing) {
        if (!loadOperator(dm.db(), operatorId, m_record))
            ShowMess(kOpenFailedText, MessKind::Error);
        m_edtName->setText(m_record.name);
        // Passwords are stored only as hashes: both boxes stay empty and empty keeps the password.
        m_edtPassWord->setPlaceholderText(QStringLiteral("不修改密码请留空"));
        m_mem->setPlainText(m_record.remark);
        for (int i = 0; i < m_rights->count(); ++i)
            if (m_record.rights.contains(m_rights->item(i)->text()))
                m_rights->item(i)->setCheckState(Qt::Checked);
    }

    installEnterNavigation(this);
    installEditKeys(
        this, [this] { btnSaveClick(); }, [this] { reject(); });
    connect(btnAll, &QPushButton::clicked, this, [this] { setAllRights(true); });
    connect(btnClear, &QPushButton::clicked, this, [this] { setAllRights(false); });
    connect(btnSave, &QPushButton::clicked, this, &TFrmOperEdit::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    m_edtName->setFocus();
}

void TFrmOperEdit::setAllRights(bool checked)
{
    for (int i = 0; i < m_rights->count(); ++i)
        if (m_rights->item(i)->flags() & Qt::ItemIsEnabled)
            m_rights->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TFrmOperEdit::clearForNew()
{
    m_record = {};
    for (QLineEdit *box : {m_edtName, m_edtPassWord, m_edtRepPass})
        box->clear();
    m_mem->clear();
    for (int i = 0; i < m_rights->count(); ++i)
        m_rights->item(i)->setCheckState(Qt::Unchecked);
    m_edtName->setFocus();
}

void TFrmOperEdit::btnSaveClick()
{
    OperatorSave save;
    save.record = m_record;
    save.record.name = m_edtName->text();
    save.record.remark = m_mem->toPlainText();
    save.record.rights.clear();
    for (int i = 0; i < m_rights->count(); ++i)
        if (m_rights->item(i)->checkState() == Qt::Checked)
            save.record.rights << m_rights->item(i)->text();
    save.editing = m_editing;
    save.password = m_edtPassWord->text();
    save.repeat = m_edtRepPass->text();
    const Result r = saveOperator(m_dm.db(), m_dm.session().currentOperator, save);
    if (!showResult(this, r))
        return;
    emit saved(r.number);
    if (m_editing)
        accept();
    else
        clearForNew();
}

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
    const Result r = changeOwnPassword(m_dm.db(), m_dm.session().currentOperator, m_edtOldPass->text(), m_edtNewPass->text(),
                                       m_edtAdjustPass->text());
    if (r.focus == QLatin1String("edtNewPass")) {
        m_edtNewPass->clear();
        m_edtAdjustPass->clear();
    }
    showResult(this, r);
}

} // namespace hotel
