#include "members/CardOperations.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Passwords.h"
#include "data/Services.h"
#include "members/CardSettings.h"
#include "members/MemberCards.h"

namespace hotel {

namespace {

Result info(const QString &text, const QString &focus)
{
    return Result::refused(text, focus, MessKind::Information);
}

bool passwordMatches(const QString &storedHash, const QString &typed)
{
    if (storedHash.trimmed().isEmpty())
        return typed.trimmed().isEmpty();
    return verifyPassword(storedHash.trimmed(), typed.trimmed());
}

QString storedPassword(Database &db, qint64 memberId, bool *found)
{
    const ScalarResult r = queryScalar(db, QStringLiteral("select F_PSword from t_member where F_ID = :id"),
                                       {{QStringLiteral(":id"), memberId}});
    *found = r.ok && r.hasRow;
    return r.value.toString();
}

} // namespace

bool cardPasswordAccepted(Database &db, qint64 memberId, const QString &typed, const QString &operatorName)
{
    bool found = false;
    const QString stored = storedPassword(db, memberId, &found);
    if (found && passwordMatches(stored, typed))
        return true;
    if (!isAdministrator(operatorName))
        return false;
    const ScalarResult admin = queryScalar(db, QStringLiteral("select F_Password from OperList where lower(F_Name) = :n"),
                                           {{QStringLiteral(":n"), QStringLiteral("admin")}});
    return admin.ok && admin.hasRow && verifyPassword(admin.value.toString(), typed.trimmed());
}

double topUpCredit(Database &db, const QString &scheme, double paid)
{
    const std::optional<SchemeTerms> terms = schemeByName(db, scheme);
    return schemeCredit(terms ? &*terms : nullptr, paid);
}

Result topUpCard(Database &db, const TopUp &t)
{
    if (t.paid == 0)
        return info(QStringLiteral("续费金额不能为零！"), QStringLiteral("cePrice"));
    Transaction tx(db);
    SqlQuery raise(db, QStringLiteral("update t_member set F_beginJE = F_beginJE + :credit "
                                      "where F_ID = :id and F_hycode = :card and F_IFnew in (:stored, :count) "
                                      "and F_HYstatus <> :lost"));
    raise.bind(QStringLiteral(":credit"), t.credited)
        .bind(QStringLiteral(":id"), t.memberId)
        .bind(QStringLiteral(":card"), t.card.trimmed())
        .bind(QStringLiteral(":stored"), CardKind::StoredValue)
        .bind(QStringLiteral(":count"), CardKind::Count)
        .bind(QStringLiteral(":lost"), CardState::Lost);
    if (!raise.exec())
        return Result::failed(kSaveFailedText, raise.error());
    if (raise.rowsAffected() != 1)
        return Result::refused(QStringLiteral("会员卡不可用，不能续费！"));
    QString error;
    if (!execStatement(db, QStringLiteral("insert into T_XuFeirec(F_HYcode,F_editDate,F_JFprice,F_YHprice,F_OperName,F_memo1) "
                                          "values(:card,:date,:paid,:credit,:oper,:memo)"),
                       {{QStringLiteral(":card"), t.card.trimmed()},
                        {QStringLiteral(":date"), nowText()},
                        {QStringLiteral(":paid"), t.paid},
                        {QStringLiteral(":credit"), t.credited},
                        {QStringLiteral(":oper"), t.operatorName.trimmed()},
                        {QStringLiteral(":memo"), t.memo}},
                       &error)
        || !tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    return Result::success(t.memberId, t.card.trimmed());
}

Result setCardLost(Database &db, qint64 memberId, bool lost)
{
    QString error;
    if (!execStatement(db, QStringLiteral("update t_member set F_HYstatus = :s where F_ID = :id"),
                       {{QStringLiteral(":s"), lost ? CardState::Lost : CardState::Usable}, {QStringLiteral(":id"), memberId}},
                       &error))
        return Result::failed(kSaveFailedText, error);
    return Result::success(memberId);
}

Result changeCard(Database &db, const CardChange &c)
{
    const bool withPassword = c.kind == CardKind::StoredValue || c.kind == CardKind::Count;
    const QString newCard = c.newCard.trimmed();
    const QString oldCard = c.oldCard.trimmed();
    const QString numberBox = withPassword ? QStringLiteral("edtNewHyCode") : QStringLiteral("edtNewHycode1");
    if (newCard.isEmpty())
        return info(QStringLiteral("新会员卡号不能为空，请重新输入！"), numberBox);
    const ScalarResult taken = queryScalar(db, QStringLiteral("select count(*) from t_member where F_hycode = :c and F_ID <> :id"),
                                           {{QStringLiteral(":c"), newCard}, {QStringLiteral(":id"), c.memberId}});
    if (!taken.ok)
        return Result::failed(kSaveFailedText, taken.error);
    if (taken.value.toLongLong() > 0)
        return info(QStringLiteral("会员卡号重复，请重新输入！"), numberBox);
    if (withPassword) {
        bool found = false;
        const QString stored = storedPassword(db, c.memberId, &found);
        if (!found || !passwordMatches(stored, c.oldPassword))
            return Result::refused(QStringLiteral("会员卡旧密码不对，请重新输入！"), QStringLiteral("edtOLDpsword"));
        if (c.newPassword.trimmed() != c.confirmPassword.trimmed())
            return Result::refused(QStringLiteral("新密码根确认密码不相符，请检查输入！"), QStringLiteral("edtPSword1"));
    }

    QString sql = QStringLiteral("update t_member set F_hycode = :new");
    if (withPassword)
        sql += QStringLiteral(", F_PSword = :pw");
    // The settlements keep the old number; without this the next checkout would rebuild the totals
    // from nothing but the opening values.
    if (newCard != oldCard)
        sql += QStringLiteral(", F_beginXF = F_hyXF, F_beginJF = F_hyJF");
    sql += QStringLiteral(" where F_ID = :id and F_hycode = :old and F_HYstatus <> :lost");
    Transaction tx(db);
    SqlQuery q(db, sql);
    q.bind(QStringLiteral(":new"), newCard)
        .bind(QStringLiteral(":id"), c.memberId)
        .bind(QStringLiteral(":old"), oldCard)
        .bind(QStringLiteral(":lost"), CardState::Lost);
    if (withPassword)
        q.bind(QStringLiteral(":pw"), hashPassword(c.newPassword.trimmed()));
    if (!q.exec())
        return Result::failed(kSaveFailedText, q.error());
    if (q.rowsAffected() != 1)
        return Result::refused(QStringLiteral("会员卡不可用，不能换卡！"));
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    return Result::success(c.memberId, newCard);
}

Result transferBalance(Database &db, const Transfer &t)
{
    const QString source = t.sourceCard.trimmed();
    const QString target = t.targetCard.trimmed();
    if (target.isEmpty())
        return info(QStringLiteral("请选择转入会员卡号！"), QStringLiteral("edtQryHYcode"));
    if (target == source)
        return info(QStringLiteral("转入会员卡号不能是转出会员卡号！"), QStringLiteral("edtQryHYcode"));
    if (t.amount <= 0)
        return info(QStringLiteral("转入金额必须大于0！"), QStringLiteral("cePrice"));

    Transaction tx(db);
    // The balance check sits in the update itself, so a payment at another desk cannot slip between.
    SqlQuery debit(db, QStringLiteral("update t_member set F_beginJE = F_beginJE - :amount where F_hycode = :card "
                                      "and F_IFnew = :kind and F_HYstatus <> :lost and F_beginJE >= :enough"));
    debit.bind(QStringLiteral(":amount"), t.amount)
        .bind(QStringLiteral(":card"), source)
        .bind(QStringLiteral(":kind"), CardKind::StoredValue)
        .bind(QStringLiteral(":lost"), CardState::Lost)
        .bind(QStringLiteral(":enough"), t.amount);
    if (!debit.exec())
        return Result::failed(kSaveFailedText, debit.error());
    if (debit.rowsAffected() != 1)
        return info(QStringLiteral("转出金额不能大于卡内余额！"), QStringLiteral("cePrice"));
    SqlQuery credit(db, QStringLiteral("update t_member set F_beginJE = F_beginJE + :amount where F_hycode = :card "
                                       "and F_IFnew = :kind"));
    credit.bind(QStringLiteral(":amount"), t.amount)
        .bind(QStringLiteral(":card"), target)
        .bind(QStringLiteral(":kind"), CardKind::StoredValue);
    if (!credit.exec())
        return Result::failed(kSaveFailedText, credit.error());
    if (credit.rowsAffected() != 1)
        return info(transferTargetMissingText(target), QStringLiteral("edtQryHYcode"));
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    return Result::success(0, target);
}

BoundQuery transferTargetQuery(const QString &text)
{
    return {QStringLiteral("select F_hycode,F_name,F_movephone,F_homephone,F_address,F_beginJE,F_hyXF,F_IFnew "
                           "from t_member where ")
                + ciLike(QStringLiteral("F_hycode"), QStringLiteral(":t")) + QStringLiteral(" and F_IFnew = :kind order by F_hycode"),
            {{QStringLiteral(":t"), likeContainsPattern(text.trimmed())}, {QStringLiteral(":kind"), CardKind::StoredValue}}};
}

QString transferTargetMissingText(const QString &entry)
{
    return QStringLiteral("卡号： ") + entry + QStringLiteral(" 不属于储值卡或不存在，请重新输入！");
}

BoundQuery topUpHistoryQuery(const QString &card)
{
    return {QStringLiteral("select * from T_XuFeirec where F_HYcode = :c order by F_ID"), {{QStringLiteral(":c"), card.trimmed()}}};
}

} // namespace hotel
