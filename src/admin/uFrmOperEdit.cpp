/*
 * Edits one operator: name, password entered twice, remark and a checklist of rights. The
 * constructor lists every right, disables those the logged-in operator may not grant, and in edit
 * mode loads the record and ticks its rights by name. Saving builds an OperatorSave from the
 * loaded record overlaid with the form, leaves the checks to saveOperator, and on success emits
 * saved with the name from the result. In edit mode the dialog then closes; in new mode it clears
 * for the next operator.
 */
#include "admin/uFrmOperEdit.h"

#include "data/DataModule.h"
#include "ui/EditWindow.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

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
    // A fixed cell size keeps the columns aligned whatever the length of each right's name.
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
    const Read<QStringList> grantable = grantableRightNames(dm.db(), dm.session().currentOperator);
    const Read<std::vector<RightEntry>> rights = rightEntries(dm.db());
    for (const RightEntry &r : *rights) {
        auto *item = new QListWidgetItem(r.name, m_rights);
        item->setCheckState(Qt::Unchecked);
        // A disabled item keeps its check state, so a right the operator already holds but the
        // editor cannot grant is still saved with him.
        if (!grantable->contains(r.name))
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    // One failure message, whichever list failed.
    if (rights)
        showResult(this, grantable);
    else
        showResult(this, rights);

    if (m_editing) {
        const Read<OperatorRecord> loaded = loadOperator(dm.db(), operatorId);
        showResult(this, loaded);
        m_record = *loaded;
        m_edtName->setText(m_record.name);
        // Passwords are stored only as hashes: both boxes stay empty and empty keeps the password.
        m_edtPassWord->setPlaceholderText(QStringLiteral("不修改密码请留空"));
        m_mem->setPlainText(m_record.remark);
        // Rights are matched by their text; a stored right missing from the list is not shown and,
        // since the save rebuilds the list from the check boxes, is not kept.
        for (int i = 0; i < m_rights->count(); ++i)
            if (m_record.rights.contains(m_rights->item(i)->text()))
                m_rights->item(i)->setCheckState(Qt::Checked);
    }

    installEnterNavigation(this);
    // The edit keys bind save and cancel to this dialog's own handlers.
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
    // Resetting the record keeps the previous operator's loaded fields out of the next save.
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
    // Starting from m_record carries over every field the form does not show.
    save.record = m_record;
    save.record.name = m_edtName->text();
    save.record.remark = m_mem->toPlainText();
    // Rebuilt from the check boxes alone, disabled ones included.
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
    // The list uses this name to reselect the operator it just saved.
    emit saved(r.number);
    if (m_editing)
        accept();
    else
        clearForNew();
}

} // namespace hotel
