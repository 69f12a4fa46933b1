#pragma once

#include "billing/Settlement.h"
#include "ui/EditWindow.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTimeEdit;
class QToolButton;

namespace hotel {

class DataGrid;
class NumberBox;
struct Openers;

// "客房收银结帐": settles the stay of one occupied room: days and room charge, the charge lines,
// deposit and amount waived, payment or charge to account, the member's points, the bill. The member
// card is picked through openers.pickMember.
class TfrmRoomJieZhangEdit : public EditWindow {
    Q_OBJECT
public:
    TfrmRoomJieZhangEdit(TdmData &dm, const Openers &openers, const QString &roomCode, QWidget *parent = nullptr,
                         const QDateTime &checkoutAt = QDateTime::currentDateTime());

    // Opens the window modally for the room; true after a successful checkout.
    static bool run(TdmData &dm, const Openers &openers, QWidget *parent, const QString &roomCode);

    // False when the room has no stay in house (the reason was shown).
    bool isLoaded() const { return m_loaded; }
    const BillAmounts &bill() const { return m_bill; }
    // The settlement stored by the last checkout, empty before.
    const QString &storedNumber() const { return m_storedNumber; }

protected:
    // Ctrl+S settles, as "结帐" does.
    void saveRecord() override { bbJieZClick(); }
    void showEvent(QShowEvent *event) override;

private:
    void buildControls();
    QWidget *buildRoomTab();
    QWidget *buildLinesTab();
    QWidget *buildMemberTab();
    QWidget *buildSettlementPanel();
    void load(const QString &roomCode, const QDateTime &checkoutAt);

    // The chain of amounts: a box changed by the user re-runs what depends on it.
    void boxEdited(BillField field, double value);
    void showBill(NumberBox *except = nullptr);
    void checkoutTimeChanged();
    QDateTime checkoutAt() const;

    void memberFlagChanged(bool ticked);
    void memberCodeEntered();
    void pickMember();
    void showMember(const std::optional<UsableCard> &member);
    std::function<Read<UsableCard>(const QString &)> memberLookUp();
    void takeCard(const Read<UsableCard> &card);
    void paymentChoiceChanged();
    SettlementKind settlementKind() const;

    void bbJieZClick();
    void bbPrintClick();
    void bbSetClick();

    const Openers &m_openers;
    CheckoutData m_data;
    BillAmounts m_bill;
    bool m_loaded = false;
    bool m_shownOnce = false;
    bool m_showing = false;
    QString m_storedNumber;

    QLabel *m_lblJZcode = nullptr;
    QLineEdit *m_edtKFcode = nullptr;
    QLineEdit *m_edtRZcode = nullptr;
    QLineEdit *m_edtKHname = nullptr;
    QLineEdit *m_edtKHphone = nullptr;
    QTabWidget *m_tabs = nullptr;
    DataGrid *m_lines = nullptr;

    // Room tab.
    NumberBox *m_rceRZnum = nullptr;
    NumberBox *m_ceKFprice = nullptr;
    NumberBox *m_ceRZprice = nullptr;
    NumberBox *m_rceRZrate = nullptr;
    QCheckBox *m_cbIFjiaC = nullptr;
    NumberBox *m_ceJiaCprice = nullptr;
    NumberBox *m_ceYJKprice = nullptr;
    QLineEdit *m_edtRZtime = nullptr;
    QLineEdit *m_edtKHlaiYuan = nullptr;
    QLineEdit *m_edtKHZJtype = nullptr;
    QLineEdit *m_edtKHZJcode = nullptr;
    NumberBox *m_rceZSnum = nullptr;
    QLineEdit *m_edtMemo1 = nullptr;

    // Member tab.
    QLineEdit *m_edtHYcode = nullptr;
    QLineEdit *m_edtName = nullptr;
    QLineEdit *m_edtJibie = nullptr;
    NumberBox *m_rceHyJf = nullptr;
    NumberBox *m_ceHyXf = nullptr;
    NumberBox *m_rceRate = nullptr;
    NumberBox *m_ceBeginJE = nullptr;

    // Settlement panel.
    NumberBox *m_rceSZnum = nullptr;
    NumberBox *m_ceJKFprice = nullptr;
    NumberBox *m_ceJQTprice = nullptr;
    NumberBox *m_ceXFtotal = nullptr;
    NumberBox *m_ceSYJprice = nullptr;
    NumberBox *m_ceMLprice = nullptr;
    NumberBox *m_ceYSprice = nullptr;
    QComboBox *m_cbbXFtype = nullptr;
    NumberBox *m_rceAddJF = nullptr;
    QDateEdit *m_dtpJZdate = nullptr;
    QTimeEdit *m_dtpJZtime = nullptr;
    QCheckBox *m_cbJZ = nullptr;
    QRadioButton *m_rbPaid = nullptr;
    QRadioButton *m_rbAccount = nullptr;
    QComboBox *m_cbbSKtype = nullptr;
    QComboBox *m_cbbSKemp = nullptr;
    QLineEdit *m_edtOperEmp = nullptr;
    QCheckBox *m_cbIFhuiY = nullptr;
    QLineEdit *m_cbeHYcode = nullptr;
    QToolButton *m_btnHYcode = nullptr;
    QPlainTextEdit *m_Memo2 = nullptr;
};

} // namespace hotel
