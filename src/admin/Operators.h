#pragma once

// Operators (OperList) and their rights (OperLimit, by right name from Limits).

#include "data/Result.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace hotel {

class Database;

struct RightEntry {
    QString code;
    QString name;
};

// The rights the editor lists (Limits with F_flag set), in code order.
Read<std::vector<RightEntry>> rightEntries(Database &db);

// The names of the rights an operator may hand out: every right for the administrator, otherwise
// only those he holds himself.
Read<QStringList> grantableRightNames(Database &db, const QString &editor);

struct OperatorListRow {
    qint64 id = 0;
    QString name;
    QString remark;
};
// The operators the list shows (not disabled), in the order they were added.
Read<std::vector<OperatorListRow>> listOperators(Database &db);

struct OperatorRecord {
    qint64 id = 0;
    QString name;
    QString remark;
    // Kept but not shown: written back as read.
    bool disabled = false;
    int companyScope = 0;
    QString companyName;
    QStringList rights; // right names
};

// With the names of the rights he holds; missing (with kOpenFailedText) when there is no such operator.
Read<OperatorRecord> loadOperator(Database &db, qint64 id);

// What the editor hands to the save. In edit mode both password boxes empty keep the password.
struct OperatorSave {
    OperatorRecord record;
    bool editing = false;
    QString password;
    QString repeat;
};

// Checks in the editor's order, then writes the operator and his rights in one transaction.
// A non-administrator editor changes only the rights he holds himself; the rest stay as stored.
Result saveOperator(Database &db, const QString &editor, const OperatorSave &save);

// Refusals of the list's buttons for the built-in administrator (any letter case); empty when allowed.
QString operatorEditRefusal(const QString &name);
QString operatorDeleteRefusal(const QString &name);
QString operatorDeleteQuestion(const QString &name);
// An operator who is not the administrator may not edit one who holds rights he lacks himself: he could
// give that operator a password of his choosing and log in with the other's rights. Refused (an error)
// when outranked.
Result outrankedRefusal(Database &db, const QString &editor, const QString &name);
// Deletes the operator and his rights.
Result deleteOperator(Database &db, qint64 id);

// The password change of the operator logged in. On a refusal `focus` names the box to fill again;
// a mismatch of the new boxes asks the window to empty both ("edtNewPass").
Result changeOwnPassword(Database &db, const QString &currentOperator, const QString &oldPassword, const QString &newPassword,
                         const QString &again);

} // namespace hotel
