/*
 * Collects the criteria for the advanced member query. The constructor sets up the designer form,
 * fills the category picker, nationalities, levels and card kinds, and wires three date ranges,
 * each made of a tick box over two optional dates. Query and Close only accept or reject the
 * dialog. The caller then reads criteria(), which copies every field into a MemberCriteria and
 * includes a range only when its box is ticked.
 */
#include "members/uDlgEmpCX.h"

#include "members/MemberCards.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"
#include "ui_uDlgEmpCX.h"

namespace hotel {

TDlgEmpCX::TDlgEmpCX(TdmData &dm, const Openers &openers, QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TDlgEmpCX>())
{
    Ui::TDlgEmpCX &ui = *m_ui;
    ui.setupUi(this);
    setWindowTitle(QStringLiteral("会员查询对话框"));
    offerCategoryPicker(ui.edttype, openers, dm, this);
    fillNationsOnEntry(ui.cbbminzu, dm);
    // The levels themselves, not a code list the member windows never maintain.
    fillLevelsOnEntry(ui.cbbjibie, dm);
    ui.cbbIFnew->addItems(cardKindEntries());
    // No kind is chosen at first; criteria() passes index -1 on as kind -1.
    ui.cbbIFnew->setCurrentIndex(-1);

    const QString days = QStringLiteral("yyyy-MM-dd");
    m_issued = range(ui.cbIssued, optionalDate(ui.cbIssuedFrom, ui.IssuedFrom, days), optionalDate(ui.cbIssuedTo, ui.IssuedTo, days));
    m_expires = range(ui.cbExpires, optionalDate(ui.cbExpiresFrom, ui.ExpiresFrom, days), optionalDate(ui.cbExpiresTo, ui.ExpiresTo, days));
    // Birthday ranges show only month and day, so they compare across years.
    const QString monthDay = QStringLiteral("MM月dd日");
    m_birthday = range(ui.cbBirthday, optionalDate(ui.cbBirthdayFrom, ui.BirthdayFrom, monthDay),
                       optionalDate(ui.cbBirthdayTo, ui.BirthdayTo, monthDay));

    connect(ui.btnQuery, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui.btnClose, &QPushButton::clicked, this, &QDialog::reject);
    installEnterNavigation(this);
    installEditKeys(
        this, [this] { accept(); }, [this] { reject(); });
}

TDlgEmpCX::~TDlgEmpCX() = default;

// A range from the first of this month to today, off until its box is ticked.
TDlgEmpCX::Range TDlgEmpCX::range(QCheckBox *on, OptionalDate from, OptionalDate to)
{
    // For example, on the 17th of a month the range opens on the 1st and ends on the 17th.
    const QDate today = QDate::currentDate();
    Range r{on, from, to};
    r.from.set(QDate(today.year(), today.month(), 1));
    r.to.set(today);
    // The lambda holds a copy of r whose pointers are the form's widgets, so it controls the same
    // boxes. Each date edit is enabled only while the range is on and its own tick is checked.
    auto enable = [r](bool checked) {
        for (const OptionalDate *d : {&r.from, &r.to}) {
            d->tick->setEnabled(checked);
            d->date->setEnabled(checked && d->tick->isChecked());
        }
    };
    connect(on, &QCheckBox::toggled, this, enable);
    // Starts disabled to match the unticked range box.
    enable(false);
    return r;
}

MemberCriteria TDlgEmpCX::criteria() const
{
    const Ui::TDlgEmpCX &ui = *m_ui;
    MemberCriteria c;
    c.name = ui.edtname->text();
    c.sex = ui.cbbsex->currentText();
    c.mobile = ui.edtmovephone->text();
    c.category = ui.edttype->text();
    c.nation = ui.cbbminzu->currentText();
    c.unit = ui.edtunit->text();
    c.postcode = ui.edtpostcode->text();
    c.address = ui.edtaddress->text();
    c.homePhone = ui.edthomephone->text();
    c.email = ui.edtemail->text();
    c.card = ui.edthycode->text();
    c.level = ui.cbbjibie->currentText();
    c.kind = ui.cbbIFnew->currentIndex();
    auto range = [](const Range &r) -> std::optional<DateRange> {
        // An unticked range adds no condition, whatever its dates show.
        if (!r.on->isChecked())
            return std::nullopt;
        // Each side comes from its own OptionalDate, and DateRange treats a nullopt side as open.
        return DateRange{r.from.value(), r.to.value()};
    };
    c.issued = range(m_issued);
    c.expires = range(m_expires);
    c.birthday = range(m_birthday);
    return c;
}

} // namespace hotel
