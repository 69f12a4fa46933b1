/*
 * Reads and writes the staff register t_employee: the filtered list, the drop-down choices, one
 * record, the next number, saving and deleting. employeeListQuery turns a search index into a
 * Conditions filter. loadEmployee and saveEmployee map the Employee fields to columns, and both
 * drop the photo when storedPhotoFormat finds no kept format for its path. saveEmployee validates
 * the number first. Then, in one transaction, it looks for another row with the same number before
 * inserting (id 0) or updating by id.
 */
#include "catalogue/Employees.h"

#include "data/Conditions.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/SqlQuery.h"

#include <QFileInfo>

namespace hotel {

QStringList employeeSearchItems()
{
    // The order must match EmployeeSearch (0 to 5), because employeeListQuery casts the combo
    // index straight to that enum.
    return {QStringLiteral("编  号"), QStringLiteral("姓  名"), QStringLiteral("性  别"),
            QStringLiteral("部  门"), QStringLiteral("职  务"), QStringLiteral("备  注")};
}

BoundQuery employeeListQuery(int searchType, const QString &text, bool includeInactive)
{
    Conditions c;
    // An index outside 0 to 5 reaches the default branch and adds no text condition, so only the
    // inactive filter applies.
    switch (static_cast<EmployeeSearch>(searchType)) {
    case EmployeeSearch::Code: c.like(QStringLiteral("F_Code"), text, Match::Prefix); break;
    case EmployeeSearch::Name: c.like(QStringLiteral("F_Name"), text, Match::Contains); break;
    case EmployeeSearch::Sex: c.like(QStringLiteral("F_Sex"), text, Match::Prefix); break;
    case EmployeeSearch::Dept: c.like(QStringLiteral("F_dept"), text, Match::Prefix); break;
    case EmployeeSearch::Duty: c.like(QStringLiteral("F_duty"), text, Match::Prefix); break;
    case EmployeeSearch::Memo: c.like(QStringLiteral("F_Mem"), text, Match::Contains); break;
    default: break;
    }
    // Active employees are stored with F_Flag 0; saveEmployee writes 1 for inactive ones.
    if (!includeInactive)
        c.add(QStringLiteral("F_Flag = %1"), {0});
    return c.query(QStringLiteral("select * from t_employee"), QStringLiteral("order by F_Code"));
}

Read<QStringList> employeeSearchChoices(Database &db, EmployeeSearch type)
{
    // Sex has a fixed pair of choices. Dept reads department names, and every other type reads
    // post names from F_duty.
    if (type == EmployeeSearch::Sex)
        return Read<QStringList>::of({QStringLiteral("男"), QStringLiteral("女")});
    const QString sql = type == EmployeeSearch::Dept
        ? QStringLiteral("select distinct F_dept from t_employee where F_dept <> '' order by F_dept")
        : QStringLiteral("select distinct F_duty from t_employee where F_duty <> '' order by F_duty");
    Read<QStringList> choices = readTexts(db, {sql, {}}, true);
    // Only the message is replaced; the driver error stays in the detail.
    if (choices.failed())
        choices.message = kOperationFailedText;
    return choices;
}

Read<QString> nextEmployeeCode(Database &db)
{
    return nextCode(db, QStringLiteral("t_employee"), QStringLiteral("F_Code"), 3);
}

Read<Employee> loadEmployee(Database &db, qint64 id)
{
    SqlQuery q(db,
               QStringLiteral("select F_ID, F_Code, F_Name, F_Sex, F_dept, F_duty, F_phone, F_Mem, F_Flag, "
                              "F_imagePath, F_empImage from t_employee where F_ID = :id"));
    q.bind(QStringLiteral(":id"), id);
    // No row with a working query means the record is gone (another desk deleted it); a query
    // failure gives the open-failed text instead.
    if (!q.execFirstRow())
        return q.ok() ? Read<Employee>::none(QStringLiteral("此员工已不存在，可能已被其他用户删除！"), {}, MessKind::Error)
                      : Read<Employee>::error(kOpenFailedText, q.error());
    Employee e;
    // The column indexes follow the order of the select above.
    e.id = q.value(0).toLongLong();
    e.code = q.text(1);
    e.name = q.text(2);
    e.sex = q.text(3);
    e.dept = q.text(4);
    e.duty = q.text(5);
    e.phone = q.text(6);
    e.memo = q.text(7);
    // Any non-zero flag counts as inactive.
    e.inactive = q.integer(8) != 0;
    e.imagePath = q.text(9);
    // A photo of a format the record does not keep is forgotten with its path.
    if (storedPhotoFormat(e.imagePath).isEmpty())
        e.imagePath.clear();
    else
        e.photo = q.value(10).toByteArray();
    return Read<Employee>::of(e);
}

Result saveEmployee(Database &db, const Employee &employee, bool autoNumbering)
{
    // The number is trimmed before every check and stored trimmed.
    const QString code = employee.code.trimmed();
    const QString focus = QStringLiteral("edtcode");
    if (code.isEmpty())
        return Result::refused(QStringLiteral("当前员工编号不能为空！"), focus, MessKind::Information);
    // For example, "E041" passes and "E4" is refused for being shorter than three. "A0B1" is
    // refused too, since its last three characters "0B1" are not all digits.
    if (autoNumbering && (code.size() < 3 || !isAllDigits(code.right(3))))
        return Result::refused(QStringLiteral("采用自动编号，编号最后三位必须全为数字！"), focus, MessKind::Information);

    // The duplicate lookup and the write share this transaction.
    Transaction tx(db);
    if (!tx.isActive())
        return Result::failed(kSaveFailedText, tx.error());
    // Excluding the record's own id means re-saving an employee under an unchanged number is not a
    // duplicate. A new employee passes id 0 here.
    const Read<QVariant> taken = readValue(db, QStringLiteral("select F_ID from t_employee where F_Code = :code and F_ID <> :id"),
                                           {{QStringLiteral(":code"), code}, {QStringLiteral(":id"), employee.id}});
    if (taken.failed())
        return Result::failed(kSaveFailedText, taken.detail);
    if (taken) {
        if (!autoNumbering)
            return Result::refused(QStringLiteral("员工编号重复，请重新输入！"), focus, MessKind::Information);
        // Nothing is written in this pass; the new number only goes back to the caller.
        const Read<QString> next = nextEmployeeCode(db);
        if (!next)
            return Result::refused(next.message, focus, MessKind::Warning);
        // Refused with focus on the number box and an empty message; the replacement number
        // travels in `number`.
        Result r = Result::refused(QString(), focus);
        r.renumbered = true;
        r.number = *next;
        return r;
    }

    // A NULL value of byte-array type is written when the path has no kept format or no photo
    // bytes, so an unusable photo is cleared in the row.
    const QString format = storedPhotoFormat(employee.imagePath);
    const QVariant photo = (format.isEmpty() || employee.photo.isEmpty()) ? QVariant(QMetaType(QMetaType::QByteArray))
                                                                          : QVariant(employee.photo);
    // The memo goes in untrimmed, unlike the other texts. The path is reduced to the file name by
    // QFileInfo, so "C:/pics/a.jpg" is stored as "a.jpg".
    Params params = {{QStringLiteral(":code"), code},
                     {QStringLiteral(":name"), employee.name.trimmed()},
                     {QStringLiteral(":sex"), employee.sex.trimmed()},
                     {QStringLiteral(":dept"), employee.dept.trimmed()},
                     {QStringLiteral(":duty"), employee.duty.trimmed()},
                     {QStringLiteral(":phone"), employee.phone.trimmed()},
                     {QStringLiteral(":mem"), employee.memo},
                     {QStringLiteral(":flag"), employee.inactive ? 1 : 0},
                     {QStringLiteral(":path"), QFileInfo(employee.imagePath).fileName()},
                     {QStringLiteral(":image"), photo}};
    qint64 id = employee.id;
    if (employee.id == 0) {
        // insertRow returns the new row's id, and that id becomes the result's id.
        const Read<qint64> inserted = insertRow(db,
                                                QStringLiteral("insert into t_employee(F_Code, F_Name, F_Sex, F_duty, F_dept, F_phone, "
                                                               "F_Mem, F_Flag, F_imagePath, F_empImage) values(:code, :name, :sex, :duty, "
                                                               ":dept, :phone, :mem, :flag, :path, :image)"),
                                                params);
        if (!inserted)
            return inserted.result();
        id = *inserted;
    } else {
        // :id is added only for the update, because the insert has no such placeholder.
        params << qMakePair(QStringLiteral(":id"), QVariant(employee.id));
        const Result updated = runStatement(db,
                                            QStringLiteral("update t_employee set F_Code = :code, F_Name = :name, F_Sex = :sex, "
                                                           "F_dept = :dept, F_phone = :phone, F_duty = :duty, F_Mem = :mem, "
                                                           "F_Flag = :flag, F_imagePath = :path, F_empImage = :image where F_ID = :id"),
                                            params);
        if (!updated)
            return updated;
    }
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    // Success carries the row id and the trimmed number actually stored.
    return Result::success(id, code);
}

Result deleteEmployee(Database &db, qint64 id)
{
    Result done = runStatement(db, QStringLiteral("delete from t_employee where F_ID = :id"), {{QStringLiteral(":id"), id}});
    if (!done) {
        // A failed delete keeps the driver error in its detail under the generic delete text.
        done.message = kDeleteFailedText;
        return done;
    }
    return Result::success(id);
}

} // namespace hotel
