#pragma once

#include "data/Result.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace hotel {

class Database;
class TdmData;

enum class LoginMode { Startup, ChangeOperator };

// The fourth wrong password in one dialog ends the attempt.
inline constexpr int kLoginAttempts = 4;

inline const QString kUnknownOperatorText = QStringLiteral("此操作员并不存在，请重新选择操作员！");
inline const QString kWrongPasswordText = QStringLiteral("用户名或密码不正确，请重新输入！");

// Checks a name and password against OperList: found with the operator's name as stored. The name
// matches trimmed and in any letter case, the password exactly. Refused with kUnknownOperatorText
// (focus on the name) or kWrongPasswordText (focus on the password); a disabled operator is refused as
// if unknown, and a failed lookup never accepts.
Read<QString> checkOperatorPassword(Database &db, const QString &name, const QString &password);

// Entries of the login's name list: every operator, disabled ones too, in the order they were added.
Read<QStringList> loginOperatorNames(Database &db);

// The attempts of one login dialog: counts wrong passwords, writes the failure to the work log when
// the attempts are used up, and sets the run's values on success.
class LoginAttempts {
public:
    LoginAttempts(TdmData &dm, LoginMode mode) : m_dm(dm), m_mode(mode) { }

    // One press of OK: succeeds when the operator logged in (with a message when the hotel settings
    // could not be read), refused with what to tell the user otherwise.
    Result submit(const QString &name, const QString &password);
    // The last wrong password used up the attempts.
    bool gaveUp() const { return m_failures >= kLoginAttempts; }
    int failures() const { return m_failures; }
    LoginMode mode() const { return m_mode; }

private:
    TdmData &m_dm;
    LoginMode m_mode;
    int m_failures = 0;
};

// Makes the operator the current one: remembered in config.ini for the next login, logged, and the
// hotel name, numbering switch, custom captions and number formats read for the run.
// False when those settings could not be read (the operator stays logged in).
bool completeLogin(TdmData &dm, const QString &operatorName);

// The codes among `codes` that the operator may use: all of them for the administrator.
Read<QSet<QString>> usableRights(Database &db, const QString &operatorName, const QStringList &codes);

} // namespace hotel
