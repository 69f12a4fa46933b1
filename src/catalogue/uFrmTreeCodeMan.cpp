/*
 * A dialog for maintaining the goods category tree, and for picking one category from it. The tree
 * is rebuilt from the database by reload after every successful add, rename or delete, and reload
 * selects the affected node by its code. The top-level item is the root: it cannot be renamed,
 * deleted, given a sibling or picked, and updateButtons keeps the rename and delete buttons
 * disabled while it is current. In picking mode, the OK button, a double click or Enter go through
 * confirm, which accepts only a non-root node; pick then returns that node's path.
 */
#include "catalogue/uFrmTreeCodeMan.h"

#include "catalogue/CodeTrees.h"
#include "catalogue/uDLGenterCaption.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "data/Result.h"
#include "ui/CodeTree.h"
#include "ui/FieldKit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace hotel {

namespace {

// Only the single top-level item has no parent, so this identifies the root; a null item is not
// the root.
bool isRoot(const QTreeWidgetItem *item)
{
    return item && !item->parent();
}

// A depth-first search that returns the first node with this code, checking the node itself before
// its children.
QTreeWidgetItem *findIn(QTreeWidgetItem *item, const QString &code)
{
    if (!item)
        return nullptr;
    if (codeTreeNode(item).code == code)
        return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem *found = findIn(item->child(i), code))
            return found;
    return nullptr;
}

// Unlike findIn, this does not stop at the first match: every node with this path is selected, and
// each of them is expanded together with all its ancestors. An empty path selects nothing.
void selectPath(QTreeWidgetItem *item, const QString &path, QTreeWidget *tree)
{
    if (!item)
        return;
    if (!path.isEmpty() && codeTreeNode(item).path == path) {
        tree->setCurrentItem(item);
        item->setSelected(true);
        for (QTreeWidgetItem *up = item; up; up = up->parent())
            up->setExpanded(true);
    }
    for (int i = 0; i < item->childCount(); ++i)
        selectPath(item->child(i), path, tree);
}

// Root, a first-level node with children (open when selected), and the other nodes.
void setNodeIcons(QTreeWidgetItem *item, const QStyle *style)
{
    if (!item)
        return;
    QIcon icon;
    if (!item->parent()) {
        icon = style->standardIcon(QStyle::SP_DriveHDIcon);
    } else if (!item->parent()->parent() && item->childCount() > 0) {
        icon = style->standardIcon(QStyle::SP_DirClosedIcon);
        icon.addPixmap(style->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    } else {
        icon = style->standardIcon(QStyle::SP_FileIcon);
        icon.addPixmap(style->standardPixmap(QStyle::SP_FileLinkIcon), QIcon::Selected);
    }
    item->setIcon(0, icon);
    for (int i = 0; i < item->childCount(); ++i)
        setNodeIcons(item->child(i), style);
}

} // namespace

TFrmTreeCodeMan::TFrmTreeCodeMan(TdmData &dm, const QString &kind, bool picking, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_kind(kind), m_picking(picking), m_tree(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("FrmTreeCodeMan"));
    setWindowTitle(QStringLiteral("商品类型资料"));
    auto *layout = new QHBoxLayout(this);

    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setMinimumSize(280, 360);
    layout->addWidget(m_tree, 1);

    auto *side = new QVBoxLayout;
    auto button = [this, side](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        side->addWidget(b);
        return b;
    };
    m_sibling = button("btnAddSame", QStringLiteral("添加同类(&A)"));
    QPushButton *child = button("btnAddChild", QStringLiteral("添加子类(&C)"));
    m_rename = button("btnEdit", QStringLiteral("修    改(&E)"));
    m_delete = button("btnDelete", QStringLiteral("删除(包含子类)"));
    auto *hint = new QLabel(QStringLiteral("    增加节点，需先选中左边框里的节点成灰色，然后才能选择增加同级节点或子节点"), this);
    hint->setWordWrap(true);
    hint->setMaximumWidth(160);
    side->addWidget(hint);
    side->addStretch(1);
    QPushButton *ok = button("btnOK", QStringLiteral("确定"));
    QPushButton *cancel = button("btnCancel", QStringLiteral("取消"));
    // OK and Cancel exist only for picking; when managing, the dialog is closed by its window
    // frame or Escape.
    ok->setVisible(picking);
    cancel->setVisible(picking);
    layout->addLayout(side);

    connect(m_sibling, &QPushButton::clicked, this, &TFrmTreeCodeMan::addSibling);
    connect(child, &QPushButton::clicked, this, &TFrmTreeCodeMan::addChild);
    connect(m_rename, &QPushButton::clicked, this, &TFrmTreeCodeMan::renameNode);
    connect(m_delete, &QPushButton::clicked, this, &TFrmTreeCodeMan::deleteNode);
    connect(ok, &QPushButton::clicked, this, [this] { confirm(true); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click goes through confirm(false), which does nothing outside picking mode and
    // ignores the root silently.
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { confirm(false); });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { updateButtons(); });

    auto *menu = new QMenu(this);
    menu->addAction(QStringLiteral("添加同类(&A)"), this, &TFrmTreeCodeMan::addSibling);
    menu->addAction(QStringLiteral("添加子类(&C)"), this, &TFrmTreeCodeMan::addChild);
    menu->addAction(QStringLiteral("修    改"), this, &TFrmTreeCodeMan::renameNode);
    menu->addAction(QStringLiteral("删除(包含子类)"), this, &TFrmTreeCodeMan::deleteNode);
    connect(m_tree, &QTreeWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &pos) { menu->exec(m_tree->viewport()->mapToGlobal(pos)); });
    // Ctrl+S opens rename, the same as the 修改 button.
    auto *renameKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(renameKey, &QShortcut::activated, this, &TFrmTreeCodeMan::renameNode);

    // An empty code selects nothing while loading, so the root is made current afterwards; that
    // change also refreshes the buttons.
    reload(QString());
    if (m_tree->topLevelItem(0))
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    resize(500, 440);
}

void TFrmTreeCodeMan::reload(const QString &selectCode)
{
    LoadCodeTree(m_tree, m_dm.db(), kGoodsTreeRoot, m_kind);
    // Icons are set after each reload because LoadCodeTree creates new items.
    setNodeIcons(m_tree->topLevelItem(0), style());
    if (QTreeWidgetItem *item = findNode(selectCode)) {
        m_tree->setCurrentItem(item);
        // Only the ancestors are expanded; the selected node itself keeps its children collapsed.
        for (QTreeWidgetItem *up = item->parent(); up; up = up->parent())
            up->setExpanded(true);
    }
    updateButtons();
}

QTreeWidgetItem *TFrmTreeCodeMan::findNode(const QString &code) const
{
    return code.isEmpty() ? nullptr : findIn(m_tree->topLevelItem(0), code);
}

void TFrmTreeCodeMan::updateButtons()
{
    // With no current item the buttons are treated as if the root were selected, so rename and
    // delete stay disabled.
    const bool root = !m_tree->currentItem() || isRoot(m_tree->currentItem());
    m_rename->setEnabled(!root);
    m_delete->setEnabled(!root);
}

void TFrmTreeCodeMan::addSibling()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    const CodeTreeNode node = codeTreeNode(item);
    if (isRoot(item)) {
        ShowMess(QStringLiteral("不能增加根节点的同类节点，该节点只能增加子节点！"), MessKind::Information);
        return;
    }
    const QString name = TDLGenterCaption::ask(
        QStringLiteral("添加 ") + node.code + QLatin1Char(' ') + node.caption + QStringLiteral(" 同类"), QString(), this);
    // A blank or cancelled name leaves the tree unchanged.
    if (name.trimmed().isEmpty())
        return;
    // On success, the reload selects the new node by the code the save returned.
    const TreeNodeSaved saved = addTreeNode(m_dm.db(), m_kind, node.code, TreeAdd::Sibling, CodeTreePath(item, 2), name);
    if (showResult(this, saved.result))
        reload(saved.code);
}

void TFrmTreeCodeMan::addChild()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    const CodeTreeNode node = codeTreeNode(item);
    const QString name = TDLGenterCaption::ask(
        QStringLiteral("添加 ") + node.code + QLatin1Char(' ') + node.caption + QStringLiteral(" 子类"), QString(), this);
    if (name.trimmed().isEmpty())
        return;
    // A child of the root is stored with an empty parent code and the fixed root path, not with
    // the root node's own values.
    const QString parentPath = isRoot(item) ? kTreeRootPath : node.path;
    const TreeNodeSaved saved = addTreeNode(m_dm.db(), m_kind, isRoot(item) ? QString() : node.code, TreeAdd::Child, parentPath, name);
    if (showResult(this, saved.result))
        reload(saved.code);
}

void TFrmTreeCodeMan::renameNode()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || isRoot(item))
        return;
    const CodeTreeNode node = codeTreeNode(item);
    const QString name = TDLGenterCaption::ask(
        QStringLiteral("修改类别 ") + node.code + QLatin1Char(' ') + node.caption + QStringLiteral(" 子类"), node.caption, this);
    if (name.trimmed().isEmpty())
        return;
    // The root is excluded above, so the item always has a parent here.
    const QString parentPath = codeTreeNode(item->parent()).path;
    const TreeNodeSaved saved = renameTreeNode(m_dm.db(), m_kind, node.code, parentPath, node.path, name);
    // The code is unchanged by a rename, so the same node is selected again after the reload.
    if (showResult(this, saved.result))
        reload(node.code);
}

void TFrmTreeCodeMan::deleteNode()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || isRoot(item))
        return;
    const CodeTreeNode node = codeTreeNode(item);
    // A leaf is named in the question; a node with children gets a warning that all of them will
    // be deleted too.
    const QString question = item->childCount() == 0
        ? QStringLiteral("真的要删除当前节点 “") + node.code + node.caption + QStringLiteral("” 吗？")
        : QStringLiteral("此节点包含有子节点，真的要删除所有的子节点吗？");
    // Only an explicit No stops the delete.
    if (ShowMess(question, MessKind::Question) == kAnswerNo)
        return;
    if (showResult(this, deleteTreeNode(m_dm.db(), m_kind, node.code)))
        reload(codeTreeNode(item->parent()).code);
}

void TFrmTreeCodeMan::confirm(bool fromButton)
{
    // In managing mode, Enter and double clicks are ignored.
    if (!m_picking)
        return;
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item || isRoot(item)) {
        // The root is no category: the button says so, a double click or Enter just ignores it.
        if (fromButton)
            ShowMess(QStringLiteral("不能选择根节点！"), MessKind::Information);
        return;
    }
    accept();
}

void TFrmTreeCodeMan::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: confirm(false); return;
    case Qt::Key_Delete:
        // Delete is ignored when the root or nothing is current, following the button's state.
        if (m_delete->isEnabled())
            deleteNode();
        return;
    default: QDialog::keyPressEvent(event);
    }
}

QString TFrmTreeCodeMan::pick(const QString &currentPath)
{
    selectPath(m_tree->topLevelItem(0), currentPath, m_tree);
    if (exec() != QDialog::Accepted)
        return currentPath;
    // Reached only after confirm accepted, so the current item is a non-root node.
    return codeTreeNode(m_tree->currentItem()).path;
}

} // namespace hotel
