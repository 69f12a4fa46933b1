#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QStackedWidget;

namespace hotel {

class DataGrid;
class NumberBox;
class TdmData;

// "会员卡设置": card levels above, discount schemes and count-card modes below.
class TfrmHYcardSet : public QDialog {
    Q_OBJECT
public:
    explicit TfrmHYcardSet(TdmData &dm, QWidget *parent = nullptr);

    DataGrid *levels() const { return m_levels; }
    DataGrid *schemes() const { return m_schemes; }
    // Reopens both lists; the current rows move to these codes when given.
    void refresh(const QString &levelCode = {}, const QString &schemeCode = {});

private:
    void editLevel(int mode);
    void deleteLevelRow();
    void editScheme(int mode);
    void deleteSchemeRow();

    TdmData &m_dm;
    DataGrid *m_levels;
    DataGrid *m_schemes;
};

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
