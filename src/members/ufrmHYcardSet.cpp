#include "members/ufrmHYcardSet.h"

#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "members/CardSettings.h"
#include "members/MemberWidgets.h"
#include "ui/FieldKit.h"
#include "ui/DataGrid.h"
#include "ui/FormHelpers.h"
#include "ui/Utility.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace hotel {

namespace {

QPushButton *smallButton(QWidget *parent, const char *name, const char *text)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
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
    m_schemes->setFieldText(QStringLiteral("F_type"), [](const QVariant &v) { return v.isNull() ? QString() : schemeTypeName(v.toInt()); });
    m_levels->setLayoutName(QStringLiteral("hycardset1"), &dm.db());
    m_schemes->setLayoutName(QStringLiteral("hycardset2"), &dm.db());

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
    for (const auto &[grid, query, code] :
         {std::tuple{m_levels, levelListQuery(), levelCode}, std::tuple{m_schemes, schemeListQuery(), schemeCode}}) {
        QString error;
        if (!grid->open(m_dm.db(), query.sql, query.params, &error)) {
            qWarning("card settings list failed: %s", qUtf8Printable(error));
            ShowMess(kOpenFailedText, MessKind::Error);
        } else if (!code.isEmpty()) {
            grid->locate(QStringLiteral("F_code"), code);
        }
    }
}

void TfrmHYcardSet::editLevel(int mode)
{
    if (mode == 2) {
        if (m_levels->isEmpty())
            return;
        const QString guard = levelGuardText(m_levels->text(QStringLiteral("F_code")), false);
        if (!guard.isEmpty()) {
            ShowMess(guard, MessKind::Information);
            return;
        }
    }
    TDLGaddSet2 dialog(m_dm, mode, mode == 2 ? m_levels->value(QStringLiteral("F_ID")).toLongLong() : 0, this);
    if (dialog.exec() == QDialog::Accepted)
        refresh(dialog.savedCode(), m_schemes->isEmpty() ? QString() : m_schemes->text(QStringLiteral("F_code")));
}

void TfrmHYcardSet::deleteLevelRow()
{
    if (m_levels->isEmpty())
        return;
    const QString guard = levelGuardText(m_levels->text(QStringLiteral("F_code")), true);
    if (!guard.isEmpty()) {
        ShowMess(guard, MessKind::Information);
        return;
    }
    if (ShowMess(QStringLiteral("真的要删除当前会员卡等级 ") + m_levels->text(QStringLiteral("F_name")) + QStringLiteral("吗？"),
                 MessKind::Question)
        == kAnswerNo)
        return;
    if (showResult(this, deleteLevel(m_dm.db(), m_levels->value(QStringLiteral("F_ID")).toLongLong())))
        refresh();
}

void TfrmHYcardSet::editScheme(int mode)
{
    if (mode == 4) {
        if (m_schemes->isEmpty())
            return;
        const QString guard = schemeGuardText(m_schemes->text(QStringLiteral("F_code")), false);
        if (!guard.isEmpty()) {
            ShowMess(guard, MessKind::Information);
            return;
        }
    }
    TDLGaddSet3 dialog(m_dm, mode, mode == 4 ? m_schemes->value(QStringLiteral("F_ID")).toLongLong() : 0, this);
    if (dialog.exec() == QDialog::Accepted)
        refresh(m_levels->isEmpty() ? QString() : m_levels->text(QStringLiteral("F_code")), dialog.savedCode());
}

void TfrmHYcardSet::deleteSchemeRow()
{
    if (m_schemes->isEmpty())
        return;
    const QString guard = schemeGuardText(m_schemes->text(QStringLiteral("F_code")), true);
    if (!guard.isEmpty()) {
        ShowMess(guard, MessKind::Information);
        return;
    }
    if (ShowMess(QStringLiteral("真的要删除当前优惠方式 ") + quoted(m_schemes->text(QStringLiteral("F_name"))) + QStringLiteral(" 吗？"),
                 MessKind::Question)
        == kAnswerNo)
        return;
    if (showResult(this, deleteScheme(m_dm.db(), m_schemes->value(QStringLiteral("F_ID")).toLongLong())))
        refresh();
}

// --- Level dialog

TDLGaddSet2::TDLGaddSet2(TdmData &dm, int mode, qint64 id, QWidget *parent) : QDialog(parent), m_dm(dm), m_id(mode == 2 ? id : 0)
{
    setObjectName(QStringLiteral("DLGaddSet2"));
    setWindowTitle(mode == 2 ? QStringLiteral("会员等级设置 - 修改") : QStringLiteral("会员等级设置 - 新增"));
    auto *grid = new QGridLayout(this);
    edtCode = new QLineEdit(this);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    rceRate = rateBox(this, "rceRate");
    rceBegin = rateBox(this, "rceBegin");
    rceEnd = rateBox(this, "rceEnd");
    grid->addWidget(new QLabel(QStringLiteral("编    号："), this), 0, 0);
    grid->addWidget(edtCode, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("级    别："), this), 1, 0);
    grid->addWidget(edtName, 1, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("折 扣 率："), this), 2, 0);
    grid->addWidget(rceRate, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("积分区间："), this), 3, 0);
    grid->addWidget(rceBegin, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("至"), this), 3, 2);
    grid->addWidget(rceEnd, 3, 3);
    QPushButton *ok = addDialogButtons(this, grid, 4, 4);
    connect(ok, &QPushButton::clicked, this, &TDLGaddSet2::save);
    installEnterNavigation(this);
    installEditKeys(
        this, [this] { save(); }, [this] { reject(); });

    if (m_id != 0) {
        if (const std::optional<LevelForm> level = loadLevel(dm.db(), m_id)) {
            edtCode->setText(level->code);
            edtName->setText(level->name);
            rceRate->setValue(level->rate);
            rceBegin->setValue(level->begin);
            rceEnd->setValue(level->end);
        }
    }
}

void TDLGaddSet2::save()
{
    const LevelForm form{edtCode->text(), edtName->text(), rceRate->value(), rceBegin->value(), rceEnd->value()};
    const Result r = saveLevel(m_dm.db(), form, m_id);
    if (!showResult(this, r))
        return;
    m_savedCode = r.number;
    accept();
}

// --- Scheme dialog

TDLGaddSet3::TDLGaddSet3(TdmData &dm, int mode, qint64 id, QWidget *parent) : QDialog(parent), m_dm(dm), m_id(mode == 4 ? id : 0)
{
    setObjectName(QStringLiteral("DLGaddSet3"));
    setWindowTitle(mode == 4 ? QStringLiteral("优惠方式及计次卡模式设置 - 修改") : QStringLiteral("优惠方式及计次卡模式设置 - 新增"));
    auto *grid = new QGridLayout(this);
    edtCode = new QLineEdit(this);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    cbbType = new QComboBox(this);
    cbbType->setObjectName(QStringLiteral("cbbType"));
    cbbType->addItems(schemeTypeEntries()); // a list only: a typed text could never name a type
    grid->addWidget(new QLabel(QStringLiteral("编    号："), this), 0, 0);
    grid->addWidget(edtCode, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("名    称："), this), 1, 0);
    grid->addWidget(edtName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("优惠种类："), this), 2, 0);
    grid->addWidget(cbbType, 2, 1);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    rceRate = rateBox(this, "rceRate");
    cePrice1 = moneyBox(this, "cePrice1");
    cePrice2 = moneyBox(this, "cePrice2");
    cePrice11 = moneyBox(this, "cePrice11");
    rceRate1 = rateBox(this, "rceRate1");
    auto page = [this](const QString &title, const QList<QWidget *> &parts) {
        auto *box = new QGroupBox(title, m_pages);
        auto *row = new QHBoxLayout(box);
        for (QWidget *w : parts) {
            w->setParent(box);
            row->addWidget(w);
        }
        row->addStretch(1);
        m_pages->addWidget(box);
    };
    auto label = [this](const char *text) { return new QLabel(QString::fromUtf8(text), this); };
    page(QStringLiteral(" 存款优惠 "), {label("实际存款 = 所付金额 *"), rceRate});
    page(QStringLiteral("消费转现金"), {label("累计消费"), cePrice1, label("转换现金"), cePrice2});
    page(QStringLiteral("计次卡模式"), {label("交费多少"), cePrice11, label("元，可消费"), rceRate1, label("次")});
    grid->addWidget(m_pages, 3, 0, 1, 2);
    QPushButton *ok = addDialogButtons(this, grid, 4, 2);
    connect(ok, &QPushButton::clicked, this, &TDLGaddSet3::save);
    connect(cbbType, &QComboBox::currentIndexChanged, m_pages, [this](int index) { m_pages->setCurrentIndex(std::max(0, index)); });
    installEnterNavigation(this);
    installEditKeys(
        this, [this] { save(); }, [this] { reject(); });

    if (m_id != 0) {
        if (const std::optional<SchemeForm> scheme = loadScheme(dm.db(), m_id)) {
            edtCode->setText(scheme->code);
            edtName->setText(scheme->name);
            cbbType->setCurrentIndex(scheme->type);
            rceRate->setValue(scheme->terms.rate);
            rceRate1->setValue(scheme->terms.rate);
            cePrice1->setValue(scheme->terms.price1);
            cePrice11->setValue(scheme->terms.price1);
            cePrice2->setValue(scheme->terms.price2);
        }
        cbbType->setEnabled(false);
    }
}

void TDLGaddSet3::save()
{
    SchemeForm form;
    form.code = edtCode->text();
    form.name = edtName->text();
    form.type = cbbType->currentIndex();
    if (form.type == SchemeType::CountCard)
        form.terms = {form.type, rceRate1->value(), cePrice11->value(), cePrice2->value()};
    else
        form.terms = {form.type, rceRate->value(), cePrice1->value(), cePrice2->value()};
    const Result r = saveScheme(m_dm.db(), form, m_id);
    if (!showResult(this, r))
        return;
    m_savedCode = r.number;
    accept();
}

} // namespace hotel
