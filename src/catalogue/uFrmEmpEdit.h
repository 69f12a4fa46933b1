#pragma once

#include "catalogue/Employees.h"
#include "ui/EditWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace hotel {

class DataGrid;

// "员工档案信息 - 新增 / 修改": one employee with photo. With automatic numbering the number is
// generated and read-only.
class TfrmEmpEdit : public EditWindow {
    Q_OBJECT
public:
    TfrmEmpEdit(TdmData &dm, int mode, QWidget *parent = nullptr, DataGrid *registerGrid = nullptr);

    bool loadEmployee(qint64 id);
    Employee employeeFromFields() const;
    qint64 savedId() const { return m_savedId; }

    // Takes a picture file as the photo; a format the record cannot keep is refused with a message.
    bool takePhotoFile(const QString &path);
    void clearPhoto();
    // Opens the image viewer on the photo and takes what it returns.
    void editPhoto();

protected:
    void saveRecord() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void clearFields();
    void fillNextNumber();
    void showPhoto();

    DataGrid *m_registerGrid;
    bool m_autoNumbers;
    qint64 m_id = 0;
    qint64 m_savedId = 0;
    QString m_photoPath;
    QByteArray m_photo;
    QLineEdit *m_code;
    QLineEdit *m_name;
    QComboBox *m_sex;
    QComboBox *m_dept;
    QComboBox *m_duty;
    QLineEdit *m_phone;
    QPlainTextEdit *m_memo;
    QCheckBox *m_inactive;
    QLabel *m_image;
    QCheckBox *m_continuous;
};

} // namespace hotel
