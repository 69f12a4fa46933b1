#pragma once

// Pieces the reservation and stay windows share: the date filters and side list of the registers,
// the "…" button of picker fields, locked fields, lists filled on entry, and the base of the pickers.

#include "frontdesk/FrontDeskCommon.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QDate;
class QDateEdit;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QTime;
class QTimeEdit;
class QTreeWidget;

namespace hotel {

class DataGrid;
class TdmData;
struct ReportDataset;

// In a namespace of their own: the board's windows keep similar helpers under the plain names.
namespace registers {

// Every row of a register's list for its report: the grid's columns as shown (status names, formats)
// and every further field of the query, so a template may use any column of the table.
ReportDataset registerDataset(DataGrid *grid);

// Aqua, read-only and out of the tab order (a field the window fills itself), or white and editable.
// A drop-down is disabled while locked.
void setFieldLocked(QWidget *field, bool locked);

// The "…" button at the end of a picker field (cbe...), as an action named objectName.
QAction *addPickerButton(QLineEdit *edit, const QString &objectName, const QString &toolTip);

// Replaces a drop-down's entries by an empty one and the names, keeping the text it shows.
void setComboEntries(QComboBox *combo, const QStringList &names);
// Refills a drop-down each time it receives the focus; a failed lookup shows the data services' message.
void fillOnEntry(QComboBox *combo, std::function<QStringList(bool *ok)> names);

// One end of a register's date range: a check box, a date picker and a time picker. Changing the
// check box or the date runs changed; the time is read when the list runs.
class DateFilter {
public:
    // names: "From" or "To" gives cbFromDate, dtpFromDate, dtpFromTime.
    DateFilter(QWidget *parent, const QString &names, const QDate &date, const QTime &time);

    QCheckBox *check() const { return m_check; }
    QDateEdit *date() const { return m_date; }
    QTimeEdit *time() const { return m_time; }
    void addTo(QHBoxLayout *layout) const;
    void onChange(std::function<void()> changed);

    // "yyyy-MM-dd HH:mm:ss", or empty while unticked.
    QString filterText() const;
    // The date for PeriodCaption: nullopt while unticked.
    std::optional<QDate> captionDate() const;

private:
    QCheckBox *m_check;
    QDateEdit *m_date;
    QTimeEdit *m_time;
};

// The side list of a register: grouping chooser cbbListType, button "刷新列表" (btnRefreshList) and
// the titled list lvList whose first row "全部" adds no condition.
class RegisterSideList : public QWidget {
    Q_OBJECT
public:
    explicit RegisterSideList(const QStringList &groups, QWidget *parent = nullptr);

    int group() const;
    QString groupTitle() const;
    // The chosen name; empty for "全部" or no row.
    QString chosenName() const;
    // New names under the group's title; "全部" first and chosen.
    void setNames(const QStringList &names);
    QTreeWidget *list() const { return m_list; }

signals:
    // The grouping changed or "刷新列表" was pressed: the names must be loaded again.
    void reloadWanted();
    // A row was clicked.
    void nameChosen();

private:
    QComboBox *m_groups;
    QTreeWidget *m_list;
};

// The pickers of the front desk: filters cbbKFtype ("按客房类型过滤："), cbbKHlaiYuan ("客户来源：")
// and edtQryCode with the button "查询" (btnQuery), the grid DBGridEh1, "确定" (btnOK, or a
// double-click) and "关闭" (btnClose, or Esc). The grid's layout is saved on request under the
// picker's layout name but never applied when it opens.
class PickerDialog : public QDialog {
    Q_OBJECT
public:
    PickerDialog(TdmData &dm, const QString &caption, const QString &layoutName, QWidget *parent = nullptr);

    DataGrid *grid() const { return m_grid; }
    QString roomType() const;
    QString guestSource() const;
    QString searchText() const;
    // Runs the list with the current filters.
    void query();
    // The chosen row's value of a field when the picker was closed with OK on a non-empty list.
    QString chosen(const QString &field) const;

protected:
    // The statement for the current filters.
    virtual BoundQuery listQuery() const = 0;
    void showEvent(QShowEvent *event) override;
    TdmData &dm() const { return m_dm; }

private:
    void choose();

    TdmData &m_dm;
    QString m_layoutName;
    DataGrid *m_grid;
    QComboBox *m_type;
    QComboBox *m_source;
    QLineEdit *m_search;
    bool m_shown = false;
    QVariantMap m_chosen;
};

} // namespace registers
} // namespace hotel
