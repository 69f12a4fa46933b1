/*
 * Implements the keyboard and field helpers of edit windows. A single EnterNavigator is installed
 * on the application the first time any window asks for it. It turns Enter into Tab in windows
 * marked with a dynamic property, except in memo boxes, item views, push buttons and open
 * drop-downs. NumberBox holds its value in m_value: setValue rounds to the decimals and clamps to
 * the range, a validator rebuilt on each range or decimals change refuses out-of-range keys, and
 * the text is plain while focused and formatted otherwise. FieldRows lays out label-field pairs on
 * a grid, and SelectComboItem picks a matching entry.
 */
#include "ui/FormHelpers.h"

#include "ui/FieldKit.h"

#include "data/DataModule.h"
#include "data/Messages.h"
#include "data/Services.h"
#include "ui/DisplayFormat.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTextEdit>
#include <QTimer>
#include <cmath>

namespace hotel {

namespace {

const char *const kEnterProperty = "hotelEnterMovesFocus";

// Walks up from the widget to its window, so a child of a text edit, such as its viewport, also
// counts as a memo.
bool isMemo(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        if (qobject_cast<QTextEdit *>(p) || qobject_cast<QPlainTextEdit *>(p))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

// One filter on the application sees Enter before the focused control of every window that asked.
class EnterNavigator : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // Only the focused widget is converted, so a key event that is passed on to a parent is
        // not turned into a second Tab.
        if (widget != QApplication::focusWidget())
            return false;
        QWidget *window = widget->window();
        if (!window || !window->property(kEnterProperty).toBool())
            return false;
        if (isMemo(widget) || qobject_cast<QAbstractItemView *>(widget))
            return false;
        // Push buttons keep Enter for pressing; check boxes and radio buttons move on like fields.
        if (qobject_cast<QAbstractButton *>(widget) && !qobject_cast<QCheckBox *>(widget) && !qobject_cast<QRadioButton *>(widget))
            return false;
        // While the popup is open, Enter picks the entry instead of moving on.
        if (auto *combo = qobject_cast<QComboBox *>(widget); combo && combo->view() && combo->view()->isVisible())
            return false;
        // Shift+Enter becomes Backtab; the Tab is sent to the focused widget for Qt's usual tab
        // handling, and returning true swallows the original Enter.
        QKeyEvent tab(QEvent::KeyPress, (key->modifiers() & Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab,
                      key->modifiers() & Qt::ShiftModifier);
        QCoreApplication::sendEvent(widget, &tab);
        return true;
    }
};

} // namespace

void installEnterNavigation(QWidget *window)
{
    if (!window)
        return;
    // One filter serves all windows; the QPointer becomes null if the filter is destroyed, so a
    // later call installs a new one.
    static QPointer<EnterNavigator> navigator;
    if (!navigator) {
        navigator = new EnterNavigator(qApp);
        qApp->installEventFilter(navigator);
    }
    window->setProperty(kEnterProperty, true);
}

void installEditKeys(QWidget *window, std::function<void()> save, std::function<void()> cancel)
{
    if (!window)
        return;
    if (save) {
        // Each shortcut is a child of the window, so it fires only while that window is active and
        // is deleted with it.
        auto *s = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), window);
        QObject::connect(s, &QShortcut::activated, window, std::move(save));
    }
    if (cancel) {
        auto *c = new QShortcut(QKeySequence(Qt::Key_Escape), window);
        QObject::connect(c, &QShortcut::activated, window, std::move(cancel));
    }
}

QString leaveQuestion(const QString &caption)
{
    return QStringLiteral("真的要退 \"") + caption + QStringLiteral("\" 操作界面吗？");
}

bool confirmLeave(const QString &caption)
{
    // True only when the answer to the question is yes.
    return ShowMess(leaveQuestion(caption), MessKind::Question) == kAnswerYes;
}

// --- NumberBox

NumberBox::NumberBox(QWidget *parent) : QLineEdit(parent)
{
    // Connects textEdited rather than textChanged, so the setText calls in showValue do not feed
    // back into the value.
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    updateValidator();
    connect(this, &QLineEdit::textEdited, this, &NumberBox::typed);
    showValue();
}

// The delegating constructor runs first with the defaults; the validator and the text are then
// rebuilt for the given decimals and format.
NumberBox::NumberBox(const QString &displayFormat, int decimals, QWidget *parent) : NumberBox(parent)
{
    m_decimals = decimals;
    m_format = displayFormat;
    updateValidator();
    showValue();
}

double NumberBox::value() const
{
    return m_value;
}

int NumberBox::intValue() const
{
    // Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::llround(m_value));
}

void NumberBox::setValue(double value)
{
    // Negative decimals means no rounding; with 2 decimals, 3.14159 becomes round(314.159) / 100 =
    // 3.14 before it is clamped.
    if (m_decimals >= 0) {
        const double scale = std::pow(10.0, m_decimals);
        value = std::round(value * scale) / scale;
    }
    value = std::clamp(value, m_minimum, m_maximum);
    // valueChanged is emitted only for a real change, and only after the text has been refreshed.
    const bool changed = value != m_value;
    m_value = value;
    showValue();
    if (changed)
        emit valueChanged(m_value);
}

void NumberBox::setDisplayFormat(const QString &format)
{
    m_format = format;
    showValue();
}

void NumberBox::setDecimals(int decimals)
{
    m_decimals = decimals;
    updateValidator();
    // Applies the current value again so that it is rounded to the new decimals and the text
    // matches.
    setValue(m_value);
}

void NumberBox::setRange(double minimum, double maximum)
{
    m_minimum = minimum;
    // A maximum below the minimum collapses the range to the minimum alone.
    m_maximum = std::max(minimum, maximum);
    updateValidator();
    setValue(m_value);
}

namespace {

// The number's shape, and its value within the box's range: a key that would take the value out of
// range is refused, so the box never shows digits other than the value it holds.
class NumberBoxValidator : public QRegularExpressionValidator {
public:
    NumberBoxValidator(const QRegularExpression &shape, double minimum, double maximum, QObject *parent)
        : QRegularExpressionValidator(shape, parent), m_minimum(minimum), m_maximum(maximum)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        const State shape = QRegularExpressionValidator::validate(input, pos);
        if (shape == Invalid)
            return Invalid;
        double v = 0;
        // Only text that parses is range-checked; well-shaped text that does not parse keeps the
        // shape's verdict.
        if (parseNumberText(input, &v) && (v < m_minimum || v > m_maximum))
            return Invalid;
        return shape;
    }

private:
    double m_minimum;
    double m_maximum;
};

} // namespace

void NumberBox::updateValidator()
{
    // Example: minimum -10 and 2 decimals give ^\s*-?[0-9,]*(\.[0-9]{0,2})?\s*$; 0 decimals allow
    // no point, and negative decimals allow any number of fraction digits.
    const QString sign = m_minimum < 0 ? QStringLiteral("-?") : QString();
    const QString fraction = m_decimals == 0 ? QString()
        : m_decimals > 0                     ? QStringLiteral("(\\.[0-9]{0,%1})?").arg(m_decimals)
                                             : QStringLiteral("(\\.[0-9]*)?");
    setValidator(new NumberBoxValidator(QRegularExpression(QStringLiteral("^\\s*%1[0-9,]*%2\\s*$").arg(sign, fraction)), m_minimum,
                                        m_maximum, this));
}

NumberBox *moneyBox(QWidget *parent, const char *objectName, const QString &format)
{
    // Four decimals and the symmetric range from -kMaxMoney to kMaxMoney.
    auto *box = new NumberBox(format, 4, parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setRange(-kMaxMoney, kMaxMoney);
    return box;
}

void NumberBox::typed(const QString &text)
{
    double v = 0;
    // Text that does not parse leaves the value unchanged; blank text counts as 0.
    if (!text.trimmed().isEmpty() && !parseNumberText(text, &v))
        return;
    // Clamped but not yet rounded to the decimals; focusOutEvent rounds through setValue.
    v = std::clamp(v, m_minimum, m_maximum);
    if (v != m_value) {
        m_value = v;
        emit valueChanged(m_value);
    }
}

void NumberBox::showValue()
{
    // While focused, the box shows plain digits to edit; otherwise it shows the display format,
    // e.g. 1234.5 with ",0.00##" as "1,234.50".
    if (hasFocus())
        setText(formatDisplayValue(m_value, QString()));
    else
        setText(m_format.isEmpty() ? formatDisplayValue(m_value, QString()) : formatNumber(m_value, m_format));
}

void NumberBox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Read-only boxes keep their formatted text; selectAll is deferred so that the mouse click
    // that gave the focus does not clear the selection.
    if (!isReadOnly()) {
        setText(formatDisplayValue(m_value, QString()));
        QTimer::singleShot(0, this, [this] { selectAll(); });
    }
}

void NumberBox::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // setValue rounds and clamps what was typed, and showValue then puts back the formatted text
    // now that the focus is gone.
    setValue(m_value);
    showValue();
}

// --- FieldRows

FieldRows::FieldRows(QGridLayout *layout, int pairsPerRow) : m_layout(layout), m_pairsPerRow(std::max(1, pairsPerRow)) { }

QLabel *FieldRows::add(const QString &label, QWidget *field, Need need, int span)
{
    // A span wider than a row is cut to the row's width, and a pair that does not fit in the rest
    // of the row starts a new row.
    span = std::clamp(span, 1, m_pairsPerRow);
    if (m_pair + span > m_pairsPerRow)
        newRow();
    // Each pair takes three grid columns: label, field, required mark.
    const int column = m_pair * 3;
    auto *caption = new QLabel(label, m_layout->parentWidget());
    caption->setBuddy(field);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_layout->addWidget(caption, m_row, column);
    // The field covers its pairs' columns except the caption and mark columns: span 2 gives 4
    // columns from column+1, with the mark at column+5.
    m_layout->addWidget(field, m_row, column + 1, 1, span * 3 - 2);
    if (need == Required) {
        auto *mark = new QLabel(QStringLiteral("*"), m_layout->parentWidget());
        mark->setStyleSheet(QStringLiteral("color: blue;"));
        m_layout->addWidget(mark, m_row, column + span * 3 - 1);
    }
    m_pair += span;
    // A full row moves on at once, so the next add starts at column 0.
    if (m_pair >= m_pairsPerRow)
        newRow();
    return caption;
}

void FieldRows::newRow()
{
    // An empty row is not skipped, so calling newRow twice leaves no blank row.
    if (m_pair == 0)
        return;
    ++m_row;
    m_pair = 0;
}

// --- Drop-down lists

void SelectComboItem(const QString &text, QComboBox *combo)
{
    // A null combo or a text with no matching entry leaves the selection unchanged; findComboEntry
    // searches all item texts, including the blank one.
    if (!combo)
        return;
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    const int index = findComboEntry(items, text);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace hotel
