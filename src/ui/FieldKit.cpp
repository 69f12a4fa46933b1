/*
 * Implements the field pieces that edit windows share: result messages that also move focus,
 * locked aqua fields, picker buttons, drop-down lists that refill on focus, a clickable caption
 * and a record navigator. Locking saves the field's focus policy in a dynamic property so
 * unlocking can restore it, and a second property holds the locked flag that isFieldLocked reads.
 * fillListOnEntry attaches a ListFiller owned by the combo. At each real focus entry it reads the
 * entries and passes them to fillList, or to showResult when the read fails. The navigator asks
 * for its grid at each click and reports the new F_ID only when the row changed.
 */
#include "ui/FieldKit.h"

#include "data/Messages.h"
#include "data/Result.h"
#include "ui/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QAbstractItemView>

namespace hotel {

namespace {

// Dynamic property names set on the field: the locked flag, and the focus policy saved when
// locking so unlocking can restore it.
const char *const kLockedProperty = "hotelFieldLocked";
const char *const kFocusProperty = "hotelFocusPolicy";

QIcon ellipsisIcon()
{
    // Drawn once on first use and shared by every picker button: three dots near the bottom of a
    // transparent 16x16 pixmap, centred at x 3.5, 8 and 12.5.
    static const QIcon icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 70, 90));
        for (int i = 0; i < 3; ++i)
            p.drawEllipse(QPointF(3.5 + i * 4.5, 11), 1.6, 1.6);
        return QIcon(pixmap);
    }();
    return icon;
}

// Event filter parented to the combo, so it is deleted with it; fillListOnEntry installs it on the
// combo and on its line edit.
class ListFiller : public QObject {
public:
    ListFiller(QComboBox *combo, std::function<Read<QStringList>()> entries) : QObject(combo), m_combo(combo), m_entries(std::move(entries))
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn) {
            // Coming back from the drop-down or from another window is not an entry. The popup
            // closes before the combo takes the chosen entry: a list rebuilt then would lose it.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || (m_combo->view() && m_combo->view()->isVisible()))
                return false;
            // A failed read leaves the list as it stands and reports the fixed failure text
            // instead of the service's message.
            const Read<QStringList> items = m_entries();
            if (items.found()) {
                fillList(m_combo, *items);
            } else {
                showResult(m_combo->window(), items, kOperationFailedText);
            }
        }
        // Never consumes the event, so the combo still does its own focus handling.
        return false;
    }

private:
    QComboBox *m_combo;
    std::function<Read<QStringList>()> m_entries;
};

} // namespace

// Returns result.ok whether or not a message was shown. The focus target is looked up by object
// name among the window's children, and a name that matches nothing is ignored.
bool showResult(QWidget *window, const Result &result)
{
    if (!result.message.isEmpty())
        ShowMess(result.message, result.kind);
    if (!result.focus.isEmpty() && window)
        if (auto *field = window->findChild<QWidget *>(result.focus))
            field->setFocus();
    return result.ok;
}

// Takes the result by value so that only a failed result has its message replaced; other results
// keep their own message.
bool showResult(QWidget *window, Result result, const QString &failureText)
{
    if (result.failed())
        result.message = failureText;
    return showResult(window, result);
}

void fillList(QComboBox *combo, const QStringList &entries)
{
    // The same entries leave the list alone: nothing the clerk chose or typed is touched.
    QStringList shown;
    // Index 0 is the blank entry that fillList always puts first, so the comparison starts at 1.
    for (int i = 1; i < combo->count(); ++i)
        shown << combo->itemText(i);
    // Skips the rebuild only when the list already starts with the blank entry followed by exactly
    // these entries, in the same order.
    if (combo->count() > 0 && combo->itemText(0).isEmpty() && shown == entries)
        return;
    const QString typed = combo->currentText();
    // Signals are blocked so that clearing and refilling the list do not report selection changes
    // to the window.
    const QSignalBlocker quiet(combo);
    combo->clear();
    combo->addItem(QString());
    combo->addItems(entries);
    // The chosen entry stays chosen, and a typed text stays as typed.
    const int again = typed.isEmpty() ? 0 : combo->findText(typed, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (combo->isEditable()) {
        // An editable combo whose typed text is not in the list gets no current item but keeps the
        // text; a non-editable combo falls back to the blank entry.
        combo->setCurrentIndex(again >= 0 ? again : -1);
        combo->setEditText(typed);
    } else {
        combo->setCurrentIndex(again >= 0 ? again : 0);
    }
}

void fillListOnEntry(QComboBox *combo, std::function<Read<QStringList>()> entries)
{
    auto *filler = new ListFiller(combo, std::move(entries));
    combo->installEventFilter(filler);
    // An editable list takes the focus in its text box.
    if (combo->lineEdit())
        combo->lineEdit()->installEventFilter(filler);
}

void setFieldLocked(QWidget *field, bool locked)
{
    // A null field, or a call that repeats the current state, does nothing, so a second lock never
    // overwrites the saved focus policy with NoFocus.
    if (!field || isFieldLocked(field) == locked)
        return;
    if (locked)
        field->setProperty(kFocusProperty, static_cast<int>(field->focusPolicy()));
    field->setProperty(kLockedProperty, locked);
    // Line edits stay enabled but become read-only; combos are disabled, which is why the Disabled
    // colours below keep black text on aqua.
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setReadOnly(locked);
    else if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->setEnabled(!locked);
    // Aqua marks a value the window filled in and the clerk cannot change.
    QPalette palette = field->palette();
    if (locked) {
        palette.setColor(QPalette::Active, QPalette::Base, QColor(0, 255, 255));
        palette.setColor(QPalette::Inactive, QPalette::Base, QColor(0, 255, 255));
        palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0, 255, 255));
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0, 0, 0));
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0, 0, 0));
        palette.setColor(QPalette::Disabled, QPalette::Button, QColor(0, 255, 255));
        field->setPalette(palette);
        field->setFocusPolicy(Qt::NoFocus);
    } else {
        // Unlocking applies an empty palette, which falls back to the inherited one, and restores
        // the focus policy saved when the field was locked.
        field->setPalette(QPalette());
        field->setFocusPolicy(static_cast<Qt::FocusPolicy>(field->property(kFocusProperty).toInt()));
    }
}

bool isFieldLocked(const QWidget *field)
{
    return field && field->property(kLockedProperty).toBool();
}

QLineEdit *passwordBox(QWidget *parent, const char *objectName)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setEchoMode(QLineEdit::Password);
    return box;
}

QLineEdit *readOnlyField(const QString &objectName, QWidget *parent, const QString &text)
{
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    setFieldLocked(edit, true);
    return edit;
}

QAction *addPickerButton(QLineEdit *edit, const QString &objectName, const QString &toolTip)
{
    // The icon is the shared three-dot one; the action is returned so the caller can react when it
    // is triggered.
    QAction *action = edit->addAction(ellipsisIcon(), QLineEdit::TrailingPosition);
    action->setObjectName(objectName);
    action->setToolTip(toolTip);
    return action;
}

ClickablePanel::ClickablePanel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
}

ClickablePanel::ClickablePanel(QWidget *parent) : ClickablePanel(QString(), parent) { }

void ClickablePanel::mouseReleaseEvent(QMouseEvent *event)
{
    // Emits only for a left-button release inside the label, so moving the pointer off the label
    // before releasing cancels the click.
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

QPushButton *makeButton(QWidget *parent, const char *objectName, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // With autoDefault off, a dialog does not press this button when Enter is used to move between
    // fields.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout *buttonRow(std::initializer_list<QWidget *> buttons)
{
    auto *row = new QHBoxLayout;
    // The leading stretch pushes the buttons to the right.
    row->addStretch();
    for (QWidget *b : buttons)
        row->addWidget(b);
    return row;
}

QWidget *makeRecordNavigator(QWidget *parent, std::function<DataGrid *()> registerGrid, std::function<void(qint64 key)> moved)
{
    auto *navigator = new QWidget(parent);
    navigator->setObjectName(QStringLiteral("DBNavigator1"));
    auto *row = new QHBoxLayout(navigator);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // Each entry gives a button's object name, tooltip, icon and the DataGrid member that moves
    // the current row.
    const struct {
        const char *name;
        const char *tip;
        QStyle::StandardPixmap icon;
        bool (DataGrid::*move)();
    } buttons[] = {{"nbFirst", "首项", QStyle::SP_MediaSkipBackward, &DataGrid::first},
                   {"nbPrior", "前项", QStyle::SP_MediaSeekBackward, &DataGrid::prior},
                   {"nbNext", "后项", QStyle::SP_MediaSeekForward, &DataGrid::next},
                   {"nbLast", "末项", QStyle::SP_MediaSkipForward, &DataGrid::last}};
    for (const auto &b : buttons) {
        auto *button = new QToolButton(navigator);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setIcon(navigator->style()->standardIcon(b.icon));
        button->setFocusPolicy(Qt::NoFocus);
        const auto move = b.move;
        // Captures the grid getter rather than a grid, so windows that are given their register
        // later still navigate.
        QObject::connect(button, &QToolButton::clicked, navigator, [registerGrid, move, moved] {
            DataGrid *grid = registerGrid ? registerGrid() : nullptr;
            if (!grid || grid->isEmpty())
                return;
            const QString key = QStringLiteral("F_ID");
            // F_ID is compared before and after the move: at the first or last row the move leaves
            // it unchanged, and moved is not called.
            const qint64 before = grid->value(key).toLongLong();
            (grid->*move)();
            const qint64 after = grid->value(key).toLongLong();
            if (after != before)
                moved(after);
        });
        row->addWidget(button);
    }
    return navigator;
}

} // namespace hotel
