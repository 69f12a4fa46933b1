#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

namespace hotel {

class TdmData;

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

// Input methods the program can use here (Qt's input-context plugins), for the default choice.
QStringList installedInputMethods();

} // namespace hotel
