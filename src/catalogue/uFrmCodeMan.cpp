/*
 * A list window edits the code lists behind drop-downs, one tab per list type taken from
 * codeListTabs. Choosing a tab resets the single name column's caption, installs the points
 * validator only on the points list, and requeries. setEditing switches buttons, tabs and grid
 * between browse and edit mode. New rows and edits live only in the grid model until saveRecord
 * sends every row with its F_ID to saveCodeList in one call, whereas a delete goes to the database
 * at once for the current row.
 */
#include "catalogue/uFrmCodeMan.h"

#include "catalogue/CodeLists.h"
#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/GridModel.h"
#include "ui/print/Printing.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QValidator>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>

namespace hotel {

namespace {

// Only digits and one point on the points tab; editing keys (backspace too) work as usual.
class PointsValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The whole text is checked on every keystroke; whatever isPointsEntry rejects is Invalid, so
    // the change is refused outright rather than held as Intermediate.
    State validate(QString &input, int &) const override { return isPointsEntry(input) ? Acceptable : Invalid; }
};

class PointsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Wraps the default editor; only a QLineEdit gains the validator, parented to the line so it
    // is destroyed with it.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->setValidator(new PointsValidator(line));
        return editor;
    }
};

// Column key shared by the grid columns, appended rows, the save loop and the delete question.
const QString kNameField = QStringLiteral("F_name");

} // namespace

TFrmCodeMan::TFrmCodeMan(TdmData &dm, QWidget *parent) : ListWindow(dm, New | Edit | Delete | Save | Cancel | Print | Exit, parent)
{
    setObjectName(QStringLiteral("FrmCodeMan"));
    setWindowTitle(QStringLiteral("选项设置"));
    // Refresh is not one of the Button flags, so setEditing enables and disables it separately.
    QToolButton *refresh = addToolButton(QStringLiteral("tbRefresh"), QStringLiteral("刷新"),
                                         style()->standardIcon(QStyle::SP_BrowserReload));
    connect(refresh, &QToolButton::clicked, this, [this] { queryRecords(); });

    auto *row = new QHBoxLayout(filterPanel());
    row->setContentsMargins(6, 4, 6, 0);
    m_tabs = new QTabBar(filterPanel());
    m_tabs->setObjectName(QStringLiteral("TabControl1"));
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    // Each tab carries its list type as tab data; currentType and showType read it back.
    for (const CodeListTab &tab : codeListTabs()) {
        const int index = m_tabs->addTab(tab.caption);
        m_tabs->setTabData(index, tab.type);
    }
    row->addWidget(m_tabs, 1);
    // Connected after the tabs are added, so filling them does not run tabChosen; the columns set
    // below serve the first tab until the user switches.
    connect(m_tabs, &QTabBar::currentChanged, this, [this] { tabChosen(); });

    grid()->setColumns({GridColumn{kNameField, QStringLiteral("部    门"), 360}.editable()});
    // One delegate, kept for the window's life; tabChosen installs it on column 0 or removes it.
    m_points = new PointsDelegate(grid());
    // Lets eventFilter catch the down arrow on the last row.
    grid()->installEventFilter(this);
    statusBar()->addPermanentWidget(new QLabel(QStringLiteral("下拉列表的选项在此维护"), statusBar()));
    setEditing(false);
    resize(1040, 560);
}

QString TFrmCodeMan::currentType() const
{
    // With no tabs the index is -1 and tabData gives an invalid variant, so the type is empty.
    return m_tabs->tabData(m_tabs->currentIndex()).toString();
}

void TFrmCodeMan::showType(const QString &type)
{
    // The scan does not stop at a match, so with duplicate types the last tab wins; an unknown
    // type leaves the current tab unchanged.
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabData(i).toString() == type)
            m_tabs->setCurrentIndex(i);
}

void TFrmCodeMan::tabChosen()
{
    const QString caption = m_tabs->tabText(m_tabs->currentIndex());
    grid()->setColumns({GridColumn{kNameField, caption, 360}.editable()});
    // Passing nullptr takes the points delegate off again, otherwise its validator would stay on
    // every later list.
    grid()->setItemDelegateForColumn(0, currentType() == kPointsCodeType ? m_points : nullptr);
    queryRecords();
}

void TFrmCodeMan::queryRecords()
{
    const BoundQuery q = codeListQuery(currentType());
    openQuery(q.sql, q.params);
}

void TFrmCodeMan::setEditing(bool editing)
{
    m_editing = editing;
    // Everything that could leave or reload the list is disabled while edits are pending, the tabs
    // too, since switching would requery and drop unsaved rows; only Save and Cancel stay usable.
    for (Button b : {New, Edit, Delete, Print, Exit})
        setButtonEnabled(b, !editing);
    if (QToolButton *refresh = button(QStringLiteral("tbRefresh")))
        refresh->setEnabled(!editing);
    setButtonEnabled(Save, editing);
    setButtonEnabled(Cancel, editing);
    m_tabs->setEnabled(!editing);
    grid()->setEditable(editing);
}

bool TFrmCodeMan::eventFilter(QObject *watched, QEvent *event)
{
    // The down arrow on the last entry appends the next one while editing.
    if (watched == grid() && m_editing && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down
        && grid()->currentRow() == grid()->rowCount() - 1) {
        appendEntry();
        return true;
    }
    return ListWindow::eventFilter(watched, event);
}

void TFrmCodeMan::newRecord()
{
    setEditing(true);
    appendEntry();
}

void TFrmCodeMan::appendEntry()
{
    // F_ID 0 is what the save loop sends for a row that is not yet stored.
    const int row = grid()->gridModel()->appendRow({{kNameField, QString()}, {QStringLiteral("F_ID"), 0}});
    grid()->setCurrentRow(row);
    grid()->setFocus();
    // Opens the cell editor at once so typing goes into the new row.
    grid()->edit(grid()->model()->index(row, 0));
}

void TFrmCodeMan::editRecord()
{
    if (grid()->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), MessKind::Error);
        return;
    }
    setEditing(true);
    grid()->setFocus();
}

void TFrmCodeMan::commitTyping()
{
    // Moving the focus out of an open cell editor stores what was typed.
    QWidget *focus = QApplication::focusWidget();
    // Only a cell editor inside the grid loses focus; focus elsewhere, or on the grid itself, is
    // left alone.
    if (focus && grid()->isAncestorOf(focus) && focus != grid())
        grid()->setFocus();
}

void TFrmCodeMan::saveRecord()
{
    if (!m_editing)
        return;
    // Without this the text in an open editor would be missing from the model read below.
    commitTyping();
    GridModel *model = grid()->gridModel();
    QList<CodeEntry> entries;
    // Every row is sent, changed or not, including rows the down arrow appended and left empty.
    for (int row = 0; row < model->rowCount(); ++row)
        entries << CodeEntry{model->value(row, QStringLiteral("F_ID")).toLongLong(), model->value(row, kNameField).toString()};
    const Result saved = saveCodeList(db(), currentType(), entries);
    // On failure the window stays in edit mode with its rows intact so they can be corrected.
    if (!showResult(this, saved))
        return;
    setEditing(false);
    queryRecords();
}

void TFrmCodeMan::cancelRecord()
{
    if (!m_editing)
        return;
    // Pending edits are dropped by requerying, which rebuilds the grid model from the database.
    setEditing(false);
    queryRecords();
}

void TFrmCodeMan::deleteRecord()
{
    if (grid()->isEmpty()) {
        ShowMess(QStringLiteral("此表是空表，不需要删除！"), MessKind::Information);
        return;
    }
    const QString caption = m_tabs->tabText(m_tabs->currentIndex());
    const QString name = grid()->text(kNameField);
    if (ShowMess(QStringLiteral("真的要删除 ") + quoted(caption) + name + QStringLiteral("吗？"), MessKind::Question) == kAnswerNo)
        return;
    // Deletes only the current row, by its F_ID, and refreshes the list only when that succeeded.
    if (showResult(this, deleteCodeEntry(db(), grid()->value(QStringLiteral("F_ID")).toLongLong())))
        queryRecords();
}

void TFrmCodeMan::printRecords()
{
    PrintOptions options;
    options.parent = this;
    PrintGrid(grid()->gridData(), m_tabs->tabText(m_tabs->currentIndex()) + QStringLiteral("设置"), 1, QStringLiteral("date"), QString(),
              options);
}

void TFrmCodeMan::escapePressed()
{
    // In edit mode Esc discards pending changes without asking; in browse mode it closes the
    // window.
    if (m_editing)
        cancelRecord();
    else
        exitWindow();
}

} // namespace hotel
