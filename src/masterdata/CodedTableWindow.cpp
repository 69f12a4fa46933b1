/*
 * The list-and-panel window shared by the coded tables: the constructor lays out an empty search
 * row and a panel holding the code and name fields, and each table adds its search boxes, own
 * fields, list query and store. Browse mode mirrors the grid's current row in the panel; new
 * clears it and proposes a read-only code, edit loads the row with the code editable. m_new
 * decides whether a save inserts or edits, and a successful save or cancel returns to browse with
 * the caption restored. The next code, the delete check and the delete use the shared coded-table
 * rules unless a table overrides them.
 */
#include "masterdata/CodedTableWindow.h"

#include "data/Messages.h"
#include "data/Numbering.h"
#include "masterdata/CodedTable.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"
#include "ui/print/Printing.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace hotel {

CodedTableWindow::CodedTableWindow(TdmData &dm, const CodedTable &table, const QString &caption, QWidget *parent)
    : TfrmParent(dm, parent), m_table(table), m_caption(caption)
{
    setWindowTitle(caption);

    m_searchLayout = new QHBoxLayout(filterPanel());
    m_searchLayout->setContentsMargins(6, 4, 6, 4);
    m_searchLayout->setSpacing(6);

    auto *panelGrid = new QGridLayout(editPanel());
    panelGrid->setContentsMargins(10, 8, 10, 8);
    panelGrid->setHorizontalSpacing(6);
    panelGrid->setVerticalSpacing(6);
    // Two label and field pairs a row, so code and name fill the first row.
    m_rows = std::make_unique<FieldRows>(panelGrid, 2);
    m_code = new QLineEdit(editPanel());
    m_code->setObjectName(QStringLiteral("edtCode"));
    m_name = new QLineEdit(editPanel());
    m_name->setObjectName(QStringLiteral("edtName"));
    m_rows->add(QStringLiteral("编    号："), m_code, FieldRows::Required);
    m_rows->add(QStringLiteral("名    称："), m_name, FieldRows::Required);

    // Row moves refresh the panel only in browse mode, so values typed during an edit are kept.
    connect(grid(), &DataGrid::currentRowChanged, this, [this] {
        if (mode() == Mode::Browse)
            loadPanel();
    });
}

CodedTableWindow::~CodedTableWindow() = default;

QLineEdit *CodedTableWindow::addSearchBox(const QString &objectName, const QString &label)
{
    auto *caption = new QLabel(label, filterPanel());
    auto *box = new QLineEdit(filterPanel());
    box->setObjectName(objectName);
    box->setMinimumWidth(90);
    box->setMaximumWidth(160);
    caption->setBuddy(box);
    m_searchLayout->addWidget(caption);
    m_searchLayout->addWidget(box);
    m_searchLayout->addSpacing(6);
    return box;
}

void CodedTableWindow::addSearchButton()
{
    auto *search = new QPushButton(QStringLiteral("搜索"), filterPanel());
    search->setObjectName(QStringLiteral("btnSearch"));
    search->setAutoDefault(false);
    connect(search, &QPushButton::clicked, this, [this] { queryRecords(); });
    m_searchLayout->addWidget(search);
    // The stretch after the button ends the row, so the search boxes must be added before
    // addSearchButton.
    m_searchLayout->addStretch(1);
}

Read<QString> CodedTableWindow::proposeCode()
{
    return nextTableCode(db(), m_table);
}

Result CodedTableWindow::deleteRefusal(qint64 id)
{
    return codedRecordDeleteRefusal(db(), m_table, id);
}

Result CodedTableWindow::deleteRow(qint64 id)
{
    return deleteCodedRecord(db(), m_table, id);
}

void CodedTableWindow::queryRecords()
{
    const BoundQuery q = listQuery();
    openQuery(q.sql, q.params);
    // The panel is reloaded after the list reopens, so it shows the new current row or is cleared
    // when the list is empty.
    loadPanel();
}

void CodedTableWindow::clearPanel()
{
    m_code->clear();
    m_name->clear();
    clearOwnFields();
}

void CodedTableWindow::loadPanel()
{
    // A negative current row means there is nothing to show.
    if (grid()->currentRow() < 0) {
        clearPanel();
        return;
    }
    m_code->setText(grid()->text(QStringLiteral("F_code")));
    m_name->setText(grid()->text(QStringLiteral("F_name")));
    loadOwnFields();
}

void CodedTableWindow::setCodeReadOnly(bool readOnly)
{
    m_code->setReadOnly(readOnly);
    // A proposed code is shown on aqua and skipped by Tab and Enter.
    m_code->setStyleSheet(readOnly ? QStringLiteral("QLineEdit { background-color: aqua; }") : QString());
    m_code->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
}

void CodedTableWindow::newRecord()
{
    TfrmParent::newRecord();
    m_new = true;
    setWindowTitle(m_caption + QStringLiteral(" - 新增"));
    clearPanel();
    // The panel is cleared first, so only the proposed code is filled in.
    const Read<QString> next = proposeCode();
    if (next) {
        m_code->setText(*next);
        setCodeReadOnly(true);
        m_name->setFocus();
    } else {
        // No code can be proposed (numbering used up, or a code that does not end in digits):
        // say so and let the user type one.
        setCodeReadOnly(false);
        ShowMess(next.message, MessKind::Warning);
        m_code->setFocus();
    }
}

void CodedTableWindow::editRecord()
{
    if (!beginEdit())
        return;
    m_new = false;
    setWindowTitle(m_caption + QStringLiteral(" - 修改"));
    loadPanel();
    setCodeReadOnly(false);
    m_name->setFocus();
}

void CodedTableWindow::saveRecord()
{
    if (mode() != Mode::Edit)
        return;
    // A new row passes id 0; an edit passes the current row's F_ID, and editing is the opposite of
    // m_new.
    const qint64 id = m_new ? 0 : grid()->value(QStringLiteral("F_ID")).toLongLong();
    const Result r = storePanel(id, m_code->text(), m_name->text(), !m_new);
    if (!r.ok && r.renumbered) {
        // The code belongs to another row: the next free one is put in its place; saving again stores it.
        m_code->setText(r.number);
        return;
    }
    // When showResult reports failure, the window stays in edit mode with the typed values.
    if (!showResult(this, r))
        return;
    // Repainting pauses while the mode, list, position and panel change together.
    setUpdatesEnabled(false);
    m_new = false;
    setMode(Mode::Browse);
    setCodeReadOnly(false);
    setWindowTitle(m_caption);
    queryRecords();
    // For inserts r.id is the id returned by the insert, so the list lands on the new row.
    grid()->locate(QStringLiteral("F_ID"), r.id);
    loadPanel();
    setUpdatesEnabled(true);
}

void CodedTableWindow::cancelRecord()
{
    TfrmParent::cancelRecord();
    m_new = false;
    setWindowTitle(m_caption);
    setCodeReadOnly(false);
    // Reloading from the current row discards whatever was typed.
    loadPanel();
}

void CodedTableWindow::deleteRecord()
{
    if (grid()->currentRow() < 0)
        return;
    const qint64 id = grid()->value(QStringLiteral("F_ID")).toLongLong();
    // Rooms still using the code stop the delete before the question; the delete itself checks
    // again in one statement.
    if (!showResult(this, deleteRefusal(id)))
        return;
    if (ShowMess(QStringLiteral("确实删除记录？该命令不可取消！"), MessKind::Question) != kAnswerYes)
        return;
    // The list is reopened only after a delete that succeeded.
    if (showResult(this, deleteRow(id)))
        queryRecords();
}

void CodedTableWindow::printRecords()
{
    PrintOptions options;
    options.parent = this;
    // The print title is the current window title followed by "统计表".
    PrintGrid(grid()->gridData(), windowTitle() + QStringLiteral("统计表"), 1, QStringLiteral("date"), QString(), options);
}

} // namespace hotel
