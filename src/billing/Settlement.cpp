/*
 * Turns a room's in-house stay into a settled bill. loadCheckout reads the stay, its usable member
 * card and its charge lines. openingBill and recomputeBill keep the checkout window's amounts
 * chained, and the check functions vet the cashier's choices before the payment window opens.
 * settleStay then writes everything in one transaction in a fixed order: hold the stay, confirm
 * its lines are unchanged, claim a number, mark the stay settled and free the room; when paid, it
 * also writes the receipt row, the cash entry, the member card and the archive move. Money is
 * rounded to four places at each step, and refusals carry the text and the box a window shows.
 */
#include "billing/Settlement.h"

#include "billing/StayGuard.h"
#include "data/CashBook.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Numbering.h"
#include "data/Schema.h"
#include "data/Services.h"
#include "data/SqlQuery.h"
#include "data/States.h"

#include <QDate>
#include <cmath>

namespace hotel {

int billDays(const QDateTime &arrival, const QDateTime &departure)
{
    if (!arrival.isValid() || !departure.isValid())
        return 0;
    // Compared as wall-clock dates and times, so a daylight-saving change never shifts a day.
    const QDate from = arrival.date();
    const QDate to = departure.date();
    // The time of day matters only on the arrival date itself: a departure earlier on that date
    // counts as before arrival, while a later one on the same date still gives 0 days.
    if (to < from || (to == from && departure.time() < arrival.time()))
        return 0;
    // Whole days between the two, plus one when the departure's time of day is earlier than the
    // arrival's, is the number of calendar days crossed.
    return static_cast<int>(from.daysTo(to));
}

// Adds the two nightly prices before multiplying and rounds once: 180 + 20 over 3 days is 600.
double roomChargeFor(double stayPrice, double extraBedPrice, int days)
{
    return roundToFourPlaces((stayPrice + extraBedPrice) * days);
}

// Tells "no rule" (nullopt, so updatePoints leaves the points box alone) apart from "a rule that
// earns nothing" (0). With a total of 450, rule "10" gives 45, "0" or blanks give nullopt, and
// "abc" or "-5" give 0. The quotient is not rounded.
std::optional<double> pointsFor(double total, const QString &rule)
{
    const QString text = rule.trimmed();
    if (text.isEmpty() || text == QLatin1String("0"))
        return std::nullopt;
    bool isNumber = false;
    const double perPoint = text.toDouble(&isNumber);
    // A list entry is free text: one that is no usable number earns nothing rather than failing.
    if (!isNumber || !std::isfinite(perPoint) || perPoint <= 0)
        return 0.0;
    return total / perPoint;
}

// Tests the text as it would read with the key added at its end. In an empty box '0' is refused
// because the text would start with "0", while '1' then '0' gives "10". Backspace always passes;
// every other non-digit is refused.
bool acceptsPointsRuleKey(const QString &currentText, QChar key)
{
    if (key == QLatin1Char('\b'))
        return true;
    if (key < QLatin1Char('0') || key > QLatin1Char('9'))
        return false;
    return !(currentText + key).startsWith(QLatin1Char('0'));
}

namespace {

// Writes points only when pointsFor returns a value, so an empty or "0" rule keeps whatever points
// the box already held.
void updatePoints(BillAmounts &bill)
{
    if (const std::optional<double> p = pointsFor(bill.total, bill.pointsRule))
        bill.points = *p;
}

// Amount due is what is left after the waiver and the deducted deposit: total 450, waived 20 and
// deducted 300 give 130. A larger deposit makes it negative, which handedOverLabel shows as a
// refund.
void updateAmountDue(BillAmounts &bill)
{
    bill.amountDue = roundToFourPlaces(bill.total - bill.waived - bill.depositDeducted);
    updatePoints(bill);
}

// Total feeds amount due, which feeds points, so each of these three helpers ends by calling the
// next one down the chain.
void updateTotal(BillAmounts &bill)
{
    bill.total = roundToFourPlaces(bill.roomCharge + bill.otherCharges);
    updateAmountDue(bill);
}

} // namespace

// Each case starts the chain at the step the changed box feeds. A days or price change recomputes
// the room charge first, while a total, waiver or deduction change starts at the amount due. A
// points-rule change touches only points. Boxes above the starting step keep whatever was typed
// into them.
void recomputeBill(BillAmounts &bill, BillField changed)
{
    switch (changed) {
    case BillField::Days:
    case BillField::StayPrice:
    case BillField::ExtraBedPrice:
        bill.roomCharge = roomChargeFor(bill.stayPrice, bill.extraBedPrice, bill.days);
        updateTotal(bill);
        return;
    case BillField::RoomCharge:
    case BillField::OtherCharges: updateTotal(bill); return;
    case BillField::AmountDue: {
        // The total follows room charge and other charges; only a changed total overrides the typed amount.
        const double total = roundToFourPlaces(bill.roomCharge + bill.otherCharges);
        // The exact comparison lets a typed amount due stand as long as room charge plus other
        // charges still rounds to the stored total; typing 100 over a due of 130 keeps 100.
        if (total != bill.total) {
            bill.total = total;
            updateAmountDue(bill);
        }
        return;
    }
    case BillField::Deposit:
        // A new deposit is deducted in full, replacing any deducted amount typed before, and the
        // amount due follows.
        bill.depositDeducted = bill.deposit;
        updateAmountDue(bill);
        return;
    case BillField::Total:
    case BillField::Waived:
    case BillField::DepositDeducted: updateAmountDue(bill); return;
    case BillField::PointsRule: updatePoints(bill); return;
    }
}

QString handedOverLabel(double amountDue)
{
    // Zero counts as a payment, so only a negative amount due is labelled a refund to the guest.
    return amountDue < 0 ? QStringLiteral("退客户款：") : QStringLiteral("客户付款：");
}

double changeFor(double amountDue, double handedOver)
{
    // Positive when the guest hands over more than is due: due 130 with 200 handed over gives 70,
    // and due -50 with nothing handed over gives 50.
    return roundToFourPlaces(handedOver - amountDue);
}

bool needsPaymentWindow(SettlementKind kind)
{
    // Only a paid settlement collects money, so only it opens the payment window.
    return kind == SettlementKind::Paid;
}

namespace {

QString noStayText(const QString &roomCode)
{
    return QStringLiteral("客房 ") + quoted(roomCode.trimmed()) + QStringLiteral(" 没有在住的入住单，不能结帐！");
}

QString alreadySettledText(const QString &stayCode)
{
    return QStringLiteral("入住单 ") + quoted(stayCode.trimmed()) + QStringLiteral(" 已经结帐，不能重复结帐！");
}

QString chargesChangedText(const QString &stayCode)
{
    return QStringLiteral("入住单 ") + quoted(stayCode.trimmed()) + QStringLiteral(" 的消费项目已被修改，请重新打开结帐窗口！");
}

} // namespace

// One query reads the stay and, through a left join, the card columns listed by usableCardColumns.
// A card that is absent, has F_useFlag other than 0 or is Lost leaves those columns null, so the
// stay still loads without a card. The charge lines are read only once the stay is known to be in
// house.
CheckoutData loadCheckout(Database &db, const QString &roomCode)
{
    CheckoutData data;
    const QString room = roomCode.trimmed();
    SqlQuery q(db,
               QStringLiteral("select s.F_RZcode,s.F_KFcode,s.F_KFtype,s.F_KHname,s.F_KHphone,s.F_RZnum,s.F_KFprice,s.F_RZrate,"
                              "s.F_RZprice,s.F_IFjiaC,s.F_jiaCprice,s.F_YJKprice,s.F_RZtime,s.F_KHlaiyuan,s.F_KHZJtype,s.F_KHZJcode,"
                              "s.F_ZSnum,s.F_memo1,s.F_IFhuiY,s.F_HYcode,s.F_status,"
                              "%1 from t_RuZhuD s left join t_member m on m.F_hycode = trim(s.F_HYcode) and m.F_hycode <> '' "
                              "and m.F_useFlag = 0 and m.F_HYstatus <> :lost where s.F_KFcode = :room "
                              "order by case when s.F_status = :inHouse then 0 else 1 end, s.F_ID desc limit 1")
                   .arg(usableCardColumns(QStringLiteral("m."))));
    q.bind(QStringLiteral(":room"), room).bind(QStringLiteral(":inHouse"), StayStatus::InHouse);
    q.bind(QStringLiteral(":lost"), CardState::Lost);
    if (!q.exec()) {
        data.result = Result::failed(kOpenFailedText, q.error());
        return data;
    }
    if (!q.next()) {
        data.result = Result::refused(noStayText(room));
        return data;
    }
    CheckoutStay &s = data.stay;
    // Indexes follow the select list above; a column added to it shifts every later index,
    // including the card columns that start at 21.
    s.stayCode = q.text(0).trimmed();
    s.roomCode = q.text(1).trimmed();
    s.roomType = q.text(2);
    s.guestName = q.text(3).trimmed();
    s.guestPhone = q.text(4).trimmed();
    s.guests = q.integer(5);
    s.listPrice = q.number(6);
    s.rate = q.number(7);
    s.stayPrice = q.number(8);
    s.extraBed = q.integer(9) != 0;
    s.extraBedPrice = q.number(10);
    s.deposit = q.number(11);
    s.arrivalText = q.text(12);
    s.arrival = parseStoredTime(s.arrivalText);
    s.guestSource = q.text(13);
    s.idType = q.text(14);
    s.idNumber = q.text(15);
    s.plannedDays = q.integer(16);
    s.note = q.text(17);
    s.isMember = q.integer(18) != 0;
    s.memberCode = q.text(19).trimmed();
    s.status = q.integer(20);
    // The card is taken only when its first column holds a non-empty value, which is how an
    // unmatched left join shows up.
    if (!q.value(21).isNull() && !q.text(21).isEmpty())
        data.member = usableCardFrom(q, 21);
    // The ordering only prefers an in-house stay, so any other status here means the room has none
    // in house. Its latest stay is then refused with the same text as a room without stays.
    if (s.status != StayStatus::InHouse) {
        data.result = Result::refused(noStayText(room));
        return data;
    }

    Read<std::vector<ChargeLine>> lines = loadChargeLines(db, s.roomCode, s.stayCode);
    if (!lines) {
        data.result = lines.result();
        return data;
    }
    data.lines = std::move(lines.value);
    // linesTotal becomes the other charges of the opening bill and is the figure a caller can hand
    // back as linesTotalSeen.
    data.linesTotal = sumOfAmounts(data.lines);
    // The stay code goes in the result's number, where settleStay puts the settlement number.
    data.result = Result::success(0, s.stayCode);
    return data;
}

// Deposit runs first so depositDeducted is set before the Days pass computes room charge, total
// and amount due. For example, 200 a night for 2 days, 50 of lines and a 300 deposit give room
// charge 400, total 450 and amount due 150. The "0" rule makes pointsFor return nullopt, so points
// stay 0.
BillAmounts openingBill(const CheckoutData &data, const QDateTime &checkoutAt)
{
    BillAmounts bill;
    bill.days = billDays(data.stay.arrival, checkoutAt);
    bill.stayPrice = data.stay.stayPrice;
    bill.extraBedPrice = data.stay.extraBedPrice;
    bill.otherCharges = data.linesTotal;
    bill.deposit = data.stay.deposit;
    bill.pointsRule = QStringLiteral("0");
    recomputeBill(bill, BillField::Deposit);
    recomputeBill(bill, BillField::Days);
    return bill;
}

// Code lists are picked by F_type, skip blank names and are ordered by key, so entries keep the
// order they were entered in.
Read<QStringList> paymentKindEntries(Database &db)
{
    return readTexts(db, {QStringLiteral("select F_name from t_code where F_name <> '' and F_type = 'sktype' order by F_ID"), {}}, true);
}

Read<QStringList> pointsRuleEntries(Database &db)
{
    return readTexts(db, {QStringLiteral("select F_name from t_code where F_name <> '' and F_type = 'xftype' order by F_ID"), {}}, true);
}

Read<QStringList> cashierEntries(Database &db)
{
    // Only employees with F_Flag 0 are offered as cashiers.
    return readTexts(db, {QStringLiteral("select F_Name from t_employee where F_Flag = 0 order by F_ID"), {}}, true);
}

Result checkBeforePayment(const QString &shownNumber, SettlementKind kind, const QString &paymentKind)
{
    // Checks run in box order and the first failure wins. "JZ001" passes; "JZ01" fails because
    // "Z01" is not all digits. Only a paid settlement needs a payment kind.
    const QString number = shownNumber.trimmed();
    if (number.isEmpty())
        return Result::refused(QStringLiteral("当前结帐单号不能为空！"), {}, MessKind::Information);
    if (number.size() < 3 || !isAllDigits(number.right(3)))
        return Result::refused(QStringLiteral("采用自动编号，编号最后三位必须全为数字！"), {}, MessKind::Information);
    if (kind == SettlementKind::Paid && paymentKind.trimmed().isEmpty())
        return Result::refused(QStringLiteral("收款方式不能为空！"), QStringLiteral("cbbSKtype"), MessKind::Information);
    return Result::success();
}

bool paysByCard(SettlementKind kind, const QString &paymentKind)
{
    // Compares the trimmed kind with kCardPaymentKind exactly; a settlement charged to account
    // never pays by card, whatever the kind says.
    return kind == SettlementKind::Paid && paymentKind.trimmed() == kCardPaymentKind;
}

QString cardBalanceShortText(double balance, double amountDue)
{
    return QStringLiteral("卡内余额不足，卡内余额 ") + formatBillAmount(balance) + QStringLiteral(" 元，应收金额 ")
        + formatBillAmount(amountDue) + QStringLiteral(" 元，不能用储值卡付款！");
}

namespace {

QString cardPaymentNeedsCardText()
{
    return QStringLiteral("只有储值卡会员才能用储值卡付款，请选择其他收款方式！");
}

QString negativeCardPaymentText()
{
    return QStringLiteral("应收金额小于0，不能用储值卡付款！");
}

} // namespace

// A card that does not pay only has to be found usable; the kind, sign and balance checks apply
// only when it pays. A balance of 100 against an amount due of 150.5 is refused as a warning
// naming both amounts.
Result checkMemberCard(Database &db, SettlementKind kind, const QString &memberCode, const QString &paymentKind, double amountDue)
{
    const QString code = memberCode.trimmed();
    const bool byCard = paysByCard(kind, paymentKind);
    if (byCard && code.isEmpty())
        return Result::refused(cardPaymentNeedsCardText(), QStringLiteral("cbbSKtype"), MessKind::Information);
    // Only a paid settlement touches the card's totals; the settlement skips an empty code.
    if (kind != SettlementKind::Paid || code.isEmpty())
        return Result::success();
    const Read<UsableCard> card = findUsableCard(db, code);
    if (card.failed())
        return Result::failed(kOpenFailedText, card.detail);
    if (card.missing())
        return Result::refused(card.message, card.focus, card.kind);
    if (!byCard)
        return Result::success();
    if (card->kind != CardKind::StoredValue)
        return Result::refused(cardPaymentNeedsCardText(), QStringLiteral("cbbSKtype"), MessKind::Information);
    // The due is rounded as the settlement rounds it, so both compare the same figure against the
    // balance.
    if (roundToFourPlaces(amountDue) < 0)
        return Result::refused(negativeCardPaymentText(), QStringLiteral("cbbSKtype"), MessKind::Information);
    if (card->balance < roundToFourPlaces(amountDue))
        return Result::refused(cardBalanceShortText(card->balance, roundToFourPlaces(amountDue)), QStringLiteral("cbbSKtype"),
                               MessKind::Warning);
    return Result::success();
}

BillVariables checkoutBillVariables(const QString &hotelName, const CheckoutStay &stay, const BillAmounts &amounts,
                                    const QString &paymentKind, const QString &cashier)
{
    return {{QStringLiteral("sCurKHname"), hotelName},
            {QStringLiteral("sKFcode"), stay.roomCode.trimmed()},
            {QStringLiteral("sRZcode"), stay.stayCode.trimmed()},
            {QStringLiteral("sKHname"), stay.guestName.trimmed()},
            {QStringLiteral("sKHphone"), stay.guestPhone.trimmed()},
            {QStringLiteral("sJKFprice"), formatBillAmount(amounts.roomCharge)},
            {QStringLiteral("sJQTprice"), formatBillAmount(amounts.otherCharges)},
            {QStringLiteral("sSYJprice"), formatBillAmount(amounts.depositDeducted)},
            {QStringLiteral("sMLprice"), formatBillAmount(amounts.waived)},
            {QStringLiteral("sYSprice"), formatBillAmount(amounts.amountDue)},
            {QStringLiteral("sSKtype"), paymentKind.trimmed()},
            {QStringLiteral("sSKemp"), cashier.trimmed()}};
}

QStringList checkoutBillVariableNames()
{
    // The names come from calling checkoutBillVariables with empty values, so the list always
    // matches the variables it builds, in the same order.
    QStringList names;
    for (const auto &v : checkoutBillVariables({}, {}, {}, {}, {}))
        names << v.first;
    return names;
}

namespace {

SettledStay settleFailed(const QString &detail)
{
    // Both helpers return an empty bill; only the result tells what went wrong.
    return {Result::failed(kSaveFailedText, detail), {}};
}

SettledStay settleRefused(const QString &message)
{
    return {Result::refused(message), {}};
}

// The column list of a live table, which its archive repeats in the same order.
QString columnList(const char *table)
{
    // Names come from the schema through findTable, in declared order and joined with commas; an
    // unknown table gives an empty string.
    QStringList names;
    if (const Table *t = findTable(QString::fromLatin1(table)))
        for (const Column &c : t->columns)
            names << c.name;
    return names.join(QLatin1Char(','));
}

// insert into archive (cols) select cols from live where F_RZcode = :stay, then delete from live.
// Found with the number of rows moved.
Read<int> moveToArchive(Database &db, const char *live, const char *archive, const QString &stayCode)
{
    // The same list serves as the insert columns and the select list, so each value lands by
    // position in the matching column.
    const QString cols = columnList(live);
    SqlQuery copy(db,
                  QStringLiteral("insert into %1 (%2) select %2 from %3 where F_RZcode = :stay")
                      .arg(QString::fromLatin1(archive), cols, QString::fromLatin1(live)));
    copy.bind(QStringLiteral(":stay"), stayCode);
    if (!copy.exec())
        return Read<int>::error(kSaveFailedText, copy.error());
    SqlQuery del(db, QStringLiteral("delete from %1 where F_RZcode = :stay").arg(QString::fromLatin1(live)));
    del.bind(QStringLiteral(":stay"), stayCode);
    if (!del.exec())
        return Read<int>::error(kSaveFailedText, del.error());
    // Differing counts mean rows appeared or vanished between the copy and the delete; the error
    // makes settleStay return before its commit.
    if (del.rowsAffected() != copy.rowsAffected())
        return Read<int>::error(kSaveFailedText,
                                QStringLiteral("archive of %1 moved %2 rows but deleted %3")
                                    .arg(QString::fromLatin1(live))
                                    .arg(copy.rowsAffected())
                                    .arg(del.rowsAffected()));
    return Read<int>::of(copy.rowsAffected());
}

// Adds the stay to the member's card: what it cost the guest (total - waived; the deposit is the
// guest's own money and never lowers the consumption) and its points, in the settlement's
// transaction. A stored-value card that pays is debited the amount due, guarded in the update itself,
// and the payment goes into the card's history. Found with the balance left on a card that paid
// (nullopt when the card did not pay); Missing with the refusal when the card is refused.
Read<std::optional<double>> chargeMemberCard(Database &db, const Settlement &s, const QString &number, const QDateTime &at)
{
    using Charged = Read<std::optional<double>>;
    // A member code on a settlement not marked as a member's is treated as empty, which refuses a
    // card payment below.
    const QString code = s.isMember ? s.memberCode.trimmed() : QString();
    const bool byCard = paysByCard(s.kind, s.paymentKind);
    const double due = roundToFourPlaces(s.amounts.amountDue);
    if (code.isEmpty())
        return Charged::none(cardPaymentNeedsCardText());
    SqlQuery card(db,
                  QStringLiteral("select F_ID,F_IFnew,F_beginJE from t_member where F_hycode = :code "
                                 "and F_hycode <> '' and F_useFlag = 0 and F_HYstatus <> :lost"));
    card.bind(QStringLiteral(":code"), code).bind(QStringLiteral(":lost"), CardState::Lost);
    // No row means the card is not usable now (absent, F_useFlag not 0, or Lost); ok() tells this
    // apart from a failed query.
    if (!card.execFirstRow())
        return card.ok() ? Charged::none(memberNotUsableText(code)) : Charged::error(kSaveFailedText, card.error());
    const qint64 memberId = card.value(0).toLongLong();
    const int kind = card.integer(1);
    const double balance = card.number(2);
    card.finish();
    if (byCard && kind != CardKind::StoredValue)
        return Charged::none(cardPaymentNeedsCardText());
    if (byCard && due < 0)
        return Charged::none(negativeCardPaymentText());

    // Every member settlement adds consumption and points. Only a card payment also subtracts the
    // due, with the kind and balance checked again in the where clause, so the debit happens only
    // if the balance still covers it when the row is written.
    QString sql = QStringLiteral("update t_member set F_hyXF = F_hyXF + :xf, F_hyJF = F_hyJF + :jf");
    if (byCard)
        sql += QStringLiteral(", F_beginJE = F_beginJE - :due");
    sql += QStringLiteral(" where F_ID = :id and F_useFlag = 0 and F_HYstatus <> :lost");
    if (byCard)
        sql += QStringLiteral(" and F_IFnew = :stored and F_beginJE >= :enough");
    SqlQuery add(db, sql);
    // Consumption is total minus waived: total 450 with 20 waived adds 430 whatever deposit was
    // deducted, while a card that pays loses only the amount due.
    add.bind(QStringLiteral(":xf"), roundToFourPlaces(s.amounts.total - s.amounts.waived))
        .bind(QStringLiteral(":jf"), s.amounts.points)
        .bind(QStringLiteral(":id"), memberId)
        .bind(QStringLiteral(":lost"), CardState::Lost);
    if (byCard)
        add.bind(QStringLiteral(":due"), due).bind(QStringLiteral(":stored"), CardKind::StoredValue).bind(QStringLiteral(":enough"), due);
    if (!add.exec())
        return Charged::error(kSaveFailedText, add.error());
    // Exactly one row is success. Zero rows on a card payment is reported as a short balance,
    // using the balance read above in the message.
    if (add.rowsAffected() != 1)
        return Charged::none(byCard ? cardBalanceShortText(balance, due) : memberNotUsableText(code));
    if (!byCard)
        return Charged::of(std::nullopt);

    // The history row records the payment as a negative credit of the due with nothing paid in,
    // and its memo names the settlement and stay numbers.
    const Result history = runStatement(
        db,
        QStringLiteral("insert into T_XuFeirec(F_empID,F_HYcode,F_editDate,F_JFprice,F_YHprice,F_OperName,"
                       "F_memo1,F_YWtype) values(:id,:card,:date,:paid,:credit,:oper,:memo,:kind)"),
        {{QStringLiteral(":id"), memberId},
         {QStringLiteral(":card"), code},
         {QStringLiteral(":date"), at.toString(QString::fromLatin1(kDateTimeFormat))},
         {QStringLiteral(":paid"), 0.0},
         {QStringLiteral(":credit"), -due},
         {QStringLiteral(":oper"), s.operatorName.trimmed()},
         {QStringLiteral(":memo"), QStringLiteral("结帐单 ") + number + QStringLiteral("，入住单 ") + s.stayCode.trimmed()},
         {QStringLiteral(":kind"), CardMovement::Payment}});
    if (!history)
        return Charged::from(history);
    // The balance is read back after the debit to report what is left, rather than derived from
    // the earlier read.
    SqlQuery after(db, QStringLiteral("select F_beginJE from t_member where F_ID = :id"));
    after.bind(QStringLiteral(":id"), memberId);
    if (!after.execFirstRow() && !after.ok())
        return Charged::error(kSaveFailedText, after.error());
    return Charged::of(after.value(0).toDouble());
}

} // namespace

// Checks that need no database come first, so a missing payment kind or an invalid checkout time
// is refused before the transaction opens. Inside it, each failing step returns at once without
// reaching the commit.
SettledStay settleStay(Database &db, const Settlement &s)
{
    const QString stayCode = s.stayCode.trimmed();
    const bool paid = s.kind == SettlementKind::Paid;
    // A settlement charged to account stores an empty payment kind and cashier, whatever the
    // window held.
    const QString paymentKind = paid ? s.paymentKind.trimmed() : QString();
    const QString cashier = paid ? s.cashier.trimmed() : QString();
    const QString memberCode = s.isMember ? s.memberCode.trimmed() : QString();
    const bool byCard = paysByCard(s.kind, paymentKind);
    std::optional<double> cardBalance;
    if (paid && paymentKind.isEmpty())
        return settleRefused(QStringLiteral("收款方式不能为空！"));
    if (!s.checkoutAt.isValid())
        return settleRefused(QStringLiteral("结帐时间无效，请检查输入！"));
    // confirmedAt dates the settled time, the cash entry, the card history and the number's claim,
    // and falls back to the current time.
    const QDateTime confirmedAt = s.confirmedAt.isValid() ? s.confirmedAt : QDateTime::currentDateTime();
    const QString checkoutText = s.checkoutAt.toString(QString::fromLatin1(kDateTimeFormat));
    const BillAmounts &a = s.amounts;

    Transaction tx(db);
    if (!tx.isActive())
        return settleFailed(tx.error());

    // The stay is held from here to the commit: a second desk settling it waits and is then refused.
    const Read<InHouseStay> held = holdInHouseStay(db, stayCode);
    if (held.failed())
        return {held.result(), {}};
    if (held.missing())
        return settleRefused(alreadySettledText(stayCode));
    const InHouseStay &stay = *held;

    if (s.linesTotalSeen) {
        SqlQuery sum(db, QStringLiteral("select coalesce(sum(F_totalPrice),0) from t_RuZhuDetail where F_RZcode = :stay"));
        sum.bind(QStringLiteral(":stay"), stayCode);
        if (!sum.execFirstRow() && !sum.ok())
            return settleFailed(sum.error());
        // Both sums are rounded to four places and must agree within 0.00005. A window that loaded
        // lines totalling 120 is refused if another desk has since brought them to 135.
        if (std::abs(roundToFourPlaces(sum.number(0)) - roundToFourPlaces(*s.linesTotalSeen)) >= 0.00005)
            return settleRefused(chargesChangedText(stayCode));
    }

    // The number is claimed inside the transaction, after the stay is held and its lines checked,
    // dated by confirmedAt.
    const Read<QString> claimed = claimDocumentNumber(db, DocKind::Settlement, confirmedAt.date());
    if (!claimed)
        return {claimed.result(), {}};
    const QString number = *claimed;

    SqlQuery upd(db,
                 QStringLiteral("update t_RuZhuD set F_JZcode = :JZcode, F_LDtime = :LDtime, F_JZtime = :JZtime, F_SZnum = :SZnum, "
                                "F_JKFprice = :JKFprice, F_JQTprice = :JQTprice, F_XFtotal = :XFtotal, F_MLprice = :MLprice, "
                                "F_YSprice = :YSprice, F_XFtype = :XFtype, F_addJF = :addJF, F_memo2 = :memo2, F_OperEmp = :OperEmp, "
                                "F_status = :settled, F_JZstatus = :JZstatus, F_SKtype = :SKtype, F_SKemp = :SKemp "
                                "where F_RZcode = :RZcode and F_status = :inHouse"));
    upd.bind(QStringLiteral(":JZcode"), number)
        .bind(QStringLiteral(":LDtime"), confirmedAt.toString(QString::fromLatin1(kDateTimeFormat)))
        .bind(QStringLiteral(":JZtime"), checkoutText)
        .bind(QStringLiteral(":SZnum"), a.days)
        .bind(QStringLiteral(":JKFprice"), roundToFourPlaces(a.roomCharge))
        .bind(QStringLiteral(":JQTprice"), roundToFourPlaces(a.otherCharges))
        .bind(QStringLiteral(":XFtotal"), roundToFourPlaces(a.total))
        .bind(QStringLiteral(":MLprice"), roundToFourPlaces(a.waived))
        .bind(QStringLiteral(":YSprice"), roundToFourPlaces(a.amountDue))
        .bind(QStringLiteral(":XFtype"), a.pointsRule.trimmed())
        .bind(QStringLiteral(":addJF"), a.points)
        .bind(QStringLiteral(":memo2"), s.note.trimmed())
        .bind(QStringLiteral(":OperEmp"), s.operatorName.trimmed())
        .bind(QStringLiteral(":JZstatus"), static_cast<int>(s.kind))
        .bind(QStringLiteral(":SKtype"), paymentKind)
        .bind(QStringLiteral(":SKemp"), cashier)
        .bind(QStringLiteral(":RZcode"), stayCode)
        .bind(QStringLiteral(":settled"), StayStatus::Settled)
        .bind(QStringLiteral(":inHouse"), StayStatus::InHouse);
    if (!upd.exec())
        return settleFailed(upd.error());
    // The update repeats the in-house condition even with the stay held; no changed row is refused
    // as already settled.
    if (upd.rowsAffected() != 1)
        return settleRefused(alreadySettledText(stayCode));

    // The room is set to checked out for both kinds of settlement.
    const Result roomFreed = runStatement(db, QStringLiteral("update t_KFinfo set F_status = :checkedOut where F_KFcode = :room"),
                                          {{QStringLiteral(":checkedOut"), RoomStatus::CheckedOut}, {QStringLiteral(":room"), stay.roomCode}});
    if (!roomFreed)
        return {roomFreed, {}};

    // The bill shows the lines as they are settled.
    Read<std::vector<ChargeLine>> rows = loadChargeLines(db, stay.roomCode, stayCode);
    if (!rows)
        return settleFailed(rows.detail);

    // Only a paid settlement writes the receipt, cash, card and archive steps; a stay charged to
    // account stays in t_RuZhuD with its settled status and its lines.
    if (paid) {
        SqlQuery ins(db,
                     QStringLiteral("insert into t_jieZ (F_JZcode,F_JZdate,F_KFcode,F_RZcode,F_KHname,F_KHphone,F_SKtype,F_SKemp,F_YSprice,"
                                    "F_AddJF,F_KHZFprice,F_ZLprice,F_memo1,F_operEmp,F_HyCode) values(:JZcode,:JZdate,:KFcode,:RZcode,"
                                    ":KHname,:KHphone,:SKtype,:SKemp,:YSprice,:AddJF,:KHZFprice,:ZLprice,:memo1,:operEmp,:HyCode)"));
        ins.bind(QStringLiteral(":JZcode"), number)
            .bind(QStringLiteral(":JZdate"), checkoutText)
            .bind(QStringLiteral(":KFcode"), stay.roomCode)
            .bind(QStringLiteral(":RZcode"), stayCode)
            .bind(QStringLiteral(":KHname"), stay.guestName)
            .bind(QStringLiteral(":KHphone"), stay.guestPhone)
            .bind(QStringLiteral(":SKtype"), paymentKind)
            .bind(QStringLiteral(":SKemp"), cashier)
            .bind(QStringLiteral(":YSprice"), roundToFourPlaces(a.amountDue))
            .bind(QStringLiteral(":AddJF"), a.points)
            .bind(QStringLiteral(":KHZFprice"), roundToFourPlaces(s.handedOver))
            .bind(QStringLiteral(":ZLprice"), roundToFourPlaces(s.change))
            .bind(QStringLiteral(":memo1"), s.note.trimmed())
            .bind(QStringLiteral(":operEmp"), s.operatorName.trimmed())
            .bind(QStringLiteral(":HyCode"), memberCode);
        if (!ins.exec())
            return settleFailed(ins.error());
        // Cash is booked for the rounded amount due, which may be negative when a deposit is
        // refunded.
        if (Result booked = recordCash(
                db, {CashKind::Settlement, stayCode, stay.roomCode, number, roundToFourPlaces(a.amountDue), s.operatorName, confirmedAt});
            !booked)
            return {booked, {}};

        // The card step runs for any member settlement, and also for a card payment without a
        // member code, which chargeMemberCard then refuses.
        if (!memberCode.isEmpty() || byCard) {
            const Read<std::optional<double>> charged = chargeMemberCard(db, s, number, confirmedAt);
            if (!charged)
                return {charged.result(), {}};
            cardBalance = *charged;
        }

        // Lines move before the stay, and exactly one stay row must move.
        const Read<int> movedLines = moveToArchive(db, "t_RuZhuDetail", "t_RuZhuDetailold", stayCode);
        if (!movedLines)
            return {movedLines.result(), {}};
        const Read<int> movedStays = moveToArchive(db, "t_RuZhuD", "t_RuZhuDold", stayCode);
        if (!movedStays)
            return {movedStays.result(), {}};
        if (*movedStays != 1)
            return settleFailed(QStringLiteral("archive moved %1 stays").arg(*movedStays));
    }

    // The work log is written inside the transaction, just before the commit.
    writeWorkLog(db, s.operatorName.trimmed(), kCheckoutLogText);
    if (QString error; !tx.commit(&error))
        return settleFailed(error);

    SettledStay result;
    result.result = Result::success(0, number);
    CheckoutStay billStay;
    billStay.roomCode = stay.roomCode;
    billStay.stayCode = stayCode;
    billStay.guestName = stay.guestName;
    billStay.guestPhone = stay.guestPhone;
    // The bill prints the rounded amounts the stay row stores, not the raw window values.
    BillAmounts stored = a;
    for (double *money : {&stored.roomCharge, &stored.otherCharges, &stored.depositDeducted, &stored.waived, &stored.amountDue})
        *money = roundToFourPlaces(*money);
    result.bill.variables = checkoutBillVariables(s.hotelName, billStay, stored, paymentKind, cashier);
    // Only a card that paid adds its code and remaining balance, giving the bill fourteen
    // variables.
    if (cardBalance) {
        // The card that paid and what is left on it.
        result.bill.variables.append({QStringLiteral("sHYcode"), memberCode});
        result.bill.variables.append({QStringLiteral("sKNYE"), formatBillAmount(*cardBalance)});
        result.cardBalance = cardBalance;
    }
    result.bill.rows = std::move(rows.value);
    return result;
}

} // namespace hotel
