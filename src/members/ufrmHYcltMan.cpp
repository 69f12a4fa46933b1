/*
 * Member register window built on RegisterWindow with a fixed shape. It adds a disabled-members
 * box, an advanced search button, card command buttons with their actions, a totals strip and a
 * top-up history grid below the main grid. Queries run through the base class and come back to
 * listQuery, which prefers advanced criteria when set. currentRowChanged refreshes the totals, the
 * loss caption and the history for the current row. Card commands ask cardCommandStep which step
 * to take, run it, then requery and go back to the same member. m_actions must stay in CardCommand
 * order starting at TopUp.
 */
#include "members/ufrmHYcltMan.h"

#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "data/Result.h"
#include "members/CardOperations.h"
#include "members/MemberWidgets.h"
#include "members/uDLGhyHuanKa.h"
#include "members/uDLGhyPSD.h"
#include "members/uDLGhyPSD1.h"
#include "members/uDLGhyXuFei.h"
#include "members/uDLGhyZhuanZ.h"
#include "members/uDlgEmpCX.h"
#include "members/udlgMemXz.h"
#include "members/ufrmHYcltEdit.h"
#include "ui/FieldKit.h"
#include "ui/DataGrid.h"
#include "ui/DisplayFormat.h"
#include "ui/GridModel.h"
#include "ui/Utility.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyledItemDelegate>

namespace hotel {

namespace {

// Shape handed to RegisterWindow: object name, caption, saved layout and print template names,
// export sheet title, columns, search entries and side groups.
RegisterShape memberRegisterShape()
{
    RegisterShape shape;
    shape.objectName = QStringLiteral("frmHYcltMan");
    shape.caption = QStringLiteral("会员档案资料管理");
    shape.layoutName = QStringLiteral("hycltgl");
    shape.columns = memberColumns(false);
    shape.templateName = QStringLiteral("frHYcltGL");
    shape.exportSheet = QStringLiteral("会员档案资料");
    shape.searchEntries = memberSearchEntries();
    shape.sideGroups = memberSideGroups();
    return shape;
}

// Lost cards in red on the button face; everything else as the grid draws it.
class LostCardDelegate : public QStyledItemDelegate {
public:
    // Keeps the grid's existing delegate and forwards all drawing to it. The grid becomes the
    // parent of this delegate.
    LostCardDelegate(DataGrid *grid, QAbstractItemDelegate *inner) : QStyledItemDelegate(grid), m_grid(grid), m_inner(inner) { }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Rows whose trimmed status is not CardState::Lost are drawn by the inner delegate
        // unchanged.
        if (m_grid->value(index.row(), QStringLiteral("F_HYstatus")).toString().trimmed() != CardState::Lost) {
            m_inner->paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        // Button-coloured background with red text for both normal and selected states, so a lost
        // card stays red when selected.
        painter->fillRect(opt.rect, opt.palette.color(QPalette::Button));
        opt.palette.setColor(QPalette::Text, Qt::red);
        opt.palette.setColor(QPalette::HighlightedText, Qt::red);
        m_inner->paint(painter, opt, index);
    }

private:
    DataGrid *m_grid;
    QAbstractItemDelegate *m_inner;
};

} // namespace

TfrmHYcltMan::TfrmHYcltMan(TdmData &dm, const Openers &openers, QWidget *parent)
    : RegisterWindow(dm, memberRegisterShape(), parent), m_openers(openers)
{
    // A null kind shows as empty text rather than as the name of kind 0.
    grid()->setFieldText(QStringLiteral("F_IFnew"), [](const QVariant &v) { return v.isNull() ? QString() : cardKindName(v.toInt()); });
    // Wraps whichever delegate the grid holds at this point.
    grid()->setItemDelegate(new LostCardDelegate(grid(), grid()->itemDelegate()));

    cbFlag = new QCheckBox(QStringLiteral("包含已停用"), this);
    cbFlag->setObjectName(QStringLiteral("cbFlag"));
    sbGJ = new QPushButton(QStringLiteral("高级查找(F2)"), this);
    sbGJ->setObjectName(QStringLiteral("sbGJ"));
    sbGJ->setCheckable(true);
    sbGJ->setAutoDefault(false);
    btnCZ = new QPushButton(QStringLiteral("会员充值(F3)"), this);
    btnCZ->setObjectName(QStringLiteral("btnCZ"));
    btnCZ->setAutoDefault(false);
    bbQT = new QPushButton(QStringLiteral("其他操作(F4)"), this);
    bbQT->setObjectName(QStringLiteral("bbQT"));
    bbQT->setAutoDefault(false);
    // The stretch the base left at the end stays last.
    QBoxLayout *row = filterRow();
    // Inserts before the trailing stretch. Example: five items with the stretch at index 4 put the
    // four widgets at 4..7 and push the stretch to 8.
    const int at = row->count() - 1;
    row->insertWidget(at, cbFlag);
    row->insertWidget(at + 1, sbGJ);
    row->insertWidget(at + 2, btnCZ);
    row->insertWidget(at + 3, bbQT);

    // Order matters: cardAction indexes m_actions by command minus TopUp, and formShow pairs each
    // index with a rights code.
    const struct {
        const char *name;
        const char *caption;
        Qt::Key key;
        CardCommand command;
    } actions[] = {{"Action1", "会员充值", Qt::Key_F3, CardCommand::TopUp},
                   {"Action2", "会员卡挂失", Qt::Key_F4, CardCommand::Loss},
                   {"Action3", "会员换卡", Qt::Key_F5, CardCommand::Change},
                   {"Action4", "会员卡转帐", Qt::Key_F6, CardCommand::Transfer}};
    auto *others = new QMenu(this);
    QMenu *popup = grid()->popupMenu();
    // value(0) gives nullptr for an empty menu, and insertAction then appends.
    QAction *firstEntry = popup->actions().value(0);
    for (const auto &a : actions) {
        auto *action = new QAction(QString::fromUtf8(a.caption), this);
        action->setObjectName(QString::fromLatin1(a.name));
        action->setShortcut(QKeySequence(a.key));
        // Window shortcuts, registered on the window with addAction, let F3–F6 work from any child
        // widget.
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        const CardCommand command = a.command;
        connect(action, &QAction::triggered, this, [this, command] { runCardCommand(command); });
        popup->insertAction(firstEntry, action);
        // Top-up has its own button. The other three go in the "其他操作" menu as the same QAction
        // objects, so hiding one in formShow hides it in both the menu and the popup.
        if (command != CardCommand::TopUp)
            others->addAction(action);
        m_actions << action;
    }
    popup->insertSeparator(firstEntry);
    connect(btnCZ, &QPushButton::clicked, this, [this] { runCardCommand(CardCommand::TopUp); });
    connect(bbQT, &QPushButton::clicked, this, [this, others] { others->popup(bbQT->mapToGlobal(QPoint(0, bbQT->height()))); });
    // listQuery reads the box on both query paths, so toggling it requeries.
    connect(cbFlag, &QCheckBox::toggled, this, &TfrmHYcltMan::requery);
    connect(sbGJ, &QPushButton::clicked, this, &TfrmHYcltMan::advancedSearch);
    // F2 always forces the pressed state and opens the dialog, unlike a click, which toggles.
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, [this] {
        sbGJ->setChecked(true);
        advancedSearch(true);
    });

    // Between the grids the current card's totals, below them its top-up history.
    auto *totals = new QWidget(this);
    auto *totalsRow = new QHBoxLayout(totals);
    totalsRow->setContentsMargins(6, 2, 6, 2);
    lblLJXF = new QLabel(QStringLiteral("累计消费："), totals);
    lblLJXF->setObjectName(QStringLiteral("lblLJXF"));
    lblHYJF = new QLabel(QStringLiteral("会员积分："), totals);
    lblHYJF->setObjectName(QStringLiteral("lblHYJF"));
    lblKSYE = new QLabel(QStringLiteral("卡上余额："), totals);
    lblKSYE->setObjectName(QStringLiteral("lblKSYE"));
    for (QLabel *l : {lblLJXF, lblHYJF, lblKSYE}) {
        l->setMinimumWidth(180);
        totalsRow->addWidget(l);
    }
    totalsRow->addStretch(1);
    totals->setMaximumHeight(28);
    // The splitter holds the main grid at 0, this strip at 1 and the history at 2. The stretch
    // factors below address 0 and 2, and the strip keeps its capped height.
    gridSplitter()->addWidget(totals);
    m_history = new DataGrid(this);
    m_history->setObjectName(QStringLiteral("DBGridEh2"));
    m_history->setColumns({GridColumn{"F_HYcode", "会员卡号", 100}.footer(QStringLiteral("合计")), GridColumn{"F_editDate", "日期", 140},
                           GridColumn{"F_JFprice", "交费金额", 100}.format(QStringLiteral(",0.00##")).right().sum(),
                           GridColumn{"F_YHprice", "增加金额/次数", 100}.format(QStringLiteral(",0.00##")).right().sum(),
                           GridColumn{"F_OperName", "操作员", 80}, GridColumn{"F_YWtype", "业务类型", 80},
                           GridColumn{"F_memo1", "备注", 200}});
    gridSplitter()->addWidget(m_history);
    gridSplitter()->setStretchFactor(0, 3);
    gridSplitter()->setStretchFactor(2, 1);
    // A separate layout name saves the history columns apart from the register's "hycltgl".
    setGridLayoutName(m_history, QStringLiteral("hycltgl1"));
    connect(grid(), &DataGrid::currentRowChanged, this, &TfrmHYcltMan::currentRowChanged);
    connect(grid(), &DataGrid::rowDoubleClicked, this, [this] { editRecord(); });
}

// An index outside 0..3 makes QList::value return nullptr, which runCardCommand treats as nothing
// to run.
QAction *TfrmHYcltMan::cardAction(CardCommand command) const
{
    return m_actions.value(static_cast<int>(command) - static_cast<int>(CardCommand::TopUp));
}

// Each action's visibility comes from CanUse with the code at the same index. The top-up button
// follows action 0, and the other-operations button stays while any of actions 1–3 is visible.
void TfrmHYcltMan::formShow()
{
    const char *rights[] = {"511", "512", "513", "514"};
    for (int i = 0; i < m_actions.size(); ++i)
        m_actions[i]->setVisible(dm().CanUse(QString::fromLatin1(rights[i])));
    btnCZ->setVisible(m_actions[0]->isVisible());
    bbQT->setVisible(m_actions[1]->isVisible() || m_actions[2]->isVisible() || m_actions[3]->isVisible());
    RegisterWindow::formShow();
}

// Works on a copy, so m_criteria is unchanged. The disabled-members box applies to both advanced
// criteria and the plain filter.
BoundQuery TfrmHYcltMan::listQuery(const RegisterFilter &filter) const
{
    if (m_criteria) {
        MemberCriteria c = *m_criteria;
        c.includeDisabled = cbFlag->isChecked();
        return memberCriteriaQuery(c);
    }
    MemberListFilter f;
    f.searchEntry = filter.searchEntry;
    f.searchText = filter.searchText;
    f.sideGroup = filter.sideGroup;
    f.sideValue = filter.sideValue;
    f.includeDisabled = cbFlag->isChecked();
    return memberListQuery(f);
}

Read<QStringList> TfrmHYcltMan::sideNames(int group) const
{
    return memberSideNames(dm().db(), group);
}

// The filter row is compared with the snapshot taken when the advanced search was accepted. Any
// change in entry, text or side group drops the criteria before the base queries, so the new
// filter applies alone.
void TfrmHYcltMan::queryRecords()
{
    // Another filter ends the advanced search.
    if (m_criteria) {
        const RegisterFilter now = filter();
        if (now.searchEntry != m_criteriaFilter.searchEntry || now.searchText != m_criteriaFilter.searchText
            || now.sideGroup != m_criteriaFilter.sideGroup || now.sideValue != m_criteriaFilter.sideValue)
            releaseAdvancedSearch();
    }
    RegisterWindow::queryRecords();
    if (m_criteria)
        recordCountLabel()->setText(QStringLiteral("会员总数：") + QString::number(grid()->recordCount()));
    // Called explicitly so the totals and history match the new rows even when the current row
    // index does not change.
    currentRowChanged();
}

// Unpressing drops the criteria and requeries. Cancelling the dialog clears the criteria and
// button state without querying again.
void TfrmHYcltMan::advancedSearch(bool pressed)
{
    if (!pressed) {
        releaseAdvancedSearch();
        requery();
        return;
    }
    TDlgEmpCX dialog(dm(), m_openers, this);
    DispFormPos(&dialog, 1);
    if (dialog.exec() != QDialog::Accepted) {
        releaseAdvancedSearch();
        return;
    }
    m_criteria = dialog.criteria();
    // Snapshot used by queryRecords to notice a later filter change.
    m_criteriaFilter = filter();
    sbGJ->setChecked(true);
    sbGJ->setStyleSheet(QStringLiteral("color: red;"));
    queryRecords();
}

void TfrmHYcltMan::releaseAdvancedSearch()
{
    m_criteria.reset();
    sbGJ->setChecked(false);
    sbGJ->setStyleSheet(QString());
}

qint64 TfrmHYcltMan::currentId() const
{
    return grid()->isEmpty() ? 0 : grid()->value(QStringLiteral("F_ID")).toLongLong();
}

// Count cards show counts with up to two decimals and "次", others show money with two decimals and
// "元". Example: a count card with F_hyXF 12 shows "累计消费：12次". Points always use the count format.
void TfrmHYcltMan::currentRowChanged()
{
    const bool any = !grid()->isEmpty() && grid()->currentRow() >= 0;
    const bool uses = any && grid()->value(QStringLiteral("F_IFnew")).toInt() == CardKind::Count;
    const QString format = uses ? QStringLiteral(",0.##;-,0.##") : QStringLiteral(",0.00;-,0.00");
    const QString unit = uses ? QStringLiteral("次") : QStringLiteral("元");
    auto number = [this, any](const char *field) { return any ? grid()->value(QString::fromLatin1(field)).toDouble() : 0.0; };
    lblLJXF->setText(QStringLiteral("累计消费：") + formatNumber(number("F_hyXF"), format) + unit);
    lblKSYE->setText(QStringLiteral("卡上余额：") + formatNumber(number("F_beginJE"), format) + unit);
    lblHYJF->setText(QStringLiteral("会员积分：") + formatNumber(number("F_hyJF"), QStringLiteral(",0.##;-,0.##")) + QStringLiteral(" "));
    // The loss action's caption follows the current status through lossCommandCaption.
    m_actions[1]->setText(lossCommandCaption(any ? grid()->text(QStringLiteral("F_HYstatus")) : QString()));
    const BoundQuery history = topUpHistoryQuery(any ? currentId() : 0);
    // With no row the labels show 0 and the history is emptied, and the built query goes unused.
    if (!any) {
        m_history->clearRows();
        return;
    }
    QString error;
    // A failed history query is only logged, and the grid keeps what it had.
    if (!m_history->open(dm().db(), history.sql, history.params, &error))
        qWarning("member history failed: %s", qUtf8Printable(error));
}

void TfrmHYcltMan::editRecord()
{
    if (grid()->isEmpty()) {
        ShowMess(QStringLiteral("此表为空，没有员工档案需要修改！"), MessKind::Error);
        return;
    }
    // cardCommandStep decides whether this card may be edited and whether its password must be
    // asked first. A refusal shows its message and stops.
    const Read<CardCommandStep> next = cardCommandStep(CardCommand::Edit, grid()->value(QStringLiteral("F_IFnew")).toInt(),
                                                       grid()->text(QStringLiteral("F_HYstatus")), grid()->text(QStringLiteral("F_hycode")));
    if (!showResult(this, next))
        return;
    if (next->step == CardStep::AskCardPassword && !TDLGhyPSD::ask(dm(), currentId(), grid()->value(QStringLiteral("F_IFnew")).toInt(), this))
        return;
    RegisterWindow::editRecord();
}

// True when the editor was accepted or saved anything, including a "continue adding" save followed
// by a cancel.
bool TfrmHYcltMan::openEditor(int mode, qint64 id)
{
    TfrmHYcltEdit editor(dm(), m_openers, mode, id, this, grid());
    DispFormPos(&editor, 1);
    const bool accepted = editor.exec() == QDialog::Accepted;
    return accepted || editor.savedAny();
}

QString TfrmHYcltMan::deleteQuestion() const
{
    return deleteMemberQuestion(grid()->text(QStringLiteral("F_hycode")));
}

Result TfrmHYcltMan::deleteRow(qint64 id)
{
    const Result r = deleteMember(dm().db(), id);
    if (r.ok)
        ShowMess(QStringLiteral("删除会员资料成功！"), MessKind::Information);
    return r;
}

// The same guard serves keys, buttons and menu entries: a hidden action, meaning no right, or an
// empty grid does nothing.
void TfrmHYcltMan::runCardCommand(CardCommand command)
{
    QAction *action = cardAction(command);
    if (!action || !action->isVisible() || grid()->isEmpty())
        return;
    const qint64 id = currentId();
    const int kind = grid()->value(QStringLiteral("F_IFnew")).toInt();
    const QString state = grid()->text(QStringLiteral("F_HYstatus")).trimmed();
    const QString card = grid()->text(QStringLiteral("F_hycode")).trimmed();
    const Read<CardCommandStep> next = cardCommandStep(command, kind, state, card);
    if (!showResult(this, next))
        return;
    // Both loss paths set the opposite of the current state, so a lost card is restored and any
    // other state is marked lost.
    const bool lost = state == CardState::Lost;
    const QString operatorName = dm().session().currentOperator;
    // Each operation writes its work-log line in its own save: a cancelled one logs nothing.
    switch (next->step) {
    case CardStep::AskQuestion:
        if (ShowMess(next->question, MessKind::Question) == kAnswerYes)
            showResult(this, setCardLost(dm().db(), id, !lost, operatorName));
        break;
    case CardStep::AskLossPassword:
        if (TDLGhyPSD1::ask(dm(), id, this))
            showResult(this, setCardLost(dm().db(), id, !lost, operatorName));
        break;
    case CardStep::OpenTopUp: {
        TDLGhyXuFei dialog(dm(), id, this);
        DispFormPos(&dialog, 1);
        dialog.exec();
        break;
    }
    case CardStep::OpenCardChange: {
        TDLGhyHuanKa dialog(dm(), id, this);
        DispFormPos(&dialog, 1);
        dialog.exec();
        break;
    }
    case CardStep::AskCardPassword: {
        // The transfer dialog opens only after the card password is accepted. Declining returns
        // without a requery.
        if (!TDLGhyPSD::ask(dm(), id, kind, this))
            return;
        TDLGhyZhuanZ dialog(dm(), id, this);
        DispFormPos(&dialog, 1);
        dialog.exec();
        break;
    }
    default: break;
    }
    // Runs after every step, even a cancelled dialog, and then relocates the member by id since
    // the requery may move the current row.
    queryRecords();
    grid()->locate(QStringLiteral("F_ID"), id);
}

} // namespace hotel
