/*
 * Declares the employee edit window: the register constructs it, may call loadEmployee, runs it
 * and reads savedId. The control members are created in buildForm.
 */
#pragma once

#include "catalogue/Employees.h"
#include "ui/EditWindow.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace hotel {

class DataGrid;
class PhotoField;

// "员工档案信息 - 新增 / 修改": one employee with photo. With automatic numbering the number is
// generated and read-only.
class TfrmEmpEdit : public EditWindow {
    Q_OBJECT
public:
    TfrmEmpEdit(TdmData &dm, int mode, QWidget *parent = nullptr, DataGrid *registerGrid = nullptr);

    bool loadEmployee(qint64 id);
    Employee employeeFromFields() const;
    qint64 savedId() const { return m_savedId; }

    PhotoField *photo() const { return m_photo; }

protected:
    void saveRecord() override;

private:
    void buildForm();
    void clearFields();
    void fillNextNumber();

    // Optional; when null the record navigator stays hidden.
    DataGrid *m_registerGrid;
    bool m_autoNumbers;
    // Id of the loaded record, used only when editing.
    qint64 m_id = 0;
    // Id from the last successful save, 0 when none.
    qint64 m_savedId = 0;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QComboBox *m_sex;
    QComboBox *m_dept;
    QComboBox *m_duty;
    QLineEdit *m_phone;
    QPlainTextEdit *m_memo;
    QCheckBox *m_inactive;
    PhotoField *m_photo;
    QCheckBox *m_continuous;
};

} // namespace hotel
