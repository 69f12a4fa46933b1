#pragma once

#include "members/MemberWidgets.h"
#include "members/Members.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace hotel {

class TdmData;
struct Openers;

// "会员查询对话框": the advanced query of the member register.
class TDlgEmpCX : public QDialog {
    Q_OBJECT
public:
    TDlgEmpCX(TdmData &dm, const Openers &openers, QWidget *parent = nullptr);
    MemberCriteria criteria() const;

private:
    QLineEdit *edtname, *edtmovephone, *edttype, *edtunit, *edtpostcode, *edtaddress, *edthomephone, *edtemail, *edthycode;
    QComboBox *cbbsex, *cbbminzu, *cbbjibie, *cbbIFnew;
    struct Range {
        QCheckBox *on;
        OptionalDate from;
        OptionalDate to;
    };
    Range m_issued, m_expires, m_birthday;
};

} // namespace hotel
