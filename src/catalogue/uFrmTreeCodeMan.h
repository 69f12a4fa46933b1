#pragma once

#include <QDialog>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace hotel {

class TdmData;

// "商品类型资料": the goods category tree with its four commands (add sibling, add child, rename,
// delete with children) and, in picker use, 确定 / 取消 returning the chosen node's path.
class TFrmTreeCodeMan : public QDialog {
    Q_OBJECT
public:
    TFrmTreeCodeMan(TdmData &dm, const QString &kind, bool picking, QWidget *parent = nullptr);

    // Shows the tree with every node whose path is currentPath selected and expanded; returns the
    // chosen node's path, or currentPath when cancelled.
    QString pick(const QString &currentPath);
    QTreeWidget *tree() const { return m_tree; }
    // The node with this code (nullptr when none).
    QTreeWidgetItem *findNode(const QString &code) const;

    void addSibling();
    void addChild();
    void renameNode();
    void deleteNode();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void reload(const QString &selectCode);
    void confirm(bool fromButton);
    void updateButtons();

    TdmData &m_dm;
    QString m_kind;
    bool m_picking;
    QTreeWidget *m_tree;
    QPushButton *m_rename;
    QPushButton *m_delete;
    QPushButton *m_sibling;
};

} // namespace hotel
