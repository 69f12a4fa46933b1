#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace hotel {

class Database;
class TdmData;

enum class LoginMode { Startup, ChangeOperator };

// The fourth wrong password in one dialog ends the attempt.
inline constexpr int kLoginAttempts = 4;

enum class OperatorCheck { Accepted, UnknownOperator, WrongPassword, DatabaseError };

struct OperatorCheckResult {
    OperatorCheck check = OperatorCheck::DatabaseError;
    QString name; // the operator's name as stored, when accepted
};

// Checks a name and password against OperList. The name matches trimmed and in any letter case, the
// password exactly. A disabled operator is refused as if unknown; a failed lookup never accepts.
OperatorCheckResult checkOperatorPassword(Database &db, const QString &name, const QString &password);

// Entries of the login's name list: every operator, disabled ones too, in the order they were added.
QStringList loginOperatorNames(TdmData &dm);

// What one press of the login's OK button came to.
enum class LoginStep { EmptyName, UnknownOperator, DatabaseError, WrongPassword, GaveUp, Succeeded };

// The attempts of one login dialog: counts wrong passwords, writes the failure to the work log when
// the attempts are used up, and sets the run's values on success.
class LoginAttempts {
public:
    LoginAttempts(TdmData &dm, LoginMode mode) : m_dm(dm), m_mode(mode) { }

    LoginStep submit(const QString &name, const QString &password);
    int failures() const { return m_failures; }
    LoginMode mode() const { return m_mode; }
    // False when the login went through but the hotel settings could not be read.
    bool settingsLoaded() const { return m_settingsLoaded; }

private:
    TdmData &m_dm;
    LoginMode m_mode;
    int m_failures = 0;
    bool m_settingsLoaded = true;
};

// Makes the operator the current one: remembered in config.ini for the next login, logged, and the
// hotel name, numbering switch, custom captions and number formats read for the run.
// False when those settings could not be read (the operator stays logged in).
bool completeLogin(TdmData &dm, const QString &operatorName);

// The codes among `codes` that the operator may use: all of them for the administrator.
// A failed lookup yields none, with ok set false.
QSet<QString> usableRights(Database &db, const QString &operatorName, const QStringList &codes, bool *ok = nullptr);

} // namespace hotel
