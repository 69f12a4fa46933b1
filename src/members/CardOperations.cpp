/*
 * Carries out member card operations: password checks, top-ups, reporting a card lost or
 * reactivating it, changing a card number, moving balance between stored-value cards, and the
 * queries behind transfer targets and top-up history. Each write opens a Transaction and puts its
 * conditions into the UPDATE's WHERE clause. rowsAffected then tells whether the card qualified,
 * after which history rows in T_XuFeirec and a work-log line are added before the commit. Any
 * early return skips the commit. Input mistakes come back as refusals naming the control to focus;
 * database errors come back as failures with kSaveFailedText.
 */
#include "members/CardOperations.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Passwords.h"
#include "data/Services.h"
#include "members/CardSettings.h"
#include "members/MemberCards.h"

#include <optional>
#include <utility>

namespace hotel {

namespace {

// Larger than any balance: the floor of a top-up that adds money.
constexpr double kMaxBalance = 1e18;

// Builds a refusal shown as information, used here for entry mistakes such as a zero amount.
Result info(const QString &text, const QString &focus)
{
    return Result::refused(text, focus, MessKind::Information);
}

bool passwordMatches(const QString &storedHash, const QString &typed)
{
    // An empty stored hash means the card has no password. It then matches only an entry that is
    // empty after trimming, so "  " matches and "1" does not.
    if (storedHash.trimmed().isEmpty())
        return typed.trimmed().isEmpty();
    return verifyPassword(storedHash.trimmed(), typed.trimmed());
}

Read<QString> storedPassword(Database &db, qint64 memberId)
{
    const Read<QVariant> r = readValue(db, QStringLiteral("select F_PSword from t_member where F_ID = :id"),
                                       {{QStringLiteral(":id"), memberId}});
    // A failed or missing read is passed on with its own state, so callers can tell a database
    // error from a missing member.
    return r ? Read<QString>::of(r->toString()) : Read<QString>::from(r);
}

} // namespace

// The card's own password is tried first. If that fails and the operator is an administrator, the
// password of the OperList user "admin" is also accepted. Read errors return as they are, and a
// missing member falls through to the same refusal as a wrong password.
Result checkCardPassword(Database &db, qint64 memberId, const QString &typed, const QString &operatorName)
{
    const Read<QString> stored = storedPassword(db, memberId);
    if (stored.failed())
        return stored.result();
    if (stored && passwordMatches(*stored, typed))
        return Result::success(memberId);
    if (isAdministrator(operatorName)) {
        // The stored name is lowercased before comparing, so any capitalisation of "admin" in
        // OperList is found.
        const Read<QVariant> admin = readValue(db, QStringLiteral("select F_Password from OperList where lower(F_Name) = :n"),
                                               {{QStringLiteral(":n"), QStringLiteral("admin")}});
        if (admin.failed())
            return admin.result();
        if (admin && verifyPassword(admin->toString(), typed.trimmed()))
            return Result::success(memberId);
    }
    return Result::refused(QStringLiteral("会员卡密码错误，请重新输入！"), QStringLiteral("edtPSword"));
}

double topUpCredit(Database &db, const QString &scheme, double paid)
{
    const Read<SchemeTerms> terms = schemeByName(db, scheme);
    // When the scheme cannot be read or does not exist, schemeCredit receives a null pointer
    // instead of terms.
    return schemeCredit(terms ? &*terms : nullptr, paid);
}

Result addCardHistory(Database &db, qint64 memberId, const QString &card, double paid, double credited, const QString &operatorName,
                      const QString &memo, const QString &kind)
{
    // Each movement becomes one history row, storing what was paid (F_JFprice) and what the
    // balance moved (F_YHprice), time-stamped with nowText.
    return runStatement(db,
                        QStringLiteral("insert into T_XuFeirec(F_empID,F_HYcode,F_editDate,F_JFprice,F_YHprice,"
                                       "F_OperName,F_memo1,F_YWtype) "
                                       "values(:id,:card,:date,:paid,:credit,:oper,:memo,:kind)"),
                        {{QStringLiteral(":id"), memberId},
                         {QStringLiteral(":card"), card},
                         {QStringLiteral(":date"), nowText()},
                         {QStringLiteral(":paid"), paid},
                         {QStringLiteral(":credit"), credited},
                         {QStringLiteral(":oper"), operatorName.trimmed()},
                         {QStringLiteral(":memo"), memo},
                         {QStringLiteral(":kind"), kind}});
}

namespace {

// 0 when no member has the number.
Read<qint64> memberIdOf(Database &db, const QString &card)
{
    // The F_hycode <> '' condition means an empty number never matches a member.
    const Read<QVariant> r = readValue(db, QStringLiteral("select F_ID from t_member where F_hycode = :c and F_hycode <> ''"),
                                       {{QStringLiteral(":c"), card}});
    // A failure is passed on; no row gives 0, which callers then store as the member id.
    return r.failed() ? Read<qint64>::from(r) : Read<qint64>::of(r ? r->toLongLong() : 0);
}

} // namespace

QString topUpLogText(const QString &card)
{
    return QStringLiteral("会员卡 ") + quoted(card.trimmed()) + QStringLiteral(" 续费！");
}

Result topUpCard(Database &db, const TopUp &t)
{
    // Only zero is refused. A negative amount is allowed and corrects the balance downward.
    if (t.paid == 0)
        return info(QStringLiteral("续费金额不能为零！"), QStringLiteral("cePrice"));
    Transaction tx(db);
    // A negative top-up corrects a balance; the guard in the update keeps it from going below 0 even
    // when another desk spends from the card meanwhile.
    SqlQuery raise(db,
                   QStringLiteral("update t_member set F_beginJE = F_beginJE + :credit "
                                  "where F_ID = :id and F_hycode = :card and F_IFnew in (:stored, :count) "
                                  "and F_HYstatus <> :lost and F_beginJE >= :floor"));
    raise.bind(QStringLiteral(":credit"), t.credited)
        .bind(QStringLiteral(":id"), t.memberId)
        .bind(QStringLiteral(":card"), t.card.trimmed())
        .bind(QStringLiteral(":stored"), CardKind::StoredValue)
        .bind(QStringLiteral(":count"), CardKind::Count)
        .bind(QStringLiteral(":lost"), CardState::Lost)
        .bind(QStringLiteral(":floor"), t.credited < 0 ? -t.credited : -kMaxBalance);
    if (!raise.exec())
        return Result::failed(kSaveFailedText, raise.error());
    // The update touched no row, so the card is counted again without the balance condition to
    // learn why.
    if (raise.rowsAffected() != 1) {
        const Read<QVariant> usable = readValue(db,
                                                QStringLiteral("select count(*) from t_member where F_ID = :id and "
                                                               "F_hycode = :card and F_IFnew in (:stored, :count) "
                                                               "and F_HYstatus <> :lost"),
                                                {{QStringLiteral(":id"), t.memberId},
                                                 {QStringLiteral(":card"), t.card.trimmed()},
                                                 {QStringLiteral(":stored"), CardKind::StoredValue},
                                                 {QStringLiteral(":count"), CardKind::Count},
                                                 {QStringLiteral(":lost"), CardState::Lost}});
        if (usable.failed())
            return Result::failed(kSaveFailedText, usable.detail);
        // If the card still qualifies without the balance test, the floor must have failed, so the
        // message is about insufficient balance. Any other count means the card is lost, of the
        // wrong kind or not this member's.
        if (usable->toLongLong() == 1)
            return info(QStringLiteral("卡内余额不足，续费后卡内余额不能小于0，请重新输入！"), QStringLiteral("cePrice"));
        return Result::refused(QStringLiteral("会员卡不可用，不能续费！"));
    }
    if (const Result history = addCardHistory(db, t.memberId, t.card.trimmed(), t.paid, t.credited, t.operatorName, t.memo,
                                              CardMovement::TopUp);
        !history)
        return history;
    // The log line is written inside the transaction, so it is committed together with the balance
    // change.
    writeWorkLog(db, t.operatorName.trimmed(), topUpLogText(t.card));
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    // The result carries the member id and the trimmed card number for the caller.
    return Result::success(t.memberId, t.card.trimmed());
}

Result setCardLost(Database &db, qint64 memberId, bool lost, const QString &operatorName)
{
    Transaction tx(db);
    // The number is read only for the log text. A missing member is a failure, because the update
    // below would otherwise succeed on no row.
    const Read<QVariant> card = readValue(db, QStringLiteral("select F_hycode from t_member where F_ID = :id"),
                                          {{QStringLiteral(":id"), memberId}});
    if (card.failed())
        return Result::failed(kSaveFailedText, card.detail);
    if (card.missing())
        return Result::failed(kSaveFailedText, QStringLiteral("member %1 not found").arg(memberId));
    // The status is set whatever it was before, so reporting an already lost card as lost again
    // still succeeds.
    if (const Result stored = runStatement(
            db, QStringLiteral("update t_member set F_HYstatus = :s where F_ID = :id"),
            {{QStringLiteral(":s"), lost ? CardState::Lost : CardState::Usable}, {QStringLiteral(":id"), memberId}});
        !stored)
        return stored;
    writeWorkLog(db, operatorName.trimmed(),
                 QStringLiteral("会员卡 ") + quoted(card->toString().trimmed())
                     + (lost ? QStringLiteral(" 挂失！") : QStringLiteral(" 启用！")));
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    return Result::success(memberId);
}

Result changeCard(Database &db, const CardChange &c)
{
    // Only stored-value and count cards carry a password to check and replace. The box named in
    // numberBox, which is focused on a refusal, also depends on this.
    const bool withPassword = c.kind == CardKind::StoredValue || c.kind == CardKind::Count;
    const QString newCard = c.newCard.trimmed();
    const QString oldCard = c.oldCard.trimmed();
    const QString numberBox = withPassword ? QStringLiteral("edtNewHyCode") : QStringLiteral("edtNewHycode1");
    if (newCard.isEmpty())
        return info(QStringLiteral("新会员卡号不能为空，请重新输入！"), numberBox);
    const Result duplicate = info(QStringLiteral("会员卡号重复，请重新输入！"), numberBox);
    // The duplicate check runs twice: before the slow password work, to answer quickly, and again
    // inside the transaction, in case another desk took the number in between.
    const auto numberTaken = [&]() -> std::optional<Result> {
        const Read<QVariant> taken = readValue(db, QStringLiteral("select count(*) from t_member where F_hycode = :c and F_ID <> :id"),
                                               {{QStringLiteral(":c"), newCard}, {QStringLiteral(":id"), c.memberId}});
        if (taken.failed())
            return Result::failed(kSaveFailedText, taken.detail);
        if (taken->toLongLong() > 0)
            return duplicate;
        return std::nullopt;
    };
    if (const std::optional<Result> refusal = numberTaken())
        return *refusal;
    // Checking and hashing a password takes a good part of a second: done before the transaction, so
    // other desks are not kept waiting for it; the update only goes through if the hash checked is
    // still the stored one.
    QString checkedHash;
    QString newHash;
    if (withPassword) {
        const Read<QString> stored = storedPassword(db, c.memberId);
        if (stored.failed())
            return Result::failed(kSaveFailedText, stored.detail);
        checkedHash = *stored;
        // A missing member and a wrong old password get the same refusal.
        if (!stored || !passwordMatches(checkedHash, c.oldPassword))
            return Result::refused(QStringLiteral("会员卡旧密码不对，请重新输入！"), QStringLiteral("edtOLDpsword"));
        // New and confirmed passwords are compared after trimming, and the trimmed new one is what
        // gets hashed.
        if (c.newPassword.trimmed() != c.confirmPassword.trimmed())
            return Result::refused(QStringLiteral("新密码根确认密码不相符，请检查输入！"), QStringLiteral("edtPSword1"));
        newHash = hashPassword(c.newPassword.trimmed());
    }

    Transaction tx(db);
    if (const std::optional<Result> refusal = numberTaken())
        return *refusal;
    // Totals and history stay with the member: settlements add to the card as they are stored, so a
    // new number carries nothing over and leaves nothing behind.
    QString sql = QStringLiteral("update t_member set F_hycode = :new");
    if (withPassword)
        sql += QStringLiteral(", F_PSword = :pw");
    // The update requires the member id, the old number still in place and the card not lost. With
    // a password it also requires the stored hash to be the one checked earlier, so a password
    // changed meanwhile at another desk makes the update touch no row.
    sql += QStringLiteral(" where F_ID = :id and F_hycode = :old and F_HYstatus <> :lost");
    if (withPassword)
        sql += QStringLiteral(" and F_PSword = :checked");
    SqlQuery q(db, sql);
    q.bind(QStringLiteral(":new"), newCard)
        .bind(QStringLiteral(":id"), c.memberId)
        .bind(QStringLiteral(":old"), oldCard)
        .bind(QStringLiteral(":lost"), CardState::Lost);
    if (withPassword)
        q.bind(QStringLiteral(":pw"), newHash).bind(QStringLiteral(":checked"), checkedHash);
    if (!q.exec())
        // Another desk gave the number out after the check above.
        return q.uniqueViolation() ? duplicate : Result::failed(kSaveFailedText, q.error());
    // No row updated means the number or password changed meanwhile or the card is lost; each of
    // these is refused as an unusable card.
    if (q.rowsAffected() != 1)
        return Result::refused(QStringLiteral("会员卡不可用，不能换卡！"));
    writeWorkLog(db, c.operatorName.trimmed(),
                 QStringLiteral("会员卡号 ") + quoted(oldCard) + QStringLiteral(" 改变卡号为 ") + quoted(newCard) + QStringLiteral(" 成功！"));
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    // The result carries the new card number.
    return Result::success(c.memberId, newCard);
}

Result transferBalance(Database &db, const Transfer &t)
{
    const QString source = t.sourceCard.trimmed();
    const QString target = t.targetCard.trimmed();
    // The checks run in order: target empty, target equal to source, then amount not above 0. The
    // numbers are compared after trimming.
    if (target.isEmpty())
        return info(QStringLiteral("请选择转入会员卡号！"), QStringLiteral("edtQryHYcode"));
    if (target == source)
        return info(QStringLiteral("转入会员卡号不能是转出会员卡号！"), QStringLiteral("edtQryHYcode"));
    if (t.amount <= 0)
        return info(QStringLiteral("转入金额必须大于0！"), QStringLiteral("cePrice"));

    Transaction tx(db);
    // The balance check sits in the update itself, so a payment at another desk cannot slip between.
    SqlQuery debit(db,
                   QStringLiteral("update t_member set F_beginJE = F_beginJE - :amount where F_hycode = :card "
                                  "and F_IFnew = :kind and F_HYstatus <> :lost and F_beginJE >= :enough"));
    debit.bind(QStringLiteral(":amount"), t.amount)
        .bind(QStringLiteral(":card"), source)
        .bind(QStringLiteral(":kind"), CardKind::StoredValue)
        .bind(QStringLiteral(":lost"), CardState::Lost)
        .bind(QStringLiteral(":enough"), t.amount);
    SqlQuery credit(db,
                    QStringLiteral("update t_member set F_beginJE = F_beginJE + :amount where F_hycode = :card "
                                   "and F_IFnew = :kind"));
    credit.bind(QStringLiteral(":amount"), t.amount).bind(QStringLiteral(":card"), target).bind(QStringLiteral(":kind"), CardKind::StoredValue);
    // Each update locks its card's row: taking them in the order of the card numbers means two
    // opposite transfers wait for each other instead of deadlocking.
    const Result shortOfMoney = info(QStringLiteral("转出金额不能大于卡内余额！"), QStringLiteral("cePrice"));
    const Result noTarget = info(transferTargetMissingText(target), QStringLiteral("edtQryHYcode"));
    SqlQuery *steps[] = {&debit, &credit};
    // With source "B200" and target "A100", the target sorts first, so the credit runs before the
    // debit.
    if (target < source)
        std::swap(steps[0], steps[1]);
    for (SqlQuery *step : steps) {
        if (!step->exec())
            return Result::failed(kSaveFailedText, step->error());
        if (step->rowsAffected() != 1)
            return step == &debit ? shortOfMoney : noTarget;
    }
    // The member ids are read after both updates for the history rows; a number with no member
    // gives id 0.
    const Read<qint64> sourceId = memberIdOf(db, source);
    if (sourceId.failed())
        return Result::failed(kSaveFailedText, sourceId.detail);
    const Read<qint64> targetId = memberIdOf(db, target);
    if (targetId.failed())
        return Result::failed(kSaveFailedText, targetId.detail);
    // A transfer records 0 as paid on both cards, with the amount as a negative credit on the
    // source and a positive credit on the target.
    if (const Result out = addCardHistory(db, *sourceId, source, 0, -t.amount, t.operatorName, QStringLiteral("转出到卡号 ") + target,
                                          CardMovement::TransferOut);
        !out)
        return out;
    if (const Result in = addCardHistory(db, *targetId, target, 0, t.amount, t.operatorName,
                                         QStringLiteral("由卡号 ") + source + QStringLiteral(" 转入"), CardMovement::TransferIn);
        !in)
        return in;
    writeWorkLog(db, t.operatorName.trimmed(), QStringLiteral("会员卡 ") + quoted(source) + QStringLiteral(" 转帐成功！"));
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    // The result carries id 0 and the target number, since two members are involved.
    return Result::success(0, target);
}

BoundQuery transferTargetQuery(const QString &text)
{
    // Lists stored-value cards whose number contains the typed text, compared without regard to
    // case by ciLike and sorted by number.
    return {QStringLiteral("select F_hycode,F_name,F_movephone,F_homephone,F_address,F_beginJE,F_hyXF,F_IFnew "
                           "from t_member where ")
                + ciLike(QStringLiteral("F_hycode"), QStringLiteral(":t")) + QStringLiteral(" and F_IFnew = :kind order by F_hycode"),
            {{QStringLiteral(":t"), likeContainsPattern(text.trimmed())}, {QStringLiteral(":kind"), CardKind::StoredValue}}};
}

QString transferTargetMissingText(const QString &entry)
{
    // The entry is quoted exactly as typed, without trimming.
    return QStringLiteral("卡号： ") + entry + QStringLiteral(" 不属于储值卡或不存在，请重新输入！");
}

BoundQuery topUpHistoryQuery(qint64 memberId)
{
    // All top-up and transfer rows of one member, in the order they were stored.
    return {QStringLiteral("select * from T_XuFeirec where F_empID = :id order by F_ID"), {{QStringLiteral(":id"), memberId}}};
}

} // namespace hotel
