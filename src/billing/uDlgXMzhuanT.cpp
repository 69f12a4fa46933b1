/*
 * Moves one stored charge line from the source stay to another stay chosen in the dialog. The
 * constructor shows the source stay read-only and wires the number box, Enter and the picker
 * button to lookUpTarget, which asks findMoveTarget about the typed number and fills the target
 * boxes. m_lookedUp ties those boxes to the number they were filled for: an edit that leaves that
 * number clears them, and the save moves the line to m_lookedUp through moveChargeLine. run
 * returns true only after a stored move, because accept is reached only on a successful result.
 */
#include "billing/uDlgXMzhuanT.h"

#include "billing/BillingWidgets.h"
#include "billing/MoveCharges.h"
#include "data/DataModule.h"
#include "data/Messages.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"
#include "ui/Openers.h"
#include "ui/Utility.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

// Used for every box the user cannot type in: it is read-only, skipped by focus and Tab, and
// greyed so it reads as a shown value.
QLineEdit *shownBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("QLineEdit { background: #f3f3f3; }"));
    return box;
}

} // namespace

// dm and openers are kept by reference and must outlive the dialog; source and line are copied
// into members.
TDlgXMzhuanT::TDlgXMzhuanT(TdmData &dm, const Openers &openers, const StayHeader &source, const ChargeLine &line, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_openers(openers), m_source(source), m_line(line)
{
    setObjectName(QStringLiteral("DlgXMzhuanT"));
    setWindowTitle(QStringLiteral("项目转台"));

    auto *current = new QGroupBox(QStringLiteral(" 当前房间 "), this);
    auto *currentGrid = new QGridLayout(current);
    FieldRows currentRows(currentGrid, 2);
    currentRows.add(QStringLiteral("当前房号："), shownBox(QStringLiteral("edtKFcode"), source.roomCode.trimmed(), current));
    currentRows.add(QStringLiteral("客户姓名："), shownBox(QStringLiteral("edtKHname"), source.guestName.trimmed(), current));
    currentRows.add(QStringLiteral("入住单号："), shownBox(QStringLiteral("edtRZcode"), source.stayCode.trimmed(), current));
    currentRows.add(QStringLiteral("客户电话："), shownBox(QStringLiteral("edtKHphone"), source.guestPhone.trimmed(), current));

    auto *item = shownBox(QStringLiteral("edtGoodName"), line.goodsName, this);

    m_cbeRZcode1 = new QLineEdit(this);
    m_cbeRZcode1->setObjectName(QStringLiteral("cbeRZcode1"));
    m_cbeRZcode1->setPlaceholderText(QStringLiteral("输入单号后按回车"));
    m_btnRZcode1 = new QToolButton(this);
    m_btnRZcode1->setObjectName(QStringLiteral("btnRZcode1"));
    m_btnRZcode1->setText(QStringLiteral("..."));
    m_btnRZcode1->setToolTip(QStringLiteral("选择在住客房"));
    // Without a picker the button stays disabled, and pickTarget checks the same condition again.
    m_btnRZcode1->setEnabled(static_cast<bool>(m_openers.pickStay));
    auto *numberBox = new QWidget(this);
    auto *numberLayout = new QHBoxLayout(numberBox);
    numberLayout->setContentsMargins(0, 0, 0, 0);
    numberLayout->setSpacing(2);
    numberLayout->addWidget(m_cbeRZcode1, 1);
    numberLayout->addWidget(m_btnRZcode1);

    auto *target = new QGroupBox(QStringLiteral(" 转入房间 "), this);
    auto *targetGrid = new QGridLayout(target);
    FieldRows targetRows(targetGrid, 1);
    m_edtKFcode1 = shownBox(QStringLiteral("edtKFcode1"), QString(), target);
    m_edtKHname1 = shownBox(QStringLiteral("edtKHname1"), QString(), target);
    m_edtKHphone1 = shownBox(QStringLiteral("edtKHphone1"), QString(), target);
    targetRows.add(QStringLiteral("转入房号："), m_edtKFcode1);
    targetRows.add(QStringLiteral("客户姓名："), m_edtKHname1);
    targetRows.add(QStringLiteral("客户电话："), m_edtKHphone1);

    auto *fields = new QGridLayout;
    FieldRows rows(fields);
    rows.add(QStringLiteral("转台项目："), item);
    rows.add(QStringLiteral("转入单号："), numberBox);

    auto *save = makeButton(this, "BitBtn2", QStringLiteral("保存"));
    auto *cancel = makeButton(this, "BitBtn3", QStringLiteral("取消"));
    connect(save, &QPushButton::clicked, this, &TDlgXMzhuanT::BitBtn2Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(current);
    layout->addLayout(fields);
    layout->addWidget(target);
    layout->addLayout(buttons);
    setMinimumWidth(460);

    // A number typed after a lookup no longer belongs to the room shown below it.
    connect(m_cbeRZcode1, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Once the boxes are cleared, m_lookedUp is empty too, so retyping the old number does not
        // bring them back: after a lookup of R001, typing a 2 clears them, and deleting the 2
        // leaves them empty until Enter.
        if (text.trimmed() != m_lookedUp)
            clearTarget();
    });
    // Focus moves to the save button only when the lookup succeeded; on a failure it stays in the
    // number box.
    onEnterPressed(m_cbeRZcode1, [this, save] {
        if (lookUpTarget())
            save->setFocus();
    });
    connect(m_btnRZcode1, &QToolButton::clicked, this, &TDlgXMzhuanT::pickTarget);
    m_cbeRZcode1->setFocus();
}

// Emptying m_lookedUp together with the boxes keeps them in step, so the save then refuses for an
// empty target room.
void TDlgXMzhuanT::clearTarget()
{
    m_lookedUp.clear();
    m_edtKFcode1->clear();
    m_edtKHname1->clear();
    m_edtKHphone1->clear();
}

// Clears first, so every early return leaves the target empty. On success the box is rewritten
// with the stay code the lookup returned, and m_lookedUp takes the same text, so the textEdited
// check compares like with like.
bool TDlgXMzhuanT::lookUpTarget()
{
    const QString number = m_cbeRZcode1->text().trimmed();
    clearTarget();
    if (number.isEmpty())
        return false;
    const Read<MoveTarget> target = findMoveTarget(m_dm.db(), number, m_source.stayCode);
    if (!showResult(this, target)) {
        // A stay that is not found gets its number selected for retyping; other failures leave the
        // text as it is.
        if (target.missing())
            m_cbeRZcode1->selectAll();
        return false;
    }
    m_cbeRZcode1->setText(target->stayCode);
    m_edtKFcode1->setText(target->roomCode);
    m_edtKHname1->setText(target->guestName);
    m_edtKHphone1->setText(target->guestPhone);
    m_lookedUp = target->stayCode;
    return true;
}

void TDlgXMzhuanT::pickTarget()
{
    if (!m_openers.pickStay)
        return;
    const QString picked = m_openers.pickStay(m_dm, this, m_source.stayCode);
    if (picked.trimmed().isEmpty())
        return;
    // setText does not emit textEdited, so the picked number is not cleared before it is looked
    // up.
    m_cbeRZcode1->setText(picked.trimmed());
    lookUpTarget();
}

void TDlgXMzhuanT::BitBtn2Click()
{
    // A number typed without Enter is looked up now, so the room shown is the one stored.
    if (!m_cbeRZcode1->text().trimmed().isEmpty() && m_cbeRZcode1->text().trimmed() != m_lookedUp && !lookUpTarget())
        return;
    // Also reached with an empty number box, because the lookup above is skipped then; an empty
    // target room refuses the save either way.
    if (m_edtKFcode1->text().trimmed().isEmpty()) {
        showResult(this, Result::refused(kEmptyTargetRoomText, kMoveTargetBox, MessKind::Information));
        return;
    }
    MoveRequest request;
    request.sourceStayCode = m_source.stayCode;
    request.line = m_line;
    // The move uses m_lookedUp, the code the shown target belongs to, not the current box text.
    request.targetStayCode = m_lookedUp;
    const Result result = moveChargeLine(m_dm.db(), request);
    // A refusal (the target left meanwhile, the line is gone) lets the user choose another stay.
    showResult(this, result);
    // Success closes with Accepted and a failed statement closes with Rejected; a refusal keeps
    // the dialog open.
    if (result.ok)
        accept();
    else if (result.failed())
        reject();
}

// Builds the dialog on the stack and runs it modally; cancel rejects, and only a successful save
// accepts.
bool TDlgXMzhuanT::run(TdmData &dm, const Openers &openers, const StayHeader &source, const ChargeLine &line, QWidget *parent)
{
    TDlgXMzhuanT dialog(dm, openers, source, line, parent);
    DispFormPos(&dialog, 1);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace hotel
