#pragma once

#include "admin/Login.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace hotel {

class TdmData;

// "登录窗口": operator name and password, four attempts. Accepted when an operator logged in;
// rejected when cancelled or when the attempts are used up.
class TFrmOperLogin : public QDialog {
    Q_OBJECT
public:
    TFrmOperLogin(TdmData &dm, LoginMode mode, QWidget *parent = nullptr);

    LoginMode mode() const { return m_attempts.mode(); }
    int failures() const { return m_attempts.failures(); }

public slots:
    void done(int result) override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void btnOkClick();
    void btnCancelClick();

private:
    LoginAttempts m_attempts;
    QComboBox *m_cbbOperName;
    QLineEdit *m_edtPassWord;
    QPushButton *m_btnOk;
    QPushButton *m_btnCancel;
    bool m_finishing = false;
};

// Runs the login dialog modally; true when an operator logged in.
bool runOperatorLogin(TdmData &dm, LoginMode mode, QWidget *parent = nullptr);

} // namespace hotel
