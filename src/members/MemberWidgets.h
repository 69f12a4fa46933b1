#pragma once

// Small pieces the member windows share.

#include <QDate>
#include <QString>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialog;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace hotel {

class NumberBox;
class TdmData;
struct Openers;

// "确定" and "取消" at the bottom right of a dialog (objects Button1 and Button2).
QPushButton *addDialogButtons(QDialog *dialog, QGridLayout *layout, int row, int columnSpan);

// Number boxes with the windows' display formats (money boxes: moneyBox of the kit).
NumberBox *rateBox(QWidget *parent, const char *name);  // ",0.##"
NumberBox *countBox(QWidget *parent, const char *name); // ",0.##;-,0.##", whole numbers
// The same on a box a form lays out: a rate box, and a money box as the kit's moneyBox makes it.
void makeRateBox(NumberBox *box);
void makeMoneyBox(NumberBox *box, const QString &format);

// --- The card dialogs

// A locked balance or consumption box: money, or whole uses for a count card.
NumberBox *shownAmount(QWidget *parent, const char *name, double value, bool uses);
// "label field" at row, starting at column.
void addRow(QGridLayout *grid, int row, const QString &label, QWidget *field, int column = 0);

// --- The member record and the member query

// A date with a tick box; unticked means no date.
struct OptionalDate {
    QCheckBox *tick = nullptr;
    QDateEdit *date = nullptr;
    std::optional<QDate> value() const;
    void set(const std::optional<QDate> &value);
};
// Off until ticked; shows format.
OptionalDate optionalDate(QCheckBox *tick, QDateEdit *date, const QString &format = QStringLiteral("yyyy-MM-dd"));

// The member category: the code tree where there is one, a plain text box otherwise.
void offerCategoryPicker(QLineEdit *edit, const Openers &openers, TdmData &dm, QWidget *window);
// Nationalities of the code list and the card levels, refilled each time the list is entered.
void fillNationsOnEntry(QComboBox *combo, TdmData &dm);
void fillLevelsOnEntry(QComboBox *combo, TdmData &dm);

} // namespace hotel
