#pragma once

#include "billing/Settlement.h"
#include "ui/EditWindow.h"

#include <memory>

namespace Ui {
class TfrmRoomJieZhangEdit;
} // namespace Ui

namespace hotel {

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
    ~TfrmRoomJieZhangEdit() override;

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
    void setUpControls();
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

    std::unique_ptr<Ui::TfrmRoomJieZhangEdit> m_ui;
};

} // namespace hotel
