#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

class QComboBox;
class QGridLayout;
class QLabel;

namespace hotel {

class TdmData;

// --- Keys of edit windows

// Enter (and the keypad's Enter) moves the focus to the next control, Shift+Enter to the previous
// one, except in multi-line text, grids and lists, and on push buttons (Enter presses them).
void installEnterNavigation(QWidget *window);
// Ctrl+S runs save and Esc runs cancel, wherever the focus is in the window.
void installEditKeys(QWidget *window, std::function<void()> save, std::function<void()> cancel);

// "真的要退 \"caption\" 操作界面吗？" and the question itself (true on yes).
QString leaveQuestion(const QString &caption);
bool confirmLeave(const QString &caption);

// --- Number and money boxes

// A number box (the windows' ce... money and rce... number boxes): shows its value through a display
// format while it does not have the focus ("1,234.50" with ",0.00##"), the plain number while typing.
// Only numbers can be typed; an empty box reads 0.
class NumberBox : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberBox(QWidget *parent = nullptr);
    NumberBox(const QString &displayFormat, int decimals, QWidget *parent = nullptr);

    double value() const;
    int intValue() const;
    void setValue(double value);
    void setDisplayFormat(const QString &format);
    const QString &displayFormat() const { return m_format; }
    // Decimals that may be typed (0 for whole numbers); values are rounded to them.
    void setDecimals(int decimals);
    int decimals() const { return m_decimals; }
    void setRange(double minimum, double maximum);

signals:
    // The value changed, by typing or by setValue.
    void valueChanged(double value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void typed(const QString &text);
    void showValue();
    void updateValidator();

    QString m_format;
    double m_value = 0;
    double m_minimum = -1e15;
    double m_maximum = 1e15;
    int m_decimals = 2;
};

// The largest amount a money box takes: more than any hotel bill, and still shown and stored alike to
// the fourth decimal.
inline constexpr double kMaxMoney = 999999999.9999;

// The money box every window uses where money is typed: four decimals, -kMaxMoney..kMaxMoney (a key
// that would leave the range is refused), shown with format.
NumberBox *moneyBox(QWidget *parent, const char *objectName, const QString &format = QStringLiteral(",0.00##;-,0.00##"));

// --- Label + field rows

// Lays out "label: field" pairs on a grid layout, pairsPerRow pairs side by side. A required field
// gets a blue "*" after it.
//   FieldRows rows(grid);
//   rows.add("编    号：", edtCode, FieldRows::Required);
//   rows.add("备    注：", memMem, FieldRows::Optional, 3);   // spans three pair columns
class FieldRows {
public:
    enum Need { Optional, Required };
    explicit FieldRows(QGridLayout *layout, int pairsPerRow = 1);
    // Adds a pair at the next place; span counts pair columns. Returns the label (its buddy is field).
    QLabel *add(const QString &label, QWidget *field, Need need = Optional, int span = 1);
    // Continues on a new row.
    void newRow();
    int row() const { return m_row; }

private:
    QGridLayout *m_layout;
    int m_pairsPerRow;
    int m_row = 0;
    int m_pair = 0;
};

// --- Drop-down lists

// Selects the first item equal to text (trimmed, any letter case); otherwise changes nothing.
void SelectComboItem(const QString &text, QComboBox *combo);

} // namespace hotel
