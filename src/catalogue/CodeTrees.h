#pragma once

// Code trees of t_treecode (the goods categories "goodtype"): three code characters per level, each node
// with its backslash path. Loading and numbering are the data layer's; here are the changes.

#include "data/Result.h"

#include <QString>
#include <QStringList>

namespace hotel {

class Database;

inline const QString kGoodsTreeKind = QStringLiteral("goodtype");
inline const QString kGoodsTreeRoot = QStringLiteral("商品类型");
inline const QString kTreeRootPath = QStringLiteral("\\\\"); // two backslashes

// Path of a node named name below a node with parentPath: "\\A" + "\" + name, with any run of three
// backslashes reduced to two (so below the root "\\" it is "\\" + name).
QString treeChildPath(const QString &parentPath, const QString &name);

// A typed node name: empty gives "类型名称不能为空！", a backslash (the path separator) is refused too.
// The refusal focuses the name box of the node dialog; ok when the name can be used.
Result treeNameRefusal(const QString &name);

enum class TreeAdd { Sibling = 1, Child = 2 };

struct TreeNodeSaved {
    Result result;
    QString code;
    QString path;
};
// Adds a node next to (Sibling) or below (Child) the node with selectedCode ("" or "000" for the root,
// which takes children only), named name, under parentPath (the path the new node hangs below).
TreeNodeSaved addTreeNode(Database &db, const QString &kind, const QString &selectedCode, TreeAdd mode, const QString &parentPath,
                          const QString &name);
// Renames a node; its path becomes parentPath + name. Nothing is written when the path stays the same
// (trimmed, any letter case). Children keep their stored paths.
TreeNodeSaved renameTreeNode(Database &db, const QString &kind, const QString &code, const QString &parentPath, const QString &oldPath,
                             const QString &name);
// Deletes a node and every node below it (codes that begin with its code) of one tree.
Result deleteTreeNode(Database &db, const QString &kind, const QString &code);

// The names of a node called name and of every node below it (all nodes of that name), for filtering
// goods by a category and its subcategories.
Read<QStringList> treeBranchNames(Database &db, const QString &kind, const QString &name);
// Every node name of a tree, for the category drop-down.
Read<QStringList> treeNames(Database &db, const QString &kind);
// The last name of a path ("\\饮料\啤酒" -> "啤酒").
QString treePathLeaf(const QString &path);

} // namespace hotel
