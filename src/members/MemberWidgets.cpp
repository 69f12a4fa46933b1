/*
 * Builds the small widgets and layouts the member windows share: the OK/Cancel row of a dialog,
 * number boxes with fixed display formats, locked amount boxes, label-and-field grid rows, a
 * tick-gated date, a category picker button, and combo lists refilled from the database. Each
 * helper works on widgets the caller owns and lays out, and ties behaviour to them only through
 * the signal connections it makes.
 */
#include "members/MemberWidgets.h"

#include "data/DataModule.h"
#include "members/CardSettings.h"
#include "members/Members.h"
#include "ui/FieldKit.h"
#include "ui/FormHelpers.h"
#include "ui/Openers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace hotel {

// Only Cancel is wired here, to reject; nothing in this function accepts the dialog, so the caller
// must connect the returned OK button itself.
QPushButton *addDialogButtons(QDialog *dialog, QGridLayout *layout, int row, int columnSpan)
{
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *ok = makeButton(dialog, "Button1", QStringLiteral("确定"));
    auto *cancel = makeButton(dialog, "Button2", QStringLiteral("取消"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons, row, 0, 1, columnSpan);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return ok;
}

// Keeps four decimals behind a format that shows fewer, so a stored rate is not cut to what the
// box displays.
void makeRateBox(NumberBox *box)
{
    box->setDisplayFormat(QStringLiteral(",0.##"));
    box->setDecimals(4);
}

// The range is symmetric, so refunds and corrections can be entered as negative amounts up to
// kMaxMoney.
void makeMoneyBox(NumberBox *box, const QString &format)
{
    box->setDisplayFormat(format);
    box->setDecimals(4);
    box->setRange(-kMaxMoney, kMaxMoney);
}

namespace {
// The name becomes the object name, so callers can find the box by it.
NumberBox *box(QWidget *parent, const char *name, const QString &format, int decimals)
{
    auto *b = new NumberBox(format, decimals, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
} // namespace

NumberBox *rateBox(QWidget *parent, const char *name)
{
    return box(parent, name, QStringLiteral(",0.##"), 4);
}

// Zero decimals make this a whole-number box for uses; the format's second section gives negatives
// the same grouping.
NumberBox *countBox(QWidget *parent, const char *name)
{
    return box(parent, name, QStringLiteral(",0.##;-,0.##"), 0);
}

// The value is set before the box is locked, so the box shows the figure while the user cannot
// change it.
NumberBox *shownAmount(QWidget *parent, const char *name, double value, bool uses)
{
    NumberBox *box = uses ? countBox(parent, name) : moneyBox(parent, name);
    box->setValue(value);
    setFieldLocked(box, true);
    return box;
}

// The label is parented to the field's parent, so the field must already have a parent widget when
// this is called.
void addRow(QGridLayout *grid, int row, const QString &label, QWidget *field, int column)
{
    grid->addWidget(new QLabel(label, field->parentWidget()), row, column);
    grid->addWidget(field, row, column + 1);
}

// An unticked box yields no date even though the edit always holds one.
std::optional<QDate> OptionalDate::value() const
{
    if (!tick->isChecked())
        return std::nullopt;
    return date->date();
}

// With no value the edit falls back to today but stays unticked, and the toggled connection made
// in optionalDate disables it again.
void OptionalDate::set(const std::optional<QDate> &value)
{
    tick->setChecked(value.has_value());
    date->setDate(value.value_or(QDate::currentDate()));
}

// The date starts disabled and the tick's toggled signal then drives its enabled state; the tick's
// own checked state is left as the caller set it.
OptionalDate optionalDate(QCheckBox *tick, QDateEdit *date, const QString &format)
{
    date->setDate(QDate::currentDate());
    date->setDisplayFormat(format);
    date->setCalendarPopup(true);
    date->setEnabled(false);
    QObject::connect(tick, &QCheckBox::toggled, date, &QWidget::setEnabled);
    return {tick, date};
}

// Without a pickTreeNode opener the edit stays a plain text box; openers and dm are captured by
// reference, so both must outlive the window.
void offerCategoryPicker(QLineEdit *edit, const Openers &openers, TdmData &dm, QWidget *window)
{
    if (!openers.pickTreeNode)
        return;
    QAction *pick = addPickerButton(edit, QStringLiteral("SpeedButton1"));
    // A cancelled pick returns an empty path and leaves the typed text as it was.
    QObject::connect(pick, &QAction::triggered, window, [edit, &openers, &dm, window] {
        const QString path = openers.pickTreeNode(dm, window, QStringLiteral("goodtype"));
        if (!path.isEmpty())
            edit->setText(path);
    });
    // Enter on a blank field opens the tree instead, so the picker is reachable from the keyboard.
    QObject::connect(edit, &QLineEdit::returnPressed, window, [edit, pick] {
        if (edit->text().trimmed().isEmpty())
            pick->trigger();
    });
}

// The lambda reads the names again at each entry, so nationalities added meanwhile appear without
// reopening the window.
void fillNationsOnEntry(QComboBox *combo, TdmData &dm)
{
    fillListOnEntry(combo, [&dm] { return nationNames(dm.db()); });
}

// Same as the nationalities, but the names come from levelNames.
void fillLevelsOnEntry(QComboBox *combo, TdmData &dm)
{
    fillListOnEntry(combo, [&dm] { return levelNames(dm.db()); });
}

} // namespace hotel
