#pragma once

#include "data/SqlQuery.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QSplitter;
class QStatusBar;
class QToolButton;

namespace hotel {

class Database;
class DataGrid;
class TdmData;

// The shape every register shares: the standard tool bar, a filter panel, the grid DBGridEh1 and a
// status bar whose second panel shows "记录数：" + the row count. A register derives from it, fills
// the filter panel, sets its columns and layout name, and overrides the hooks it needs:
//
//   class TfrmEmpMan : public ListWindow {
//       TfrmEmpMan(TdmData &dm, QWidget *parent)
//           : ListWindow(dm, ListWindow::kRegisterButtons, parent)
//       { setWindowTitle("员工信息管理"); setLayoutName("empman"); grid()->setColumns({...}); }
//       void queryRecords() override { openQuery("select * from t_employee where ...", {...}); }
//       void newRecord() override { ... }
//   };
//
// Keys (a key acts only while its button is there, shown and enabled): Ctrl+A new, Ctrl+E edit,
// Ctrl+Q query (the button shows pressed), Ctrl+S save, Esc (escapePressed: tbExit by default),
// Page Up / Page Down prior / next, Home / End first / last, Delete delete. Text boxes keep their
// own editing keys (Home, End, Delete, Ctrl+A) while they have the focus.
class ListWindow : public QDialog {
    Q_OBJECT
public:
    // The standard buttons, in tool-bar order; a window picks its subset.
    enum Button : unsigned {
        New = 1u << 0,     // tbNew "新增"
        Edit = 1u << 1,    // tbEdit "修改"
        Delete = 1u << 2,  // tbDel "删除"
        First = 1u << 3,   // tbFirst "首项"
        Prior = 1u << 4,   // tbPrior "前项"
        Next = 1u << 5,    // tbNext "后项"
        Last = 1u << 6,    // tbLast "末项"
        Save = 1u << 7,    // tbSave "保存"
        Cancel = 1u << 8,  // tbCancel "取消"
        Check = 1u << 9,   // tbCheck "审核" (no behaviour)
        Fcheck = 1u << 10, // tbFcheck "反审" (no behaviour)
        Query = 1u << 11,  // tbQuery "查询"
        Print = 1u << 12,  // tbPrint "打印"
        Set = 1u << 13,    // tbSet "设置"
        Expert = 1u << 14, // tbExpert "导出"
        Exit = 1u << 15,   // tbExit "退出"
    };
    static constexpr unsigned kNavigation = First | Prior | Next | Last;
    static constexpr unsigned kRegisterButtons = New | Edit | Delete | kNavigation | Query | Print | Set | Expert | Exit;

    // buttons: an or-ed set of Button values.
    ListWindow(TdmData &dm, unsigned buttons, QWidget *parent = nullptr);
    ~ListWindow() override;

    TdmData &dm() const { return m_dm; }
    Database &db() const;
    DataGrid *grid() const { return m_grid; }
    // A standard button by its flag or object name ("tbNew"); nullptr when the window has none.
    QToolButton *button(Button which) const;
    QToolButton *button(const QString &objectName) const;
    // Adds a window's own button (object name, caption) before tbExit's group; returns it.
    QToolButton *addToolButton(const QString &objectName, const QString &text, const QIcon &icon = {});
    // Shows or hides a button (a command the operator has no right to is hidden).
    void setButtonVisible(Button which, bool visible);
    QFrame *toolBar() const { return m_toolBar; }

    // The area above the grid for filters: a plain widget without a layout; windows set one.
    QWidget *filterPanel() const { return m_filterPanel; }
    // The row that holds the grid area; a side list goes in front of it with insertWidget(0, ...).
    QHBoxLayout *bodyLayout() const { return m_body; }
    // The vertical splitter that holds DBGridEh1; a second grid is added below it with addWidget.
    QSplitter *gridSplitter() const { return m_splitter; }
    QStatusBar *statusBar() const { return m_statusBar; }
    // Panel 2 of the status bar (object name "lblNum").
    QLabel *recordCountLabel() const { return m_countLabel; }
    // Shows "记录数：" + the number of rows of the grid's query.
    void showRecordCount();

    // The layout of DBGridEh1 in cfg_grid: seeded from the designed columns when missing, loaded on
    // show when loadOnShow, and stored by the grid's "保存当前设置".
    void setLayoutName(const QString &name, bool loadOnShow = true);
    const QString &layoutName() const { return m_layoutName; }
    // The same for a further grid of the window (DBGridEh2 ...).
    void setGridLayoutName(DataGrid *grid, const QString &name, bool loadOnShow = true);

    // Opens the grid on a statement with bound values, then shows the record count. A failure
    // shows "打开操作失败，请检查数据连接... " (kind 3) and leaves the grid empty.
    bool openQuery(const QString &sql, const Params &params = {});

    // The enabled state of tbFirst, tbPrior, tbNext, tbLast, tbPrint, tbSet, tbExpert (missing
    // buttons are skipped): report windows keep them off until their first query.
    void setListButtonsEnabled(bool enabled);
    // Enables or disables a button if the window has it.
    void setButtonEnabled(Button which, bool enabled);
    bool isButtonEnabled(Button which) const; // false when missing or hidden

    // The navigation commands of the buttons.
    void goFirst();
    void goPrior();
    void goNext();
    void goLast();

protected:
    // Runs once, when the window is first shown: seeds and loads the layout, then queryRecords().
    virtual void formShow();
    // The commands of the buttons. Defaults: export writes DBGridEh1 to a workbook named after the
    // caption; exit closes; the others do nothing.
    virtual void queryRecords() { }
    virtual void newRecord() { }
    virtual void editRecord() { }
    virtual void deleteRecord() { }
    virtual void saveRecord() { }
    virtual void cancelRecord() { }
    virtual void printRecords() { }
    virtual void designReport() { }
    virtual void exportRecords();
    virtual void exitWindow();
    // Esc: tbExit by default (always, whether or not the button is enabled).
    virtual void escapePressed();

    void showEvent(QShowEvent *event) override;

    // Clicks a button the way its key does: only when it is there, shown and enabled.
    bool clickIfEnabled(Button which);

private:
    void buildToolBar(unsigned buttons);
    void addShortcut(const QKeySequence &keys, std::function<void()> action);
    void addSeparator();

    TdmData &m_dm;
    DataGrid *m_grid;
    QFrame *m_toolBar;
    QHBoxLayout *m_toolLayout;
    QWidget *m_filterPanel;
    QHBoxLayout *m_body;
    QSplitter *m_splitter;
    QStatusBar *m_statusBar;
    QLabel *m_hintLabel;
    QLabel *m_countLabel;
    QWidget *m_exitSeparator = nullptr;
    struct GridLayoutUse {
        DataGrid *grid;
        QString name;
        bool load;
    };
    QList<GridLayoutUse> m_layouts;
    QString m_layoutName;
    bool m_shown = false;
};

} // namespace hotel
