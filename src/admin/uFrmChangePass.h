#pragma once

#include <QDialog>

class QLineEdit;

namespace hotel {

class TdmData;

// "更改当前用户密码": the logged-in operator's own password.
class TFrmChangePass : public QDialog {
    Q_OBJECT
public:
    TFrmChangePass(TdmData &dm, QWidget *parent = nullptr);

private slots:
    void btnOkClick();

private:
    TdmData &m_dm;
    QLineEdit *m_edtOldPass;
    QLineEdit *m_edtNewPass;
    QLineEdit *m_edtAdjustPass;
};

} // namespace hotel
