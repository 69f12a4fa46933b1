#include "admin/Login.h"

#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Passwords.h"
#include "data/Services.h"
#include "data/SqlQuery.h"

namespace hotel {

OperatorCheckResult checkOperatorPassword(Database &db, const QString &name, const QString &password)
{
    // The unique index on lower(F_Name) makes this match at most one operator.
    SqlQuery q(db, QStringLiteral("select F_Name,F_Password,F_Flag from OperList where lower(F_Name) = lower(:name)"));
    q.bind(QStringLiteral(":name"), name.trimmed());
    if (!q.exec())
        return {OperatorCheck::DatabaseError, {}};
    if (!q.next())
        return {OperatorCheck::UnknownOperator, {}};
    // A disabled operator must not learn whether his password was right.
    if (q.integer(2) != 0)
        return {OperatorCheck::UnknownOperator, {}};
    if (!verifyPassword(q.text(1), password))
        return {OperatorCheck::WrongPassword, {}};
    return {OperatorCheck::Accepted, q.text(0)};
}

QStringList loginOperatorNames(TdmData &dm)
{
    return dm.ComboItems(QStringLiteral("select F_Name from OperList where F_Name <> '' order by F_ID"));
}

LoginStep LoginAttempts::submit(const QString &name, const QString &password)
{
    if (name.trimmed().isEmpty())
        return LoginStep::EmptyName;
    const OperatorCheckResult result = checkOperatorPassword(m_dm.db(), name, password);
    switch (result.check) {
    case OperatorCheck::UnknownOperator: return LoginStep::UnknownOperator;
    case OperatorCheck::DatabaseError: return LoginStep::DatabaseError;
    case OperatorCheck::WrongPassword:
        if (++m_failures < kLoginAttempts)
            return LoginStep::WrongPassword;
        m_dm.WriteLog(m_mode == LoginMode::Startup ? QStringLiteral("登录失败！") : QStringLiteral("更换操作员失败！"));
        return LoginStep::GaveUp;
    case OperatorCheck::Accepted: break;
    }
    m_settingsLoaded = completeLogin(m_dm, result.name);
    return LoginStep::Succeeded;
}

bool completeLogin(TdmData &dm, const QString &operatorName)
{
    dm.session().currentOperator = operatorName;
    dm.config().writeString(QStringLiteral("Config"), QString::fromLatin1(cfg::kLastOperator), operatorName);
    dm.config().sync();
    dm.WriteLog(QStringLiteral("操作员登录成功！"));
    return dm.loadSessionSettings();
}

QSet<QString> usableRights(Database &db, const QString &operatorName, const QStringList &codes, bool *ok)
{
    if (ok)
        *ok = true;
    if (isAdministrator(operatorName))
        return QSet<QString>(codes.begin(), codes.end());
    QSet<QString> usable;
    for (const QString &code : codes) {
        bool looked = true;
        if (operatorHasRight(db, operatorName, code, &looked))
            usable.insert(code);
        if (!looked) {
            if (ok)
                *ok = false;
            return {};
        }
    }
    return usable;
}

} // namespace hotel
