/*
 * Shows the card settings window, with one grid of card levels and one of discount schemes, each
 * with add, edit and delete buttons. The six buttons are collected into a single list in creation
 * order, so the constructor wires them by index. Add and edit open TDLGaddSet2 or TDLGaddSet3 with
 * a mode number. After a save, refresh reopens both grids and relocates each current row by its
 * code. levelGuard and schemeGuard are checked before any edit or delete.
 */
#include "members/ufrmHYcardSet.h"

#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "members/CardSettings.h"
#include "members/uDLGaddSet2.h"
#include "members/uDLGaddSet3.h"
#include "ui/FieldKit.h"
#include "ui/DataGrid.h"
#include "ui/Utility.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

QPushButton *smallButton(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, pressing Enter in the window does not trigger these buttons.
    b->setAutoDefault(false);
    return b;
}

// One half of the window: a titled grid with its three buttons.
DataGrid *addSection(QWidget *window, QVBoxLayout *outer, const QString &title, const char *gridName, const char *add, const char *edit,
                     const char *del, QList<QPushButton *> *buttons)
{
    auto *box = new QGroupBox(title, window);
    auto *layout = new QVBoxLayout(box);
    auto *row = new QHBoxLayout;
    // Buttons are appended as add, edit, delete, so the first section fills indexes 0 to 2 and the
    // second fills 3 to 5.
    for (const auto &[name, text] : {std::pair{add, "新增"}, std::pair{edit, "修改"}, std::pair{del, "删除"}}) {
        QPushButton *b = smallButton(box, name, text);
        row->addWidget(b);
        *buttons << b;
    }
    row->addStretch(1);
    layout->addLayout(row);
    auto *grid = new DataGrid(box);
    grid->setObjectName(QString::fromLatin1(gridName));
    layout->addWidget(grid, 1);
    // Both sections get stretch 1, so they share the window's height equally.
    outer->addWidget(box, 1);
    return grid;
}

} // namespace

TfrmHYcardSet::TfrmHYcardSet(TdmData &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("frmHYcardSet"));
    setWindowTitle(QStringLiteral("会员卡设置"));
    auto *outer = new QVBoxLayout(this);
    QList<QPushButton *> buttons;
    m_levels = addSection(this, outer, QStringLiteral("会员卡等级设置"), "DBGridEh1", "sbAddJibie", "sbEditJibie", "sbDelJibie", &buttons);
    m_schemes = addSection(this, outer, QStringLiteral("优惠方式及计次卡模式设置"), "DBGridEh2", "sbAddYouhui", "sbEditYouhui",
                           "sbDelYouhui", &buttons);
    m_levels->setColumns({GridColumn{"F_code", "编号", 70}.footer(QStringLiteral("合计")), GridColumn{"F_name", "会员卡级别", 140},
                          GridColumn{"F_rate", "折扣率", 70}.format(QStringLiteral(",0.##")).right(),
                          GridColumn{"F_begin", "积分区间(上)", 100}.format(QStringLiteral(",0.##")).right(),
                          GridColumn{"F_end", "积分区间(下)", 100}.format(QStringLiteral(",0.##")).right()});
    m_schemes->setColumns({GridColumn{"F_code", "编号", 70}.footer(QStringLiteral("合计")), GridColumn{"F_name", "名称", 140},
                           GridColumn{"F_type", "优惠种类", 110}, GridColumn{"F_memo1", "优惠说明", 260}});
    // F_type is stored as a number and shown through schemeTypeName; a null value shows as empty
    // text.
    m_schemes->setFieldText(QStringLiteral("F_type"), [](const QVariant &v) { return v.isNull() ? QString() : schemeTypeName(v.toInt()); });
    m_levels->setLayoutName(QStringLiteral("hycardset1"), &dm.db());
    m_schemes->setLayoutName(QStringLiteral("hycardset2"), &dm.db());

    // Modes 1 and 2 are add and edit for levels, and modes 3 and 4 are add and edit for schemes.
    // Double-clicking a row edits it.
    connect(buttons[0], &QPushButton::clicked, this, [this] { editLevel(1); });
    connect(buttons[1], &QPushButton::clicked, this, [this] { editLevel(2); });
    connect(buttons[2], &QPushButton::clicked, this, &TfrmHYcardSet::deleteLevelRow);
    connect(buttons[3], &QPushButton::clicked, this, [this] { editScheme(3); });
    connect(buttons[4], &QPushButton::clicked, this, [this] { editScheme(4); });
    connect(buttons[5], &QPushButton::clicked, this, &TfrmHYcardSet::deleteSchemeRow);
    connect(m_levels, &DataGrid::rowDoubleClicked, this, [this] { editLevel(2); });
    connect(m_schemes, &DataGrid::rowDoubleClicked, this, [this] { editScheme(4); });
    resize(720, 600);
    refresh();
}

void TfrmHYcardSet::refresh(const QString &levelCode, const QString &schemeCode)
{
    // Both grids are reopened on every call. A failure in one is reported and the loop still opens
    // the other.
    for (const auto &[grid, query, code] :
         {std::tuple{m_levels, levelListQuery(), levelCode}, std::tuple{m_schemes, schemeListQuery(), schemeCode}}) {
        QString error;
        if (!grid->open(m_dm.db(), query.sql, query.params, &error))
            showResult(this, Result::failed(kOpenFailedText, error));
        else if (!code.isEmpty()) {
            grid->locate(QStringLiteral("F_code"), code);
        }
    }
}

void TfrmHYcardSet::editLevel(int mode)
{
    // Editing needs a current row and a guard pass with false, meaning not a delete. Adding skips
    // both checks.
    if (mode == 2) {
        if (m_levels->isEmpty())
            return;
        if (!showResult(this, levelGuard(m_levels->text(QStringLiteral("F_code")), false)))
            return;
    }
    // Id 0 is passed for a new level; an edit passes the current row's F_ID.
    TDLGaddSet2 dialog(m_dm, mode, mode == 2 ? m_levels->value(QStringLiteral("F_ID")).toLongLong() : 0, this);
    // The saved level is located again, and the current scheme row is kept by its code.
    if (dialog.exec() == QDialog::Accepted)
        refresh(dialog.savedCode(), m_schemes->isEmpty() ? QString() : m_schemes->text(QStringLiteral("F_code")));
}

void TfrmHYcardSet::deleteLevelRow()
{
    if (m_levels->isEmpty())
        return;
    // The guard runs with true for a delete, before the confirmation question is asked.
    if (!showResult(this, levelGuard(m_levels->text(QStringLiteral("F_code")), true)))
        return;
    if (ShowMess(QStringLiteral("真的要删除当前会员卡等级 ") + m_levels->text(QStringLiteral("F_name")) + QStringLiteral("吗？"),
                 MessKind::Question)
        == kAnswerNo)
        return;
    // The delete is by F_ID; afterwards refresh runs without codes, so neither grid relocates a
    // row.
    if (showResult(this, deleteLevel(m_dm.db(), m_levels->value(QStringLiteral("F_ID")).toLongLong())))
        refresh();
}

void TfrmHYcardSet::editScheme(int mode)
{
    if (mode == 4) {
        if (m_schemes->isEmpty())
            return;
        if (!showResult(this, schemeGuard(m_schemes->text(QStringLiteral("F_code")), false)))
            return;
    }
    // Mirrors editLevel: id 0 for a new scheme, and the current row's F_ID for an edit.
    TDLGaddSet3 dialog(m_dm, mode, mode == 4 ? m_schemes->value(QStringLiteral("F_ID")).toLongLong() : 0, this);
    if (dialog.exec() == QDialog::Accepted)
        refresh(m_levels->isEmpty() ? QString() : m_levels->text(QStringLiteral("F_code")), dialog.savedCode());
}

void TfrmHYcardSet::deleteSchemeRow()
{
    if (m_schemes->isEmpty())
        return;
    if (!showResult(this, schemeGuard(m_schemes->text(QStringLiteral("F_code")), true)))
        return;
    if (ShowMess(QStringLiteral("真的要删除当前优惠方式 ") + quoted(m_schemes->text(QStringLiteral("F_name"))) + QStringLiteral(" 吗？"),
                 MessKind::Question)
        == kAnswerNo)
        return;
    // Same order as for levels: guard, question, delete by F_ID, then a plain refresh.
    if (showResult(this, deleteScheme(m_dm.db(), m_schemes->value(QStringLiteral("F_ID")).toLongLong())))
        refresh();
}

} // namespace hotel
