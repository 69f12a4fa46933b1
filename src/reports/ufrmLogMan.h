#pragma once

#include "ui/ListWindow.h"

#include <memory>

class QComboBox;
class QTabWidget;

namespace hotel {

class DateFilter;

// "工作日志管理": the operators' work log and the shift handovers, one page each with its own grid,
// filters and layout. 清除 empties the work log and acts on its page only; print and export act on
// the page shown.
class TfrmLogMan : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmLogMan(TdmData &dm, QWidget *parent = nullptr);
    ~TfrmLogMan() override;

    DataGrid *workLogGrid() const { return grid(); }
    DataGrid *shiftGrid() const { return m_shiftGrid; }
    bool onShiftPage() const;

protected:
    void formShow() override;
    void queryRecords() override;
    void deleteRecord() override;
    void printRecords() override;
    void exportRecords() override;

private:
    QWidget *buildWorkLogPage();
    QWidget *buildShiftPage();
    DataGrid *currentGrid() const;
    void pageChanged();

    QTabWidget *m_pages = nullptr;
    DataGrid *m_shiftGrid = nullptr;
    QComboBox *m_operator = nullptr;
    QComboBox *m_shift = nullptr;
    QComboBox *m_employee = nullptr;
    std::unique_ptr<DateFilter> m_from;
    std::unique_ptr<DateFilter> m_to;
    std::unique_ptr<DateFilter> m_from1;
    std::unique_ptr<DateFilter> m_to1;
    bool m_showing = false;
};

} // namespace hotel
