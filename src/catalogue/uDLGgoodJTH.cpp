/*
 * A dialog shows one goods item read-only, lets the user choose a delivery (进货) or a return (退货),
 * a quantity and a memo, and books it with bookStock. The item is copied at construction, so the
 * stock shown is the value at opening. The radio toggle relabels the quantity field, book()
 * assembles a StockMovement from the current controls and the session's operator, and the dialog
 * accepts only on success. Esc and the frame ask before closing; 取消 does not.
 */
#include "catalogue/uDLGgoodJTH.h"

#include "catalogue/CatalogueWidgets.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/DisplayFormat.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

// Positive and negative sections, both with the ￥ sign; used only for the two prices.
const QString kPriceFormat = QStringLiteral("￥,0.00##;-￥,0.00##");

} // namespace

TDLGgoodJTH::TDLGgoodJTH(TdmData &dm, const Goods &goods, QWidget *parent) : QDialog(parent), m_dm(dm), m_goods(goods)
{
    setObjectName(QStringLiteral("DLGgoodJTH"));
    setWindowTitle(QStringLiteral("商品进 (退) 货"));
    auto *outer = new QVBoxLayout(this);

    auto *info = new QGroupBox(QStringLiteral(" 商品信息 "), this);
    auto *infoGrid = new QGridLayout(info);
    FieldRows shown(infoGrid, 2);
    auto value = [info](const char *name, const QString &text) { return readOnlyField(QString::fromLatin1(name), info, text); };
    shown.add(QStringLiteral("商品编号："), value("edtcode", goods.code));
    shown.add(QStringLiteral("商品名称："), value("edtname", goods.name));
    shown.add(QStringLiteral("规    格："), value("edtspec", goods.size));
    shown.add(QStringLiteral("单    位："), value("edtunit", goods.unit));
    shown.add(QStringLiteral("产    地："), value("edtAddress", goods.address));
    shown.add(QStringLiteral("预售单价："), value("ceprice1", formatNumber(goods.salePrice, kPriceFormat)));
    shown.add(QStringLiteral("进货价格："), value("cePrice2", formatNumber(goods.purchasePrice, kPriceFormat)));
    // Stock uses its own pattern, without the currency sign.
    shown.add(QStringLiteral("库存数量："), value("rceAmount", formatNumber(goods.amount, QStringLiteral("0.##"))));
    outer->addWidget(info);

    auto *kind = new QGroupBox(this);
    kind->setObjectName(QStringLiteral("RadioGroup1"));
    auto *kindRow = new QHBoxLayout(kind);
    m_in = new QRadioButton(QStringLiteral("进货"), kind);
    m_in->setObjectName(QStringLiteral("rbIn"));
    m_return = new QRadioButton(QStringLiteral("退货"), kind);
    m_return->setObjectName(QStringLiteral("rbReturn"));
    // 进货 is preselected, so the initial label 进货数量： already matches without calling kindChosen.
    m_in->setChecked(true);
    kindRow->addWidget(m_in);
    kindRow->addWidget(m_return);
    kindRow->addStretch(1);
    outer->addWidget(kind);

    auto *entry = new QGridLayout;
    m_quantity = new NumberBox(QStringLiteral("0.##"), 2, this);
    m_quantity->setObjectName(QStringLiteral("rceAddAmount"));
    // Only non-negative quantities can be typed; the direction comes from the radio buttons, not
    // from a sign.
    m_quantity->setRange(0, 1e9);
    m_quantityLabel = new QLabel(QStringLiteral("进货数量："), this);
    m_quantityLabel->setObjectName(QStringLiteral("lblAmount"));
    m_quantityLabel->setBuddy(m_quantity);
    entry->addWidget(m_quantityLabel, 0, 0);
    entry->addWidget(m_quantity, 0, 1);
    m_memo = makeMemo(QStringLiteral("Memo1"), this);
    entry->addWidget(new QLabel(QStringLiteral("备注信息："), this), 1, 0, Qt::AlignTop);
    entry->addWidget(m_memo, 1, 1);
    outer->addLayout(entry);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    const OkCancel buttons = addOkCancel(bottom, this);
    outer->addLayout(bottom);

    // Only m_in's toggled is wired: both buttons share the group box and are mutually exclusive,
    // so every switch toggles m_in too.
    connect(m_in, &QRadioButton::toggled, this, [this] { kindChosen(); });
    connect(buttons.ok, &QPushButton::clicked, this, &TDLGgoodJTH::book);
    // 取消 simply closes; only Esc (and the frame) ask before leaving.
    connect(buttons.cancel, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    installEnterNavigation(this);
    m_quantity->setFocus();
    resize(520, sizeHint().height());
}

void TDLGgoodJTH::kindChosen()
{
    // The label is built from the checked button's caption, e.g. 退货 plus 数量： gives 退货数量：.
    m_quantityLabel->setText((m_in->isChecked() ? m_in->text() : m_return->text()) + QStringLiteral("数量："));
}

void TDLGgoodJTH::book()
{
    StockMovement movement;
    movement.goodsId = m_goods.id;
    // Only In or Return come from this dialog; Sale and SaleTakenBack are recorded by
    // moveStockForSale.
    movement.kind = m_in->isChecked() ? StockKind::In : StockKind::Return;
    movement.quantity = m_quantity->value();
    movement.memo = m_memo->toPlainText();
    movement.operatorName = m_dm.session().currentOperator;
    const Result booked = bookStock(m_dm.db(), movement);
    // A failure keeps the dialog open with what was typed; after success m_goods still holds the
    // old amount, so the caller must reload the item to see the new stock.
    if (showResult(this, booked))
        accept();
}

void TDLGgoodJTH::reject()
{
    // Reached by Esc and the window frame, not by 取消, which calls QDialog::reject directly.
    if (confirmLeave(windowTitle()))
        QDialog::reject();
}

} // namespace hotel
