/*
 * Reads, writes and applies the column layouts of data grids, kept in cfg_grid as one row per
 * column under a layout name. readLayoutRows is the single reader: readGridLayout passes its
 * columns on, and LoadGridLayout merges them with the grid's designed columns. Saving goes through
 * updateGridLayout, which only changes rows that already exist, so applyGridLayout and
 * ensureGridLayout first seed a missing layout through ResetGridLayout and replaceGridLayout.
 * GridColumnsDialog and ChooseGridColumns only change the columns shown on the grid, and nothing
 * reaches cfg_grid until a save.
 */
#include "ui/GridLayout.h"

#include "data/Database.h"
#include "data/Messages.h"
#include "data/SqlQuery.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

// Stores the enum's own integer value in F_Alignment; readLayoutRows casts a stored 0, 1 or 2 back
// to the enum.
int alignmentCode(GridColumn::Align a)
{
    return static_cast<int>(a);
}

// Stores the enum's integer value in F_footerType; readLayoutRows reads 1 back as Text and 2 as
// Sum, and any other value as None.
int footerCode(GridColumn::Footer f)
{
    return static_cast<int>(f);
}

} // namespace

namespace {

// One cfg_grid row as read; what a row leaves open (null width, unknown alignment) is flagged so
// that LoadGridLayout can keep the designed value.
struct LayoutRow {
    GridColumn column;
    // True only when F_width is non-null and greater than zero, so a stored 0 also counts as open.
    bool hasWidth = false;
    // True only for a non-null F_Alignment between 0 and 2; any other stored code leaves the
    // alignment open.
    bool hasAlignment = false;
};

// What a row stores of a column at its place in the layout.
Params storedColumn(const GridColumn &c, int order)
{
    // order is the column's 0-based place in the list and becomes F_order. The layout name is not
    // included, because update matches it in any case while insert stores it lower-cased.
    return {{QStringLiteral(":caption"), c.title},
            {QStringLiteral(":width"), c.width},
            {QStringLiteral(":readonly"), c.readOnly ? 1 : 0},
            {QStringLiteral(":visible"), c.visible ? 1 : 0},
            {QStringLiteral(":ord"), order},
            {QStringLiteral(":align"), alignmentCode(c.alignment)},
            {QStringLiteral(":format"), c.displayFormat},
            {QStringLiteral(":footerValue"), c.footerValue},
            {QStringLiteral(":footerType"), footerCode(c.footerType)},
            {QStringLiteral(":field"), c.fieldName}};
}

// Matches the name in any letter case and drops rows with an empty or null field name. Rows with
// the same F_order come back in F_ID order.
Read<QList<LayoutRow>> readLayoutRows(Database &db, const QString &name)
{
    SqlQuery q(db,
               QStringLiteral("select F_fieldname, F_caption, F_width, F_visible, F_readonly, F_Alignment, F_displayFormat, "
                              "F_footerValue, F_footerType from cfg_grid "
                              "where lower(F_name) = lower(:name) and coalesce(F_fieldname, '') <> '' order by F_order, F_ID"));
    q.bind(QStringLiteral(":name"), name);
    if (!q.exec())
        return Read<QList<LayoutRow>>::error(kOpenFailedText, q.error());
    QList<LayoutRow> rows;
    while (q.next()) {
        LayoutRow row;
        GridColumn &c = row.column;
        c.fieldName = q.text(0);
        c.title = q.text(1);
        row.hasWidth = !q.value(2).isNull() && q.integer(2) > 0;
        if (row.hasWidth)
            c.width = q.integer(2);
        // A null F_visible counts as visible, and only a stored non-zero value counts as hidden in
        // the other direction.
        c.visible = q.value(3).isNull() || q.integer(3) != 0;
        c.readOnly = q.integer(4) != 0;
        const int align = q.value(5).isNull() ? -1 : q.integer(5);
        row.hasAlignment = align >= 0 && align <= 2;
        if (row.hasAlignment)
            c.alignment = static_cast<GridColumn::Align>(align);
        c.displayFormat = q.text(6);
        c.footerValue = q.text(7);
        const int footer = q.integer(8);
        c.footerType = footer == 1 ? GridColumn::Footer::Text : footer == 2 ? GridColumn::Footer::Sum : GridColumn::Footer::None;
        rows << row;
    }
    return Read<QList<LayoutRow>>::of(rows);
}

} // namespace

// Passes on only the columns, dropping the hasWidth and hasAlignment flags that only
// LoadGridLayout needs.
Read<QList<GridColumn>> readGridLayout(Database &db, const QString &name)
{
    const Read<QList<LayoutRow>> rows = readLayoutRows(db, name);
    if (!rows)
        return Read<QList<GridColumn>>::from(rows);
    QList<GridColumn> columns;
    for (const LayoutRow &row : *rows)
        columns << row.column;
    return Read<QList<GridColumn>>::of(columns);
}

// A read that finds no value counts as no layout rather than as a failure.
Read<bool> gridLayoutExists(Database &db, const QString &name)
{
    const Read<QVariant> count = readValue(db, QStringLiteral("select count(*) from cfg_grid where lower(F_name) = lower(:name)"),
                                           {{QStringLiteral(":name"), name}});
    if (count.failed())
        return Read<bool>::from(count);
    return Read<bool>::of(count.found() && count->toInt() > 0);
}

// Stores the list index as F_order, so the grid's current column order is what gets saved. A
// failed update does not stop the loop; each failing field name is collected and returned.
QStringList updateGridLayout(Database &db, const QString &name, const QList<GridColumn> &columns)
{
    QStringList failed;
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn &c = columns[i];
        const Result updated = runStatement(
            db,
            QStringLiteral("update cfg_grid set F_caption = :caption, F_width = :width, F_readonly = :readonly, "
                           "F_visible = :visible, F_order = :ord, F_Alignment = :align, F_displayFormat = :format, "
                           "F_footerValue = :footerValue, F_footerType = :footerType "
                           "where lower(F_name) = lower(:name) and lower(F_fieldname) = lower(:field)"),
            storedColumn(c, i) << Params{{QStringLiteral(":name"), name}});
        if (!updated.ok)
            failed << c.fieldName;
    }
    return failed;
}

// The delete and every insert run inside tx. Any failed statement returns its own result before
// commit is reached, and only a failed commit is reported as kSaveFailedText.
Result replaceGridLayout(Database &db, const QString &name, const QList<GridColumn> &columns)
{
    Transaction tx(db);
    const Result deleted = runStatement(db, QStringLiteral("delete from cfg_grid where lower(F_name) = lower(:name)"),
                                        {{QStringLiteral(":name"), name}});
    if (!deleted.ok)
        return deleted;
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn &c = columns[i];
        const Result inserted = runStatement(
            db,
            QStringLiteral("insert into cfg_grid(F_name, F_caption, F_fieldname, F_width, F_readonly, F_visible, F_order, "
                           "F_Alignment, F_displayFormat, F_footerValue, F_footerType) "
                           "values(:name, :caption, :field, :width, :readonly, :visible, :ord, :align, :format, "
                           ":footerValue, :footerType)"),
            storedColumn(c, i) << Params{{QStringLiteral(":name"), name.toLower()}});
        if (!inserted.ok)
            return inserted;
    }
    QString why;
    if (!tx.commit(&why))
        return Result::failed(kSaveFailedText, why);
    return Result::success();
}

// Returns false when there is no grid or the read fails; in that case showResult has already been
// given the failed read.
bool LoadGridLayout(DataGrid *grid, Database &db, const QString &name)
{
    if (!grid)
        return false;
    const Read<QList<LayoutRow>> stored = readLayoutRows(db, name);
    if (!showResult(grid->window(), stored, kOperationFailedText))
        return false;
    const QList<LayoutRow> &rows = *stored;
    if (rows.isEmpty())
        return true; // no stored layout: the designed columns stay
    const QList<GridColumn> designed = grid->columns();
    QList<GridColumn> columns;
    for (const LayoutRow &row : rows) {
        GridColumn c = row.column;
        // A width or alignment the row leaves open comes from the designed column of the field.
        for (const GridColumn &d : designed) {
            if (d.fieldName.compare(c.fieldName, Qt::CaseInsensitive) != 0)
                continue;
            if (!row.hasWidth)
                c.width = d.width;
            if (!row.hasAlignment)
                c.alignment = d.alignment;
            // The check box is not stored in cfg_grid, so it always comes from the designed column
            // of the same field. A stored field that has no designed column keeps GridColumn's
            // defaults for the check box and for any open width or alignment.
            c.checkBox = d.checkBox;
            break;
        }
        columns << c;
    }
    grid->setColumns(columns);
    return true;
}

bool SaveGridLayout(DataGrid *grid, Database &db, const QString &name)
{
    if (!grid)
        return false;
    // Saves the grid's columns in their current order through updateGridLayout, so a column whose
    // row does not exist in cfg_grid is not stored.
    const QStringList failed = updateGridLayout(db, name, grid->columns());
    // Shows the same error message once for each failed field.
    for (qsizetype i = 0; i < failed.size(); ++i)
        ShowMess(kOperationFailedText, MessKind::Error);
    return failed.isEmpty();
}

bool ResetGridLayout(DataGrid *grid, Database &db, const QString &name)
{
    if (!grid)
        return false;
    // Writes the grid's current columns, not its designed ones, as the new layout.
    return showResult(grid->window(), replaceGridLayout(db, name, grid->columns()), kOperationFailedText);
}

bool ensureGridLayout(DataGrid *grid, Database &db, const QString &name)
{
    // A blank name or a grid without columns seeds nothing and returns false.
    if (!grid || name.trimmed().isEmpty() || grid->columnCount() == 0)
        return false;
    const Read<bool> exists = gridLayoutExists(db, name);
    // A failed existence check is handed to showResult, whose answer is returned.
    if (!exists)
        return showResult(grid->window(), exists, kOperationFailedText);
    if (*exists)
        return true;
    return ResetGridLayout(grid, db, name);
}

bool applyGridLayout(DataGrid *grid, Database &db, const QString &name, bool load)
{
    if (!grid || name.trimmed().isEmpty())
        return false;
    // The grid is named before seeding, so it keeps the name even when seeding or loading fails
    // afterwards.
    grid->setLayoutName(name, &db);
    // A layout is saved by updating its rows: make sure they exist before the user can save.
    if (!ensureGridLayout(grid, db, name))
        return false;
    // With load false the result is the seeding's result alone.
    return !load || LoadGridLayout(grid, db, name);
}

// Builds one checkable item per column, in the same order as the columns, so item i stands for
// column i.
GridColumnsDialog::GridColumnsDialog(const QList<GridColumn> &columns, QWidget *parent) : QDialog(parent), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("dlgGridColumns"));
    setWindowTitle(QStringLiteral("字段列表"));
    m_list->setObjectName(QStringLiteral("lbFields"));
    for (const GridColumn &c : columns) {
        // A column with a blank title is listed under its field name.
        auto *item = new QListWidgetItem(c.title.trimmed().isEmpty() ? c.fieldName : c.title, m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(c.visible ? Qt::Checked : Qt::Unchecked);
    }
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    resize(260, 380);
}

// Returns one entry per list item in list order, which is also the column order given to the
// constructor.
QList<bool> GridColumnsDialog::visibility() const
{
    QList<bool> shown;
    for (int i = 0; i < m_list->count(); ++i)
        shown << (m_list->item(i)->checkState() == Qt::Checked);
    return shown;
}

bool ChooseGridColumns(DataGrid *grid)
{
    if (!grid)
        return false;
    // The dialog starts from the grid's current columns, so the indexes in shown match the grid's
    // column indexes.
    GridColumnsDialog dialog(grid->columns(), grid->window());
    // Cancel returns false with no column changed.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QList<bool> shown = dialog.visibility();
    for (int i = 0; i < shown.size(); ++i)
        grid->setColumnVisible(i, shown[i]);
    return true;
}

} // namespace hotel
