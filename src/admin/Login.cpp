/*
 * Checks an operator's name and password against OperList, counts wrong passwords over the presses
 * of one dialog, and on success makes the operator the run's current one. LoginAttempts::submit
 * calls checkOperatorPassword first and completeLogin only after a match. completeLogin sets the
 * session, remembers the name in the config, writes the log and reloads the session settings.
 * usableRights filters right codes with one lookup per code.
 */
#include "admin/Login.h"

#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Passwords.h"
#include "data/Services.h"
#include "data/SqlQuery.h"

namespace hotel {

Read<QString> checkOperatorPassword(Database &db, const QString &name, const QString &password)
{
    // The unique index on lower(F_Name) makes this match at most one operator.
    SqlQuery q(db, QStringLiteral("select F_Name,F_Password,F_Flag from OperList where lower(F_Name) = lower(:name)"));
    q.bind(QStringLiteral(":name"), name.trimmed());
    if (!q.exec())
        return Read<QString>::error(kOperationFailedText, q.error());
    // Unknown and disabled operators get this same refusal object, so the message and the focus
    // are identical.
    const auto unknown = Read<QString>::none(kUnknownOperatorText, QStringLiteral("cbbOperName"), MessKind::Information);
    if (!q.next())
        return unknown;
    // A disabled operator must not learn whether his password was right.
    if (q.integer(2) != 0)
        return unknown;
    if (!verifyPassword(q.text(1), password))
        return Read<QString>::none(kWrongPasswordText, QStringLiteral("edtPassWord"), MessKind::Information);
    // The name comes back as stored, not as typed, so everything after the login uses its stored
    // spelling.
    return Read<QString>::of(q.text(0));
}

Read<QStringList> loginOperatorNames(Database &db)
{
    Read<QStringList> names = readTexts(db, {QStringLiteral("select F_Name from OperList where F_Name <> '' order by F_ID"), {}}, true);
    if (names.failed())
        names.message = kOperationFailedText;
    return names;
}

Result LoginAttempts::submit(const QString &name, const QString &password)
{
    if (name.trimmed().isEmpty())
        return Result::refused(QStringLiteral("请选择用户！"), QStringLiteral("cbbOperName"), MessKind::Information);
    const Read<QString> checked = checkOperatorPassword(m_dm.db(), name, password);
    // Only a wrong password counts, and the increment runs only when that message matches. Presses
    // one to three return kWrongPasswordText; the fourth writes the log and returns the final
    // refusal, and so does any later one.
    if (checked.missing() && checked.message == kWrongPasswordText && ++m_failures >= kLoginAttempts) {
        const bool startup = m_mode == LoginMode::Startup;
        m_dm.WriteLog(startup ? QStringLiteral("登录失败！") : QStringLiteral("更换操作员失败！"));
        return Result::refused(startup ? QStringLiteral("非法操作员!") : QStringLiteral("更换操作员失败!"), {}, MessKind::Error);
    }
    if (!checked)
        return checked.result();
    Result done = Result::success();
    // A failed settings load still returns success, only with an error message and kind.
    if (!completeLogin(m_dm, *checked)) {
        done.message = kOperationFailedText;
        done.kind = MessKind::Error;
    }
    return done;
}

bool completeLogin(TdmData &dm, const QString &operatorName)
{
    dm.session().currentOperator = operatorName;
    dm.config().writeString(QStringLiteral("Config"), QString::fromLatin1(cfg::kLastOperator), operatorName);
    dm.config().sync();
    dm.WriteLog(QStringLiteral("操作员登录成功！"));
    return dm.loadSessionSettings();
}

Read<QSet<QString>> usableRights(Database &db, const QString &operatorName, const QStringList &codes)
{
    if (isAdministrator(operatorName))
        return Read<QSet<QString>>::of(QSet<QString>(codes.begin(), codes.end()));
    QSet<QString> usable;
    for (const QString &code : codes) {
        const Read<bool> has = operatorHasRight(db, operatorName, code);
        // The first failed lookup fails the whole read; a plain false just leaves that code out.
        if (has.failed())
            return Read<QSet<QString>>::from(has);
        if (*has)
            usable.insert(code);
    }
    return Read<QSet<QString>>::of(usable);
}

} // namespace hotel
