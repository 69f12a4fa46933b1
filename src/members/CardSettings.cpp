/*
 * Loads, validates, saves and deletes card levels (T_jibie) and discount schemes (T_youhui), and
 * looks up names, rates and terms for the member windows. Saves and deletes follow one order: form
 * checks first, then the system-row check against kSystemCode, then duplicate checks against other
 * rows, and only then the write inside a Transaction that is committed explicitly. Refusals come
 * back as Information results that carry the entry to focus. Renaming a scheme also rewrites the
 * members' F_YHtype in the same transaction. Lookups by name take the first row in F_code order
 * when names repeat.
 */
#include "members/CardSettings.h"

#include "data/Database.h"
#include "data/Formats.h"

namespace hotel {

namespace {

// The system-row texts are shared by the pre-dialog guards and by the save and delete paths, so
// each path shows the same message.
const QString kLevelSystemEdit = QStringLiteral("无卡用户等级为系统默认，不能修改！");
const QString kLevelSystemDelete = QStringLiteral("无卡用户等级为系统默认，不能删除！");
const QString kSchemeSystemEdit = QStringLiteral("不优惠方式为系统默认，不能修改！");
const QString kSchemeSystemDelete = QStringLiteral("不优惠方式为系统默认，不能删除！");

// Every validation refusal in this file is an Information message; focus is the widget the caller
// moves the cursor to, or empty when there is none.
Result info(const QString &text, const QString &focus)
{
    return Result::refused(text, focus, MessKind::Information);
}

// Whether another row of table than editId has this value in column.
Read<bool> otherRowHas(Database &db, const char *table, const char *column, const QString &value, qint64 editId)
{
    // Excluding editId lets an edited row keep its own code or name; a new row passes 0, so only
    // rows with F_ID 0 would be skipped.
    const Read<QVariant> r = readValue(
        db, QStringLiteral("select count(*) from %1 where %2 = :v and F_ID <> :id").arg(QLatin1String(table), QLatin1String(column)),
        {{QStringLiteral(":v"), value}, {QStringLiteral(":id"), editId}});
    // A failed read passes its error on; an empty result counts as not taken, and any count above
    // 0 counts as taken.
    return r.failed() ? Read<bool>::from(r) : Read<bool>::of(r && r->toLongLong() > 0);
}

// The stored row being edited is the system row.
bool isSystemRow(Database &db, const char *table, qint64 id)
{
    // A failed read or a missing row gives false, so the save continues and the later checks
    // decide.
    const Read<QVariant> r = readValue(db, QStringLiteral("select F_code from %1 where F_ID = :id").arg(QLatin1String(table)),
                                       {{QStringLiteral(":id"), id}});
    return r && r->toString().trimmed() == kSystemCode;
}

// Looks only at the code text the caller passes, without reading the database.
Result guard(const QString &code, const QString &text)
{
    return code.trimmed() == kSystemCode ? info(text, QString()) : Result::success();
}

// A level and a scheme both need their code and name.
Result checkCodeAndName(const QString &code, const QString &name)
{
    // Callers trim first, so text made only of spaces is refused as empty here.
    if (code.isEmpty())
        return info(QStringLiteral("编号不能为空！"), QStringLiteral("edtCode"));
    if (name.isEmpty())
        return info(QStringLiteral("名称不能为空！"), QStringLiteral("edtName"));
    return Result::success();
}

} // namespace

BoundQuery levelListQuery()
{
    return {QStringLiteral("select * from T_jibie order by F_code"), {}};
}

BoundQuery schemeListQuery()
{
    return {QStringLiteral("select * from T_youhui order by F_code"), {}};
}

Read<LevelForm> loadLevel(Database &db, qint64 id)
{
    SqlQuery q(db, QStringLiteral("select F_code,F_name,F_rate,F_begin,F_end from T_jibie where F_ID = :id"));
    q.bind(QStringLiteral(":id"), id);
    // No row with q.ok() means another desk removed it, which gives Missing with no message; a
    // query error gives kOpenFailedText.
    if (!q.execFirstRow())
        return q.ok() ? Read<LevelForm>::none() : Read<LevelForm>::error(kOpenFailedText, q.error());
    return Read<LevelForm>::of({q.text(0).trimmed(), q.text(1).trimmed(), q.number(2), q.number(3), q.number(4)});
}

Read<SchemeForm> loadScheme(Database &db, qint64 id)
{
    SqlQuery q(db, QStringLiteral("select F_code,F_name,F_type,F_rate,F_price1,F_price2 from T_youhui where F_ID = :id"));
    q.bind(QStringLiteral(":id"), id);
    if (!q.execFirstRow())
        return q.ok() ? Read<SchemeForm>::none() : Read<SchemeForm>::error(kOpenFailedText, q.error());
    // F_type is read twice so that the form's type and terms.type agree after a load.
    return Read<SchemeForm>::of(
        {q.text(0).trimmed(), q.text(1).trimmed(), q.integer(2), SchemeTerms{q.integer(2), q.number(3), q.number(4), q.number(5)}});
}

Result levelGuard(const QString &code, bool deleting)
{
    return guard(code, deleting ? kLevelSystemDelete : kLevelSystemEdit);
}

Result schemeGuard(const QString &code, bool deleting)
{
    return guard(code, deleting ? kSchemeSystemDelete : kSchemeSystemEdit);
}

Result saveLevel(Database &db, const LevelForm &form, qint64 editId)
{
    const QString code = form.code.trimmed();
    const QString name = form.name.trimmed();
    if (Result named = checkCodeAndName(code, name); !named)
        return named;
    // Negative rates are refused as well, with the same message.
    if (form.rate <= 0)
        return info(QStringLiteral("折扣率不能为0！"), QStringLiteral("rceRate"));
    // A bound of 0 is open and skips the check: begin 0 with end 500 passes, begin 600 with end
    // 500 is refused.
    if (form.begin != 0 && form.end != 0 && form.begin > form.end)
        return info(QStringLiteral("区间下限必须大于区间上限！"), QStringLiteral("rceBegin"));
    // The stored code is checked, not the typed one, so the system row cannot be edited by first
    // changing its code in the form.
    if (editId != 0 && isSystemRow(db, "T_jibie", editId))
        return info(kLevelSystemEdit, QString());
    const Read<bool> taken = otherRowHas(db, "T_jibie", "F_code", code, editId);
    if (taken.failed())
        return Result::failed(kSaveFailedText, taken.detail);
    if (*taken)
        return info(QStringLiteral("等级编号重复，请重新输入！"), QStringLiteral("edtCode"));

    // The transaction opens only after every check has passed, so a refusal touches no data.
    Transaction tx(db);
    SqlQuery q(db,
               editId == 0 ? QStringLiteral("insert into T_jibie(F_code,F_name,F_rate,F_begin,F_end) "
                                            "values(:code,:name,:rate,:begin,:end)")
                           : QStringLiteral("update T_jibie set F_code = :code, F_name = :name, F_rate = :rate, "
                                            "F_begin = :begin, F_end = :end where F_ID = :id"));
    q.bind(QStringLiteral(":code"), code)
        .bind(QStringLiteral(":name"), name)
        .bind(QStringLiteral(":rate"), form.rate)
        .bind(QStringLiteral(":begin"), form.begin)
        .bind(QStringLiteral(":end"), form.end);
    if (editId != 0)
        q.bind(QStringLiteral(":id"), editId);
    if (!q.exec())
        return Result::failed(kSaveFailedText, q.error());
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    // The id is editId, which is 0 for an insert; the code is the trimmed one that was written.
    return Result::success(editId, code);
}

Result saveScheme(Database &db, const SchemeForm &form, qint64 editId)
{
    const QString code = form.code.trimmed();
    const QString name = form.name.trimmed();
    if (Result named = checkCodeAndName(code, name); !named)
        return named;
    // This covers -1 (nothing chosen) and any value outside the three scheme types.
    if (form.type < SchemeType::DepositBonus || form.type > SchemeType::CountCard)
        return info(QStringLiteral("优惠种类不能为空！"), QStringLiteral("cbbType"));
    const SchemeTerms &t = form.terms;
    // Each type requires only the fields its credit uses: a deposit bonus needs the rate,
    // consumption-to-cash needs both prices, and a count card needs the payment in price1 and the
    // uses in rate.
    switch (form.type) {
    case SchemeType::DepositBonus:
        if (t.rate <= 0)
            return info(QStringLiteral("系数必须大于0！"), QStringLiteral("rceRate"));
        break;
    case SchemeType::ConsumptionToCash:
        if (t.price1 <= 0)
            return info(QStringLiteral("累计消费必须大于0！"), QStringLiteral("cePrice1"));
        if (t.price2 <= 0)
            return info(QStringLiteral("转换现金数必须大于0！"), QStringLiteral("cePrice2"));
        break;
    default:
        if (t.price1 <= 0)
            return info(QStringLiteral("交费数必须大于0！"), QStringLiteral("cePrice11"));
        if (t.rate <= 0)
            return info(QStringLiteral("可消费次数必须大于0！"), QStringLiteral("rceRate1"));
        break;
    }
    if (editId != 0 && isSystemRow(db, "T_youhui", editId))
        return info(kSchemeSystemEdit, QString());
    // Both duplicate reads run before either refusal, so a read error is reported as a save
    // failure before any duplicate message, and a duplicate code is reported before a duplicate
    // name.
    const Read<bool> codeTaken = otherRowHas(db, "T_youhui", "F_code", code, editId);
    if (codeTaken.failed())
        return Result::failed(kSaveFailedText, codeTaken.detail);
    const Read<bool> nameTaken = otherRowHas(db, "T_youhui", "F_name", name, editId);
    if (nameTaken.failed())
        return Result::failed(kSaveFailedText, nameTaken.detail);
    if (*codeTaken)
        return info(QStringLiteral("优惠方式编号重复，请重新输入！"), QStringLiteral("edtCode"));
    if (*nameTaken)
        return info(QStringLiteral("优惠方式名称重复，请重新输入！"), QStringLiteral("edtName"));

    // The copy takes form.type so that the stored description is built for the chosen type,
    // whatever type the terms carried before.
    SchemeTerms terms = t;
    terms.type = form.type;
    Transaction tx(db);
    SqlQuery q(db,
               editId == 0 ? QStringLiteral("insert into T_youhui(F_code,F_name,F_type,F_rate,F_price1,F_price2,F_memo1) "
                                            "values(:code,:name,:type,:rate,:price1,:price2,:memo1)")
                           : QStringLiteral("update T_youhui set F_code = :code, F_name = :name, F_type = :type, "
                                            "F_rate = :rate, F_price1 = :price1, F_price2 = :price2, F_memo1 = :memo1 "
                                            "where F_ID = :id"));
    q.bind(QStringLiteral(":code"), code)
        .bind(QStringLiteral(":name"), name)
        .bind(QStringLiteral(":type"), form.type)
        .bind(QStringLiteral(":rate"), terms.rate)
        .bind(QStringLiteral(":price1"), terms.price1)
        .bind(QStringLiteral(":price2"), terms.price2)
        .bind(QStringLiteral(":memo1"), schemeDescription(terms));
    if (editId != 0)
        q.bind(QStringLiteral(":id"), editId);
    // Members name their scheme: a new name goes to them in the same save, or their next top-up would
    // find no scheme and the delete guard would no longer see them.
    const Read<QVariant> oldName = editId != 0
        ? readValue(db, QStringLiteral("select F_name from T_youhui where F_ID = :id"), {{QStringLiteral(":id"), editId}})
        : Read<QVariant>::none();
    // The old name is read before the update runs, because afterwards the row already holds the
    // new name.
    if (oldName.failed())
        return Result::failed(kSaveFailedText, oldName.detail);
    if (!q.exec())
        return Result::failed(kSaveFailedText, q.error());
    // A new scheme has no previous name, and an unchanged name after trimming needs no rename.
    const QString previous = oldName ? oldName->toString().trimmed() : QString();
    if (!previous.isEmpty() && previous != name) {
        // Matching on trim(F_YHtype) also rewrites stored names that carry spaces; a failure
        // returns before the commit, so the scheme and its members change together or not at all.
        if (const Result renamed = runStatement(db, QStringLiteral("update t_member set F_YHtype = :new where trim(F_YHtype) = :old"),
                                                {{QStringLiteral(":new"), name}, {QStringLiteral(":old"), previous}});
            !renamed)
            return renamed;
    }
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    return Result::success(editId, code);
}

namespace {

// Deletes a level or scheme row unless it is the system row or a member names it in memberColumn.
Result deleteTermsRow(Database &db, const char *table, qint64 id, const char *memberColumn, const QString &systemText,
                      const QString &inUseCaption)
{
    // Code and name are read so that the system row can be refused and the members that use the
    // name can be counted.
    SqlQuery row(db, QStringLiteral("select F_code,F_name from %1 where F_ID = :id").arg(QLatin1String(table)));
    row.bind(QStringLiteral(":id"), id);
    if (!row.exec())
        return Result::failed(kDeleteFailedText, row.error());
    // A row already removed by another desk counts as deleted and gives success with no message.
    if (!row.next())
        return Result::success();
    const QString code = row.text(0).trimmed();
    const QString name = row.text(1).trimmed();
    if (code == kSystemCode)
        return info(systemText, QString());
    const Read<QVariant> users = readValue(
        db, QStringLiteral("select count(*) from t_member where trim(%1) = :name").arg(QLatin1String(memberColumn)),
        {{QStringLiteral(":name"), name}});
    if (users.failed())
        return Result::failed(kDeleteFailedText, users.detail);
    // A row still in use is refused as a Warning that states the caption, the quoted name and the
    // member count, for example 3 members of a scheme.
    if (users->toLongLong() > 0)
        return Result::refused(inUseCaption + quoted(name) + QStringLiteral(" 正被 ") + users->toString()
                                   + QStringLiteral(" 位会员使用，不能删除！"),
                               QString(), MessKind::Warning);
    // Only the delete runs inside the transaction; the in-use check runs before it.
    Transaction tx(db);
    const Result deleted = runStatement(db, QStringLiteral("delete from %1 where F_ID = :id").arg(QLatin1String(table)),
                                        {{QStringLiteral(":id"), id}});
    if (deleted.failed())
        return Result::failed(kDeleteFailedText, deleted.detail);
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kDeleteFailedText, error);
    return Result::success(id, code);
}

} // namespace

Result deleteLevel(Database &db, qint64 id)
{
    // Levels are matched by the members' F_jibie column and schemes by F_YHtype.
    return deleteTermsRow(db, "T_jibie", id, "F_jibie", kLevelSystemDelete, QStringLiteral("会员卡等级 "));
}

Result deleteScheme(Database &db, qint64 id)
{
    return deleteTermsRow(db, "T_youhui", id, "F_YHtype", kSchemeSystemDelete, QStringLiteral("优惠方式 "));
}

Read<QStringList> levelNames(Database &db)
{
    // Rows with an empty name are left out of the list.
    return readTexts(db, {QStringLiteral("select F_name from T_jibie where F_name <> '' order by F_code"), {}}, true);
}

Read<QStringList> schemeNamesForKind(Database &db, int cardKind)
{
    // Count cards may choose only CountCard schemes; every other card kind gets all the other
    // scheme types.
    const QString sql = cardKind == CardKind::Count ? QStringLiteral("select F_name from T_youhui where F_type = :t order by F_code")
                                                    : QStringLiteral("select F_name from T_youhui where F_type <> :t order by F_code");
    return readTexts(db, {sql, {{QStringLiteral(":t"), SchemeType::CountCard}}}, true);
}

double levelRate(Database &db, const QString &level)
{
    // A read failure and an unknown name both give 0.
    const Read<QVariant> r = readValue(db, QStringLiteral("select F_rate from T_jibie where F_name = :n order by F_code"),
                                       {{QStringLiteral(":n"), level.trimmed()}});
    return r ? r->toDouble() : 0.0;
}

Read<SchemeTerms> schemeByName(Database &db, const QString &name)
{
    const QString trimmed = name.trimmed();
    // An empty name gives Missing without running a query.
    if (trimmed.isEmpty())
        return Read<SchemeTerms>::none();
    SqlQuery q(db, QStringLiteral("select F_type,F_rate,F_price1,F_price2 from T_youhui where F_name = :n order by F_code"));
    q.bind(QStringLiteral(":n"), trimmed);
    if (!q.execFirstRow())
        return q.ok() ? Read<SchemeTerms>::none() : Read<SchemeTerms>::error(kOpenFailedText, q.error());
    // The column order matches SchemeTerms {type, rate, price1, price2}, the same order loadScheme
    // builds.
    return Read<SchemeTerms>::of({q.integer(0), q.number(1), q.number(2), q.number(3)});
}

QString schemeDescriptionByName(Database &db, const QString &name)
{
    const Read<QVariant> r = readValue(db, QStringLiteral("select F_memo1 from T_youhui where F_name = :n order by F_code"),
                                       {{QStringLiteral(":n"), name.trimmed()}});
    // Returns the F_memo1 text that saveScheme wrote from schemeDescription, or an empty string
    // when no scheme has the name or the read fails.
    return r ? r->toString() : QString();
}

} // namespace hotel
