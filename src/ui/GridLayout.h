#pragma once

#include "data/Result.h"
#include "ui/GridColumn.h"

#include <QDialog>
#include <QStringList>

class QListWidget;

namespace hotel {

class Database;
class DataGrid;

// Grid layouts kept per name in cfg_grid, one row per column. Names match in any letter case and
// are stored lower-cased. All values are bound, so any title or format text stores as typed.

// The stored columns of a layout in F_order (rows without a field name are skipped); Found and empty
// when no row exists.
Read<QList<GridColumn>> readGridLayout(Database &db, const QString &name);
// Whether any row exists for the name.
Read<bool> gridLayoutExists(Database &db, const QString &name);
// Updates the rows that exist (matched by field name); columns without a row are not stored.
// Returns the fields whose update failed.
QStringList updateGridLayout(Database &db, const QString &name, const QList<GridColumn> &columns);
// Deletes the layout and writes one row per column, in one transaction.
Result replaceGridLayout(Database &db, const QString &name, const QList<GridColumn> &columns);

// --- The services the windows call. Failures show "操作失败，请检查数据连接... " (kind 3).

// Replaces the grid's columns by the stored layout; without rows the grid keeps its designed columns.
// Check marks and text functions set on the grid stay (they belong to field names).
bool LoadGridLayout(DataGrid *grid, Database &db, const QString &name);
// Updates the stored rows from the grid's columns as shown (order, widths, visibility, titles).
bool SaveGridLayout(DataGrid *grid, Database &db, const QString &name);
// Deletes the stored rows and writes one row per current column.
bool ResetGridLayout(DataGrid *grid, Database &db, const QString &name);
// Seeds a layout that has no rows with the grid's designed columns, so that "保存当前设置" has
// rows to update. Windows call it (the list-window base does) before LoadGridLayout.
bool ensureGridLayout(DataGrid *grid, Database &db, const QString &name);
// What a window does with a grid's layout when it is shown: names the layout for the grid's
// "保存当前设置", seeds it when missing (ensureGridLayout) and, when load is true, applies it.
// Windows built on ListWindow get this for DBGridEh1 through setLayoutName().
bool applyGridLayout(DataGrid *grid, Database &db, const QString &name, bool load = true);
// The column chooser "字段列表": a check list of the titles; OK shows or hides the columns, cancel
// changes nothing. Nothing is stored until the layout is saved. Returns true on OK.
bool ChooseGridColumns(DataGrid *grid);

// The dialog of ChooseGridColumns (object name "dlgGridColumns"; list "lbFields", buttons "btnOK" and
// "btnCancel").
class GridColumnsDialog : public QDialog {
    Q_OBJECT
public:
    GridColumnsDialog(const QList<GridColumn> &columns, QWidget *parent = nullptr);
    QList<bool> visibility() const;
    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list;
};

} // namespace hotel
