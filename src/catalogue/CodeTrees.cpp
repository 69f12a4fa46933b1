/*
 * Changes the code trees kept in t_treecode (adding, renaming and deleting nodes) and reads node
 * names for filters and drop-downs. Each row holds a code, a trimmed name, a backslash path built
 * by treeChildPath and a kind in F_flag; every statement here filters by that kind, so trees of
 * different kinds never touch. addTreeNode checks the name with treeNameRefusal and refuses
 * siblings of the root before any database work. It then takes a code from nextTreeCode and
 * inserts the row, inside one transaction with a table lock on engines other than SQLite. Deletion
 * removes the node together with every row whose code begins with its code.
 */
#include "catalogue/CodeTrees.h"

#include "data/Database.h"
#include "data/Formats.h"
#include "data/Services.h"
#include "data/SqlQuery.h"

namespace hotel {

namespace {

// The user-facing text for every database failure in this file; the driver's own error travels
// separately as the result's detail.
const QString kTreeFailedText = QStringLiteral("数据连接失败，请与作者联系... ");

// The root may be selected as an empty code or as "000", and both count alike. The root refuses
// sibling adds, renames and deletes, and nextTreeCode gets an empty node for it.
bool isRootCode(const QString &code)
{
    return code.isEmpty() || code == QLatin1String("000");
}

} // namespace

QString treeChildPath(const QString &parentPath, const QString &name)
{
    // Joining adds one separator, so below the root "\\" the name "饮料" first gives three
    // backslashes, which the loop turns into "\\饮料". Below "\\饮料" a name "啤酒" gives "\\饮料\啤酒" and
    // nothing is replaced. The loop repeats because a single replace can leave three backslashes
    // behind when the run is longer.
    QString path = parentPath + QLatin1Char('\\') + name;
    const QString three = QStringLiteral("\\\\\\");
    while (path.contains(three))
        path.replace(three, kTreeRootPath);
    return path;
}

Result treeNameRefusal(const QString &name)
{
    // The widget name the caller focuses when the name is refused. A name of spaces only counts as
    // empty, and a backslash would split the stored path.
    const QString field = QStringLiteral("edtCaption");
    if (name.trimmed().isEmpty())
        return Result::refused(QStringLiteral("类型名称不能为空！"), field, MessKind::Information);
    if (name.contains(QLatin1Char('\\')))
        return Result::refused(QStringLiteral("类型名称不能包含“\\”！"), field, MessKind::Information);
    return Result::success();
}

TreeNodeSaved addTreeNode(Database &db, const QString &kind, const QString &selectedCode, TreeAdd mode, const QString &parentPath,
                          const QString &name)
{
    TreeNodeSaved saved;
    saved.result = treeNameRefusal(name);
    if (!saved.result)
        return saved;
    // Checked before the transaction, so a refused sibling of the root costs no database work.
    if (mode == TreeAdd::Sibling && isRootCode(selectedCode)) {
        saved.result = Result::refused(QStringLiteral("不能增加根节点的同类节点，该节点只能增加子节点！"), {}, MessKind::Information);
        return saved;
    }
    // The highest-code lookup in nextTreeCode and the insert must see the same table state, so
    // both run inside this transaction.
    Transaction tx(db);
    if (!tx.isActive()) {
        saved.result = Result::failed(kTreeFailedText, tx.error());
        return saved;
    }
    // Desks adding nodes at once take turns from here to the commit, so no two read the same highest
    // code (SQLite's immediate transaction already does; the unique key is the last guard).
    if (!db.isSqlite()) {
        QString error;
        if (!db.exec(QStringLiteral("lock table t_treecode in share row exclusive mode"), &error)) {
            saved.result = Result::failed(kTreeFailedText, error);
            return saved;
        }
    }
    QString message;
    // The mode is passed as its enum value: 1 for Sibling, 2 for Child.
    const QString node = isRootCode(selectedCode) ? QString() : selectedCode;
    saved.code = nextTreeCode(db, node, kind, static_cast<int>(mode), &message);
    // An empty code means nextTreeCode could not number the node. Its own message is shown when it
    // gave one, otherwise the generic failure text.
    if (saved.code.isEmpty()) {
        saved.result = Result::refused(message.isEmpty() ? kTreeFailedText : message, {}, MessKind::Error);
        return saved;
    }
    // The trimmed name is used both here and in the insert, so the path's last part always equals
    // the stored name.
    saved.path = treeChildPath(parentPath, name.trimmed());
    const Result inserted = runStatement(db,
                                         QStringLiteral("insert into t_treecode(F_code, F_name, F_likecode, F_flag) "
                                                        "values(:code, :name, :path, :kind)"),
                                         {{QStringLiteral(":code"), saved.code},
                                          {QStringLiteral(":name"), name.trimmed()},
                                          {QStringLiteral(":path"), saved.path},
                                          {QStringLiteral(":kind"), kind}});
    // The error starts out as the insert's detail. Because of the short-circuit, the commit is
    // only tried after a successful insert, and it then overwrites the text with its own error.
    QString error = inserted.detail;
    if (!inserted || !tx.commit(&error)) {
        saved.result = Result::failed(kTreeFailedText, error);
        return saved;
    }
    saved.result = Result::success(0, saved.code);
    return saved;
}

TreeNodeSaved renameTreeNode(Database &db, const QString &kind, const QString &code, const QString &parentPath, const QString &oldPath,
                             const QString &name)
{
    TreeNodeSaved saved;
    // The code is set before the checks, so the caller gets it back even when the rename is
    // refused.
    saved.code = code;
    saved.result = treeNameRefusal(name);
    if (!saved.result)
        return saved;
    if (isRootCode(code)) {
        saved.result = Result::refused(QStringLiteral("根节点不能修改！"), {}, MessKind::Information);
        return saved;
    }
    saved.path = treeChildPath(parentPath, name.trimmed());
    // Because the comparison is trimmed and ignores case, renaming "Beer" to "beer " writes
    // nothing and still reports success.
    if (saved.path.trimmed().compare(oldPath.trimmed(), Qt::CaseInsensitive) == 0) {
        saved.result = Result::success(0, code);
        return saved;
    }
    const Result updated = runStatement(db,
                                        QStringLiteral("update t_treecode set F_name = :name, F_likecode = :path "
                                                       "where F_code = :code and F_flag = :kind"),
                                        {{QStringLiteral(":name"), name.trimmed()},
                                         {QStringLiteral(":path"), saved.path},
                                         {QStringLiteral(":code"), code},
                                         {QStringLiteral(":kind"), kind}});
    if (!updated) {
        saved.result = Result::failed(kTreeFailedText, updated.detail);
        return saved;
    }
    saved.result = Result::success(0, code);
    return saved;
}

Result deleteTreeNode(Database &db, const QString &kind, const QString &code)
{
    if (isRootCode(code))
        return Result::refused(QStringLiteral("根节点不能删除！"), {}, MessKind::Information);
    // The prefix pattern uses '!' as the LIKE escape. For code "001" it removes "001" itself and
    // every code starting with "001", such as "001002", but only within this kind.
    Result done = runStatement(db, QStringLiteral("delete from t_treecode where F_code like :code escape '!' and F_flag = :kind"),
                               {{QStringLiteral(":code"), likePrefixPattern(code)}, {QStringLiteral(":kind"), kind}});
    if (!done)
        done.message = kTreeFailedText;
    return done;
}

Read<QStringList> treeBranchNames(Database &db, const QString &kind, const QString &name)
{
    // Codes of the nodes with that name; every row whose code begins with one of them belongs below.
    return readTexts(db,
                     {QStringLiteral("select distinct b.F_name from t_treecode a, t_treecode b "
                                     "where a.F_flag = :kind and b.F_flag = :kind2 and a.F_name = :name "
                                     "and substr(b.F_code, 1, length(a.F_code)) = a.F_code"),
                      {{QStringLiteral(":kind"), kind}, {QStringLiteral(":kind2"), kind}, {QStringLiteral(":name"), name.trimmed()}}},
                     true);
}

Read<QStringList> treeNames(Database &db, const QString &kind)
{
    // Ordering by code puts each parent before its children when codes extend their parent's code,
    // e.g. "001" < "001001" < "002". Rows with empty names are skipped.
    return readTexts(db,
                     {QStringLiteral("select F_name from t_treecode where F_flag = :kind and F_name <> '' "
                                     "order by F_code"),
                      {{QStringLiteral(":kind"), kind}}},
                     true);
}

QString treePathLeaf(const QString &path)
{
    // Returns the text after the last backslash. A path without any backslash comes back whole,
    // and the root path "\\" gives an empty string.
    return path.section(QLatin1Char('\\'), -1);
}

} // namespace hotel
