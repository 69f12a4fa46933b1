#pragma once

#include "billing/ShiftHandover.h"
#include "ui/EditWindow.h"

#include <QDateTime>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace hotel {

class NumberBox;

// "员工交班管理": closes the cashier's shift. Shows the period since the last handover, the balance
// left by the previous shift, the income of this shift and the amount handed on; "确定交班" stores
// one handover and then lets the next operator log in.
class TdlgJiaoBanEdit : public EditWindow {
    Q_OBJECT
public:
    using ChangeOperator = std::function<bool(TdmData &, QWidget *parent)>;
    using Clock = std::function<QDateTime()>;

    // changeOperator runs the login in change-of-operator mode after a stored handover; clock gives
    // the end of the period (now).
    TdlgJiaoBanEdit(TdmData &dm, QWidget *parent = nullptr, ChangeOperator changeOperator = {}, Clock clock = &QDateTime::currentDateTime);

    const HandoverOpening &opening() const { return m_opening; }

protected:
    void saveRecord() override { btnOKClick(); }

private:
    void load();
    void updateEndPrice();
    void btnOKClick();

    ChangeOperator m_changeOperator;
    Clock m_clock;
    HandoverOpening m_opening;

    QLabel *m_lblFromDate = nullptr;
    QLabel *m_lblToDate = nullptr;
    QLabel *m_lblState = nullptr;
    NumberBox *m_ceBeginPrice = nullptr;
    NumberBox *m_ceEnterPrice = nullptr;
    NumberBox *m_ceSJprice = nullptr;
    NumberBox *m_ceBCprice = nullptr;
    NumberBox *m_ceEndPrice = nullptr;
    QComboBox *m_cbbBanCI = nullptr;
    QLineEdit *m_edtJBemp = nullptr;
    QPlainTextEdit *m_memo1 = nullptr;
    QPushButton *m_btnOK = nullptr;
};

} // namespace hotel
