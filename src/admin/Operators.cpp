#include "admin/Operators.h"

#include "data/Database.h"
#include "data/Passwords.h"
#include "data/Services.h"
#include "data/SqlQuery.h"

#include <QSet>

namespace hotel {

namespace {

const QString kNameField = QStringLiteral("edtName");

QStringList heldRightNames(Database &db, const QString &operatorName, bool *ok)
{
    return columnTexts(db,
                       {QStringLiteral("select F_lmtName from OperLimit where lower(F_OperName) = lower(:op) order by F_ID"),
                        {{QStringLiteral(":op"), operatorName.trimmed()}}},
                       true, ok);
}

} // namespace

std::vector<RightEntry> rightEntries(Database &db, bool *ok)
{
    std::vector<RightEntry> rights;
    SqlQuery q(db, QStringLiteral("select F_code,F_name from Limits where F_flag = 1 order by F_code"));
    const bool ran = q.exec();
    if (ok)
        *ok = ran;
    while (ran && q.next())
        rights.push_back({q.text(0), q.text(1)});
    return rights;
}

QStringList grantableRightNames(Database &db, const QString &editor, bool *ok)
{
    if (!isAdministrator(editor)) {
        bool heldOk = true, listed = true;
        const QStringList held = heldRightNames(db, editor, &heldOk);
        // Only names that are real rights count.
        QStringList names;
        for (const RightEntry &r : rightEntries(db, &listed))
            if (held.contains(r.name))
                names << r.name;
        if (ok)
            *ok = heldOk && listed;
        return names;
    }
    QStringList names;
    for (const RightEntry &r : rightEntries(db, ok))
        names << r.name;
    return names;
}

std::vector<OperatorListRow> listOperators(Database &db, bool *ok)
{
    std::vector<OperatorListRow> rows;
    SqlQuery q(db, QStringLiteral("select F_ID,F_Name,F_mem from OperList where F_Flag = 0 order by F_ID"));
    const bool ran = q.exec();
    if (ok)
        *ok = ran;
    while (ran && q.next())
        rows.push_back({q.value(0).toLongLong(), q.text(1), q.text(2)});
    return rows;
}

bool loadOperator(Database &db, qint64 id, OperatorRecord &out, QString *error)
{
    SqlQuery q(db, QStringLiteral("select F_ID,F_Name,F_mem,F_Flag,F_clFlag,F_carS from OperList where F_ID = :id"));
    q.bind(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next()) {
        if (error)
            *error = q.ok() ? QStringLiteral("no operator %1").arg(id) : q.error();
        return false;
    }
    out.id = q.value(0).toLongLong();
    out.name = q.text(1);
    out.remark = q.text(2);
    out.disabled = q.integer(3) != 0;
    out.companyScope = q.integer(4);
    out.companyName = q.text(5);
    bool ok = true;
    out.rights = heldRightNames(db, out.name, &ok);
    if (!ok && error)
        *error = QStringLiteral("rights lookup failed");
    return ok;
}

Result saveOperator(Database &db, const QString &editor, const OperatorSave &save)
{
    const OperatorRecord &op = save.record;
    const QString name = op.name.trimmed();
    if (name.isEmpty())
        return Result::refused(QStringLiteral("操作员名称不能为空！"), kNameField, MessKind::Information);
    if (save.password != save.repeat)
        return Result::refused(QStringLiteral("验正码不正确，请重新确认输入！"), QStringLiteral("edtRepPass"), MessKind::Information);
    if (op.companyScope == 1 && op.companyName.trimmed().isEmpty())
        return Result::refused(QStringLiteral("所属公司名称不能为空！"), {}, MessKind::Information);

    // The built-in administrator is never written here, neither by its row nor by a name in another case.
    QString storedName;
    if (save.editing) {
        const ScalarResult stored = queryScalar(db, QStringLiteral("select F_Name from OperList where F_ID = :id"),
                                                {{QStringLiteral(":id"), op.id}});
        if (!stored.ok)
            return Result::failed(kSaveFailedText, stored.error);
        storedName = stored.value.toString();
        if (isAdministrator(storedName))
            return Result::refused(QStringLiteral("此用户为系统默认用户，不能修改和编辑！"), {}, MessKind::Error);
    }
    if (isAdministrator(name))
        return Result::refused(QStringLiteral("操作员名称重复，请重新输入！"), kNameField, MessKind::Information);

    const ScalarResult found = queryScalar(db, QStringLiteral("select F_ID from OperList where lower(F_Name) = lower(:name)"),
                                           {{QStringLiteral(":name"), name}});
    if (!found.ok)
        return Result::failed(kSaveFailedText, found.error);
    if (found.hasRow && (!save.editing || found.value.toLongLong() != op.id))
        return Result::refused(QStringLiteral("操作员名称重复，请重新输入！"), kNameField, MessKind::Information);

    // An editor who is not the administrator hands out or takes away only rights he holds himself;
    // every other right of the operator stays as it was.
    bool ok = true;
    if (save.editing) {
        const QString refusal = outrankedRefusal(db, editor, storedName, &ok);
        if (!refusal.isEmpty())
            return Result::refused(refusal, {}, MessKind::Error);
    }
    const QStringList grantable = grantableRightNames(db, editor, &ok);
    const QStringList before = save.editing ? heldRightNames(db, storedName, &ok) : QStringList();
    const std::vector<RightEntry> all = rightEntries(db, &ok);
    if (!ok)
        return Result::failed(kSaveFailedText, QStringLiteral("rights lookup failed"));
    QStringList rights;
    for (const RightEntry &r : all) {
        const bool wanted = grantable.contains(r.name) ? op.rights.contains(r.name) : before.contains(r.name);
        if (wanted)
            rights << r.name;
    }

    const bool keepPassword = save.editing && save.password.isEmpty();
    QString error;
    Transaction tx(db);
    Params values = {{QStringLiteral(":fName"), name},
                     {QStringLiteral(":mem"), op.remark},
                     {QStringLiteral(":fFlag"), op.disabled},
                     {QStringLiteral(":clFlag"), op.companyScope},
                     {QStringLiteral(":carS"), op.companyName}};
    if (!keepPassword)
        values << qMakePair(QStringLiteral(":fPassword"), QVariant(hashPassword(save.password)));
    bool written = false;
    if (save.editing) {
        values << qMakePair(QStringLiteral(":iID"), QVariant(op.id));
        written = execStatement(
            db,
            keepPassword ? QStringLiteral("update OperList set F_Name = :fName, F_mem = :mem, F_Flag = :fFlag, F_clFlag = :clFlag, "
                                          "F_carS = :carS where F_ID = :iID")
                         : QStringLiteral("update OperList set F_Name = :fName, F_Password = :fPassword, F_mem = :mem, F_Flag = :fFlag, "
                                          "F_clFlag = :clFlag, F_carS = :carS where F_ID = :iID"),
            values, &error);
    } else {
        written = execStatement(db,
                                QStringLiteral("insert into OperList(F_Name,F_Password,F_mem,F_Flag,F_clFlag,F_carS) "
                                               "values(:fName,:fPassword,:mem,:fFlag,:clFlag,:carS)"),
                                values, &error);
    }
    // Rights are matched by name in any letter case, so rows under the old name of a renamed operator
    // (or left by a deleted one of the same name) would still count: they go.
    const QString clear = QStringLiteral("delete from OperLimit where lower(F_OperName) = lower(:name)");
    written = written && execStatement(db, clear, {{QStringLiteral(":name"), name}}, &error);
    if (written && !storedName.isEmpty())
        written = execStatement(db, clear, {{QStringLiteral(":name"), storedName}}, &error);
    for (const QString &right : rights) {
        if (!written)
            break;
        written = execStatement(db, QStringLiteral("insert into OperLimit(F_OperName,F_lmtName) values(:op,:right)"),
                                {{QStringLiteral(":op"), name}, {QStringLiteral(":right"), right}}, &error);
    }
    if (!written || !tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    Result done = Result::success(op.id);
    done.number = name;
    return done;
}

QString operatorEditRefusal(const QString &name)
{
    return isAdministrator(name) ? QStringLiteral("此用户为系统默认用户，不能修改和编辑！") : QString();
}

QString operatorDeleteRefusal(const QString &name)
{
    return isAdministrator(name) ? QStringLiteral("此用户为系统默认用户，不能删除！") : QString();
}

QString operatorDeleteQuestion(const QString &name)
{
    return QStringLiteral("真的要删除当前操作员 \"") + name + QStringLiteral("\" 吗？");
}

QString outrankedRefusal(Database &db, const QString &editor, const QString &name, bool *ok)
{
    if (ok)
        *ok = true;
    if (isAdministrator(editor))
        return {};
    bool grantOk = true, heldOk = true;
    const QStringList grantable = grantableRightNames(db, editor, &grantOk);
    const QStringList held = heldRightNames(db, name, &heldOk);
    if (ok)
        *ok = grantOk && heldOk;
    for (const QString &right : held)
        if (!grantable.contains(right))
            return QStringLiteral("该操作员拥有您没有的权限，不能修改和编辑！");
    return {};
}

Result deleteOperator(Database &db, qint64 id)
{
    const ScalarResult stored = queryScalar(db, QStringLiteral("select F_Name from OperList where F_ID = :id"),
                                            {{QStringLiteral(":id"), id}});
    if (!stored.ok)
        return Result::failed(kDeleteFailedText, stored.error);
    const QString name = stored.value.toString();
    if (!stored.hasRow)
        return Result::success(id);
    if (isAdministrator(name))
        return Result::refused(operatorDeleteRefusal(name), {}, MessKind::Error);
    QString error;
    Transaction tx(db);
    const bool ok = execStatement(db, QStringLiteral("delete from OperList where F_ID = :id"), {{QStringLiteral(":id"), id}}, &error)
        && execStatement(db, QStringLiteral("delete from OperLimit where lower(F_OperName) = lower(:name)"),
                         {{QStringLiteral(":name"), name}}, &error)
        && tx.commit(&error);
    return ok ? Result::success(id) : Result::failed(kDeleteFailedText, error);
}

Result changeOwnPassword(Database &db, const QString &currentOperator, const QString &oldPassword, const QString &newPassword,
                         const QString &again)
{
    SqlQuery q(db, QStringLiteral("select F_ID,F_Password from OperList where lower(F_Name) = lower(:name)"));
    q.bind(QStringLiteral(":name"), currentOperator.trimmed());
    if (!q.exec())
        return Result::failed(kSaveFailedText, q.error());
    if (!q.next())
        return Result::refused({});
    const qint64 id = q.value(0).toLongLong();
    if (!verifyPassword(q.text(1), oldPassword))
        return Result::refused(QStringLiteral("旧口令输入错误，不能更改！"), QStringLiteral("edtOldPass"), MessKind::Warning);
    if (newPassword.trimmed() != again.trimmed())
        return Result::refused(QStringLiteral("新口令错误，不能更改！"), QStringLiteral("edtNewPass"), MessKind::Information);
    QString error;
    if (!execStatement(db, QStringLiteral("update OperList set F_Password = :pw where F_ID = :id"),
                       {{QStringLiteral(":pw"), hashPassword(newPassword)}, {QStringLiteral(":id"), id}}, &error))
        return Result::failed(kSaveFailedText, error);
    Result done = Result::success(id);
    done.message = QStringLiteral("更改口令成功！");
    return done;
}

} // namespace hotel
