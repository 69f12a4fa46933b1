/*
 * Declares the advanced member query dialog. It keeps three optional date ranges, each paired with
 * a check box, and criteria() returns the chosen filters as a MemberCriteria.
 */
#pragma once

#include "members/MemberWidgets.h"
#include "members/Members.h"

#include <QDialog>
#include <memory>

class QCheckBox;

namespace Ui {
class TDlgEmpCX;
} // namespace Ui

namespace hotel {

class TdmData;
struct Openers;

// "会员查询对话框": the advanced query of the member register.
class TDlgEmpCX : public QDialog {
    Q_OBJECT
public:
    TDlgEmpCX(TdmData &dm, const Openers &openers, QWidget *parent = nullptr);
    ~TDlgEmpCX() override;
    MemberCriteria criteria() const;

private:
    // One date filter: the check box that switches it on, plus its optional from and to dates.
    struct Range {
        QCheckBox *on = nullptr;
        OptionalDate from;
        OptionalDate to;
    };
    Range range(QCheckBox *on, OptionalDate from, OptionalDate to);

    std::unique_ptr<Ui::TDlgEmpCX> m_ui;
    Range m_issued, m_expires, m_birthday;
};

} // namespace hotel
