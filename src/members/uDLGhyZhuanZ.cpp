/*
 * Moves money from one member card to another. The source member is loaded once, and the amount is
 * either its whole balance, locked, or a typed part. A card-number search opens
 * transferTargetQuery into a hidden choice grid: a single row is taken at once, while several rows
 * show the grid so the user can pick one by button or double-click. takeTarget copies the chosen
 * row's number, name, balance and consumption into the read-only target fields. confirm() sends
 * the source number, target number, amount and operator to transferBalance and accepts on success.
 */
#include "members/uDLGhyZhuanZ.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "members/CardOperations.h"
#include "members/MemberWidgets.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace hotel {

TDLGhyZhuanZ::TDLGhyZhuanZ(TdmData &dm, qint64 memberId, QWidget *parent) : QDialog(parent), m_dm(dm), m_card(loadMember(dm.db(), memberId))
{
    setObjectName(QStringLiteral("DLGhyZhuanZ"));
    setWindowTitle(QStringLiteral("会员转帐"));
    auto *outer = new QVBoxLayout(this);
    auto *source = new QGroupBox(QStringLiteral("转出会员卡信息"), this);
    auto *sourceGrid = new QGridLayout(source);
    addRow(sourceGrid, 0, QStringLiteral("会员卡号："),
           readOnlyField(QStringLiteral("edtHYcode"), source, m_card ? m_card->form.card : QString()));
    addRow(sourceGrid, 0, QStringLiteral("会员姓名："),
           readOnlyField(QStringLiteral("edtName"), source, m_card ? m_card->form.name : QString()), 2);
    addRow(sourceGrid, 1, QStringLiteral("卡内余额："), shownAmount(source, "ceBeginJE", m_card ? m_card->balance : 0, false));
    addRow(sourceGrid, 1, QStringLiteral("累计消费金额："), shownAmount(source, "ceHyXF", m_card ? m_card->consumption : 0, false), 2);
    rbAll = new QRadioButton(QStringLiteral("全部金额"), source);
    rbAll->setObjectName(QStringLiteral("rbAll"));
    rbPart = new QRadioButton(QStringLiteral("指定金额"), source);
    rbPart->setObjectName(QStringLiteral("rbPart"));
    cePrice = moneyBox(source, "cePrice");
    sourceGrid->addWidget(rbAll, 2, 0);
    sourceGrid->addWidget(rbPart, 2, 1);
    addRow(sourceGrid, 2, QStringLiteral("转入金额："), cePrice, 2);
    outer->addWidget(source);

    auto *search = new QHBoxLayout;
    edtQryHYcode = new QLineEdit(this);
    edtQryHYcode->setObjectName(QStringLiteral("edtQryHYcode"));
    auto *find = makeButton(this, "sbCZ", QStringLiteral("查询(F2)"));
    search->addWidget(new QLabel(QStringLiteral("转入会员卡号："), this));
    search->addWidget(edtQryHYcode, 1);
    search->addWidget(find);
    outer->addLayout(search);

    m_choice = new QGroupBox(QStringLiteral("请选择转入会员卡"), this);
    m_choice->setObjectName(QStringLiteral("pChoice"));
    auto *choiceLayout = new QVBoxLayout(m_choice);
    m_choiceGrid = new DataGrid(m_choice);
    m_choiceGrid->setObjectName(QStringLiteral("DBGridEh1"));
    m_choiceGrid->setColumns({GridColumn{"F_hycode", "会员卡号", 90}, GridColumn{"F_name", "名称", 80},
                              GridColumn{"F_beginJE", "卡内余额", 80}.format(QStringLiteral(",0.00##")).right(),
                              GridColumn{"F_IFnew", "办卡类型", 60}, GridColumn{"F_movephone", "手    机", 100},
                              GridColumn{"F_homephone", "电    话", 90}, GridColumn{"F_address", "地    址", 150}});
    choiceLayout->addWidget(m_choiceGrid);
    auto *choiceButtons = new QHBoxLayout;
    choiceButtons->addStretch(1);
    auto *choose = makeButton(m_choice, "btnChoose", QStringLiteral("确定"));
    auto *close = makeButton(m_choice, "btnChoiceCancel", QStringLiteral("取消"));
    choiceButtons->addWidget(choose);
    choiceButtons->addWidget(close);
    choiceLayout->addLayout(choiceButtons);
    // The choice group stays hidden until a search returns more than one row.
    m_choice->hide();
    outer->addWidget(m_choice);

    auto *target = new QGroupBox(QStringLiteral("转入会员卡信息"), this);
    auto *targetGrid = new QGridLayout(target);
    edtHYcode1 = readOnlyField(QStringLiteral("edtHYcode1"), target, {});
    m_targetName = readOnlyField(QStringLiteral("edtName1"), target, {});
    m_targetBalance = shownAmount(target, "ceBeginJE1", 0, false);
    m_targetConsumption = shownAmount(target, "ceHyXF1", 0, false);
    addRow(targetGrid, 0, QStringLiteral("会员卡号："), edtHYcode1);
    addRow(targetGrid, 0, QStringLiteral("会员姓名："), m_targetName, 2);
    addRow(targetGrid, 1, QStringLiteral("卡内余额："), m_targetBalance);
    addRow(targetGrid, 1, QStringLiteral("累计消费金额："), m_targetConsumption, 2);
    outer->addWidget(target);

    auto *buttons = new QGridLayout;
    QPushButton *ok = addDialogButtons(this, buttons, 0, 1);
    outer->addLayout(buttons);

    // The whole-balance choice locks the amount to the source balance. The other choice unlocks it
    // and resets it to 0 for typing.
    auto wholeBalance = [this](bool whole) {
        setFieldLocked(cePrice, whole);
        cePrice->setValue(whole && m_card ? m_card->balance : 0);
    };
    // Only rbAll is watched, because checking rbPart unchecks rbAll, which fires this with false.
    connect(rbAll, &QRadioButton::toggled, this, wholeBalance);
    rbAll->setChecked(true);
    // Applies the locked whole-balance state directly, whether or not the toggle above fired.
    wholeBalance(true);
    connect(find, &QPushButton::clicked, this, &TDLGhyZhuanZ::findTarget);
    connect(edtQryHYcode, &QLineEdit::returnPressed, this, &TDLGhyZhuanZ::findTarget);
    // F2 runs the search from anywhere in the dialog, as the button's label promises.
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, &TDLGhyZhuanZ::findTarget);
    // currentRow() may be -1 when nothing is selected; takeTarget ignores that row.
    connect(choose, &QPushButton::clicked, this, [this] { takeTarget(m_choiceGrid->currentRow()); });
    connect(m_choiceGrid, &DataGrid::rowDoubleClicked, this, &TDLGhyZhuanZ::takeTarget);
    connect(close, &QPushButton::clicked, m_choice, &QWidget::hide);
    connect(ok, &QPushButton::clicked, this, &TDLGhyZhuanZ::confirm);
    edtQryHYcode->setFocus();
}

void TDLGhyZhuanZ::findTarget()
{
    // Trimmed so that surrounding spaces do not reach the query or the message.
    const QString entry = edtQryHYcode->text().trimmed();
    const BoundQuery q = transferTargetQuery(entry);
    QString error;
    // A failed open is reported with the query's error text, and any earlier target stays in
    // place.
    if (!m_choiceGrid->open(m_dm.db(), q.sql, q.params, &error)) {
        showResult(this, Result::failed(kOpenFailedText, error));
        return;
    }
    // No match gives an information message naming the entry, and the target is left unchanged.
    if (m_choiceGrid->isEmpty()) {
        ShowMess(transferTargetMissingText(entry), MessKind::Information);
        return;
    }
    // The search box takes the first row's card number, so with several rows it shows that number
    // until a pick is made.
    edtQryHYcode->setText(m_choiceGrid->value(0, QStringLiteral("F_hycode")).toString());
    // For example, a query returning three rows shows the choice grid, while a query returning
    // exactly one fills the target at once.
    if (m_choiceGrid->recordCount() == 1)
        takeTarget(0);
    else
        m_choice->show();
}

void TDLGhyZhuanZ::takeTarget(int row)
{
    // A negative row means nothing is selected, so there is nothing to take.
    if (row < 0)
        return;
    // This field is what confirm() sends as the target, so it is empty until a row is taken.
    edtHYcode1->setText(m_choiceGrid->value(row, QStringLiteral("F_hycode")).toString().trimmed());
    m_targetName->setText(m_choiceGrid->value(row, QStringLiteral("F_name")).toString());
    m_targetBalance->setValue(m_choiceGrid->value(row, QStringLiteral("F_beginJE")).toDouble());
    m_targetConsumption->setValue(m_choiceGrid->value(row, QStringLiteral("F_hyXF")).toDouble());
    // Hiding is harmless when a single row skipped the grid.
    m_choice->hide();
}

// The amount sent is the box's value, which in whole mode is the source balance as loaded when the
// dialog opened.
void TDLGhyZhuanZ::confirm()
{
    // No target chosen yet is refused by the transfer itself.
    if (showResult(this, m_card)
        && showResult(this,
                      transferBalance(m_dm.db(), {m_card->form.card, edtHYcode1->text(), cePrice->value(), m_dm.session().currentOperator})))
        accept();
}

} // namespace hotel
