/*
 * A register window lists employees and opens TfrmEmpEdit for new and changed records.
 * employeeRegisterShape fixes its columns, buttons, layout and export names; the constructor adds
 * a choice drop-down, an include-inactive check and a query button next to the search text. When
 * the search type is sex, department or duty, the drop-down replaces the text box and its chosen
 * item becomes the search text in listQuery. Every filter change requeries.
 */
#include "catalogue/uFrmEmpMan.h"

#include "catalogue/Employees.h"
#include "catalogue/uFrmEmpEdit.h"
#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "ui/FieldKit.h"
#include "data/Result.h"
#include "ui/DataGrid.h"
#include "ui/GridExport.h"
#include "ui/Utility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>

namespace hotel {

namespace {

RegisterShape employeeRegisterShape()
{
    RegisterShape shape;
    shape.objectName = QStringLiteral("frmEmpMan");
    shape.caption = QStringLiteral("员工信息档案管理");
    shape.layoutName = QStringLiteral("empman");
    // F_Flag shows as a check column.
    shape.columns = {GridColumn{"F_Code", "编号", 70}, GridColumn{"F_Name", "姓名", 80},          GridColumn{"F_Sex", "性别", 44},
                     GridColumn{"F_Duty", "职务", 90}, GridColumn{"F_Dept", "部门", 90},          GridColumn{"F_Phone", "电话", 110},
                     GridColumn{"F_Mem", "备注", 160}, GridColumn{"F_Flag", "停用否", 56}.check()};
    shape.templateName = QStringLiteral("frEmpMan");
    shape.exportSheet = QStringLiteral("员工档案资料");
    shape.buttons = ListWindow::New | ListWindow::Edit | ListWindow::Delete | ListWindow::kNavigation | ListWindow::Print | ListWindow::Set
        | ListWindow::Expert | ListWindow::Exit;
    shape.searchEntries = employeeSearchItems();
    return shape;
}

// Compares the search box's row index with EmployeeSearch values, so employeeSearchItems must list
// its entries in that enum's order.
bool isChoiceType(int type)
{
    return type == static_cast<int>(EmployeeSearch::Sex) || type == static_cast<int>(EmployeeSearch::Dept)
        || type == static_cast<int>(EmployeeSearch::Duty);
}

} // namespace

TfrmEmpMan::TfrmEmpMan(TdmData &dm, QWidget *parent) : RegisterWindow(dm, employeeRegisterShape(), parent)
{
    // 查询内容 is a drop-down for 性别, 部门 and 职务: put it right after the text box.
    m_choice = new QComboBox(filterPanel());
    m_choice->setObjectName(QStringLiteral("ComboBox2"));
    m_choice->setMinimumWidth(140);
    m_choice->hide();
    // The new widgets are placed relative to the text box, keeping the order choice, check,
    // button.
    const int at = filterRow()->indexOf(searchTextBox());
    filterRow()->insertWidget(at + 1, m_choice);
    m_includeInactive = new QCheckBox(QStringLiteral("包含已停用"), filterPanel());
    m_includeInactive->setObjectName(QStringLiteral("cbShowAll"));
    filterRow()->insertWidget(at + 2, m_includeInactive);
    auto *query = new QPushButton(QStringLiteral("查询"), filterPanel());
    query->setObjectName(QStringLiteral("btnQuery"));
    // Keeps the button from becoming the default when it gets focus.
    query->setAutoDefault(false);
    filterRow()->insertWidget(at + 3, query);

    connect(searchEntryBox(), &QComboBox::activated, this, &TfrmEmpMan::searchTypeChosen);
    connect(m_choice, &QComboBox::activated, this, &TfrmEmpMan::requery);
    connect(m_includeInactive, &QCheckBox::clicked, this, &TfrmEmpMan::requery);
    connect(query, &QPushButton::clicked, this, &TfrmEmpMan::requery);
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("员工档案"), statusBar()));
}

void TfrmEmpMan::searchTypeChosen()
{
    const int type = searchEntryBox()->currentIndex();
    const bool choice = isChoiceType(type);
    m_choice->setVisible(choice);
    searchTextBox()->setVisible(!choice);
    // Stops change signals while the list is rebuilt; requery runs once at the end instead.
    const QSignalBlocker quiet(m_choice);
    m_choice->clear();
    if (choice) {
        const Read<QStringList> items = employeeSearchChoices(db(), static_cast<EmployeeSearch>(type));
        showResult(this, items);
        m_choice->addItems(*items);
        // Index -1 leaves nothing chosen, so the requery right after switching uses an empty text.
        m_choice->setCurrentIndex(-1);
    }
    requery();
}

BoundQuery TfrmEmpMan::listQuery(const RegisterFilter &filter) const
{
    // The drop-down's text replaces the typed text only for choice types.
    const QString text = isChoiceType(filter.searchEntry) ? m_choice->currentText() : filter.searchText;
    return employeeListQuery(filter.searchEntry, text, m_includeInactive->isChecked());
}

bool TfrmEmpMan::openEditor(int mode, qint64 id)
{
    TfrmEmpEdit editor(dm(), mode, this, grid());
    // A record that cannot be loaded opens no editor and reports no change.
    if (mode == EditMode::Edit && !editor.loadEmployee(id))
        return false;
    DispFormPos(&editor, 1);
    editor.exec();
    // Non-zero after any successful save, even if the editor was then cancelled after further
    // continuous entries.
    return editor.savedId() != 0;
}

QString TfrmEmpMan::deleteQuestion() const
{
    return QStringLiteral("真的要删除员工 ") + quoted(grid()->text(QStringLiteral("F_Name"))) + QStringLiteral(" 的资料吗？");
}

Result TfrmEmpMan::deleteRow(qint64 id)
{
    return deleteEmployee(db(), id);
}

void TfrmEmpMan::exportRecords()
{
    // The sheet title matches the shape's exportSheet.
    ExportGridToFile(grid(), QStringLiteral("员工档案资料"), 1, this);
}

} // namespace hotel
