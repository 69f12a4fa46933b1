/*
 * Builds the member card dialogs: the password prompt, the loss prompt, top-up, card change and
 * transfer. Each constructor loads the member record by id once and shows its card number, name
 * and amounts in locked fields. It then adds OK and cancel buttons through addDialogButtons. The
 * confirm handlers pack the entered values with the current operator into a request for a card
 * operation, which gets the database. showResult reports the outcome, and the dialog accepts only
 * when it returns true. In the top-up, change and transfer dialogs, a missing record leaves the
 * fields empty or zero and makes confirm do nothing.
 */
#include "members/uDlgHyCard.h"

#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "members/CardOperations.h"
#include "members/CardSettings.h"
#include "members/MemberWidgets.h"
#include "ui/DataGrid.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace hotel {

namespace {

QLineEdit *shownText(QWidget *parent, const char *name, const QString &text)
{
    // The text is shown locked through setFieldLocked, so the operator can read it but not change
    // it.
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    setFieldLocked(edit, true);
    return edit;
}

QLineEdit *passwordBox(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    // Password echo mode masks the typed characters; the text itself is read back unchanged by the
    // confirm handlers.
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

// A balance or consumption box: money, or whole uses for a count card.
NumberBox *shownAmount(QWidget *parent, const char *name, double value, bool uses)
{
    // The box type is chosen before the value is set, so the value appears in that box's format.
    // Points, for example, are always passed with uses true and so go through countBox.
    NumberBox *box = uses ? countBox(parent, name) : moneyBox(parent, name);
    box->setValue(value);
    setFieldLocked(box, true);
    return box;
}

void addRow(QGridLayout *grid, int row, const QString &label, QWidget *field, int column = 0)
{
    // The label is parented to the field's parent so it lives in the same group box. Column 2
    // places a second label and field pair in columns 2 and 3 of the same row, beside the first
    // pair.
    grid->addWidget(new QLabel(label, field->parentWidget()), row, column);
    grid->addWidget(field, row, column + 1);
}

} // namespace

// --- Password prompts

TDLGhyPSD::TDLGhyPSD(TdmData &dm, qint64 memberId, int kind, QWidget *parent)
    : TDLGhyPSD(dm, memberId, QStringLiteral("会员口令"), QStringLiteral("会员密码："), parent)
{
    setObjectName(QStringLiteral("DLGhyPSD"));
    // Kind 2 is the count card; any other kind gets the stored-value wording.
    auto *prompt = new QLabel(kind == 2 ? QStringLiteral("请输入计次卡密码") : QStringLiteral("请输入储值卡密码"), this);
    prompt->setObjectName(QStringLiteral("lblCaption"));
    auto *hint = new QLabel(QStringLiteral("用admin登录时，在些输入admin用户密码也可以进入"), this);
    // This relies on the delegated constructor having already finished, so layout() is the
    // QGridLayout it created. Rows 10 and 11 fall between the password in row 2 and the buttons in
    // row 20, and the empty rows in between take no space.
    auto *grid = static_cast<QGridLayout *>(layout());
    grid->addWidget(prompt, 10, 0, 1, 2);
    grid->addWidget(hint, 11, 0, 1, 2);
}

// The shared constructor behind both prompts; only the window caption and the password label
// differ.
TDLGhyPSD::TDLGhyPSD(TdmData &dm, qint64 memberId, const QString &caption, const QString &label, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_id(memberId)
{
    setWindowTitle(caption);
    // If no record is found the card and name fields stay empty, but check still tests the
    // password against memberId.
    const std::optional<MemberRecord> card = loadMember(dm.db(), memberId);
    auto *grid = new QGridLayout(this);
    addRow(grid, 0, QStringLiteral("会员卡号："), shownText(this, "edtHYcode", card ? card->form.card : QString()));
    addRow(grid, 1, QStringLiteral("会员姓名："), shownText(this, "edtName", card ? card->form.name : QString()));
    edtPSword = passwordBox(this, "edtPSword");
    addRow(grid, 2, label, edtPSword);
    QPushButton *ok = addDialogButtons(this, grid, 20, 2);
    // Both the OK click and Enter in the password box go through check, so a success path always
    // runs the password test first.
    connect(ok, &QPushButton::clicked, this, &TDLGhyPSD::check);
    connect(edtPSword, &QLineEdit::returnPressed, this, &TDLGhyPSD::check);
    edtPSword->setFocus();
}

void TDLGhyPSD::check()
{
    // The typed text and the logged-in operator are passed along; whether they are enough is
    // decided entirely by cardPasswordAccepted.
    if (cardPasswordAccepted(m_dm.db(), m_id, edtPSword->text(), m_dm.session().currentOperator)) {
        accept();
        return;
    }
    // On failure the dialog stays open and the wrong text is selected, so the next keystrokes
    // replace it.
    ShowMess(QStringLiteral("会员卡密码错误，请重新输入！"), MessKind::Warning);
    edtPSword->selectAll();
    edtPSword->setFocus();
}

bool TDLGhyPSD::ask(TdmData &dm, qint64 memberId, int kind, QWidget *parent)
{
    // Runs modally; cancelling or closing returns false, and only check's accept gives true.
    TDLGhyPSD dialog(dm, memberId, kind, parent);
    return dialog.exec() == QDialog::Accepted;
}

TDLGhyPSD1::TDLGhyPSD1(TdmData &dm, qint64 memberId, QWidget *parent)
    : TDLGhyPSD(dm, memberId, QStringLiteral("会员挂失"), QStringLiteral("会员卡密码："), parent)
{
    // Keeps the base layout with the loss caption, without the kind prompt and hint rows that the
    // other constructor adds.
    setObjectName(QStringLiteral("DLGhyPSD1"));
}

bool TDLGhyPSD1::ask(TdmData &dm, qint64 memberId, QWidget *parent)
{
    TDLGhyPSD1 dialog(dm, memberId, parent);
    return dialog.exec() == QDialog::Accepted;
}

// --- Top-up

TDLGhyXuFei::TDLGhyXuFei(TdmData &dm, qint64 memberId, QWidget *parent) : QDialog(parent), m_dm(dm), m_card(loadMember(dm.db(), memberId))
{
    setObjectName(QStringLiteral("DLGhyXuFei"));
    setWindowTitle(QStringLiteral("会员续费"));
    // Only kind 2 counts uses; every other kind, and a missing card, is treated as money for the
    // labels and boxes below.
    const bool uses = m_card && m_card->form.kind == 2;
    auto *grid = new QGridLayout(this);
    addRow(grid, 0, QStringLiteral("会员卡号："), shownText(this, "edtHYcode", m_card ? m_card->form.card : QString()));
    addRow(grid, 1, QStringLiteral("会员姓名："), shownText(this, "edtName", m_card ? m_card->form.name : QString()));
    addRow(grid, 2, QStringLiteral("优惠方式："),
           shownText(this, "edtYHtype", m_card ? schemeDescriptionByName(dm.db(), m_card->form.scheme) : QString()));
    addRow(grid, 3, uses ? QStringLiteral("剩余次数：") : QStringLiteral("卡内余额："),
           shownAmount(this, "ceBeginPrice", m_card ? m_card->balance : 0, uses));
    // The paid amount is always money. The credited amount switches between a count box and a
    // money box with the same currency format.
    cePrice = moneyBox(this, "cePrice", QStringLiteral("￥,0.00##;-￥,0.00##"));
    addRow(grid, 4, QStringLiteral("付款金额："), cePrice);
    ceAddPrice = uses ? countBox(this, "ceAddPrice") : moneyBox(this, "ceAddPrice", QStringLiteral("￥,0.00##;-￥,0.00##"));
    addRow(grid, 5, uses ? QStringLiteral("实际增加次数") : QStringLiteral("实际增加金额："), ceAddPrice);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMaximumHeight(70);
    addRow(grid, 6, QStringLiteral("备    注："), Memo1);
    QPushButton *ok = addDialogButtons(this, grid, 7, 2);
    connect(ok, &QPushButton::clicked, this, &TDLGhyXuFei::confirm);
    // Each change of the paid amount recomputes the credit. ceAddPrice is not locked, so the
    // operator can still overwrite the computed value before confirming.
    connect(cePrice, &NumberBox::valueChanged, this, &TDLGhyXuFei::paidChanged);
    installEnterNavigation(this);
    // The two callbacks tie installEditKeys to confirm and reject, so key handling follows the
    // same checks as the OK button.
    installEditKeys(
        this, [this] { confirm(); }, [this] { reject(); });
    cePrice->setFocus();
}

void TDLGhyXuFei::paidChanged()
{
    // The credit comes from topUpCredit for the card's scheme and the paid amount; with no card it
    // is 0.
    ceAddPrice->setValue(m_card ? topUpCredit(m_dm.db(), m_card->form.scheme, cePrice->value()) : 0);
}

void TDLGhyXuFei::confirm()
{
    // Without a loaded card, OK does nothing and the dialog stays open.
    if (!m_card)
        return;
    // Aggregate initialization: the values must follow TopUp's field order, namely id, card
    // number, paid, credited, memo and operator.
    TopUp t{m_card->id, m_card->form.card, cePrice->value(), ceAddPrice->value(), Memo1->toPlainText(), m_dm.session().currentOperator};
    if (showResult(this, topUpCard(m_dm.db(), t)))
        accept();
}

// --- Card change

TDLGhyHuanKa::TDLGhyHuanKa(TdmData &dm, qint64 memberId, QWidget *parent) : QDialog(parent), m_dm(dm), m_card(loadMember(dm.db(), memberId))
{
    setObjectName(QStringLiteral("DLGhyHuanKa"));
    setWindowTitle(QStringLiteral("会员换卡"));
    // A missing card counts as kind 0. Kinds 1 and 2 have passwords, and kind 2 also counts uses
    // instead of money.
    const int kind = m_card ? m_card->form.kind : 0;
    const bool uses = kind == 2;
    const bool withPassword = kind == 1 || kind == 2;
    auto *grid = new QGridLayout(this);
    auto *old = new QGroupBox(QStringLiteral("当前会员卡"), this);
    auto *oldGrid = new QGridLayout(old);
    addRow(oldGrid, 0, QStringLiteral("会员卡号："), shownText(old, "edtHYcode", m_card ? m_card->form.card : QString()));
    addRow(oldGrid, 0, QStringLiteral("会员姓名："), shownText(old, "edtName", m_card ? m_card->form.name : QString()), 2);
    addRow(oldGrid, 1, QStringLiteral("办卡类型："), shownText(old, "edtIFnew", cardKindName(kind)));
    addRow(oldGrid, 1, QStringLiteral("会员级别："), shownText(old, "edtJibie", m_card ? m_card->form.level : QString()), 2);
    addRow(oldGrid, 2, uses ? QStringLiteral("剩余次数：") : QStringLiteral("卡内余额："),
           shownAmount(old, "ceBeginJE", m_card ? m_card->balance : 0, uses));
    addRow(oldGrid, 2, uses ? QStringLiteral("累计次数：") : QStringLiteral("累计消费："),
           shownAmount(old, "ceHyXF", m_card ? m_card->consumption : 0, uses), 2);
    // Points always go through countBox, whatever the card kind.
    addRow(oldGrid, 3, QStringLiteral("当前会员积分："), shownAmount(old, "rceHyJF", m_card ? m_card->points : 0, true));
    grid->addWidget(old, 0, 0, 1, 2);

    auto *fresh = new QGroupBox(QStringLiteral("新会员卡"), this);
    auto *newGrid = new QGridLayout(fresh);
    // Only one set of fields is created and the other stays nullptr. confirm tests edtNewHycode1
    // to know which set exists.
    if (withPassword) {
        edtOLDpsword = passwordBox(fresh, "edtOLDpsword");
        edtNewHyCode = new QLineEdit(fresh);
        edtNewHyCode->setObjectName(QStringLiteral("edtNewHyCode"));
        edtPSword1 = passwordBox(fresh, "edtPSword1");
        edtPSword2 = passwordBox(fresh, "edtPSword2");
        addRow(newGrid, 0, QStringLiteral("旧卡密码："), edtOLDpsword);
        addRow(newGrid, 1, QStringLiteral("会员卡号："), edtNewHyCode);
        addRow(newGrid, 2, QStringLiteral("新 密 码："), edtPSword1);
        addRow(newGrid, 3, QStringLiteral("确认密码："), edtPSword2);
    } else {
        edtNewHycode1 = new QLineEdit(fresh);
        edtNewHycode1->setObjectName(QStringLiteral("edtNewHycode1"));
        addRow(newGrid, 0, QStringLiteral("会员卡号："), edtNewHycode1);
    }
    grid->addWidget(fresh, 1, 0, 1, 2);
    QPushButton *ok = addDialogButtons(this, grid, 2, 2);
    connect(ok, &QPushButton::clicked, this, &TDLGhyHuanKa::confirm);
    installEnterNavigation(this);
    installEditKeys(
        this, [this] { confirm(); }, [this] { reject(); });
}

void TDLGhyHuanKa::confirm()
{
    if (!m_card || m_card->form.kind < 0 || m_card->form.kind > 2)
        return; // an upgrade card has nothing to change
    CardChange c;
    c.memberId = m_card->id;
    c.kind = m_card->form.kind;
    c.oldCard = m_card->form.card;
    // edtNewHycode1 exists only when the kind is not 1 or 2. After the range check above, that
    // means kind 0 here.
    if (edtNewHycode1) {
        c.newCard = edtNewHycode1->text();
    } else {
        c.newCard = edtNewHyCode->text();
        c.oldPassword = edtOLDpsword->text();
        c.newPassword = edtPSword1->text();
        c.confirmPassword = edtPSword2->text();
    }
    c.operatorName = m_dm.session().currentOperator;
    const Result r = changeCard(m_dm.db(), c);
    if (!showResult(this, r))
        return;
    // The number carried in the result is kept for newCard(), which callers can read after exec
    // returns Accepted.
    m_newCard = r.number;
    accept();
}

// --- Transfer

TDLGhyZhuanZ::TDLGhyZhuanZ(TdmData &dm, qint64 memberId, QWidget *parent) : QDialog(parent), m_dm(dm), m_card(loadMember(dm.db(), memberId))
{
    setObjectName(QStringLiteral("DLGhyZhuanZ"));
    setWindowTitle(QStringLiteral("会员转帐"));
    auto *outer = new QVBoxLayout(this);
    auto *source = new QGroupBox(QStringLiteral("转出会员卡信息"), this);
    auto *sourceGrid = new QGridLayout(source);
    addRow(sourceGrid, 0, QStringLiteral("会员卡号："), shownText(source, "edtHYcode", m_card ? m_card->form.card : QString()));
    addRow(sourceGrid, 0, QStringLiteral("会员姓名："), shownText(source, "edtName", m_card ? m_card->form.name : QString()), 2);
    // The transfer always shows money boxes, since only a balance is moved.
    addRow(sourceGrid, 1, QStringLiteral("卡内余额："), shownAmount(source, "ceBeginJE", m_card ? m_card->balance : 0, false));
    addRow(sourceGrid, 1, QStringLiteral("累计消费金额："), shownAmount(source, "ceHyXF", m_card ? m_card->consumption : 0, false), 2);
    rbAll = new QRadioButton(QStringLiteral("全部金额"), source);
    rbAll->setObjectName(QStringLiteral("rbAll"));
    rbPart = new QRadioButton(QStringLiteral("指定金额"), source);
    rbPart->setObjectName(QStringLiteral("rbPart"));
    // cePrice is locked and filled from the balance while rbAll is checked (see wholeBalance
    // below).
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

    // The choice panel stays hidden until a search returns more than one card.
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
    m_choice->hide();
    outer->addWidget(m_choice);

    auto *target = new QGroupBox(QStringLiteral("转入会员卡信息"), this);
    auto *targetGrid = new QGridLayout(target);
    edtHYcode1 = shownText(target, "edtHYcode1", {});
    m_targetName = shownText(target, "edtName1", {});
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

    // With a balance of 150, "全部金额" shows 150 locked, and "指定金额" resets the box to 0 and unlocks
    // it.
    auto wholeBalance = [this](bool whole) {
        setFieldLocked(cePrice, whole);
        cePrice->setValue(whole && m_card ? m_card->balance : 0);
    };
    // Both radio buttons share the group box and are auto-exclusive. Choosing rbPart unchecks
    // rbAll, which fires toggled with false.
    connect(rbAll, &QRadioButton::toggled, this, wholeBalance);
    rbAll->setChecked(true);
    wholeBalance(true);
    connect(find, &QPushButton::clicked, this, &TDLGhyZhuanZ::findTarget);
    connect(edtQryHYcode, &QLineEdit::returnPressed, this, &TDLGhyZhuanZ::findTarget);
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    connect(f2, &QShortcut::activated, this, &TDLGhyZhuanZ::findTarget);
    // takeTarget ignores a negative row, so pressing the button with no row selected does nothing.
    connect(choose, &QPushButton::clicked, this, [this] { takeTarget(m_choiceGrid->currentRow()); });
    connect(m_choiceGrid, &DataGrid::rowDoubleClicked, this, &TDLGhyZhuanZ::takeTarget);
    connect(close, &QPushButton::clicked, m_choice, &QWidget::hide);
    connect(ok, &QPushButton::clicked, this, &TDLGhyZhuanZ::confirm);
    edtQryHYcode->setFocus();
}

void TDLGhyZhuanZ::findTarget()
{
    // Surrounding spaces are trimmed before the text becomes the query parameter and the not-found
    // message.
    const QString entry = edtQryHYcode->text().trimmed();
    const BoundQuery q = transferTargetQuery(entry);
    QString error;
    if (!m_choiceGrid->open(m_dm.db(), q.sql, q.params, &error)) {
        ShowMess(kOpenFailedText, MessKind::Error);
        return;
    }
    if (m_choiceGrid->isEmpty()) {
        ShowMess(transferTargetMissingText(entry), MessKind::Information);
        return;
    }
    // The search box is overwritten with the first match's card number even when several rows came
    // back.
    edtQryHYcode->setText(m_choiceGrid->value(0, QStringLiteral("F_hycode")).toString());
    // A single match is taken at once; several matches open the choice panel, and the operator
    // picks one there.
    if (m_choiceGrid->recordCount() == 1)
        takeTarget(0);
    else
        m_choice->show();
}

void TDLGhyZhuanZ::takeTarget(int row)
{
    if (row < 0)
        return;
    // The card number is trimmed here, so the empty test in confirm sees the same text that is
    // sent on.
    edtHYcode1->setText(m_choiceGrid->value(row, QStringLiteral("F_hycode")).toString().trimmed());
    m_targetName->setText(m_choiceGrid->value(row, QStringLiteral("F_name")).toString());
    m_targetBalance->setValue(m_choiceGrid->value(row, QStringLiteral("F_beginJE")).toDouble());
    m_targetConsumption->setValue(m_choiceGrid->value(row, QStringLiteral("F_hyXF")).toDouble());
    m_choice->hide();
}

void TDLGhyZhuanZ::confirm()
{
    if (!m_card)
        return;
    // A transfer needs a target chosen through the search; an empty target returns focus to the
    // search box.
    if (edtHYcode1->text().trimmed().isEmpty()) {
        ShowMess(QStringLiteral("请选择转入会员卡号！"), MessKind::Information);
        edtQryHYcode->setFocus();
        return;
    }
    // Passes the source card number, the target number, the amount and the operator; the dialog
    // accepts only on success.
    if (showResult(this,
                   transferBalance(m_dm.db(), {m_card->form.card, edtHYcode1->text(), cePrice->value(), m_dm.session().currentOperator})))
        accept();
}

} // namespace hotel
