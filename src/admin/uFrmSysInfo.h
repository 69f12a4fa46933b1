#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace hotel {

class TdmData;

// "宾馆信息设置": the hotel's name, address, contacts and profile.
class TFrmSysInfo : public QDialog {
    Q_OBJECT
public:
    TFrmSysInfo(TdmData &dm, QWidget *parent = nullptr);

    // Reloads the boxes from the database ("修改").
    void loadFromDatabase();

private slots:
    void btnSaveClick();
    void btnClearClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *addBox(const char *objectName, const char *column);

    TdmData &m_dm;
    QLineEdit *m_edtCode;
    QLineEdit *m_edtName;
    QLineEdit *m_edtManager;
    QLineEdit *m_edtPhone;
    QLineEdit *m_edtMovePhone;
    QLineEdit *m_edtHomepage;
    QLineEdit *m_edtEmail;
    QLineEdit *m_edtEnroler;
    QPlainTextEdit *m_mem;
};

} // namespace hotel
