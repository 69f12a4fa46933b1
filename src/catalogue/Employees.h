#pragma once

// The staff register t_employee: number, name, sex, department, post, phone, note, the inactive flag and
// a photo (BMP or JPEG bytes with its file name).

#include "data/Numbering.h"
#include "data/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace hotel {

class Database;
struct BoundQuery;

struct Employee {
    qint64 id = 0;
    QString code;          // F_Code
    QString name;          // F_Name
    QString sex;           // F_Sex, "男" or "女"
    QString dept;          // F_dept, from the code list "dept"
    QString duty;          // F_duty, from the code list "empduty"
    QString phone;         // F_phone
    QString memo;          // F_Mem, kept untrimmed
    bool inactive = false; // F_Flag, "停用"
    QString imagePath;     // F_imagePath: the photo's file name, without folder
    QByteArray photo;      // F_empImage, in the format imagePath's extension names
};

// The register's search types, in ComboBox1 order.
enum class EmployeeSearch { Code = 0, Name, Sex, Dept, Duty, Memo };
QStringList employeeSearchItems(); // "编  号", "姓  名", "性  别", "部  门", "职  务", "备  注"

// The list: number and the choices begin with the text, name and note contain it; inactive employees
// only when asked; ordered by number.
BoundQuery employeeListQuery(int searchType, const QString &text, bool includeInactive);
// The choices of the drop-down for 部门 and 职务 (names the employees carry); a failed lookup says
// kOperationFailedText.
Read<QStringList> employeeSearchChoices(Database &db, EmployeeSearch type);

// The next number from the highest one stored, 3 digits at the end ("041" -> "042").
Read<QString> nextEmployeeCode(Database &db);

// Missing, with the message for the user, when another desk deleted it.
Read<Employee> loadEmployee(Database &db, qint64 id);

// Saves a new employee (id 0) or the one with that id, in the order of the checks. With automatic
// numbering a taken number is replaced silently by the next free one: the result is refused with
// renumbered set, the new number in `number` and no message; a second save stores it.
Result saveEmployee(Database &db, const Employee &employee, bool autoNumbering);
Result deleteEmployee(Database &db, qint64 id);

} // namespace hotel
