#pragma once

#include "ui/ListWindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace hotel {

class RadioGroup;
struct ReportDataset;

// "客房档案信息管理": the room register. Search field and text, status radio, a side list of room
// types or floors, and the room editor for new and changed rooms.
class TfrmKFinfoMan : public ListWindow {
    Q_OBJECT
public:
    explicit TfrmKFinfoMan(TdmData &dm, QWidget *parent = nullptr);

    // Refills the side list from the grouping chooser's table, selects "全部" and reruns the list.
    void reloadSideList();

protected:
    void queryRecords() override;
    void newRecord() override;
    void editRecord() override;
    void deleteRecord() override;
    void printRecords() override;
    void designReport() override;
    void exportRecords() override;

private:
    void fillSideList();
    void openEditor(int mode);
    ReportDataset reportDataset() const;

    QComboBox *m_searchField;
    QLineEdit *m_searchText;
    RadioGroup *m_status;
    QComboBox *m_groupKind;
    QPushButton *m_refresh;
    QTreeWidget *m_sideList;
};

} // namespace hotel
