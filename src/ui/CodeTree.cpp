/*
 * Builds a QTreeWidget from flat code rows, using each code's length to set its depth. Each node's
 * length, code, caption and path are stored as item data, so codeTreeNode can read them back and
 * CodeTreePath can join captions from a node up to level 1. LoadCodeTree has to fill the tree
 * first; on items it did not fill, the other two give empty data.
 */
#include "ui/CodeTree.h"

#include "data/Messages.h"
#include "data/Services.h"
#include "ui/FieldKit.h"

#include <QTreeWidget>

namespace hotel {

namespace {

// The roles start just past Qt::UserRole, so they never overlap Qt's own roles; the later ones
// follow in order.
enum NodeRole { LengthRole = Qt::UserRole + 1, CodeRole, CaptionRole, PathRole };

void storeNode(QTreeWidgetItem *item, const CodeTreeNode &node)
{
    item->setText(0, node.caption);
    item->setData(0, LengthRole, node.length);
    item->setData(0, CodeRole, node.code);
    item->setData(0, CaptionRole, node.caption);
    item->setData(0, PathRole, node.path);
}

} // namespace

CodeTreeNode codeTreeNode(const QTreeWidgetItem *item)
{
    CodeTreeNode node;
    if (!item)
        return node;
    node.length = item->data(0, LengthRole).toInt();
    node.code = item->data(0, CodeRole).toString();
    node.caption = item->data(0, CaptionRole).toString();
    node.path = item->data(0, PathRole).toString();
    return node;
}

bool LoadCodeTree(QTreeWidget *tree, Database &db, const QString &rootCaption, const QString &kind)
{
    if (!tree)
        return false;
    tree->clear();
    auto *root = new QTreeWidgetItem(tree);
    // The root gets length 0, so the first row is always longer than the previous node and goes
    // under the root.
    storeNode(root, {0, QStringLiteral("000"), rootCaption, QStringLiteral("\\\\")});
    root->setExpanded(true);
    const Read<std::vector<TreeCodeRow>> rows = treeCodeRows(db, kind);
    if (!showResult(nullptr, rows))
        return false;
    QTreeWidgetItem *previous = root;
    int previousLength = 0;
    for (const TreeCodeRow &row : *rows) {
        const int length = static_cast<int>(row.code.size());
        QTreeWidgetItem *parent = nullptr;
        // The order of the rows decides the shape. A longer code goes under the previous node, an
        // equal one beside it, and a shorter one walks up. Example: codes 001, 001001, 002 have
        // lengths 3, 6, 3. 001001 goes under 001, and 002 walks up to 001 and takes 001's parent,
        // the root.
        if (length > previousLength) {
            parent = previous;
        } else if (length == previousLength) {
            parent = previous->parent() ? previous->parent() : root;
        } else {
            // Up from the previous node to the one on this level; its parent takes the new node.
            QTreeWidgetItem *walk = previous;
            // When no ancestor has the same length, the walk stops at the root, and the new node
            // goes under the root.
            while (walk && walk != root && codeTreeNode(walk).length != length)
                walk = walk->parent();
            parent = (walk && walk != root && walk->parent()) ? walk->parent() : root;
        }
        auto *item = new QTreeWidgetItem(parent);
        storeNode(item, {length, row.code, row.name, row.path});
        if (parent == root)
            item->setExpanded(true);
        previous = item;
        previousLength = length;
    }
    root->setExpanded(true);
    return true;
}

QString CodeTreePath(const QTreeWidgetItem *node, int mode)
{
    // Example: for B below A, mode 1 on B gives the captions A, B, and mode 2 on B gives only A.
    const QTreeWidgetItem *start = (mode == 2 && node) ? node->parent() : node;
    QStringList captions;
    // Up to the level-1 node: the root (without a parent) is not part of the path.
    for (const QTreeWidgetItem *item = start; item && item->parent(); item = item->parent())
        captions.prepend(codeTreeNode(item).caption);
    return codeTreePath(captions);
}

} // namespace hotel
