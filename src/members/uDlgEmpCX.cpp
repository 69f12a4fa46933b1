#include "members/uDlgEmpCX.h"

#include "members/MemberWidgets.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hotel {

namespace {

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

QComboBox *listBox(QWidget *parent, const char *name, const QStringList &entries = {}, bool editable = false)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->addItems(entries);
    return c;
}

} // namespace

TDlgEmpCX::TDlgEmpCX(TdmData &dm, const Openers &openers, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DlgEmpCX"));
    setWindowTitle(QStringLiteral("会员查询对话框"));
    auto *outer = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    FieldRows rows(grid, 2);
    edtname = lineEdit(this, "edtname");
    rows.add(QStringLiteral("姓    名："), edtname);
    cbbsex = listBox(this, "cbbsex", {QString(), QStringLiteral("男"), QStringLiteral("女")});
    rows.add(QStringLiteral("性     别："), cbbsex);
    edtmovephone = lineEdit(this, "edtmovephone");
    rows.add(QStringLiteral("手    机："), edtmovephone);
    edttype = lineEdit(this, "edttype");
    offerCategoryPicker(edttype, openers, dm, this);
    rows.add(QStringLiteral("会员类别："), edttype);
    cbbminzu = listBox(this, "cbbminzu", {}, true);
    fillNationsOnEntry(cbbminzu, dm);
    rows.add(QStringLiteral("民    族："), cbbminzu);
    edtunit = lineEdit(this, "edtunit");
    rows.add(QStringLiteral("单位名称："), edtunit);
    edtpostcode = lineEdit(this, "edtpostcode");
    rows.add(QStringLiteral("邮    编："), edtpostcode);
    edtaddress = lineEdit(this, "edtaddress");
    rows.add(QStringLiteral("地    址："), edtaddress);
    edthomephone = lineEdit(this, "edthomephone");
    rows.add(QStringLiteral("联系电话："), edthomephone);
    edtemail = lineEdit(this, "edtemail");
    rows.add(QStringLiteral("电子信箱："), edtemail);
    edthycode = lineEdit(this, "edthycode");
    rows.add(QStringLiteral("会员卡号："), edthycode);
    // The levels themselves, not a code list the member windows never maintain.
    cbbjibie = listBox(this, "cbbjibie", {}, true);
    fillLevelsOnEntry(cbbjibie, dm);
    rows.add(QStringLiteral("会员级别："), cbbjibie);
    cbbIFnew = listBox(this, "cbbIFnew", cardKindEntries());
    cbbIFnew->setCurrentIndex(-1);
    rows.add(QStringLiteral("办卡类型："), cbbIFnew);
    outer->addLayout(grid);

    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    auto range = [&](const QString &title, const char *name, const QString &format) {
        auto *row = new QHBoxLayout;
        Range r{new QCheckBox(title, this), optionalDate(this, (QByteArray(name) + "From").constData(), format),
                optionalDate(this, (QByteArray(name) + "To").constData(), format)};
        r.on->setObjectName(QStringLiteral("cb") + QString::fromLatin1(name));
        r.from.set(first);
        r.to.set(today);
        row->addWidget(r.on);
        row->addWidget(dateField(this, r.from));
        row->addWidget(new QLabel(QStringLiteral("至"), this));
        row->addWidget(dateField(this, r.to));
        row->addStretch(1);
        auto enable = [r](bool on) {
            for (const OptionalDate *d : {&r.from, &r.to}) {
                d->tick->setEnabled(on);
                d->date->setEnabled(on && d->tick->isChecked());
            }
        };
        connect(r.on, &QCheckBox::toggled, this, enable);
        enable(false);
        outer->addLayout(row);
        return r;
    };
    m_issued = range(QStringLiteral("办卡日期：自"), "Issued", QStringLiteral("yyyy-MM-dd"));
    m_expires = range(QStringLiteral("到期日期：自"), "Expires", QStringLiteral("yyyy-MM-dd"));
    m_birthday = range(QStringLiteral("生        日：自"), "Birthday", QStringLiteral("MM月dd日"));

    auto *query = makeButton(this, "btnQuery", QStringLiteral("查询(&P)"));
    auto *close = makeButton(this, "btnClose", QStringLiteral("关闭(&C)"));
    outer->addLayout(buttonRow({query, close}));
    connect(query, &QPushButton::clicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    installEnterNavigation(this);
    installEditKeys(
        this, [this] { accept(); }, [this] { reject(); });
}

MemberCriteria TDlgEmpCX::criteria() const
{
    MemberCriteria c;
    c.name = edtname->text();
    c.sex = cbbsex->currentText();
    c.mobile = edtmovephone->text();
    c.category = edttype->text();
    c.nation = cbbminzu->currentText();
    c.unit = edtunit->text();
    c.postcode = edtpostcode->text();
    c.address = edtaddress->text();
    c.homePhone = edthomephone->text();
    c.email = edtemail->text();
    c.card = edthycode->text();
    c.level = cbbjibie->currentText();
    c.kind = cbbIFnew->currentIndex();
    auto range = [](const Range &r) -> std::optional<DateRange> {
        if (!r.on->isChecked())
            return std::nullopt;
        return DateRange{r.from.value(), r.to.value()};
    };
    c.issued = range(m_issued);
    c.expires = range(m_expires);
    c.birthday = range(m_birthday);
    return c;
}

} // namespace hotel
