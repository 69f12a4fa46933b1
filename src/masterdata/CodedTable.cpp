/*
 * Shared checks, numbering, save and delete for the small coded tables (room types, floors) that
 * rooms reference by code. A save runs inside one transaction: checks, a duplicate lookup, the
 * update or insert, and for edits that change the code the move of the rooms to the new code. A
 * code another row already holds is not an error to the user: the result carries the next free
 * code with renumbered set and nothing is stored. If the statement or the commit fails, the
 * duplicate lookup runs again outside the transaction before the save error is reported. Deletes
 * refuse while any room in t_KFinfo still uses the row's code.
 */
#include "masterdata/CodedTable.h"

#include "data/Database.h"
#include "data/Formats.h"

namespace hotel {

namespace {

// The panel's fields a refusal gives the focus.
const QString kCodeField = QStringLiteral("edtCode");
const QString kNameField = QStringLiteral("edtName");

// Refusals default to an information message; the focus names the panel field to return to.
Result refused(const QString &message, const QString &focus, MessKind kind = MessKind::Information)
{
    return Result::refused(message, focus, kind);
}

// Every save failure shows kSaveFailedText, with the database text as detail.
Result failed(const QString &detail)
{
    return Result::failed(kSaveFailedText, detail);
}

// The code is taken by another row: hand back the next free one, silently.
Result codeTaken(Database &db, const CodedTable &table)
{
    // If no next code can be read, the refusal carries that message as a warning with the focus on
    // the code.
    const Read<QString> next = nextTableCode(db, table);
    if (!next)
        return refused(next.message, kCodeField, MessKind::Warning);
    // Not saved, nothing to show: the next free code, marked as renumbered.
    Result r = Result::refused(QString(), kCodeField);
    // The free code travels in number; the message stays empty so the caller can put it into the
    // code box silently.
    r.number = *next;
    r.renumbered = true;
    return r;
}

// F_ID of the row holding the code; 0 when none.
Read<qint64> rowWithCode(Database &db, const CodedTable &table, const QString &code)
{
    const Read<QVariant> r = readValue(db, QStringLiteral("select F_ID from %1 where F_code = :code").arg(table.table),
                                       {{QStringLiteral(":code"), code}});
    // failed() separates a database error from "no row"; no row gives 0.
    if (r.failed())
        return Read<qint64>::from(r);
    return Read<qint64>::of(r ? r->toLongLong() : 0);
}

QString inUseText(const CodedTable &table, const QString &name, int rooms)
{
    // For example kindName "楼层", name N and 3 rooms give "楼层 " plus quoted(N) plus " 还有 3
    // 间客房在用，不能删除！".
    return table.kindName + QLatin1Char(' ') + quoted(name) + QStringLiteral(" 还有 ") + QString::number(rooms)
        + QStringLiteral(" 间客房在用，不能删除！");
}

} // namespace

Result checkCodedRecord(const CodedTable &table, const CodedRecord &record)
{
    const QString code = record.code.trimmed();
    if (code.isEmpty())
        return refused(table.emptyCodeText, kCodeField);
    // QString::right gives the last codeWidth characters, or the whole code when it is shorter;
    // with width 3, "X001" passes on "001" and "A1B" is refused.
    if (!isAllDigits(code.right(table.codeWidth)))
        return refused(table.notDigitsText, kCodeField);
    if (record.name.trimmed().isEmpty())
        return refused(table.emptyNameText, kNameField);
    return Result::success();
}

Read<QString> nextTableCode(Database &db, const CodedTable &table)
{
    return nextCode(db, table.table, QStringLiteral("F_code"), table.codeWidth);
}

Result saveCodedRecord(Database &db, const CodedTable &table, const CodedRecord &record, bool editing)
{
    const Result check = checkCodedRecord(table, record);
    if (!check.ok)
        return check;
    const QString code = record.code.trimmed();
    const QString name = record.name.trimmed();

    QString error;
    bool statementFailed = false;
    qint64 savedId = 0;
    {
        // The block scope ends the transaction before the fallback duplicate check below runs.
        Transaction tx(db);
        if (!tx.isActive())
            return failed(tx.error());

        const Read<qint64> holder = rowWithCode(db, table, code);
        if (!holder)
            return failed(holder.detail);
        // A code held by the row being edited is its own; for example editing id 5 with code "003"
        // held by id 5 passes, held by id 7 it is renumbered.
        if (*holder > 0 && !(editing && *holder == record.id)) {
            // Rolled back first, so the next-code read runs outside this transaction.
            tx.rollback();
            return codeTaken(db, table);
        }

        QString oldCode;
        if (editing) {
            // The stored code is read so a code change can be detected and carried to the rooms.
            const Read<QVariant> old = readValue(db, QStringLiteral("select F_code from %1 where F_ID = :id").arg(table.table),
                                                 {{QStringLiteral(":id"), record.id}});
            if (old.failed())
                return failed(old.detail);
            if (!old)
                return refused(QStringLiteral("该记录已被其他操作删除，本次修改未保存！"), {}, MessKind::Warning);
            oldCode = old->toString();
        }

        // Inserts get kReturningId appended so returnedId can give the new F_ID.
        SqlQuery save(db, editing ? table.updateSql : table.insertSql + kReturningId);
        save.bind(QStringLiteral(":code"), code).bind(QStringLiteral(":name"), name);
        // The table's own values are bound by their names, e.g. the floors' :mem.
        for (const auto &value : record.values)
            save.bind(value.first, value.second);
        if (editing)
            save.bind(QStringLiteral(":id"), record.id);
        if (!save.exec()) {
            statementFailed = true;
            error = save.error();
        } else if (!editing) {
            savedId = save.returnedId();
        } else if (oldCode != code && !table.roomColumn.isEmpty()) {
            // Rooms reference the code; without this they would drop out of every list.
            const Result moved = runStatement(db, QStringLiteral("update t_KFinfo set %1 = :new where %1 = :old").arg(table.roomColumn),
                                              {{QStringLiteral(":new"), code}, {QStringLiteral(":old"), oldCode}});
            statementFailed = !moved;
            error = moved.detail;
        }
        if (!statementFailed) {
            if (editing)
                savedId = record.id;
            // A failed commit also counts as a failed statement, with its text in error.
            if (!tx.commit(&error))
                statementFailed = true;
        }
    }
    // A failure is first checked against a code now held by another row, which turns into the
    // renumbered result instead of an error.
    if (statementFailed) {
        // Another desk may have stored the code in the meantime (the unique index refused ours).
        const Read<qint64> holder = rowWithCode(db, table, code);
        if (holder && *holder > 0 && !(editing && *holder == record.id))
            return codeTaken(db, table);
        return failed(error);
    }
    // Success carries the row's id and the trimmed code as stored.
    return Result::success(savedId, code);
}

Result codedRecordDeleteRefusal(Database &db, const CodedTable &table, qint64 id)
{
    // One query reads the row's name and the count of rooms whose roomColumn holds its code.
    SqlQuery q(db,
               QStringLiteral("select c.F_name, (select count(*) from t_KFinfo k where k.%2 = c.F_code) "
                              "from %1 c where c.F_ID = :id")
                   .arg(table.table, table.roomColumn));
    q.bind(QStringLiteral(":id"), id);
    // No row and no error means the row is gone already, which allows the delete.
    if (!q.execFirstRow())
        return q.ok() ? Result::success(id) : Result::failed(kDeleteFailedText, q.error());
    const int rooms = q.integer(1);
    return rooms > 0 ? Result::refused(inUseText(table, q.text(0), rooms)) : Result::success(id);
}

Result deleteCodedRecord(Database &db, const CodedTable &table, qint64 id)
{
    // The room check sits inside the delete statement, so a room added after the separate refusal
    // check still blocks it.
    SqlQuery del(db,
                 QStringLiteral("delete from %1 where F_ID = :id and not exists "
                                "(select 1 from t_KFinfo k where k.%2 = %1.F_code)")
                     .arg(table.table, table.roomColumn));
    del.bind(QStringLiteral(":id"), id);
    if (!del.exec())
        return Result::failed(kDeleteFailedText, del.error());
    // Nothing deleted means either rooms use the code or the row is gone; the refusal check tells
    // which.
    if (del.rowsAffected() == 0) {
        // Unless rooms use it, it is gone already (another desk deleted it): the list just needs reopening.
        const Result why = codedRecordDeleteRefusal(db, table, id);
        if (!why)
            return why;
    }
    return Result::success(id);
}

} // namespace hotel
