#pragma once

// The flat code lists of t_code (one list per F_type) behind the program's drop-down lists.

#include "data/Result.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hotel {

class Database;
struct BoundQuery;

// One tab of the list editor: its caption and the F_type it keeps.
struct CodeListTab {
    QString caption; // " 部    门 "
    QString type;    // "dept"
};
const QList<CodeListTab> &codeListTabs();
// The tab whose entries are numbers (spend per point): only digits and one point.
inline const QString kPointsCodeType = QStringLiteral("xftype");

// The entries of one list, in the order the database returns them (F_ID, F_type, F_name).
BoundQuery codeListQuery(const QString &type);
// The non-blank names of one list, for a drop-down.
Read<QStringList> codeListNames(Database &db, const QString &type);

// An entry as the editor holds it until 保存: id 0 for an entry added meanwhile.
struct CodeEntry {
    qint64 id = 0;
    QString name;
};
// Stores the editor's held entries in one transaction: every entry gets the list's type, changed names
// are written, new entries inserted (blank new entries are dropped).
Result saveCodeList(Database &db, const QString &type, const QList<CodeEntry> &entries);
// Deletes one entry at once. Records that copied the name keep their text.
Result deleteCodeEntry(Database &db, qint64 id);

// Whether text is a number as the points tab takes it: digits with at most one point.
bool isPointsEntry(const QString &text);

} // namespace hotel
