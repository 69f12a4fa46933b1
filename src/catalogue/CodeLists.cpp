/*
 * Reads and writes the t_code table, where each code list is the set of rows sharing one F_type.
 * codeListTabs pairs each tab label with its type, the queries and name reads filter on that type,
 * and the save and delete write rows of it. isPointsEntry checks a typed text on its own.
 */
#include "catalogue/CodeLists.h"

#include "data/Database.h"
#include "data/SqlQuery.h"

namespace hotel {

const QList<CodeListTab> &codeListTabs()
{
    // Built once, on first call; each entry pairs a padded tab label with its F_type.
    static const QList<CodeListTab> tabs = {
        {QStringLiteral(" 部    门 "), QStringLiteral("dept")},      {QStringLiteral(" 职    务 "), QStringLiteral("empduty")},
        {QStringLiteral(" 客房状态 "), QStringLiteral("kfstatus")},  {QStringLiteral(" 民    族 "), QStringLiteral("minzu")},
        {QStringLiteral(" 项目类型 "), QStringLiteral("goodtype")},  {QStringLiteral(" 项目单位 "), QStringLiteral("unit")},
        {QStringLiteral(" 客户来源 "), QStringLiteral("khlaiyuan")}, {QStringLiteral(" 证件类型 "), QStringLiteral("khzjtype")},
        {QStringLiteral(" 收款方式 "), QStringLiteral("sktype")},    {QStringLiteral(" 兑换积分 "), kPointsCodeType},
        {QStringLiteral(" 班    次 "), QStringLiteral("banci")},     {QStringLiteral(" 特殊符号 "), QStringLiteral("abSheet1")},
    };
    return tabs;
}

BoundQuery codeListQuery(const QString &type)
{
    return {QStringLiteral("select F_ID, F_type, F_name from t_code where F_type = :type order by F_ID"), {{QStringLiteral(":type"), type}}};
}

Read<QStringList> codeListNames(Database &db, const QString &type)
{
    // Returns the distinct, non-empty names of the type, in name order.
    return readTexts(db,
                     {QStringLiteral("select distinct F_name from t_code where F_name <> '' and F_type = :type "
                                     "order by F_name"),
                      {{QStringLiteral(":type"), type}}},
                     true);
}

Result saveCodeList(Database &db, const QString &type, const QList<CodeEntry> &entries)
{
    // Every entry is written inside one transaction, so the first failure returns before the
    // commit.
    Transaction tx(db);
    if (!tx.isActive())
        return Result::failed(kSaveFailedText, tx.error());
    for (const CodeEntry &entry : entries) {
        Result written = Result::success();
        // Rows with an id are updated even when their name is blank. New rows are inserted only
        // when the trimmed name is non-empty, so blank new lines are dropped.
        if (entry.id > 0)
            written = runStatement(
                db, QStringLiteral("update t_code set F_type = :type, F_name = :name where F_ID = :id"),
                {{QStringLiteral(":type"), type}, {QStringLiteral(":name"), entry.name.trimmed()}, {QStringLiteral(":id"), entry.id}});
        else if (!entry.name.trimmed().isEmpty())
            written = runStatement(db, QStringLiteral("insert into t_code(F_type, F_name) values(:type, :name)"),
                                   {{QStringLiteral(":type"), type}, {QStringLiteral(":name"), entry.name.trimmed()}});
        if (!written)
            return written;
    }
    QString error;
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    return Result::success();
}

Result deleteCodeEntry(Database &db, qint64 id)
{
    // On failure the rest of the result is kept but the message becomes the generic delete text;
    // success carries the deleted id.
    Result done = runStatement(db, QStringLiteral("delete from t_code where F_ID = :id"), {{QStringLiteral(":id"), id}});
    if (!done) {
        done.message = kDeleteFailedText;
        return done;
    }
    return Result::success(id);
}

bool isPointsEntry(const QString &text)
{
    // Only ASCII digits and '.' pass, with at most one '.': "12.5" gives true, while "1.2.3" and
    // full-width digits give false. An empty text gives true.
    int points = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (!c.isDigit() || c.unicode() > 0x7f)
            return false;
    }
    return points <= 1;
}

} // namespace hotel
