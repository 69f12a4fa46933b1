#pragma once

#include "ui/ListWindow.h"

#include <memory>

class QComboBox;
class QLineEdit;

namespace hotel {

namespace registers {
class DateFilter;
class RegisterSideList;
} // namespace registers
struct StayRegisterFilter;

// "客房入住管理": the stays still in the live table (in house and settled on account) with date,
// text and grouping filters. New and edited stays go through the check-in window
// (windowHooks().editStay); deleting a stay takes its charge lines with it.
class TfrmRoomRuZhuMan : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmRoomRuZhuMan(TdmData &dm, QWidget *parent = nullptr);
    ~TfrmRoomRuZhuMan() override;

protected:
    void formShow() override;
    void queryRecords() override;
    void newRecord() override;
    void editRecord() override;
    void deleteRecord() override;
    void printRecords() override;
    void designReport() override;
    void exportRecords() override;

private:
    void buildFilters();
    // The list's conditions as the filters stand.
    StayRegisterFilter filter() const;
    void reloadSideList();
    void requery();
    void updateCheckInButtons();
    void openCheckIn(int mode, qint64 id);

    std::unique_ptr<registers::DateFilter> m_from;
    std::unique_ptr<registers::DateFilter> m_to;
    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    registers::RegisterSideList *m_side = nullptr;
    bool m_ready = false;
};

} // namespace hotel
