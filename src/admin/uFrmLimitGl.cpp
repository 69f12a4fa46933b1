/*
 * Lists the operators in a one-column grid, shows the current one's remark beside it, and sends
 * new, edit and delete through the operator editor and the operator functions. m_rows mirrors the
 * grid row for row: reload rebuilds both together, and every handler maps the grid's current row
 * back into m_rows by index, so the two must stay in the same order. The editor's saved signal
 * calls reload with the saved name, so the list lands on the operator just written. Edit and
 * delete check their refusals before anything opens or changes.
 */
#include "admin/uFrmLimitGl.h"

#include "admin/uFrmOperEdit.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/EditWindow.h"
#include "ui/FieldKit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace hotel {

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
    // The remark is only shown here; it is changed in the operator editor.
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
    // A double-click takes the same refusal checks as the edit button.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TFrmLimitGl::bbEditClick);
    // showRemark takes none of the signal's arguments; it reads the current row itself.
    connect(m_grid, &QTableWidget::currentCellChanged, this, &TFrmLimitGl::showRemark);
    reload();
}

void TFrmLimitGl::reload(const QString &selectName)
{
    // The outcome of the read is shown before its rows replace m_rows.
    const Read<std::vector<OperatorListRow>> rows = listOperators(m_dm.db());
    showResult(this, rows);
    m_rows = *rows;
    m_grid->setRowCount(static_cast<int>(m_rows.size()));
    // The first row is current unless a name matches; the match ignores case, so "admin" finds
    // "Admin", and with duplicate names the last match wins.
    int current = m_rows.empty() ? -1 : 0;
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        m_grid->setItem(i, 0, new QTableWidgetItem(m_rows[static_cast<size_t>(i)].name));
        if (!selectName.isEmpty() && m_rows[static_cast<size_t>(i)].name.compare(selectName, Qt::CaseInsensitive) == 0)
            current = i;
    }
    m_grid->setCurrentCell(current, 0);
    // Called directly because currentCellChanged fires only when the current cell moves, and a
    // reload that stays on row 0 would otherwise leave the old remark.
    showRemark();
}

void TFrmLimitGl::showRemark()
{
    const int row = m_grid->currentRow();
    // The range check covers -1, which is the current row when the grid is empty.
    m_remark->setPlainText(row >= 0 && row < static_cast<int>(m_rows.size()) ? m_rows[static_cast<size_t>(row)].remark : QString());
}

void TFrmLimitGl::bbNewClick()
{
    // A new-mode editor stays open after each save, so several operators can be added in one go,
    // each save reloading this list.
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
    // First a refusal decided by the name alone, then a database check against the logged-in
    // operator; either one stops the edit.
    if (const QString refusal = operatorEditRefusal(op.name); !refusal.isEmpty()) {
        ShowMess(refusal, MessKind::Error);
        return;
    }
    if (!showResult(this, outrankedRefusal(m_dm.db(), m_dm.session().currentOperator, op.name)))
        return;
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
    // Only an explicit yes deletes; any other answer leaves the operator in place.
    if (ShowMess(operatorDeleteQuestion(op.name), MessKind::Question) != kAnswerYes)
        return;
    if (showResult(this, deleteOperator(m_dm.db(), op.id)))
        reload();
}

} // namespace hotel
