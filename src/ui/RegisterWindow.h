#pragma once

#include "ui/GridColumn.h"
#include "ui/ListWindow.h"
#include "ui/print/ReportData.h"

#include <QDate>
#include <QStringList>
#include <QTime>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QTimeEdit;
class QTreeWidget;
class QVBoxLayout;

namespace hotel {

struct ReportDataset;
struct Result;

// "全部": the first side-list row, which adds no condition.
inline const QString kAllEntry = QStringLiteral("全部");
// Shown when 修改 is pressed on an empty list.
inline const QString kEmptyListText = QStringLiteral("此表为空，没有记录需要修改！");

// Every row of a grid for its report: the grid's columns as shown (status names, formats) and every
// further field of the query, so a template may use any column of the table.
ReportDataset registerDataset(DataGrid *grid);

// One end of a date range: a check box, a date picker and a time picker. Changing the check box or
// the date runs changed; the time is read when the list runs.
class DateFilter {
public:
    // names: "From" or "To" gives cbFromDate, dtpFromDate, dtpFromTime. Without a time the time
    // picker stays hidden and filterText() uses `time`.
    DateFilter(QWidget *parent, const QString &names, const QDate &date, const QTime &time, bool withTime = true);

    QCheckBox *check() const { return m_check; }
    QDateEdit *date() const { return m_date; }
    QTimeEdit *time() const { return m_time; }
    void addTo(QBoxLayout *layout) const;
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

// What a register shows, given once by the window that derives from RegisterWindow.
struct RegisterShape {
    QString objectName; // "frmRoomRuZhuMan"
    QString caption;    // the window title
    QString layoutName; // cfg_grid name of DBGridEh1
    QList<GridColumn> columns;
    QString templateName; // 打印 fills this report template; empty: prints the grid
    QString exportSheet;  // 导出: workbook sheet name
    unsigned buttons = ListWindow::kRegisterButtons;
    QString keyField = QStringLiteral("F_ID");

    // Date range "日期：自 [from] 至 [to]"; no range when dateCaption is empty.
    QString dateCaption;
    QDate fromDate; // invalid: the first of this month
    QDate toDate;   // invalid: today
    QTime fromTime = QTime(0, 0, 1);
    QTime toTime = QTime(23, 59, 59);
    bool withTimes = true;

    // Text search "查询类型：" ComboBox1 + "查询内容：" Edit1; none when empty.
    QStringList searchEntries;
    // Side list groupings; no side list when empty.
    QStringList sideGroups;
};

// The values of the standard filters as they stand.
struct RegisterFilter {
    QString fromTime; // "yyyy-MM-dd HH:mm:ss"; empty while unticked or without a range
    QString toTime;
    std::optional<QDate> fromDate;
    std::optional<QDate> toDate;
    int searchEntry = -1; // index into searchEntries; -1 while none is chosen
    QString searchText;   // trimmed
    int sideGroup = -1;   // index into sideGroups
    QString sideValue;    // empty for 全部
};

// A register: ListWindow with the filters of its shape, a side list, the grid fed by listQuery(), print
// (report template or grid), export, and new / edit / delete through hooks. A register is a short class:
//
//   class TfrmEmpMan : public RegisterWindow {
//       TfrmEmpMan(TdmData &dm, QWidget *parent) : RegisterWindow(dm, employeeRegisterShape(), parent) {}
//       BoundQuery listQuery(const RegisterFilter &f) const override { return employeeQuery(f); }
//       bool openEditor(int mode, qint64 id) override { return TfrmEmpEdit::run(dm(), this, mode, id); }
//   };
//
// Every change of a filter runs the list again once the window is shown.
class RegisterWindow : public ListWindow {
    Q_OBJECT
public:
    RegisterWindow(TdmData &dm, const RegisterShape &shape, QWidget *parent = nullptr);
    ~RegisterWindow() override;

    const RegisterShape &shape() const { return m_shape; }
    RegisterFilter filter() const;
    // Runs the list again (keeps the current row where it can); nothing before the window is shown.
    void requery();
    // The rows of the filter panel: the standard filters fill the first; a window adds its own widgets
    // to filterRow() or further rows to filterRows(). Connect their changes to requery().
    QBoxLayout *filterRow() const { return m_filterRow; }
    QVBoxLayout *filterRows() const { return m_filterRows; }
    RegisterSideList *sideList() const { return m_side; }
    DateFilter *fromFilter() const { return m_from.get(); }
    DateFilter *toFilter() const { return m_to.get(); }
    QComboBox *searchEntryBox() const { return m_searchEntry; }
    QLineEdit *searchTextBox() const { return m_searchText; }

protected:
    // The list statement for the filters.
    virtual BoundQuery listQuery(const RegisterFilter &filter) const = 0;
    // The side list's names of a grouping (without 全部).
    virtual Read<QStringList> sideNames(int group) const;
    // Opens the edit window: mode EditMode::New, or EditMode::Edit with the key of the current row.
    // True when something was saved. Without an override 新增 and 修改 are disabled.
    virtual bool openEditor(int mode, qint64 id);
    virtual bool hasEditor() const { return false; }
    // The question before deleting the current row; empty: the window has no delete.
    virtual QString deleteQuestion() const { return {}; }
    // Deletes the row with this key after the question was answered yes.
    virtual Result deleteRow(qint64 id);
    // Report variables for 打印 and 设置: hotel name and the period caption by default.
    virtual ReportVariables reportVariables() const;

    void formShow() override;
    void queryRecords() override;
    void newRecord() override;
    void editRecord() override;
    void deleteRecord() override;
    void printRecords() override;
    void designReport() override;
    void exportRecords() override;

private:
    void buildStandardFilters();
    void reloadSideList();
    void runEditor(int mode, qint64 id);

    RegisterShape m_shape;
    QVBoxLayout *m_filterRows = nullptr;
    QBoxLayout *m_filterRow = nullptr;
    std::unique_ptr<DateFilter> m_from;
    std::unique_ptr<DateFilter> m_to;
    QComboBox *m_searchEntry = nullptr;
    QLineEdit *m_searchText = nullptr;
    RegisterSideList *m_side = nullptr;
    bool m_ready = false;
};

} // namespace hotel
