#pragma once

#include "data/SqlQuery.h"
#include "ui/GridColumn.h"

#include <QTableView>
#include <functional>

class QMenu;
class QAction;

namespace hotel {

class Database;
class GridModel;
class GridFooter;

// The data grid of every list: a table over a GridModel (the rows of a query, read in chunks),
// columns described by GridColumn, titles centred, an optional footer row (fixed text or sums)
// that stays under its columns, sorting by a title click, a pop-up menu with the column chooser
// and "save current settings", Enter moving to the next column, and a current-record API.
// Positions in this API are display positions (what the user sees, hidden columns counted).
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr); // object name "DBGridEh1" until the window renames it
    ~DataGrid() override;

    GridModel *gridModel() const { return m_model; }

    // --- Columns
    // The designed columns (a stored layout may replace them: LoadGridLayout).
    void setColumns(const QList<GridColumn> &columns);
    // The columns as shown now: display order, current widths, visibility; hidden ones included.
    QList<GridColumn> columns() const;
    int columnCount() const;
    int columnPosition(const QString &field) const; // any letter case; -1 when not shown
    void setColumnVisible(int position, bool visible);
    bool isColumnVisible(int position) const;
    // A 0/1 field drawn as a check mark; a field shown through a function (status code -> name).
    // Both are kept by field name and survive layouts that replace the columns.
    void setCheckField(const QString &field, bool check = true);
    void setFieldText(const QString &field, std::function<QString(const QVariant &)> text);
    // The footer row shows when a column has a footer, or always when forced on.
    void setFooterVisible(bool visible);
    bool isFooterShown() const;
    int footerHeight() const; // 0 when the footer is not shown
    QString footerText(int position) const;

    // --- Rows
    // Opens a statement with bound values. The first chunk of rows is there on return; the
    // current row is the first. On failure the grid is empty and error says why.
    bool open(Database &db, const QString &sql, const Params &params = {}, QString *error = nullptr);
    // Rows given in memory, one value per field.
    void setRows(const QStringList &fields, const QList<QVariantList> &rows);
    void clearRows();
    bool isOpen() const;
    int rowCount() const; // rows read so far
    int recordCount();    // every row of the query
    // Gives a status bar the record count: at once when every row is read, else once the first rows
    // are painted (counting the rest keeps the server busy for a while).
    void showRecordCount(std::function<void(int)> show);
    bool isEmpty() const;
    void fetchAll();

    // --- Current record
    int currentRow() const; // -1 when none
    void setCurrentRow(int row);
    QVariant value(const QString &field) const; // of the current row
    QString text(const QString &field) const;   // the value as text
    QVariant value(int row, const QString &field) const;
    QVariantMap currentRecord() const;
    // Moves to the first row whose field equals value (texts trimmed, any letter case).
    bool locate(const QString &field, const QVariant &value);
    bool first();
    bool prior();
    bool next();
    bool last();
    bool isAtStart() const; // no rows, or on the first row
    bool isAtEnd() const;   // no rows, or on the last row of the whole query

    // --- Selection and editing
    void setMultiSelect(bool multi);
    bool isMultiSelect() const;
    QList<int> selectedRows() const; // sorted
    // In-place editing of the columns that are not read-only.
    void setEditable(bool editable);
    bool isEditable() const;
    // A narrow row indicator in front of the rows.
    void setIndicatorVisible(bool visible);
    // Narrows the columns when they are wider together than the grid, so that all of them show
    // without a horizontal scroll bar: first those wider than their title and contents need, then,
    // if that is not enough, all of them in proportion. Done once by itself when the grid is first
    // shown, after its window took the room the screen has.
    void fitColumnsToWidth();

    // --- Sorting
    enum class SortMark { None, Ascending, Descending };
    // What a title click does: the mark goes to ascending (from none or descending) or to
    // descending (from ascending), and the rows are sorted in memory, except memo columns.
    void clickTitle(int position);
    SortMark sortMark(int position) const;
    // Some lists keep their statement's order: a title click then does nothing.
    void setTitleSorting(bool on);

    // --- Layouts, pop-up menu, printing and export
    // The layout name used by "保存当前设置" and the database it is stored in.
    void setLayoutName(const QString &name, Database *db);
    const QString &layoutName() const { return m_layoutName; }
    Database *layoutDatabase() const { return m_layoutDb; }
    // The pop-up menu ("显示字段列表", "保存当前设置"); windows may add their own commands.
    QMenu *popupMenu() const { return m_menu; }
    // Every row (all are read first) of every column in display order.
    GridData gridData() const;

signals:
    void currentRowChanged(int row);
    void rowDoubleClicked(int row);
    // A cell changed by the user (typed or ticked), with the field name as the query spells it.
    void cellEdited(int row, const QString &field);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;
    void showEvent(QShowEvent *event) override;

private:
    void onSectionClicked(int logical);
    void onSectionResized(int logical, int oldSize, int newSize);
    void afterRowsReplaced();
    // The next (step 1) or previous (step -1) shown column of the same row, wrapping round.
    void moveToNextColumn(int step = 1);
    void saveLayoutAsked();
    void updateFooter();
    int logicalAt(int position) const;
    int firstVisibleColumn() const;

    GridModel *m_model;
    GridFooter *m_footer;
    QMenu *m_menu;
    QString m_layoutName;
    Database *m_layoutDb = nullptr;
    QString m_sortField;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_sorted = false;
    bool m_titleSorting = true;
    bool m_footerForced = false;
    bool m_applyingColumns = false;
    bool m_inGeometry = false;
    bool m_shownOnce = false;
};

// True for a memo column, which a title click marks but does not sort.
bool isMemoField(const QString &field);

} // namespace hotel
