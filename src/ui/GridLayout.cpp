#include "ui/GridLayout.h"

#include "data/Database.h"
#include "data/Messages.h"
#include "data/SqlQuery.h"
#include "ui/DataGrid.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

int alignmentCode(GridColumn::Align a)
{
    return static_cast<int>(a);
}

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
    bool hasWidth = false;
    bool hasAlignment = false;
};

bool readLayoutRows(Database &db, const QString &name, QList<LayoutRow> &rows, QString *error)
{
    SqlQuery q(db,
               QStringLiteral("select F_fieldname, F_caption, F_width, F_visible, F_readonly, F_Alignment, F_displayFormat, "
                              "F_footerValue, F_footerType from cfg_grid "
                              "where lower(F_name) = lower(:name) and coalesce(F_fieldname, '') <> '' order by F_order, F_ID"));
    q.bind(QStringLiteral(":name"), name);
    if (!q.exec()) {
        if (error)
            *error = q.error();
        return false;
    }
    while (q.next()) {
        LayoutRow row;
        GridColumn &c = row.column;
        c.fieldName = q.text(0);
        c.title = q.text(1);
        row.hasWidth = !q.value(2).isNull() && q.integer(2) > 0;
        if (row.hasWidth)
            c.width = q.integer(2);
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
    return true;
}

} // namespace

StoredGridLayout readGridLayout(Database &db, const QString &name)
{
    StoredGridLayout result;
    QList<LayoutRow> rows;
    result.ok = readLayoutRows(db, name, rows, &result.error);
    for (const LayoutRow &row : rows)
        result.columns << row.column;
    return result;
}

bool gridLayoutExists(Database &db, const QString &name, bool *ok)
{
    const ScalarResult r = queryScalar(db, QStringLiteral("select count(*) from cfg_grid where lower(F_name) = lower(:name)"),
                                       {{QStringLiteral(":name"), name}});
    if (ok)
        *ok = r.ok;
    return r.ok && r.value.toInt() > 0;
}

QStringList updateGridLayout(Database &db, const QString &name, const QList<GridColumn> &columns)
{
    QStringList failed;
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn &c = columns[i];
        const bool ok = execStatement(
            db,
            QStringLiteral("update cfg_grid set F_caption = :caption, F_width = :width, F_readonly = :readonly, "
                           "F_visible = :visible, F_order = :ord, F_Alignment = :align, F_displayFormat = :format, "
                           "F_footerValue = :footerValue, F_footerType = :footerType "
                           "where lower(F_name) = lower(:name) and lower(F_fieldname) = lower(:field)"),
            {{QStringLiteral(":caption"), c.title},
             {QStringLiteral(":width"), c.width},
             {QStringLiteral(":readonly"), c.readOnly ? 1 : 0},
             {QStringLiteral(":visible"), c.visible ? 1 : 0},
             {QStringLiteral(":ord"), i},
             {QStringLiteral(":align"), alignmentCode(c.alignment)},
             {QStringLiteral(":format"), c.displayFormat},
             {QStringLiteral(":footerValue"), c.footerValue},
             {QStringLiteral(":footerType"), footerCode(c.footerType)},
             {QStringLiteral(":name"), name},
             {QStringLiteral(":field"), c.fieldName}});
        if (!ok)
            failed << c.fieldName;
    }
    return failed;
}

bool replaceGridLayout(Database &db, const QString &name, const QList<GridColumn> &columns, QString *error)
{
    Transaction tx(db);
    QString why;
    if (!execStatement(db, QStringLiteral("delete from cfg_grid where lower(F_name) = lower(:name)"), {{QStringLiteral(":name"), name}},
                       &why)) {
        if (error)
            *error = why;
        return false;
    }
    for (int i = 0; i < columns.size(); ++i) {
        const GridColumn &c = columns[i];
        if (!execStatement(db,
                           QStringLiteral("insert into cfg_grid(F_name, F_caption, F_fieldname, F_width, F_readonly, F_visible, F_order, "
                                          "F_Alignment, F_displayFormat, F_footerValue, F_footerType) "
                                          "values(:name, :caption, :field, :width, :readonly, :visible, :ord, :align, :format, "
                                          ":footerValue, :footerType)"),
                           {{QStringLiteral(":name"), name.toLower()},
                            {QStringLiteral(":caption"), c.title},
                            {QStringLiteral(":field"), c.fieldName},
                            {QStringLiteral(":width"), c.width},
                            {QStringLiteral(":readonly"), c.readOnly ? 1 : 0},
                            {QStringLiteral(":visible"), c.visible ? 1 : 0},
                            {QStringLiteral(":ord"), i},
                            {QStringLiteral(":align"), alignmentCode(c.alignment)},
                            {QStringLiteral(":format"), c.displayFormat},
                            {QStringLiteral(":footerValue"), c.footerValue},
                            {QStringLiteral(":footerType"), footerCode(c.footerType)}},
                           &why)) {
            if (error)
                *error = why;
            return false;
        }
    }
    if (!tx.commit(&why)) {
        if (error)
            *error = why;
        return false;
    }
    return true;
}

bool LoadGridLayout(DataGrid *grid, Database &db, const QString &name)
{
    if (!grid)
        return false;
    QList<LayoutRow> rows;
    QString error;
    if (!readLayoutRows(db, name, rows, &error)) {
        qWarning("grid layout %s not read: %s", qUtf8Printable(name), qUtf8Printable(error));
        ShowMess(kOperationFailedText, MessKind::Error);
        return false;
    }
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
    const QStringList failed = updateGridLayout(db, name, grid->columns());
    for (qsizetype i = 0; i < failed.size(); ++i)
        ShowMess(kOperationFailedText, MessKind::Error);
    return failed.isEmpty();
}

bool ResetGridLayout(DataGrid *grid, Database &db, const QString &name)
{
    if (!grid)
        return false;
    QString error;
    if (!replaceGridLayout(db, name, grid->columns(), &error)) {
        qWarning("grid layout %s not written: %s", qUtf8Printable(name), qUtf8Printable(error));
        ShowMess(kOperationFailedText, MessKind::Error);
        return false;
    }
    return true;
}

bool ensureGridLayout(DataGrid *grid, Database &db, const QString &name)
{
    if (!grid || name.trimmed().isEmpty() || grid->columnCount() == 0)
        return false;
    bool ok = false;
    if (gridLayoutExists(db, name, &ok))
        return true;
    if (!ok) {
        ShowMess(kOperationFailedText, MessKind::Error);
        return false;
    }
    return ResetGridLayout(grid, db, name);
}

bool applyGridLayout(DataGrid *grid, Database &db, const QString &name, bool load)
{
    if (!grid || name.trimmed().isEmpty())
        return false;
    grid->setLayoutName(name, &db);
    // A layout is saved by updating its rows: make sure they exist before the user can save.
    if (!ensureGridLayout(grid, db, name))
        return false;
    return !load || LoadGridLayout(grid, db, name);
}

GridColumnsDialog::GridColumnsDialog(const QList<GridColumn> &columns, QWidget *parent) : QDialog(parent), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("dlgGridColumns"));
    setWindowTitle(QStringLiteral("字段列表"));
    m_list->setObjectName(QStringLiteral("lbFields"));
    for (const GridColumn &c : columns) {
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
    GridColumnsDialog dialog(grid->columns(), grid->window());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QList<bool> shown = dialog.visibility();
    for (int i = 0; i < shown.size(); ++i)
        grid->setColumnVisible(i, shown[i]);
    return true;
}

} // namespace hotel
