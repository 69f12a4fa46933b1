#pragma once

// Checkout and settlement of a stay: the days charged, the chain of bill amounts, the payment
// window's arithmetic, the member card, opening the checkout and storing the settlement.

#include "billing/ChargeLines.h"
#include "data/Result.h"
#include "members/CardLookup.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace hotel {

class Database;

// Settlement kinds, stored in F_JZstatus.
enum class SettlementKind { Paid = 1, ChargedToAccount = 2 };

inline const QString kPaidChoiceText = QStringLiteral("收款");
inline const QString kChargedToAccountChoiceText = QStringLiteral("挂帐");
inline const QString kCashPaymentText = QStringLiteral("现金");
inline const QString kCheckoutLogText = QStringLiteral("增加客房结帐记录！");

// Days charged: the calendar days from arrival to departure (14:00 on the 1st to 11:30 or 15:00 on
// the 3rd is 2). A departure on the day of arrival, before the arrival, or an invalid time gives 0.
int billDays(const QDateTime &arrival, const QDateTime &departure);

// The amounts of the checkout window, one per box.
struct BillAmounts {
    int days = 0;
    double stayPrice = 0;     // per day
    double extraBedPrice = 0; // per day, counted whatever the extra-bed flag
    double roomCharge = 0;
    double otherCharges = 0; // the charge lines
    double total = 0;
    double deposit = 0;
    double depositDeducted = 0;
    double waived = 0;
    double amountDue = 0;
    QString pointsRule; // spend per point, as typed or chosen
    double points = 0;
};

// The box that changed; recomputeBill re-runs every formula that depends on it.
enum class BillField {
    Days,
    StayPrice,
    ExtraBedPrice,
    RoomCharge,
    OtherCharges,
    Total,
    Deposit,
    DepositDeducted,
    Waived,
    AmountDue,
    PointsRule
};

// Any box can be overtyped: set the field, then call this with the field that changed.
// Money is kept with four decimals, no step rounded to the cent; an amount due typed over stands
// unless the total changes with it.
void recomputeBill(BillAmounts &bill, BillField changed);

// (stay price + extra-bed price) x days (133.3333 x 2 is 266.6666).
double roomChargeFor(double stayPrice, double extraBedPrice, int days);

// Points for a total: total / rule. nullopt when the rule is empty or "0" (the points box keeps its
// value); 0 when the rule is not a positive number.
std::optional<double> pointsFor(double total, const QString &rule);

// The spend-per-point box takes digits and backspace ('\b') only, and never a text starting with "0".
bool acceptsPointsRuleKey(const QString &currentText, QChar key);

// Payment window: the label of the amount handed over and the change.
QString handedOverLabel(double amountDue);             // "客户付款：", or "退客户款：" below 0 (0 is a payment)
double changeFor(double amountDue, double handedOver); // handed over - amount due
// Charged to account takes no money, so it needs no payment window.
bool needsPaymentWindow(SettlementKind kind);

// The stay as the checkout window shows it.
struct CheckoutStay {
    QString stayCode;
    QString roomCode;
    QString roomType;
    QString guestName;
    QString guestPhone;
    int guests = 0;       // F_RZnum
    double listPrice = 0; // F_KFprice, shown only
    double rate = 0;      // F_RZrate, shown only
    double stayPrice = 0; // F_RZprice
    bool extraBed = false;
    double extraBedPrice = 0;
    double deposit = 0;  // F_YJKprice
    QString arrivalText; // F_RZtime as stored
    QDateTime arrival;
    QString guestSource;
    QString idType;
    QString idNumber;
    int plannedDays = 0;   // F_ZSnum
    QString note;          // F_memo1
    bool isMember = false; // F_IFhuiY
    QString memberCode;    // F_HYcode
    int status = 0;
};

// Everything the checkout window opens with: two queries (the stay with its member card, then its lines).
struct CheckoutData {
    Result result; // not ok: no stay in house, or the database failed
    CheckoutStay stay;
    std::optional<UsableCard> member; // the stay's card when it is usable
    std::vector<ChargeLine> lines;
    double linesTotal = 0; // other charges
};

// The room's in-house stay (else its latest one, which is refused as not in house). Stays charged to
// account stay in the live table, and numbers past 999 do not sort as text, so the pick is by state and key.
CheckoutData loadCheckout(Database &db, const QString &roomCode);

// The boxes at opening for a checkout at checkoutAt (points rule "0": no points yet).
BillAmounts openingBill(const CheckoutData &data, const QDateTime &checkoutAt);

// The drop-down lists of the checkout window.
Read<QStringList> paymentKindEntries(Database &db); // code list sktype
Read<QStringList> pointsRuleEntries(Database &db);  // code list xftype
Read<QStringList> cashierEntries(Database &db);     // employees still employed

// The checks before the payment window opens (refusals name the box to focus).
Result checkBeforePayment(const QString &shownNumber, SettlementKind kind, const QString &paymentKind);
// A paid member settlement needs a usable card: one deactivated or reported lost since check-in is
// refused here, before any money is asked for, with the text the settlement itself would refuse with.
// Paying with the stored-value card (kCardPaymentKind) needs such a card with the amount due on it.
Result checkMemberCard(Database &db, SettlementKind kind, const QString &memberCode, const QString &paymentKind = {}, double amountDue = 0);
// The card takes the amount due itself: no cash is handed over.
bool paysByCard(SettlementKind kind, const QString &paymentKind);
// "卡内余额不足，…"
QString cardBalanceShortText(double balance, double amountDue);

// What the cashier confirmed.
struct Settlement {
    QString stayCode; // room, guest and phone are read from the stored stay
    SettlementKind kind = SettlementKind::Paid;
    QDateTime checkoutAt; // chosen checkout date and time
    BillAmounts amounts;
    bool isMember = false;
    QString memberCode;    // used only with isMember
    QString paymentKind;   // emptied for charged to account
    QString cashier;       // emptied for charged to account
    double handedOver = 0; // from the payment window
    double change = 0;
    QString note;
    QString operatorName;
    QString hotelName; // for the bill
    // The lines' total when the window loaded them: when set, a settlement whose lines changed
    // since (another desk added or moved charges) is refused.
    std::optional<double> linesTotalSeen;
    QDateTime confirmedAt; // F_LDtime and the month of the number; now when not set
};

// The bill "frJieZhangBill": its twelve variables and the charge lines.
struct BillPrint {
    BillVariables variables;
    std::vector<ChargeLine> rows;
};

// result.number is the settlement number stored (it may differ from the one shown).
struct SettledStay {
    Result result;
    BillPrint bill;                    // filled after the commit, for printing
    std::optional<double> cardBalance; // the card's balance after it paid the bill
};

// Stores the settlement in one transaction, only while the stay is still in house. Claims the
// settlement number, writes the stay's settlement columns, sets the room to 3; when paid, writes the
// t_jieZ row, adds what the stay cost (total - waived) and its points to the member's card, debits a
// stored-value card that pays (with its history row) and moves the stay and its lines into the
// archive. A card deactivated or reported lost is refused.
SettledStay settleStay(Database &db, const Settlement &settlement);

// The bill's variables from the window's values (the print button, and the stored bill).
BillVariables checkoutBillVariables(const QString &hotelName, const CheckoutStay &stay, const BillAmounts &amounts,
                                    const QString &paymentKind, const QString &cashier);
QStringList checkoutBillVariableNames();

} // namespace hotel
