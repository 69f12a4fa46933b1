/*
 * Keeps the operators of OperList and their rights, which OperLimit stores as one row per right
 * name, matched to the operator by name in any letter case. The read functions turn query rows
 * into plain records. saveOperator runs its refusals in order, then writes the operator row,
 * clears every OperLimit row under the new and the old name, and inserts the merged right list,
 * all in one Transaction that is committed only when each statement succeeded. grantableRightNames
 * and outrankedRefusal limit what a non-administrator editor can change, and deleteOperator
 * removes the row and its rights together.
 */
#include "admin/Operators.h"

#include "data/Database.h"
#include "data/Passwords.h"
#include "data/Services.h"
#include "data/SqlQuery.h"

#include <QSet>

namespace hotel {

namespace {

// Focus target for the refusals about the operator's name.
const QString kNameField = QStringLiteral("edtName");

// The name is matched trimmed and in any letter case, and rows come in the order they were added;
// the list may hold names that are not current rights.
Read<QStringList> heldRightNames(Database &db, const QString &operatorName)
{
    return readTexts(db,
                     {QStringLiteral("select F_lmtName from OperLimit where lower(F_OperName) = lower(:op) order by F_ID"),
                      {{QStringLiteral(":op"), operatorName.trimmed()}}},
                     true);
}

} // namespace

Read<std::vector<RightEntry>> rightEntries(Database &db)
{
    // Only rows with F_flag 1 count as rights below, because the grantable and merged lists are
    // built from this list.
    const Read<RowSet> rows = readRows(db, {QStringLiteral("select F_code,F_name from Limits where F_flag = 1 order by F_code"), {}});
    if (!rows)
        return Read<std::vector<RightEntry>>::from(rows);
    std::vector<RightEntry> rights;
    for (const QVariantList &row : rows->rows)
        rights.push_back({row.value(0).toString(), row.value(1).toString()});
    return Read<std::vector<RightEntry>>::of(std::move(rights));
}

Read<QStringList> grantableRightNames(Database &db, const QString &editor)
{
    const Read<std::vector<RightEntry>> all = rightEntries(db);
    if (!all)
        return Read<QStringList>::from(all);
    const bool administrator = isAdministrator(editor);
    // The administrator skips the OperLimit query; his held list stays empty and is never
    // consulted.
    const Read<QStringList> held = administrator ? Read<QStringList>::of({}) : heldRightNames(db, editor);
    if (!held)
        return held;
    // Only names that are real rights count.
    QStringList names;
    // The output follows the code order of rightEntries, and held names with no matching right are
    // dropped.
    for (const RightEntry &r : *all)
        if (administrator || held->contains(r.name))
            names << r.name;
    return Read<QStringList>::of(names);
}

Read<std::vector<OperatorListRow>> listOperators(Database &db)
{
    // Disabled operators (F_Flag not 0) are left out.
    const Read<RowSet> rows = readRows(db, {QStringLiteral("select F_ID,F_Name,F_mem from OperList where F_Flag = 0 order by F_ID"), {}});
    if (!rows)
        return Read<std::vector<OperatorListRow>>::from(rows);
    std::vector<OperatorListRow> list;
    for (const QVariantList &row : rows->rows)
        list.push_back({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString()});
    return Read<std::vector<OperatorListRow>>::of(std::move(list));
}

Read<OperatorRecord> loadOperator(Database &db, qint64 id)
{
    SqlQuery q(db, QStringLiteral("select F_ID,F_Name,F_mem,F_Flag,F_clFlag,F_carS from OperList where F_ID = :id"));
    q.bind(QStringLiteral(":id"), id);
    // No row while the query is still ok means there is no such operator, which is reported as
    // missing; a query error is reported as failed.
    if (!q.execFirstRow())
        return q.ok() ? Read<OperatorRecord>::none(kOpenFailedText, {}, MessKind::Error)
                      : Read<OperatorRecord>::error(kOpenFailedText, q.error());
    OperatorRecord out;
    out.id = q.value(0).toLongLong();
    out.name = q.text(1);
    out.remark = q.text(2);
    out.disabled = q.integer(3) != 0;
    out.companyScope = q.integer(4);
    out.companyName = q.text(5);
    // The rights are read by the stored name just loaded.
    const Read<QStringList> rights = heldRightNames(db, out.name);
    if (!rights)
        return Read<OperatorRecord>::from(rights);
    out.rights = *rights;
    return Read<OperatorRecord>::of(out);
}

Result saveOperator(Database &db, const QString &editor, const OperatorSave &save)
{
    const OperatorRecord &op = save.record;
    const QString name = op.name.trimmed();
    if (name.isEmpty())
        return Result::refused(QStringLiteral("操作员名称不能为空！"), kNameField, MessKind::Information);
    // The two boxes are compared as typed, untrimmed; in edit mode two empty boxes pass here and
    // keep the password below.
    if (save.password != save.repeat)
        return Result::refused(QStringLiteral("验正码不正确，请重新确认输入！"), QStringLiteral("edtRepPass"), MessKind::Information);
    if (op.companyScope == 1 && op.companyName.trimmed().isEmpty())
        return Result::refused(QStringLiteral("所属公司名称不能为空！"), {}, MessKind::Information);

    // The built-in administrator is never written here, neither by its row nor by a name in another case.
    QString storedName;
    if (save.editing) {
        const Read<QVariant> stored = readValue(db, QStringLiteral("select F_Name from OperList where F_ID = :id"),
                                                {{QStringLiteral(":id"), op.id}});
        if (stored.failed())
            return Result::failed(kSaveFailedText, stored.detail);
        storedName = stored->toString();
        // The administrator's row is refused whatever new name the form holds.
        if (isAdministrator(storedName))
            return Result::refused(QStringLiteral("此用户为系统默认用户，不能修改和编辑！"), {}, MessKind::Error);
    }
    // A new name equal to the administrator's in any letter case is reported as a duplicate.
    if (isAdministrator(name))
        return Result::refused(QStringLiteral("操作员名称重复，请重新输入！"), kNameField, MessKind::Information);

    const Read<QVariant> found = readValue(db, QStringLiteral("select F_ID from OperList where lower(F_Name) = lower(:name)"),
                                           {{QStringLiteral(":name"), name}});
    if (found.failed())
        return Result::failed(kSaveFailedText, found.detail);
    // Another row with this name in any letter case refuses the save, but while editing, finding
    // the row's own id is allowed: renaming id 5 from Bob to bob finds id 5 and passes.
    if (found && (!save.editing || found->toLongLong() != op.id))
        return Result::refused(QStringLiteral("操作员名称重复，请重新输入！"), kNameField, MessKind::Information);

    // An editor who is not the administrator hands out or takes away only rights he holds himself;
    // every other right of the operator stays as it was.
    if (save.editing) {
        // Checked against the stored name, before any rename.
        const Result outranked = outrankedRefusal(db, editor, storedName);
        if (outranked.failed())
            return Result::failed(kSaveFailedText, outranked.detail);
        if (!outranked)
            return outranked;
    }
    const Read<QStringList> grantable = grantableRightNames(db, editor);
    const Read<QStringList> before = save.editing ? heldRightNames(db, storedName) : Read<QStringList>::of({});
    const Read<std::vector<RightEntry>> all = rightEntries(db);
    // All three reads run first; the first non-empty detail, in this order, fails the save.
    for (const QString &detail : {grantable.detail, before.detail, all.detail})
        if (!detail.isEmpty())
            return Result::failed(kSaveFailedText, detail);
    QStringList rights;
    for (const RightEntry &r : *all) {
        // A right the editor can grant follows the form, and any other right keeps its stored
        // state. Example: rights A, B, C exist; the editor holds A and B; the operator held B and
        // C; the form ticks A. A is added, B removed and C kept, giving A, C in code order.
        const bool wanted = grantable->contains(r.name) ? op.rights.contains(r.name) : before->contains(r.name);
        if (wanted)
            rights << r.name;
    }

    // The password boxes have already matched, so an empty password keeps the stored one only
    // while editing; a new operator's empty password is hashed and stored.
    const bool keepPassword = save.editing && save.password.isEmpty();
    Transaction tx(db);
    Params values = {{QStringLiteral(":fName"), name},
                     {QStringLiteral(":mem"), op.remark},
                     {QStringLiteral(":fFlag"), op.disabled},
                     {QStringLiteral(":clFlag"), op.companyScope},
                     {QStringLiteral(":carS"), op.companyName}};
    // When the password is kept, the update without F_Password is used, so :fPassword is bound
    // only when it is written.
    if (!keepPassword)
        values << qMakePair(QStringLiteral(":fPassword"), QVariant(hashPassword(save.password)));
    Result written;
    if (save.editing) {
        values << qMakePair(QStringLiteral(":iID"), QVariant(op.id));
        written = runStatement(
            db,
            keepPassword ? QStringLiteral("update OperList set F_Name = :fName, F_mem = :mem, F_Flag = :fFlag, F_clFlag = :clFlag, "
                                          "F_carS = :carS where F_ID = :iID")
                         : QStringLiteral("update OperList set F_Name = :fName, F_Password = :fPassword, F_mem = :mem, F_Flag = :fFlag, "
                                          "F_clFlag = :clFlag, F_carS = :carS where F_ID = :iID"),
            values);
    } else {
        written = runStatement(db,
                               QStringLiteral("insert into OperList(F_Name,F_Password,F_mem,F_Flag,F_clFlag,F_carS) "
                                              "values(:fName,:fPassword,:mem,:fFlag,:clFlag,:carS)"),
                               values);
    }
    // Rights are matched by name in any letter case, so rows under the old name of a renamed operator
    // (or left by a deleted one of the same name) would still count: they go.
    const QString clear = QStringLiteral("delete from OperLimit where lower(F_OperName) = lower(:name)");
    // Each statement runs only while the previous one succeeded; the first failure returns before
    // the commit.
    if (written)
        written = runStatement(db, clear, {{QStringLiteral(":name"), name}});
    // storedName is set only when editing; when the name did not change, this second delete finds
    // nothing left.
    if (written && !storedName.isEmpty())
        written = runStatement(db, clear, {{QStringLiteral(":name"), storedName}});
    for (const QString &right : rights) {
        if (!written)
            break;
        // The rights are inserted under the trimmed new name.
        written = runStatement(db, QStringLiteral("insert into OperLimit(F_OperName,F_lmtName) values(:op,:right)"),
                               {{QStringLiteral(":op"), name}, {QStringLiteral(":right"), right}});
    }
    if (!written)
        return written;
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    // Carries the id from the record as given, not one read back after an insert, and the saved
    // name in number.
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
    // The name is put in as given, untrimmed.
    return QStringLiteral("真的要删除当前操作员 \"") + name + QStringLiteral("\" 吗？");
}

Result outrankedRefusal(Database &db, const QString &editor, const QString &name)
{
    if (isAdministrator(editor))
        return Result::success();
    const Read<QStringList> grantable = grantableRightNames(db, editor);
    if (!grantable)
        return Result::failed(kOpenFailedText, grantable.detail);
    const Read<QStringList> held = heldRightNames(db, name);
    if (!held)
        return Result::failed(kOpenFailedText, held.detail);
    // Any held name the editor cannot grant refuses the edit, including names that are not current
    // rights, since grantable holds only current rights.
    for (const QString &right : *held)
        if (!grantable->contains(right))
            return Result::refused(QStringLiteral("该操作员拥有您没有的权限，不能修改和编辑！"), {}, MessKind::Error);
    return Result::success();
}

Result deleteOperator(Database &db, qint64 id)
{
    const Read<QVariant> stored = readValue(db, QStringLiteral("select F_Name from OperList where F_ID = :id"),
                                            {{QStringLiteral(":id"), id}});
    if (stored.failed())
        return Result::failed(kDeleteFailedText, stored.detail);
    // An id with no row is already gone and counts as deleted.
    if (!stored)
        return Result::success(id);
    const QString name = stored->toString();
    if (isAdministrator(name))
        return Result::refused(operatorDeleteRefusal(name), {}, MessKind::Error);
    Transaction tx(db);
    Result removed = runStatement(db, QStringLiteral("delete from OperList where F_ID = :id"), {{QStringLiteral(":id"), id}});
    // The rights rows go by the stored name in any letter case.
    if (removed)
        removed = runStatement(db, QStringLiteral("delete from OperLimit where lower(F_OperName) = lower(:name)"),
                               {{QStringLiteral(":name"), name}});
    QString error;
    if (!removed || !tx.commit(&error))
        return Result::failed(kDeleteFailedText, removed ? error : removed.detail);
    return Result::success(id);
}

Result changeOwnPassword(Database &db, const QString &currentOperator, const QString &oldPassword, const QString &newPassword,
                         const QString &again)
{
    SqlQuery q(db, QStringLiteral("select F_ID,F_Password from OperList where lower(F_Name) = lower(:name)"));
    q.bind(QStringLiteral(":name"), currentOperator.trimmed());
    if (!q.exec())
        return Result::failed(kSaveFailedText, q.error());
    // No such operator: refused with no message.
    if (!q.next())
        return Result::refused({});
    const qint64 id = q.value(0).toLongLong();
    if (!verifyPassword(q.text(1), oldPassword))
        return Result::refused(QStringLiteral("旧口令输入错误，不能更改！"), QStringLiteral("edtOldPass"), MessKind::Warning);
    // The new boxes compare trimmed, but the hash is made from newPassword as typed: 'abc ' and
    // 'abc' match, and 'abc ' is what gets stored.
    if (newPassword.trimmed() != again.trimmed())
        return Result::refused(QStringLiteral("新口令错误，不能更改！"), QStringLiteral("edtNewPass"), MessKind::Information);
    // A single update, run without a transaction.
    const Result written = runStatement(db, QStringLiteral("update OperList set F_Password = :pw where F_ID = :id"),
                                        {{QStringLiteral(":pw"), hashPassword(newPassword)}, {QStringLiteral(":id"), id}});
    if (!written)
        return written;
    Result done = Result::success(id);
    done.message = QStringLiteral("更改口令成功！");
    return done;
}

} // namespace hotel
