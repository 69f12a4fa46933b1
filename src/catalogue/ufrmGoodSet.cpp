/*
 * A goods and services register window built on RegisterWindow. The grid's columns, footer sum and
 * buttons come from a fixed shape. A search box and a category combo sit in the filter row, and
 * every change to either requeries through listQuery. New and Edit open TfrmGoodEdit modally, and
 * after a new item is stored the grid moves to its code. The F5 stock command reloads the current
 * item from the database before it opens the stock-movement dialog.
 */
#include "catalogue/ufrmGoodSet.h"

#include "catalogue/CodeTrees.h"
#include "catalogue/Goods.h"
#include "catalogue/uDLGgoodJTH.h"
#include "catalogue/ufrmGoodEdit.h"
#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "data/Result.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"
#include "ui/GridModel.h"
#include "ui/Utility.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

namespace hotel {

namespace {

// The register's fixed shape: object and layout names, columns, print template, export sheet and
// the buttons shown.
RegisterShape goodsRegisterShape()
{
    RegisterShape shape;
    shape.objectName = QStringLiteral("frmGoodSet");
    shape.caption = QStringLiteral("商品资料管理");
    shape.layoutName = QStringLiteral("goodsetlist");
    const QString price = QStringLiteral(",0.00##");
    // The code column carries the footer label, and only the stock column is summed into the
    // footer.
    shape.columns = {GridColumn{"F_code", "编号", 80}.footer(QStringLiteral("合  计")),
                     GridColumn{"F_name", "名称", 120},
                     GridColumn{"F_type", "类别", 80},
                     GridColumn{"F_spec", "规格", 70},
                     GridColumn{"F_unit", "单位", 50},
                     GridColumn{"F_address", "产地", 90},
                     GridColumn{"F_price1", "预售单价", 80}.format(price).right(),
                     GridColumn{"F_price2", "进货单价", 80}.format(price).right(),
                     GridColumn{"F_amount", "库存数量", 80}.format(QStringLiteral("0.##")).right().sum(),
                     GridColumn{"F_rate", "最低折扣", 70}.format(QStringLiteral("0.##")).right(),
                     GridColumn{"F_mem", "备注", 140}};
    shape.templateName = QStringLiteral("frGoodList");
    shape.exportSheet = QStringLiteral("商品资料统计列表");
    // There is no separate refresh button; the filters requery by themselves.
    shape.buttons = ListWindow::New | ListWindow::Edit | ListWindow::Delete | ListWindow::Query | ListWindow::Print | ListWindow::Set
        | ListWindow::Expert | ListWindow::Exit;
    return shape;
}

} // namespace

TfrmGoodSet::TfrmGoodSet(TdmData &dm, QWidget *parent, decltype(Openers::pickTreeNode) pickTreeNode)
    : RegisterWindow(dm, goodsRegisterShape(), parent), m_pickTreeNode(std::move(pickTreeNode))
{
    // The captions name the keys that addKey and the F5 shortcut below bind, so a caption and its
    // binding must change together.
    const struct {
        Button which;
        const char *text;
    } captions[] = {{New, "添加(F2)"},   {Edit, "修改(F3)"}, {Delete, "删除(F4)"}, {Query, "查询(F8)"},
                    {Print, "打印(&P)"}, {Set, "设置(&S)"},  {Expert, "导出(&E)"}};
    for (const auto &c : captions)
        button(c.which)->setText(QString::fromUtf8(c.text));
    // Sales may take a stock below zero before a late delivery is booked: shown in red.
    grid()->gridModel()->setFieldColor(QStringLiteral("F_amount"),
                                       [](const QVariant &stock) { return stock.toDouble() < 0 ? QColor(Qt::red) : QColor(); });
    // Stock movement is an extra tool button; the menu items and the F5 shortcut below all click
    // this one button.
    QToolButton *stock = addToolButton(QStringLiteral("tbStock"), QStringLiteral("进退货(F5)"),
                                       style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    connect(stock, &QToolButton::clicked, this, &TfrmGoodSet::stockMovement);
    addKey(Qt::Key_F2, New);
    addKey(Qt::Key_F3, Edit);
    addKey(Qt::Key_F4, Delete);
    addKey(Qt::Key_F8, Query);
    auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // The shortcut clicks only when the button is visible and enabled, so F5 follows whatever
    // state the register gives the button.
    connect(f5, &QShortcut::activated, this, [stock] {
        if (stock->isVisible() && stock->isEnabled())
            stock->click();
    });

    auto *title = new QLabel(QStringLiteral("商品服务管理"), filterPanel());
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    title->setFont(big);
    // The filters go in front of the row's closing stretch.
    QBoxLayout *row = filterRow();
    // Each filter widget is inserted at count() - 1, in front of the last item, so the widgets
    // keep their order and the closing stretch stays at the end.
    auto add = [row](QWidget *w) { row->insertWidget(row->count() - 1, w); };
    add(title);
    row->insertSpacing(row->count() - 1, 20);
    add(new QLabel(QStringLiteral("请输入商品的编号、名称或产地："), filterPanel()));
    m_search = new QLineEdit(filterPanel());
    m_search->setObjectName(QStringLiteral("edtQryCode"));
    m_search->setMinimumWidth(140);
    add(m_search);
    row->insertSpacing(row->count() - 1, 12);
    add(new QLabel(QStringLiteral("按类别过滤："), filterPanel()));
    m_category = new QComboBox(filterPanel());
    m_category->setObjectName(QStringLiteral("cbbGoodLB"));
    m_category->setEditable(true);
    m_category->setMinimumWidth(120);
    // The category list is read from the goods category tree when the combo is entered, so tree
    // changes made meanwhile show up without reopening the window.
    fillListOnEntry(m_category, [this] { return treeNames(db(), kGoodsTreeKind); });
    add(m_category);
    // Without a picker the tree button is never created.
    if (m_pickTreeNode) {
        auto *tree = new QToolButton(filterPanel());
        tree->setObjectName(QStringLiteral("btnGoodLB"));
        tree->setText(QStringLiteral("..."));
        tree->setToolTip(QStringLiteral("商品类型资料"));
        add(tree);
        connect(tree, &QToolButton::clicked, this, [this] {
            const QString path = m_pickTreeNode(this->dm(), this, kGoodsTreeKind);
            // The picker answers a full tree path, but the combo holds only the leaf name; an
            // empty answer (cancelled) leaves the filter unchanged.
            if (!path.isEmpty())
                m_category->setCurrentText(treePathLeaf(path));
        });
    }
    connect(m_search, &QLineEdit::textChanged, this, &TfrmGoodSet::requery);
    connect(m_category, &QComboBox::currentTextChanged, this, &TfrmGoodSet::requery);

    // The grid's menu: the commands first, then the column chooser and the layout.
    QMenu *menu = grid()->popupMenu();
    // When the menu has no actions, first is null and insertAction and insertSeparator append
    // instead of inserting in front.
    QAction *first = menu->actions().value(0);
    const struct {
        const char *text;
        QToolButton *target;
    } items[] = {{"商品进退货(F5)", stock}, {"添加商品(F2)", button(New)}, {"修改商品(F3)", button(Edit)}, {"删除商品(F4)", button(Delete)}};
    for (const auto &item : items) {
        auto *action = new QAction(QString::fromUtf8(item.text), menu);
        QToolButton *target = item.target;
        // Each item clicks its button only when it is enabled, so a disabled command does nothing
        // from the menu either.
        connect(action, &QAction::triggered, target, [target] {
            if (target->isEnabled())
                target->click();
        });
        menu->insertAction(first, action);
    }
    menu->insertSeparator(first);
}

// Binds a key to a register button through clickIfEnabled, the same guard the menu and F5 use.
void TfrmGoodSet::addKey(int key, Button which)
{
    auto *shortcut = new QShortcut(QKeySequence(key), this);
    connect(shortcut, &QShortcut::activated, this, [this, which] { clickIfEnabled(which); });
}

// A non-empty category narrows the list to that category's branch of the goods tree, which is
// looked up on each query; the search text goes to goodsListQuery untrimmed.
BoundQuery TfrmGoodSet::listQuery(const RegisterFilter &) const
{
    const QString category = m_category->currentText().trimmed();
    QStringList branch;
    if (!category.isEmpty())
        branch = treeBranchNames(db(), kGoodsTreeKind, category).value;
    return goodsListQuery(category, m_search->text(), branch);
}

bool TfrmGoodSet::openEditor(int mode, qint64 id)
{
    // The editor gets the grid so that its navigator can move the register's current row while
    // editing.
    TfrmGoodEdit editor(dm(), mode, this, grid());
    // For Edit, an item that can no longer be loaded ends here without showing the editor.
    if (mode == EditMode::Edit && !editor.loadItem(id))
        return false;
    // With continuous entry the editor may store several items; each save overwrites the code, so
    // the last one stored is kept.
    connect(&editor, &TfrmGoodEdit::goodsSaved, this, [this](qint64, const QString &code) { m_savedCode = code; });
    DispFormPos(&editor, 1);
    editor.exec();
    // True when at least one item was stored.
    return editor.savedId() != 0;
}

// The code is cleared first so that a cancelled editor leaves nothing to locate. The list is
// requeried even then, and the new code is located only after the requery has reloaded the rows.
void TfrmGoodSet::newRecord()
{
    m_savedCode.clear();
    openEditor(EditMode::New, 0);
    queryRecords();
    if (!m_savedCode.isEmpty())
        grid()->locate(QStringLiteral("F_code"), m_savedCode);
}

QString TfrmGoodSet::deleteQuestion() const
{
    // The name is read from the grid's current row, the row that deleteRow then removes.
    return QStringLiteral("真的要删除当前商品服务 ") + quoted(grid()->text(QStringLiteral("F_name"))) + QStringLiteral(" 吗？");
}

Result TfrmGoodSet::deleteRow(qint64 id)
{
    return deleteGoods(db(), id);
}

// The item is read from the database and not from the grid row, so its type and stock are current.
void TfrmGoodSet::stockMovement()
{
    if (grid()->isEmpty()) {
        ShowMess(QStringLiteral("商品列表为空，请选择进货的商品！"), MessKind::Error);
        return;
    }
    Read<Goods> goods = loadGoods(db(), grid()->value(QStringLiteral("F_ID")).toLongLong());
    // A row deleted by another desk reads as missing, and the empty-list text is shown for it too.
    if (goods.missing())
        goods.message = QStringLiteral("商品列表为空，请选择进货的商品！");
    if (!showResult(this, goods)) {
        // After a failed or missing read the list is refreshed, since the grid may show rows that
        // are gone.
        requery();
        return;
    }
    // The type is trimmed before it is compared with the service type, so padded values are
    // refused as well.
    if (goods->type.trimmed() == kServiceGoodsType) {
        ShowMess(QStringLiteral("服务类商品不能进货！"), MessKind::Information);
        return;
    }
    TDLGgoodJTH dialog(dm(), *goods, this);
    // Only an accepted dialog changes the stock, so only then is the list refreshed.
    if (dialog.exec() == QDialog::Accepted)
        requery();
}

// Escape asks for confirmation, with the window title, before leaving.
void TfrmGoodSet::escapePressed()
{
    if (confirmLeave(windowTitle()))
        exitWindow();
}

} // namespace hotel
