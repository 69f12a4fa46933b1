#pragma once

#include "billing/Reminders.h"

#include <QDateTime>
#include <QDialog>
#include <memory>

class QCheckBox;
class QDateEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;

namespace hotel {

class DataGrid;
class DateFilter;
class TdmData;

// "客房事务提醒": the stays that asked for breakfast, a wake-up call, secrecy or VIP care, and every
// stay's running bill against its deposit as of a chosen moment. Computes, never stores, apart from
// its own setting and grid layouts.
class TfrmAwokeMan : public QDialog {
    Q_OBJECT
public:
    TfrmAwokeMan(TdmData &dm, QWidget *parent = nullptr, const QDateTime &now = QDateTime::currentDateTime());
    ~TfrmAwokeMan() override;

    // Reruns the list of the tab shown ("刷新(&R)").
    void refresh();
    // The first list ("查询" on the first tab, a wish ticked).
    void queryReminders();
    // The second list as of the chosen moment.
    void queryShortfalls();

protected:
    void done(int result) override;

private:
    QWidget *buildReminderTab();
    QWidget *buildShortfallTab();
    void addGridCommands(DataGrid *grid, const QString &layoutName, QPushButton *reset);
    DataGrid *shownGrid() const;
    void btnPrintClick();
    void btnSetClick();

    TdmData &m_dm;
    QTabWidget *m_tabs = nullptr;
    DataGrid *m_grid1 = nullptr;
    DataGrid *m_grid2 = nullptr;
    std::unique_ptr<DateFilter> m_from;
    std::unique_ptr<DateFilter> m_to;
    QCheckBox *m_cbZaoCan = nullptr;
    QCheckBox *m_cbJiaoXing = nullptr;
    QCheckBox *m_cbBaoMi = nullptr;
    QCheckBox *m_cbVip = nullptr;
    QDateEdit *m_dtpCurDate = nullptr;
    QTimeEdit *m_dtpCurTime = nullptr;
    QCheckBox *m_cbAwoke = nullptr;
    QPushButton *m_btnSet = nullptr;
    bool m_loading = true;
};

// Opens the reminders after the login when "每次启动弹出提醒窗口" is ticked and the operator may use
// them; true when they were shown.
bool openRemindersAtStart(TdmData &dm, QWidget *parent);

} // namespace hotel
