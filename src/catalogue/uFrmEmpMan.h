#pragma once

#include "ui/RegisterWindow.h"

class QCheckBox;
class QComboBox;

namespace hotel {

// "员工信息档案管理": the staff register with its search type and content, "包含已停用", and the
// employee record window.
class TfrmEmpMan : public RegisterWindow {
    Q_OBJECT
public:
    explicit TfrmEmpMan(TdmData &dm, QWidget *parent = nullptr);

protected:
    BoundQuery listQuery(const RegisterFilter &filter) const override;
    bool hasEditor() const override { return true; }
    bool openEditor(int mode, qint64 id) override;
    QString deleteQuestion() const override;
    Result deleteRow(qint64 id) override;
    void exportRecords() override;

private:
    void searchTypeChosen();

    QComboBox *m_choice;
    QCheckBox *m_includeInactive;
};

} // namespace hotel
