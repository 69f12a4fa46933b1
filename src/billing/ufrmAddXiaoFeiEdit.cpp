#include "billing/ufrmAddXiaoFeiEdit.h"

#include "billing/BillingWidgets.h"
#include "billing/uDlgXMzhuanT.h"
#include "billing/udlgXMmem.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"
#include "ui/GridLayout.h"
#include "ui/GridModel.h"
#include "ui/Utility.h"
#include "ui/print/Printing.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

namespace hotel {

namespace {

const QString kReceiptTemplate = QStringLiteral("frXiaoFeiBill");
const QString kGoodsIndexField = QStringLiteral("goodsIndex");

QLineEdit *headerBox(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: #f3f3f3; }"));
    return box;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TfrmAddXiaoFeiEdit::TfrmAddXiaoFeiEdit(TdmData &dm, const Openers &openers, const QString &roomCode, QWidget *parent)
    : EditWindow(dm, EditMode::NewForRoom, parent), m_openers(openers)
{
    setObjectName(QStringLiteral("frmAddXiaoFeiEdit"));
    setWindowTitle(QStringLiteral("客房增加消费"));
    buildControls();
    m_loaded = loadStay(roomCode);
}

void TfrmAddXiaoFeiEdit::buildControls()
{
    // Left: the goods pick list.
    auto *left = new QWidget(this);
    m_edtXMmem = new QLineEdit(left);
    m_edtXMmem->setObjectName(QStringLiteral("edtXMmem"));
    m_edtXMmem->setToolTip(QStringLiteral("注：按编号、名称查询"));
    auto *bbRef = button(QStringLiteral("bbRef"), QStringLiteral("刷新项目[&R]"), left);
    auto *hint = new QLabel(QStringLiteral("注：按编号、名称查询"), left);
    hint->setStyleSheet(QStringLiteral("color: #1f5fa8;"));

    m_goods = new DataGrid(left);
    m_goods->setObjectName(QStringLiteral("DBGridEh1"));
    m_goods->setColumns({GridColumn{"F_code", "编号", 60}.footer(QStringLiteral("合  计")), GridColumn{"F_name", "名称", 110},
                         GridColumn{"F_unit", "单位", 40}.center(), GridColumn{"F_price1", "售价", 65}.format("0.00##").right(),
                         GridColumn{"F_amount", "库存数量", 70}.format("0.##").right().sum()});

    m_rceAmount = new NumberBox(QStringLiteral("0.##"), 2, left);
    m_rceAmount->setObjectName(QStringLiteral("rceAmount"));
    m_rceAmount->setRange(0, 99999);
    m_rceAmount->setValue(1);
    auto *bbAdd = button(QStringLiteral("bbAdd"), QStringLiteral("增加消费[F3]"), left);

    auto *search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("项目搜索："), left));
    search->addWidget(m_edtXMmem, 1);
    search->addWidget(bbRef);
    auto *add = new QHBoxLayout;
    add->addWidget(new QLabel(QStringLiteral("消费数量[F2]："), left));
    add->addWidget(m_rceAmount);
    add->addStretch();
    add->addWidget(bbAdd);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(search);
    leftLayout->addWidget(hint);
    leftLayout->addWidget(m_goods, 1);
    leftLayout->addLayout(add);

    // Right: the stay and its lines.
    auto *right = new QWidget(this);
    auto *header = new QGroupBox(right);
    auto *headerGrid = new QGridLayout(header);
    FieldRows headerRows(headerGrid, 2);
    m_edtKFcode = headerBox(QStringLiteral("edtKFcode"), header);
    m_edtRZcode = headerBox(QStringLiteral("edtRZcode"), header);
    m_edtKHname = headerBox(QStringLiteral("edtKHname"), header);
    m_edtKHphone = headerBox(QStringLiteral("edtKHphone"), header);
    headerRows.add(QStringLiteral("客房编号："), m_edtKFcode);
    headerRows.add(QStringLiteral("入住单号："), m_edtRZcode);
    headerRows.add(QStringLiteral("宾客姓名："), m_edtKHname);
    headerRows.add(QStringLiteral("联系电话："), m_edtKHphone);

    m_Action1 = new QAction(QStringLiteral("删除项目"), this);
    m_Action1->setObjectName(QStringLiteral("Action1"));
    m_Action2 = new QAction(QStringLiteral("项目赠送"), this);
    m_Action2->setObjectName(QStringLiteral("Action2"));
    m_Action3 = new QAction(QStringLiteral("项目转台"), this);
    m_Action3->setObjectName(QStringLiteral("Action3"));
    m_Action4 = new QAction(QStringLiteral("项目备注"), this);
    m_Action4->setObjectName(QStringLiteral("Action4"));
    connect(m_Action1, &QAction::triggered, this, &TfrmAddXiaoFeiEdit::Action1Execute);
    connect(m_Action2, &QAction::triggered, this, &TfrmAddXiaoFeiEdit::Action2Execute);
    connect(m_Action3, &QAction::triggered, this, &TfrmAddXiaoFeiEdit::Action3Execute);
    connect(m_Action4, &QAction::triggered, this, &TfrmAddXiaoFeiEdit::Action4Execute);

    auto *commands = new QHBoxLayout;
    const QList<QPair<QAction *, QString>> lineCommands = {{m_Action1, QStringLiteral("删除项目")},
                                                           {m_Action2, QStringLiteral("项目赠送")},
                                                           {m_Action3, QStringLiteral("项目转房")},
                                                           {m_Action4, QStringLiteral("项目备注")}};
    for (const auto &[action, caption] : lineCommands) {
        auto *b = button(QStringLiteral("btn") + action->objectName(), caption, right);
        b->setMinimumHeight(34);
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        commands->addWidget(b);
    }
    commands->addStretch();

    m_lines = new DataGrid(right);
    m_lines->setObjectName(QStringLiteral("DBGridEh2"));
    m_lines->setColumns(chargeLineColumns(true));
    m_lines->setEditable(true);
    // The delete key works on the lines grid, not inside a cell being edited.
    m_Action1->setShortcut(QKeySequence::Delete);
    m_Action1->setShortcutContext(Qt::WidgetShortcut);
    m_lines->addAction(m_Action1);
    QMenu *menu = m_lines->popupMenu();
    QAction *first = menu->actions().value(0);
    menu->insertActions(first, {m_Action1, m_Action2, m_Action3, m_Action4});
    menu->insertSeparator(first);

    m_stayNote = new QPlainTextEdit(right);
    m_stayNote->setObjectName(QStringLiteral("mmStayMemo"));
    m_stayNote->setReadOnly(true); // shown only: this window never stores the stay's note
    m_stayNote->setMaximumHeight(48);
    m_stayNote->setFocusPolicy(Qt::NoFocus);
    auto *noteRow = new QHBoxLayout;
    noteRow->addWidget(new QLabel(QStringLiteral("备    注："), right), 0, Qt::AlignTop);
    noteRow->addWidget(m_stayNote, 1);

    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(header);
    rightLayout->addLayout(commands);
    rightLayout->addWidget(m_lines, 1);
    rightLayout->addLayout(noteRow);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    split->setChildrenCollapsible(false);
    split->setSizes({420, 680});

    // Bottom: receipt and window buttons.
    m_CheckBox1 = new QCheckBox(QStringLiteral("新增消费项目，同时打印小票"), this);
    m_CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    m_rceZSnum = new NumberBox(QStringLiteral("0"), 0, this);
    m_rceZSnum->setObjectName(QStringLiteral("rceZSnum"));
    m_rceZSnum->setRange(1, 99);
    m_rceZSnum->setValue(1);
    m_rceZSnum->setMaximumWidth(40);
    auto *bbPrint = button(QStringLiteral("bbPrint"), QStringLiteral("打印"), this);
    auto *bbSet = button(QStringLiteral("bbSet"), QStringLiteral("设置"), this);
    auto *bbSave = button(QStringLiteral("bbSave"), QStringLiteral("保存"), this);
    auto *bbCancel = button(QStringLiteral("bbCancel"), QStringLiteral("取消"), this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_CheckBox1);
    bottom->addSpacing(12);
    bottom->addWidget(new QLabel(QStringLiteral("打印"), this));
    bottom->addWidget(m_rceZSnum);
    bottom->addWidget(new QLabel(QStringLiteral("张"), this));
    bottom->addStretch();
    bottom->addWidget(bbPrint);
    bottom->addWidget(bbSet);
    bottom->addSpacing(12);
    bottom->addWidget(bbSave);
    bottom->addWidget(bbCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(bottom);
    resize(1120, 620);

    connect(bbRef, &QPushButton::clicked, this, &TfrmAddXiaoFeiEdit::bbRefClick);
    connect(bbAdd, &QPushButton::clicked, this, &TfrmAddXiaoFeiEdit::bbAddClick);
    connect(bbSave, &QPushButton::clicked, this, &TfrmAddXiaoFeiEdit::bbSaveClick);
    connect(bbCancel, &QPushButton::clicked, this, &TfrmAddXiaoFeiEdit::reject);
    connect(bbPrint, &QPushButton::clicked, this, &TfrmAddXiaoFeiEdit::bbPrintClick);
    connect(bbSet, &QPushButton::clicked, this, &TfrmAddXiaoFeiEdit::bbSetClick);
    connect(m_goods, &DataGrid::rowDoubleClicked, this, [this] { bbAddClick(); });
    connect(m_lines, &DataGrid::cellEdited, this, &TfrmAddXiaoFeiEdit::lineEdited);
    onEnterPressed(m_edtXMmem, [this] { bbRefClick(); });

    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, [this] {
        m_rceAmount->setFocus();
        m_rceAmount->selectAll();
    });
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, &TfrmAddXiaoFeiEdit::bbAddClick);
}

bool TfrmAddXiaoFeiEdit::loadStay(const QString &roomCode)
{
    const Read<StayHeader> header = loadStayHeader(db(), roomCode);
    if (!showResult(this, header))
        return false;
    const Read<std::vector<ChargeLine>> stored = loadChargeLines(db(), header->roomCode, header->stayCode);
    showResult(this, stored);
    m_sheet = ConsumptionSheet(*header, *stored);
    m_edtKFcode->setText(header->roomCode);
    m_edtRZcode->setText(header->stayCode);
    m_edtKHname->setText(header->guestName);
    m_edtKHphone->setText(header->guestPhone);
    m_stayNote->setPlainText(header->note);

    Read<std::vector<GoodsItem>> goods = goodsPickList(db());
    showResult(this, goods);
    m_sheet.setGoods(std::move(goods.value));
    showGoods();
    showLines();
    return true;
}

void TfrmAddXiaoFeiEdit::showEvent(QShowEvent *event)
{
    EditWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    applyGridLayout(m_goods, db(), QStringLiteral("AddXiaoFeiEdit"));
    applyGridLayout(m_lines, db(), QStringLiteral("AddXiaoFeiEdit1"));
    m_CheckBox1->setChecked(dm().config().readBool(QStringLiteral("config"), QString::fromLatin1(cfg::kPrintReceipt), false));
    m_goods->setFocus();
}

void TfrmAddXiaoFeiEdit::showGoods()
{
    const int current = m_goods->currentRow();
    QList<QVariantList> rows;
    const std::vector<GoodsItem> &goods = m_sheet.goods();
    rows.reserve(static_cast<qsizetype>(goods.size()));
    for (size_t i = 0; i < goods.size(); ++i)
        rows << QVariantList{goods[i].code, goods[i].name, goods[i].unit, goods[i].salePrice, goods[i].stock, static_cast<int>(i)};
    m_goods->setRows({QStringLiteral("F_code"), QStringLiteral("F_name"), QStringLiteral("F_unit"), QStringLiteral("F_price1"),
                      QStringLiteral("F_amount"), kGoodsIndexField},
                     rows);
    if (current >= 0 && m_goods->rowCount() > 0)
        m_goods->setCurrentRow(std::min(current, m_goods->rowCount() - 1));
}

void TfrmAddXiaoFeiEdit::showLines(int selectLine)
{
    std::vector<ChargeLine> lines;
    lines.reserve(m_sheet.lines().size());
    for (const ConsumptionLine &l : m_sheet.lines())
        lines.push_back(l.line);
    showChargeLines(m_lines, lines);
    if (selectLine >= 0) {
        const int row = rowOfLineIndex(m_lines, selectLine);
        if (row >= 0)
            m_lines->setCurrentRow(row);
    }
}

int TfrmAddXiaoFeiEdit::currentLine() const
{
    return lineIndexOfRow(m_lines, m_lines->currentRow());
}

void TfrmAddXiaoFeiEdit::lineEdited(int gridRow, const QString &field)
{
    const int index = lineIndexOfRow(m_lines, gridRow);
    if (index < 0)
        return;
    const QVariant value = m_lines->value(gridRow, field);
    const QString f = field.toLower();
    if (f == QLatin1String("f_unit"))
        m_sheet.setUnit(index, value.toString());
    else if (f == QLatin1String("f_price"))
        m_sheet.setPrice(index, value.toDouble());
    else if (f == QLatin1String("f_amount"))
        m_sheet.setQuantity(index, value.toDouble());
    else if (f == QLatin1String("f_rate"))
        m_sheet.setRate(index, value.toDouble());
    else if (f == QLatin1String("f_totalprice"))
        m_sheet.setAmount(index, value.toDouble());
    refreshChargeLineRow(m_lines, gridRow, m_sheet.line(index).line);
}

void TfrmAddXiaoFeiEdit::commitLineEditor()
{
    // An editor still open in a cell hands its text over when it loses the focus.
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != m_lines && m_lines->isAncestorOf(focus))
        m_lines->setFocus();
}

void TfrmAddXiaoFeiEdit::bbAddClick()
{
    if (!m_loaded)
        return;
    const int goodsRow = m_goods->currentRow();
    if (goodsRow < 0)
        return;
    if (m_rceAmount->value() <= 0) {
        showResult(this, Result::refused(QStringLiteral("消费数量必须大于0！"), m_rceAmount->objectName(), MessKind::Information));
        return;
    }
    const int index = m_goods->value(goodsRow, kGoodsIndexField).toInt();
    const int line = m_sheet.addGoods(index, m_rceAmount->value(), dm().session().currentOperator);
    if (line < 0)
        return;
    showGoods();
    showLines(line);
}

void TfrmAddXiaoFeiEdit::bbRefClick()
{
    Read<std::vector<GoodsItem>> goods = goodsPickList(db(), m_edtXMmem->text());
    showResult(this, goods);
    m_sheet.setGoods(std::move(goods.value));
    showGoods();
}

void TfrmAddXiaoFeiEdit::Action1Execute()
{
    const int index = currentLine();
    if (index < 0)
        return;
    const ChargeLine &line = m_sheet.line(index).line;
    if (ShowMess(deleteLineQuestion(line.goodsName), MessKind::Question) != kAnswerYes)
        return;
    m_sheet.removeLine(index, db());
    showGoods();
    showLines(std::min(index, m_sheet.lineCount() - 1));
}

void TfrmAddXiaoFeiEdit::Action2Execute()
{
    const int index = currentLine();
    if (index < 0) {
        ShowMess(kNothingToGiveFreeText, MessKind::Error);
        return;
    }
    const ChargeLine &line = m_sheet.line(index).line;
    if (ShowMess(giveFreeQuestion(line.goodsName, m_sheet.header().roomCode), MessKind::Question) != kAnswerYes)
        return;
    m_sheet.giveFree(index);
    refreshChargeLineRow(m_lines, m_lines->currentRow(), m_sheet.line(index).line);
}

void TfrmAddXiaoFeiEdit::Action3Execute()
{
    const int index = currentLine();
    if (index < 0) {
        ShowMess(kNothingToMoveText, MessKind::Error);
        return;
    }
    if (!m_sheet.canMove(index)) {
        ShowMess(lineNotStoredText(m_sheet.line(index).line.goodsName), MessKind::Information);
        return;
    }
    commitLineEditor();
    if (!TDlgXMzhuanT::run(dm(), m_openers, m_sheet.header(), m_sheet.line(index).line, this))
        return;
    m_sheet.forgetMovedLine(index);
    showLines(std::min(index, m_sheet.lineCount() - 1));
}

void TfrmAddXiaoFeiEdit::Action4Execute()
{
    const int index = currentLine();
    if (index < 0)
        return;
    const ChargeLine &line = m_sheet.line(index).line;
    const QString note = TdlgXMmem::ask(line.goodsName, line.note, this);
    if (m_sheet.setNote(index, note))
        refreshChargeLineRow(m_lines, m_lines->currentRow(), m_sheet.line(index).line);
}

void TfrmAddXiaoFeiEdit::bbSaveClick()
{
    if (!m_loaded)
        return;
    commitLineEditor();
    const SavedConsumption saved = saveConsumption(db(), m_sheet.header(), m_sheet.changes(), dm().session().currentOperator);
    if (!showResult(this, saved.result))
        return;
    dm().config().writeBool(QStringLiteral("config"), QString::fromLatin1(cfg::kPrintReceipt), m_CheckBox1->isChecked());
    // The receipt is printed only once the lines are stored, and only when there is a line to show.
    if (m_CheckBox1->isChecked() && m_sheet.lineCount() > 0) {
        std::vector<ChargeLine> lines;
        for (const ConsumptionLine &l : m_sheet.lines())
            lines.push_back(l.line);
        PrintOptions options;
        options.mode = PrintMode::Print;
        options.copies = std::max(1, m_rceZSnum->intValue());
        options.pdfFolder = billPdfFolder(dm());
        options.parent = this;
        PrintReport(kReceiptTemplate, toReportVariables(consumptionReceiptVariables(dm().session().hotelName, m_sheet.header())),
                    chargeLinesDataset(lines), options);
    }
    acceptSaved();
}

void TfrmAddXiaoFeiEdit::bbPrintClick()
{
    commitLineEditor();
    std::vector<ChargeLine> lines;
    for (const ConsumptionLine &l : m_sheet.lines())
        lines.push_back(l.line);
    PrintOptions options;
    options.parent = this;
    options.pdfFolder = billPdfFolder(dm());
    PrintReport(kReceiptTemplate, toReportVariables(consumptionReceiptVariables(dm().session().hotelName, m_sheet.header())),
                chargeLinesDataset(lines), options);
}

void TfrmAddXiaoFeiEdit::bbSetClick()
{
    std::vector<ChargeLine> lines;
    for (const ConsumptionLine &l : m_sheet.lines())
        lines.push_back(l.line);
    DesignReport(kReceiptTemplate, emptyReportVariables(consumptionReceiptVariableNames()), {chargeLinesDataset(lines)}, this);
}

void TfrmAddXiaoFeiEdit::reject()
{
    // Charges typed in and not stored are lost by leaving: ask first.
    if (m_loaded && m_sheet.hasChanges() && !confirmLeave(windowTitle()))
        return;
    QDialog::reject();
}

bool TfrmAddXiaoFeiEdit::run(TdmData &dm, const Openers &openers, QWidget *parent, const QString &roomCode)
{
    TfrmAddXiaoFeiEdit window(dm, openers, roomCode, parent);
    if (!window.isLoaded())
        return false;
    DispFormPos(&window, 1);
    return window.exec() == QDialog::Accepted;
}

} // namespace hotel
