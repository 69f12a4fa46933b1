#pragma once

#include "data/SqlQuery.h"
#include "ui/GridColumn.h"

#include <QDialog>
#include <QVariantMap>

class QHBoxLayout;
class QLineEdit;

namespace hotel {

class DataGrid;
class TdmData;

// What a picker shows.
struct PickerShape {
    QString objectName;
    QString caption;
    QString layoutName; // "保存当前设置" stores it; a saved layout is never applied to a picker
    QList<GridColumn> columns;
    QString searchLabel;    // caption before edtQryCode
    bool listOnShow = true; // run the list when the picker opens
};

// Base of every picker: a row for the picker's own filters (filterRow()), the search box edtQryCode
// with "查询" (btnQuery; Enter in the box too), the grid DBGridEh1, "确定" (btnOK, or a double-click)
// and "关闭" (btnClose, or Esc). A picker is a short class that gives listQuery().
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    PickerDialog(TdmData &dm, const PickerShape &shape, QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }
    QString searchText() const;
    // Runs the list with the current filters.
    void query();
    // The chosen row's value of a field once the picker was closed with OK on a non-empty list.
    QString chosen(const QString &field) const;
    QVariant chosenValue(const QString &field) const;
    bool hasChoice() const { return !m_chosen.isEmpty(); }

protected:
    virtual BoundQuery listQuery() const = 0;
    QHBoxLayout *filterRow() const { return m_filterRow; }
    QLineEdit *searchBox() const { return m_search; }
    TdmData &dm() const { return m_dm; }
    void showEvent(QShowEvent *event) override;

private:
    void choose();

    TdmData &m_dm;
    PickerShape m_shape;
    DataGrid *m_grid;
    QHBoxLayout *m_filterRow;
    QLineEdit *m_search;
    bool m_shown = false;
    QVariantMap m_chosen;
};

} // namespace hotel
