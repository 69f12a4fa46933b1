#pragma once

#include <QDialog>

class QLineEdit;

namespace hotel {

class NumberBox;
class TdmData;

// "会员等级设置": mode 1 new, mode 2 edit the row with this key.
class TDLGaddSet2 : public QDialog {
    Q_OBJECT
public:
    TDLGaddSet2(TdmData &dm, int mode, qint64 id, QWidget *parent = nullptr);
    QString savedCode() const { return m_savedCode; }

private:
    void save();

    TdmData &m_dm;
    qint64 m_id;
    QLineEdit *edtCode;
    QLineEdit *edtName;
    NumberBox *rceRate;
    NumberBox *rceBegin;
    NumberBox *rceEnd;
    QString m_savedCode;
};

} // namespace hotel
