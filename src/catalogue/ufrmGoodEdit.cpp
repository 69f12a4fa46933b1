/*
 * An edit window for one goods or service record, built once by buildForm and then filled either
 * empty by clearFields or from the database by loadItem. Saving collects the fields into a Goods
 * value with goodsFromFields, stores it, and announces the result with goodsSaved. In continuous
 * adding, the window is then cleared for the next record; otherwise it is closed as saved. When a
 * register grid is given, a navigator steps through the grid's records by loading each id. A help
 * panel explaining the lowest discount can be shown and hidden, and the window grows and shrinks
 * to make room for it.
 */
#include "catalogue/ufrmGoodEdit.h"

#include "catalogue/CatalogueWidgets.h"
#include "catalogue/CodeLists.h"
#include "catalogue/CodeTrees.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace hotel {

namespace {

const QString kPriceFormat = QStringLiteral("￥,0.00##;-￥,0.00##");

const QString kHelpText = QStringLiteral(
    "  在商品服务项目设置中有个属性 “最低折扣”这里给大家详细解释一下，比如啤酒这个商品我们设置 “最低折扣”为8折，"
    "那么不同人消费这个啤酒折扣会有所不同，比如普通会员消费打9折，那么普通会员消费啤酒就打9折。高级会员打折属性是7折，"
    "那么当他消费这啤酒时，7折小于最低折扣8折，那么还按照8折来走。 如果最低折扣是1，那么所有会员消费这个商品都不再打折，"
    "这样设置适合特价商品的情况。如果最低折扣是0，那么此商品的实际折扣按照会员折扣来确定。");

// The help panel hides again on a double click on its text.
class HelpLabel : public QLabel {
public:
    HelpLabel(const QString &text, std::function<void()> doubleClicked, QWidget *parent)
        : QLabel(text, parent), m_doubleClicked(std::move(doubleClicked))
    {
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override { m_doubleClicked(); }

private:
    std::function<void()> m_doubleClicked;
};

// An editable combo box whose list is read from the code list of the given type each time it is
// entered. dm is captured by reference, so it must outlive the box.
QComboBox *codeListBox(const QString &name, const QString &type, TdmData &dm, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // type is captured by value because the caller's string is gone by the time the list is
    // filled.
    fillListOnEntry(box, [&dm, type] { return codeListNames(dm.db(), type); });
    return box;
}

} // namespace

TfrmGoodEdit::TfrmGoodEdit(TdmData &dm, int mode, QWidget *parent, DataGrid *registerGrid)
    : EditWindow(dm, mode, parent), m_registerGrid(registerGrid)
{
    setObjectName(QStringLiteral("frmGoodEdit"));
    setWindowTitle(mode == EditMode::Edit ? QStringLiteral("商品服务资料 - 修改") : QStringLiteral("商品服务资料 - 新增"));
    // buildForm must run before clearFields, because clearFields writes to the widgets it creates.
    setConfirmLeave(true);
    buildForm();
    clearFields();
}

void TfrmGoodEdit::buildForm()
{
    auto *outer = new QVBoxLayout(this);
    auto *fields = new QGridLayout;
    FieldRows rows(fields, 2);
    auto line = [this](const char *name, int length) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(length);
        return edit;
    };
    auto number = [this](const char *name, const QString &format, int decimals) {
        auto *box = new NumberBox(format, decimals, this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    m_code = line("edtcode", 50);
    m_name = line("edtname", 50);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbbtype"));
    m_type->setEditable(true);
    // The categories kept in the goods tree are offered as types too, so the register's category
    // filter finds what is typed here.
    fillListOnEntry(m_type, [this]() -> Read<QStringList> {
        // The result is the code-list names first, then each tree name not already present. For
        // example, a code list {A, B} and a tree {B, C} give {A, B, C}. A failed read of either
        // source returns that failure instead.
        Read<QStringList> names = codeListNames(db(), QStringLiteral("goodtype"));
        if (!names)
            return names;
        const Read<QStringList> tree = treeNames(db(), kGoodsTreeKind);
        if (!tree)
            return tree;
        for (const QString &name : *tree)
            if (!names->contains(name))
                names.value << name;
        return names;
    });
    m_size = line("edtspec", 50);
    m_unit = codeListBox(QStringLiteral("cbbunit"), QStringLiteral("unit"), dm(), this);
    m_address = line("edtAddress", 200);
    m_price1 = number("ceprice1", kPriceFormat, 4);
    m_price2 = number("cePrice2", kPriceFormat, 4);
    // The stock quantity and lowest discount use 2 decimals, while the two prices above use 4.
    m_amount = number("rceAmount", QStringLiteral("0.##"), 2);
    m_rate = number("rceRate", QStringLiteral("0.##"), 2);
    // The lowest discount is a fraction from 0 to 1, not a percentage.
    m_rate->setRange(0, 1);
    m_memo = makeMemo(QStringLiteral("Memo1"), this);
    // The filter lets eventFilter take Enter from the note box.
    m_memo->installEventFilter(this);

    rows.add(QStringLiteral("编    号："), m_code, FieldRows::Required);
    rows.add(QStringLiteral("名    称："), m_name, FieldRows::Required);
    rows.add(QStringLiteral("类    型："), m_type, FieldRows::Required);
    rows.add(QStringLiteral("规    格："), m_size);
    rows.add(QStringLiteral("单    位："), m_unit);
    rows.add(QStringLiteral("产    地："), m_address);
    rows.add(QStringLiteral("预售单价："), m_price1, FieldRows::Required);
    rows.add(QStringLiteral("进货价格："), m_price2, FieldRows::Required);
    rows.add(QStringLiteral("库存数量："), m_amount);
    auto *rateRow = new QWidget(this);
    auto *rateLayout = new QHBoxLayout(rateRow);
    rateLayout->setContentsMargins(0, 0, 0, 0);
    rateLayout->addWidget(m_rate, 1);
    rateLayout->addWidget(new QLabel(QStringLiteral("注：0.8为八折"), rateRow));
    rows.add(QStringLiteral("最低折扣："), rateRow);
    rows.newRow();
    rows.add(QStringLiteral("备注信息："), m_memo, FieldRows::Optional, 2);
    fields->setColumnStretch(1, 1);
    fields->setColumnStretch(4, 1);
    outer->addLayout(fields);

    m_help = new HelpLabel(
        kHelpText, [this] { showHelp(false); }, this);
    m_help->setObjectName(QStringLiteral("lblHelp"));
    m_help->setWordWrap(true);
    m_help->setFrameShape(QFrame::StyledPanel);
    m_help->setMargin(6);
    m_help->hide();
    outer->addWidget(m_help);

    auto *bottom = new QHBoxLayout;
    m_continuous = new QCheckBox(QStringLiteral("连续新增"), this);
    m_continuous->setObjectName(QStringLiteral("cbContinue"));
    m_continuous->setVisible(isNew());
    bottom->addWidget(m_continuous);
    // The navigator asks for the grid through a callback each time, and loads the chosen id into
    // this same window.
    QWidget *navigator = makeRecordNavigator(
        this, [this] { return m_registerGrid; }, [this](qint64 id) { loadItem(id); });
    // Navigation is offered only when editing and only when a register grid was supplied.
    navigator->setVisible(!isNew() && m_registerGrid);
    bottom->addWidget(navigator);
    auto *details = makeButton(this, "btnHelp", QStringLiteral("详细"));
    bottom->addWidget(details);
    bottom->addStretch(1);
    const OkCancel buttons = addOkCancel(bottom, this);
    outer->addLayout(bottom);

    connect(details, &QPushButton::clicked, this, [this] { showHelp(!m_help->isVisible()); });
    connect(buttons.ok, &QPushButton::clicked, this, [this] { saveRecord(); });
    connect(buttons.cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The window is sized to the form's natural height with the help panel still hidden.
    resize(620, sizeHint().height());
}

void TfrmGoodEdit::showHelp(bool on)
{
    if (on == m_help->isVisible())
        return;
    // The panel adds its height to the window instead of taking it from the fields; hiding it gives
    // that height back.
    if (on) {
        const QMargins margins = layout()->contentsMargins();
        m_heightWithoutHelp = height();
        m_help->show();
        // The width given to heightForWidth is the window's inside width. For example, a width of
        // 620 with margins of 11 gives 598; with a panel height of 80 and spacing of 6, a 500-high
        // window grows to 586.
        resize(width(), height() + m_help->heightForWidth(width() - margins.left() - margins.right()) + layout()->spacing());
    } else {
        m_help->hide();
        layout()->activate(); // the smaller minimum first, or the old one holds the height
        resize(width(), m_heightWithoutHelp);
    }
}

bool TfrmGoodEdit::eventFilter(QObject *watched, QEvent *event)
{
    // Enter moves on from the note box too, as from every other field of this window.
    if (watched == m_memo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Consuming the key keeps a line break out of the note.
            return true;
        }
    }
    return EditWindow::eventFilter(watched, event);
}

void TfrmGoodEdit::clearFields()
{
    // A zero id marks the record as not yet stored.
    m_id = 0;
    for (QLineEdit *e : {m_code, m_name, m_size, m_address})
        e->clear();
    m_type->setCurrentText(QString());
    m_unit->setCurrentText(QString());
    for (NumberBox *b : {m_price1, m_price2, m_amount, m_rate})
        b->setValue(0);
    m_memo->clear();
    // The stock quantity can be typed only when adding a record; for an existing one it is locked.
    setFieldLocked(m_amount, !isNew());
}

bool TfrmGoodEdit::loadItem(qint64 id)
{
    const Read<Goods> goods = loadGoods(db(), id);
    // On a failed read the message is shown and the fields keep their previous contents.
    if (!showResult(this, goods))
        return false;
    m_id = goods->id;
    m_code->setText(goods->code);
    m_name->setText(goods->name);
    m_type->setCurrentText(goods->type);
    m_size->setText(goods->size);
    m_unit->setCurrentText(goods->unit);
    m_address->setText(goods->address);
    m_price1->setValue(goods->salePrice);
    m_price2->setValue(goods->purchasePrice);
    m_amount->setValue(goods->amount);
    m_rate->setValue(goods->lowestRate);
    m_memo->setPlainText(goods->memo);
    // Any loaded record has its stock quantity locked, even in a window opened for adding.
    setFieldLocked(m_amount, true);
    return true;
}

Goods TfrmGoodEdit::goodsFromFields() const
{
    Goods g;
    // A new record is always sent with id 0, whatever an earlier navigator load left in m_id.
    g.id = isNew() ? 0 : m_id;
    g.code = m_code->text();
    g.name = m_name->text();
    g.type = m_type->currentText();
    g.size = m_size->text();
    g.unit = m_unit->currentText();
    g.address = m_address->text();
    g.salePrice = m_price1->value();
    g.purchasePrice = m_price2->value();
    g.amount = m_amount->value();
    g.lowestRate = m_rate->value();
    g.memo = m_memo->toPlainText();
    return g;
}

void TfrmGoodEdit::saveRecord()
{
    const Result saved = saveGoods(db(), goodsFromFields());
    if (!showResult(this, saved))
        return;
    // The stored id is kept for the caller, and goodsSaved is emitted on every successful save,
    // including each one in continuous adding.
    m_savedId = saved.id;
    emit goodsSaved(saved.id, saved.number);
    // In continuous adding, the window stays open with empty fields and the cursor in the code
    // field, ready for the next record.
    if (isNew() && m_continuous->isChecked()) {
        clearFields();
        m_code->setFocus();
        return;
    }
    acceptSaved();
}

} // namespace hotel
