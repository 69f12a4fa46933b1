#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace hotel {

class Database;

// What each node of a code tree carries (3 code characters per level below the root).
struct CodeTreeNode {
    int length = 0; // length of the code; 0 for the root
    QString code;   // "000" for the root
    QString caption;
    QString path; // stored F_likecode; "\\" (two backslashes) for the root
};

// Rebuilds the tree from t_treecode rows of one kind (F_flag): a root with rootCaption, then every
// code under its parent, level-1 nodes expanded. A failed read shows "操作失败，请检查数据连接... ".
bool LoadCodeTree(QTreeWidget *tree, Database &db, const QString &rootCaption, const QString &kind);
// The node data LoadCodeTree stored on an item (an empty node for nullptr).
CodeTreeNode codeTreeNode(const QTreeWidgetItem *item);
// Backslash path of a node's captions up to level 1: "\\A\B" for B below A. Mode 1 starts at the
// node, mode 2 at its parent.
QString CodeTreePath(const QTreeWidgetItem *node, int mode);

} // namespace hotel
