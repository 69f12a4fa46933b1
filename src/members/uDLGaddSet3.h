#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QStackedWidget;

namespace hotel {

class NumberBox;
class TdmData;

// "优惠方式及计次卡模式设置": mode 3 new, mode 4 edit the row with this key (its type stays).
class TDLGaddSet3 : public QDialog {
    Q_OBJECT
public:
    TDLGaddSet3(TdmData &dm, int mode, qint64 id, QWidget *parent = nullptr);
    QString savedCode() const { return m_savedCode; }

private:
    void save();

    TdmData &m_dm;
    qint64 m_id;
    QLineEdit *edtCode;
    QLineEdit *edtName;
    QComboBox *cbbType;
    QStackedWidget *m_pages;
    NumberBox *rceRate;
    NumberBox *cePrice1;
    NumberBox *cePrice2;
    NumberBox *cePrice11;
    NumberBox *rceRate1;
    QString m_savedCode;
};

} // namespace hotel
