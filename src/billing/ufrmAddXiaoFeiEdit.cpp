/*
 * Charges goods to the stay of one room. The constructor builds the controls, then loads the stay
 * header, its stored charge lines and the goods pick list into m_sheet, a ConsumptionSheet that
 * holds every change until save. The left grid lists the goods, each row carrying its position in
 * m_sheet.goods(); the right grid lists the charge lines. After each change to m_sheet, showGoods
 * and showLines rebuild the grids, or refreshChargeLineRow redraws one row. bbSaveClick hands
 * m_sheet.changes() to saveConsumption and may then print the receipt; m_loaded stops adding and
 * saving when the stay could not be read.
 */
#include "billing/ufrmAddXiaoFeiEdit.h"
#include "ui_ufrmAddXiaoFeiEdit.h"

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
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

namespace hotel {

namespace {

// Printing, the print after a save and report design all use this one template name, so a layout
// designed through bbSetClick is the one printed.
const QString kReceiptTemplate = QStringLiteral("frXiaoFeiBill");
// Extra field on each goods row holding the item's index in m_sheet.goods(). It is not among the
// grid's columns. bbAddClick reads it to find the item without relying on the row order of the
// grid.
const QString kGoodsIndexField = QStringLiteral("goodsIndex");

} // namespace

TfrmAddXiaoFeiEdit::TfrmAddXiaoFeiEdit(TdmData &dm, const Openers &openers, const QString &roomCode, QWidget *parent)
    : EditWindow(dm, EditMode::NewForRoom, parent), m_openers(openers), m_ui(std::make_unique<Ui::TfrmAddXiaoFeiEdit>())
{
    // setupUi must run before setUpControls, which reaches into the m_ui widgets; loadStay comes
    // last because it fills the grids configured there.
    m_ui->setupUi(this);
    setUpControls();
    // Stays false when the stay header cannot be read; run checks isLoaded and does not show the
    // window in that case.
    m_loaded = loadStay(roomCode);
}

TfrmAddXiaoFeiEdit::~TfrmAddXiaoFeiEdit() = default;

void TfrmAddXiaoFeiEdit::setUpControls()
{
    m_ui->DBGridEh1->setColumns({GridColumn{"F_code", "编号", 60}.footer(QStringLiteral("合  计")), GridColumn{"F_name", "名称", 110},
                                 GridColumn{"F_unit", "单位", 40}.center(), GridColumn{"F_price1", "售价", 65}.format("0.00##").right(),
                                 GridColumn{"F_amount", "库存数量", 70}.format("0.##").right().sum()});
    m_ui->rceAmount->setDisplayFormat(QStringLiteral("0.##"));
    m_ui->rceAmount->setDecimals(2);
    // The box accepts zero, but bbAddClick refuses a quantity of 0 or less with a message.
    m_ui->rceAmount->setRange(0, 99999);
    m_ui->rceAmount->setValue(1);
    m_ui->rceZSnum->setDisplayFormat(QStringLiteral("0"));
    m_ui->rceZSnum->setDecimals(0);
    // Receipt copies, whole numbers from 1 to 99.
    m_ui->rceZSnum->setRange(1, 99);
    m_ui->rceZSnum->setValue(1);
    m_ui->Splitter1->setSizes({420, 680});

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
    // Each button triggers its action, so the button, the popup menu entry and the Delete shortcut
    // all reach the same handler.
    for (const auto &[button, action] : {std::pair{m_ui->btnAction1, m_Action1}, std::pair{m_ui->btnAction2, m_Action2},
                                         std::pair{m_ui->btnAction3, m_Action3}, std::pair{m_ui->btnAction4, m_Action4}})
        connect(button, &QPushButton::clicked, action, &QAction::trigger);

    DataGrid *lines = m_ui->DBGridEh2;
    lines->setColumns(chargeLineColumns(true));
    lines->setEditable(true);
    // The delete key works on the lines grid, not inside a cell being edited.
    m_Action1->setShortcut(QKeySequence::Delete);
    m_Action1->setShortcutContext(Qt::WidgetShortcut);
    // A shortcut with WidgetShortcut context fires only if the action is added to that widget, so
    // it is added to the lines grid.
    lines->addAction(m_Action1);
    QMenu *menu = lines->popupMenu();
    // value(0) yields nullptr on an empty menu, and inserting before nullptr appends. Either way
    // the four actions end up ahead of the grid's own entries, followed by a separator.
    QAction *first = menu->actions().value(0);
    menu->insertActions(first, {m_Action1, m_Action2, m_Action3, m_Action4});
    menu->insertSeparator(first);

    connect(m_ui->bbRef, &QPushButton::clicked, this, &TfrmAddXiaoFeiEdit::bbRefClick);
    connect(m_ui->bbAdd, &QPushButton::clicked, this, &TfrmAddXiaoFeiEdit::bbAddClick);
    connect(m_ui->bbSave, &QPushButton::clicked, this, &TfrmAddXiaoFeiEdit::bbSaveClick);
    connect(m_ui->bbCancel, &QPushButton::clicked, this, &TfrmAddXiaoFeiEdit::reject);
    connect(m_ui->bbPrint, &QPushButton::clicked, this, &TfrmAddXiaoFeiEdit::bbPrintClick);
    connect(m_ui->bbSet, &QPushButton::clicked, this, &TfrmAddXiaoFeiEdit::bbSetClick);
    // A double click on a goods row adds it with the quantity in rceAmount, the same as the add
    // button.
    connect(m_ui->DBGridEh1, &DataGrid::rowDoubleClicked, this, [this] { bbAddClick(); });
    connect(lines, &DataGrid::cellEdited, this, &TfrmAddXiaoFeiEdit::lineEdited);
    // Enter in the search box reruns the goods search with its text.
    onEnterPressed(m_ui->edtXMmem, [this] { bbRefClick(); });

    // F2 jumps to the quantity and selects it, so a typed number replaces the old one. F3 then
    // adds the current goods row.
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, [this] {
        m_ui->rceAmount->setFocus();
        m_ui->rceAmount->selectAll();
    });
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), this);
    connect(f3, &QShortcut::activated, this, &TfrmAddXiaoFeiEdit::bbAddClick);
}

bool TfrmAddXiaoFeiEdit::loadStay(const QString &roomCode)
{
    const Read<StayHeader> header = loadStayHeader(db(), roomCode);
    // showResult shows the reason and returns false on failure; the window then stays unloaded
    // with empty grids.
    if (!showResult(this, header))
        return false;
    const Read<std::vector<ChargeLine>> stored = loadChargeLines(db(), header->roomCode, header->stayCode);
    // A failure reading the stored lines is shown but does not stop the load; the sheet is still
    // built from stored.
    showResult(this, stored);
    m_sheet = ConsumptionSheet(*header, *stored);
    m_ui->edtKFcode->setText(header->roomCode);
    m_ui->edtRZcode->setText(header->stayCode);
    m_ui->edtKHname->setText(header->guestName);
    m_ui->edtKHphone->setText(header->guestPhone);
    m_ui->mmStayMemo->setPlainText(header->note);

    Read<std::vector<GoodsItem>> goods = goodsPickList(db());
    // The same holds for the pick list: an error is shown and the sheet takes whatever list came
    // back.
    showResult(this, goods);
    m_sheet.setGoods(std::move(goods.value));
    showGoods();
    showLines();
    return true;
}

void TfrmAddXiaoFeiEdit::showEvent(QShowEvent *event)
{
    EditWindow::showEvent(event);
    // Saved grid layouts, the receipt check box and the initial focus are applied on the first
    // show only, so a later show keeps what the user changed.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    applyGridLayout(m_ui->DBGridEh1, db(), QStringLiteral("AddXiaoFeiEdit"));
    applyGridLayout(m_ui->DBGridEh2, db(), QStringLiteral("AddXiaoFeiEdit1"));
    // The print-receipt choice comes from the config, default off; bbSaveClick writes it back
    // after a stored save.
    m_ui->CheckBox1->setChecked(dm().config().readBool(QStringLiteral("config"), QString::fromLatin1(cfg::kPrintReceipt), false));
    m_ui->DBGridEh1->setFocus();
}

void TfrmAddXiaoFeiEdit::showGoods()
{
    // The current row is remembered so that rebuilding keeps the cursor near its place. It is
    // clamped to the new last row: row 7 with 5 rows left becomes row 4. -1 means no row was
    // current, and then none is set.
    const int current = m_ui->DBGridEh1->currentRow();
    QList<QVariantList> rows;
    const std::vector<GoodsItem> &goods = m_sheet.goods();
    rows.reserve(static_cast<qsizetype>(goods.size()));
    for (size_t i = 0; i < goods.size(); ++i)
        rows << QVariantList{goods[i].code, goods[i].name, goods[i].unit, goods[i].salePrice, goods[i].stock, static_cast<int>(i)};
    m_ui->DBGridEh1->setRows({QStringLiteral("F_code"), QStringLiteral("F_name"), QStringLiteral("F_unit"), QStringLiteral("F_price1"),
                              QStringLiteral("F_amount"), kGoodsIndexField},
                             rows);
    if (current >= 0 && m_ui->DBGridEh1->rowCount() > 0)
        m_ui->DBGridEh1->setCurrentRow(std::min(current, m_ui->DBGridEh1->rowCount() - 1));
}

void TfrmAddXiaoFeiEdit::showLines(int selectLine)
{
    std::vector<ChargeLine> lines;
    lines.reserve(m_sheet.lines().size());
    // The grid shows only the ChargeLine of each ConsumptionLine. Rows map back to sheet indexes
    // through rowOfLineIndex and lineIndexOfRow, not by position.
    for (const ConsumptionLine &l : m_sheet.lines())
        lines.push_back(l.line);
    showChargeLines(m_ui->DBGridEh2, lines);
    if (selectLine >= 0) {
        const int row = rowOfLineIndex(m_ui->DBGridEh2, selectLine);
        // When no row holds that line, the selection is left as it is.
        if (row >= 0)
            m_ui->DBGridEh2->setCurrentRow(row);
    }
}

int TfrmAddXiaoFeiEdit::currentLine() const
{
    // -1 when no row is current or the row maps to no line; every caller checks for a negative
    // index.
    return lineIndexOfRow(m_ui->DBGridEh2, m_ui->DBGridEh2->currentRow());
}

void TfrmAddXiaoFeiEdit::lineEdited(int gridRow, const QString &field)
{
    // An edit in a row that maps to no line is ignored.
    const int index = lineIndexOfRow(m_ui->DBGridEh2, gridRow);
    if (index < 0)
        return;
    const QVariant value = m_ui->DBGridEh2->value(gridRow, field);
    // Field names are compared in lower case. Only unit, price, amount, rate and total price reach
    // the sheet; an edit to any other field changes nothing in m_sheet.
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
    // The row is always redrawn from m_sheet's line after the setter, so it shows the sheet's
    // values rather than the raw text typed in the cell.
    refreshChargeLineRow(m_ui->DBGridEh2, gridRow, m_sheet.line(index).line);
}

void TfrmAddXiaoFeiEdit::commitLineEditor()
{
    // An editor still open in a cell hands its text over when it loses the focus.
    QWidget *focus = QApplication::focusWidget();
    // Acts only when the focus is inside the grid but not on the grid itself, which is the case of
    // an open cell editor; otherwise the focus stays where it is.
    if (focus && focus != m_ui->DBGridEh2 && m_ui->DBGridEh2->isAncestorOf(focus))
        m_ui->DBGridEh2->setFocus();
}

void TfrmAddXiaoFeiEdit::bbAddClick()
{
    // Before a successful load, m_sheet has no stay to charge.
    if (!m_loaded)
        return;
    const int goodsRow = m_ui->DBGridEh1->currentRow();
    if (goodsRow < 0)
        return;
    if (m_ui->rceAmount->value() <= 0) {
        // The refusal carries rceAmount's object name along with the message.
        showResult(this, Result::refused(QStringLiteral("消费数量必须大于0！"), m_ui->rceAmount->objectName(), MessKind::Information));
        return;
    }
    const int index = m_ui->DBGridEh1->value(goodsRow, kGoodsIndexField).toInt();
    // addGoods returns the index of the new line, or a negative value when it adds nothing; in
    // that case neither grid is redrawn.
    const int line = m_sheet.addGoods(index, m_ui->rceAmount->value(), dm().session().currentOperator);
    if (line < 0)
        return;
    showGoods();
    // Both grids are rebuilt and the new line is selected.
    showLines(line);
}

void TfrmAddXiaoFeiEdit::bbRefClick()
{
    // The search text narrows the pick list. Setting it replaces m_sheet's goods, so the
    // goodsIndex values of the new rows refer to the new list.
    Read<std::vector<GoodsItem>> goods = goodsPickList(db(), m_ui->edtXMmem->text());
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
    // The line now at the same index is selected, or the last one: deleting index 3 of 4 lines
    // selects index 2. With no lines left this passes -1 and nothing is selected.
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
    // Giving a line free changes only that line, so only the current row is redrawn.
    refreshChargeLineRow(m_ui->DBGridEh2, m_ui->DBGridEh2->currentRow(), m_sheet.line(index).line);
}

void TfrmAddXiaoFeiEdit::Action3Execute()
{
    const int index = currentLine();
    if (index < 0) {
        ShowMess(kNothingToMoveText, MessKind::Error);
        return;
    }
    // When canMove refuses, the user is told with lineNotStoredText, and no dialog opens.
    if (!m_sheet.canMove(index)) {
        ShowMess(lineNotStoredText(m_sheet.line(index).line.goodsName), MessKind::Information);
        return;
    }
    // A cell still being edited is committed first, so the line handed to the move dialog carries
    // the typed value.
    commitLineEditor();
    if (!TDlgXMzhuanT::run(dm(), m_openers, m_sheet.header(), m_sheet.line(index).line, this))
        return;
    // After a confirmed move the line leaves this sheet through forgetMovedLine, and the selection
    // moves as after a delete.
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
    // A cancel in the note dialog yields an empty text. setNote's result decides whether the row
    // is redrawn.
    if (m_sheet.setNote(index, note))
        refreshChargeLineRow(m_ui->DBGridEh2, m_ui->DBGridEh2->currentRow(), m_sheet.line(index).line);
}

void TfrmAddXiaoFeiEdit::bbSaveClick()
{
    if (!m_loaded)
        return;
    // The open cell editor is committed first, so text still being typed is part of
    // m_sheet.changes().
    commitLineEditor();
    const SavedConsumption saved = saveConsumption(db(), m_sheet.header(), m_sheet.changes(), dm().session().currentOperator);
    // On a failed save the reason is shown and the window stays open with the sheet as it was, so
    // the user can retry.
    if (!showResult(this, saved.result))
        return;
    dm().config().writeBool(QStringLiteral("config"), QString::fromLatin1(cfg::kPrintReceipt), m_ui->CheckBox1->isChecked());
    // The receipt is printed only once the lines are stored, and only when there is a line to show.
    if (m_ui->CheckBox1->isChecked() && m_sheet.lineCount() > 0) {
        std::vector<ChargeLine> lines;
        for (const ConsumptionLine &l : m_sheet.lines())
            lines.push_back(l.line);
        PrintOptions options;
        options.mode = PrintMode::Print;
        // At least one copy, even if the box reads below 1.
        options.copies = std::max(1, m_ui->rceZSnum->intValue());
        options.pdfFolder = billPdfFolder(dm());
        options.parent = this;
        PrintReport(kReceiptTemplate, toReportVariables(consumptionReceiptVariables(dm().session().hotelName, m_sheet.header())),
                    chargeLinesDataset(lines), options);
    }
    // Printing runs before acceptSaved, while this window still exists to parent the print.
    acceptSaved();
}

void TfrmAddXiaoFeiEdit::bbPrintClick()
{
    // Prints the lines as they stand in the window, stored or not, without saving, and with the
    // default print mode of PrintOptions.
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
    // The designer gets the variable names with empty values and the current lines as its data.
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
    // On a failed load the reason was already shown by loadStay, so run returns false without
    // showing the window.
    if (!window.isLoaded())
        return false;
    DispFormPos(&window, 1);
    return window.exec() == QDialog::Accepted;
}

} // namespace hotel
