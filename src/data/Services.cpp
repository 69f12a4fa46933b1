/*
 * Shared helpers over the open database: rights checks, the work log, combo lookup and code trees
 * with three characters per level. operatorHasRight and the tree functions read through readValue
 * and SqlQuery. writeWorkLog writes through runStatement and may run inside a caller's
 * transaction. nextTreeCode finds the largest code at the wanted level and returns the next serial
 * after it.
 */
#include "data/Services.h"

#include "data/Messages.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Numbering.h"
#include "data/SqlQuery.h"

namespace hotel {

bool isAdministrator(const QString &operatorName)
{
    // This matches the operator that seedDatabase creates as admin.
    return operatorName.trimmed().compare(QLatin1String("admin"), Qt::CaseInsensitive) == 0;
}

Read<bool> operatorHasRight(Database &db, const QString &operatorName, const QString &code)
{
    // Grants are linked by right name: the join maps OperLimit's F_lmtName onto the Limits row,
    // whose code is then tested. Operator names compare in lower case.
    const Read<QVariant> r = readValue(db,
                                       QStringLiteral("select count(*) from OperLimit o join Limits l on o.F_lmtName = l.F_name "
                                                      "where lower(o.F_OperName) = lower(:op) and l.F_code = :code"),
                                       {{QStringLiteral(":op"), operatorName.trimmed()}, {QStringLiteral(":code"), code.trimmed()}});
    if (r.failed())
        return Read<bool>::from(r);
    return Read<bool>::of(r.found() && r->toLongLong() > 0);
}

void writeWorkLog(Database &db, const QString &operatorName, const QString &text)
{
    // A closed database drops the line silently, like every other failure here.
    if (!db.isOpen())
        return;
    // Inside a save's transaction a failed statement would doom the whole transaction on PostgreSQL:
    // the line gets a savepoint of its own, so a line that cannot be stored never costs the save.
    const bool guarded = db.transactionDepth() > 0 && !db.isSqlite();
    // If the savepoint cannot be set, the line is dropped so the caller's transaction is not put
    // at risk.
    if (guarded && !db.exec(QStringLiteral("SAVEPOINT work_log")))
        return;
    const bool stored =
        runStatement(
            db, QStringLiteral("insert into LogREC(F_EmpName,F_OperType,F_OperDate) values(:EmpName,:OperType,:OperDate)"),
            {{QStringLiteral(":EmpName"), operatorName}, {QStringLiteral(":OperType"), text}, {QStringLiteral(":OperDate"), nowText()}})
            .ok;
    // Release keeps the line. Rolling back to the savepoint removes only the failed insert and
    // leaves the outer transaction usable.
    if (guarded)
        db.exec(stored ? QStringLiteral("RELEASE SAVEPOINT work_log") : QStringLiteral("ROLLBACK TO SAVEPOINT work_log"));
}

int findComboEntry(const QStringList &entries, const QString &text)
{
    const QString wanted = text.trimmed().toLower();
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].trimmed().toLower() == wanted)
            return static_cast<int>(i);
    return -1;
}

Read<std::vector<TreeCodeRow>> treeCodeRows(Database &db, const QString &kind)
{
    std::vector<TreeCodeRow> rows;
    // Sorted by code, a parent comes before its children, since "001" sorts before "001001" and
    // that before "002".
    SqlQuery q(db, QStringLiteral("select F_code,F_name,F_likecode from t_treecode where F_flag = :kind order by F_code"));
    q.bind(QStringLiteral(":kind"), kind);
    if (!q.exec())
        return Read<std::vector<TreeCodeRow>>::error(kOperationFailedText, q.error());
    while (q.next())
        rows.push_back({q.text(0), q.text(1), q.text(2)});
    return Read<std::vector<TreeCodeRow>>::of(std::move(rows));
}

QString codeTreePath(const QStringList &captionsFromTop)
{
    // Starts with one backslash and adds one before each caption, so {"A"} gives two backslashes
    // followed by A.
    QString path = QStringLiteral("\\");
    for (const QString &caption : captionsFromTop)
        path += QLatin1Char('\\') + caption;
    return path;
}

QString nextTreeCode(Database &db, const QString &nodeCode, const QString &kind, int mode, QString *message)
{
    // Mode 1 reads the parent's level (nodeCode less its last three characters); mode 2 reads the
    // node's own children. The length limit keeps deeper descendants out of max().
    const QString base = mode == 1 ? nodeCode.left(std::max<qsizetype>(0, nodeCode.size() - 3)) : nodeCode;
    const Read<QVariant> r = readValue(
        db,
        QStringLiteral(
            "select max(F_code) from t_treecode where F_code like :base escape '!' and F_flag = :kind and length(F_code) <= :len"),
        {{QStringLiteral(":base"), likePrefixPattern(base)},
         {QStringLiteral(":kind"), kind},
         {QStringLiteral(":len"), static_cast<int>(base.size() + 3)}});
    if (r.failed()) {
        if (message)
            *message = kOperationFailedText;
        return {};
    }
    // A null max, when no code matches, converts to an empty text.
    QString m = r->toString();
    if (mode == 1) {
        if (m.size() != nodeCode.size())
            m = m.left(nodeCode.size());
    } else if (!nodeCode.isEmpty() && m.size() == nodeCode.size()) {
        // A node with no children yet comes back as its own max; adding "000" makes the next
        // serial that of its first child.
        m += QStringLiteral("000");
    }
    QString head;
    // Example: mode 2 on "001" with children "001001" and "001002" gives head "001" and m "002",
    // so the result is "001" followed by the serial after "002".
    if (m.size() < 3) {
        m.clear();
    } else {
        head = m.left(m.size() - 3);
        m = m.right(3);
    }
    // When the level has no code at all, the result is the first serial, "001", appended to base.
    if (m.isEmpty())
        return head.isEmpty() ? base + QStringLiteral("001") : head + QStringLiteral("001");
    QString serial;
    if (!incrementSerial(m, serial)) {
        if (message)
            *message = QStringLiteral("本级编号已用完（最多999个），不能再增加！");
        return {};
    }
    return head + serial;
}

} // namespace hotel
