#pragma once

#include "members/MemberWidgets.h"
#include "members/Members.h"
#include "ui/EditWindow.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace hotel {

class DataGrid;
class NumberBox;
class PhotoField;
struct Openers;

// "会员档案资料": one member card, new (mode 0) or the register's current row (mode 1).
class TfrmHYcltEdit : public EditWindow {
    Q_OBJECT
public:
    // registerGrid: the register's list, which the record navigator moves through when editing.
    TfrmHYcltEdit(TdmData &dm, const Openers &openers, int mode, qint64 id, QWidget *parent = nullptr, DataGrid *registerGrid = nullptr);

    bool savedAny() const { return m_savedAny; }

protected:
    void saveRecord() override;

private:
    void buildForm();
    void clearRecord();
    void loadRecord(qint64 id);
    void kindChosen(int kind);
    void schemeChosen();
    void convertConsumption();
    MemberForm readForm() const;

    const Openers &m_openers;
    DataGrid *m_registerGrid;
    qint64 m_id = 0;
    bool m_savedAny = false;
    int m_conversions = 0;
    PhotoField *m_photo;

    QLineEdit *edtname, *edtmovephone, *edttype, *edtunit, *edtpostcode, *edtaddress, *edthomephone, *edtemail;
    QLineEdit *edtZJname, *edtZJcode, *edthycode, *edtPSword1, *edtPSword2;
    QRadioButton *m_male, *m_female;
    OptionalDate dtpbirthday, dtpfromDate, dtptoDate;
    QComboBox *cbbminzu, *cbbjibie, *cbbIFnew, *cbbHYstatus, *cbbYHtype;
    NumberBox *rceRate, *cehyXF, *rceHyJF, *rceBeginJF, *ceBeginXF, *ceBeginJE;
    QLabel *lblYHtype, *m_amountLabel, *m_consumptionLabel, *m_openingXFLabel;
    QPlainTextEdit *Memo1;
    QGroupBox *m_cardPage;
    QPushButton *Button3;
    QCheckBox *CheckBox1;
    QWidget *m_navigator;
};

} // namespace hotel
