/*
 * Edits a discount scheme: its code, name, type and the terms that type uses. A combo of scheme
 * types switches a stacked page, with one page per type: deposit bonus, consumption-to-cash and
 * count card. The pages are added in that order, so the combo index is the page index. The count
 * card and the other types share the rate and price1 fields of SchemeTerms but have their own
 * widgets, so save() reads the pair that belongs to the chosen type. Editing loads a stored scheme
 * into both widget sets and locks the type. A successful save keeps the returned code and accepts.
 */
#include "members/uDLGaddSet3.h"

#include "data/DataModule.h"
#include "members/CardSettings.h"
#include "members/MemberWidgets.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace hotel {

// Only mode 4 keeps the key. Other modes give 0, so saveScheme is asked for a new scheme.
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
    // Builds one page by reparenting each widget into a group box row and appending the box to the
    // stack, so the order of the page() calls sets the page indices.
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
    // This order must follow schemeTypeEntries(), because the combo's index selects the page
    // directly.
    page(QStringLiteral(" 存款优惠 "), {label("实际存款 = 所付金额 *"), rceRate});
    page(QStringLiteral("消费转现金"), {label("累计消费"), cePrice1, label("转换现金"), cePrice2});
    page(QStringLiteral("计次卡模式"), {label("交费多少"), cePrice11, label("元，可消费"), rceRate1, label("次")});
    grid->addWidget(m_pages, 3, 0, 1, 2);
    QPushButton *ok = addDialogButtons(this, grid, 4, 2);
    connect(ok, &QPushButton::clicked, this, &TDLGaddSet3::save);
    // currentIndex is -1 when the combo has no selection. Clamping keeps the stack on its first
    // page instead of an invalid one.
    connect(cbbType, &QComboBox::currentIndexChanged, m_pages, [this](int index) { m_pages->setCurrentIndex(std::max(0, index)); });
    installEnterNavigation(this);
    installEditKeys(
        this, [this] { save(); }, [this] { reject(); });

    if (m_id != 0) {
        if (const Read<SchemeForm> scheme = loadScheme(dm.db(), m_id); showResult(this, scheme)) {
            edtCode->setText(scheme->code);
            edtName->setText(scheme->name);
            // Changing the index emits currentIndexChanged, so the stack moves to the stored
            // type's page. Type 0 needs no signal, because page 0 is already shown.
            cbbType->setCurrentIndex(scheme->type);
            // The stored rate and price1 go into both widget sets, because which page is shown,
            // and which set save() later reads, depends on the type.
            rceRate->setValue(scheme->terms.rate);
            rceRate1->setValue(scheme->terms.rate);
            cePrice1->setValue(scheme->terms.price1);
            cePrice11->setValue(scheme->terms.price1);
            cePrice2->setValue(scheme->terms.price2);
        }
        // The type is locked in edit mode even when the load failed, so an edit can never change a
        // scheme's type.
        cbbType->setEnabled(false);
    }
}

void TDLGaddSet3::save()
{
    SchemeForm form;
    form.code = edtCode->text();
    form.name = edtName->text();
    form.type = cbbType->currentIndex();
    // A count card reads its own pair of widgets; every other type reads the first set. For
    // example, paying 100 for 10 uses is entered as cePrice11 = 100 and rceRate1 = 10, which
    // become price1 = 100 and rate = 10.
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
