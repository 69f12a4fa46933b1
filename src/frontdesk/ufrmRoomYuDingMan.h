#pragma once

#include "ui/ListWindow.h"

#include <memory>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace hotel {

namespace registers {
class DateFilter;
class RegisterSideList;
} // namespace registers
struct ReservationRegisterFilter;

// "客房预订管理": the pending reservations with date, text, status and grouping filters; reservations
// are entered, changed and deleted from here.
class TfrmRoomYuDingMan : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmRoomYuDingMan(TdmData &dm, QWidget *parent = nullptr);
    ~TfrmRoomYuDingMan() override;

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
    ReservationRegisterFilter filter() const;
    void reloadSideList();
    void requery();
    void openEditor(int mode, qint64 id);

    std::unique_ptr<registers::DateFilter> m_from;
    std::unique_ptr<registers::DateFilter> m_to;
    QComboBox *ComboBox1 = nullptr;
    QLineEdit *Edit1 = nullptr;
    QButtonGroup *rgStatus = nullptr;
    registers::RegisterSideList *m_side = nullptr;
    bool m_ready = false;
};

} // namespace hotel
