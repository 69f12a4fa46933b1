#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QCheckBox;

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

// "自定义设置": decimals, default input method, automatic employee numbers, custom captions.
class TFrmCustomSet : public QDialog {
    Q_OBJECT
public:
    TFrmCustomSet(TdmData &dm, QWidget *parent = nullptr);

private slots:
    void btnOkClick();

private:
    TdmData &m_dm;
    QSpinBox *m_rsAmount;
    QSpinBox *m_rsPrice;
    QSpinBox *m_rsTotal;
    QComboBox *m_cbbImeName;
    QCheckBox *m_cbYGcode;
    QList<QLineEdit *> m_captions;
};

// "关于我们".
class TFrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TFrmAbout(QWidget *parent = nullptr);
};

// Input methods the program can use here (Qt's input-context plugins), for the default choice.
QStringList installedInputMethods();

} // namespace hotel
