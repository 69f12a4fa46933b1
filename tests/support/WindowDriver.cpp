/*
 * Helpers that drive Qt widgets through QTest the way a user would: clicking named buttons,
 * showing and activating a window, typing character by character, picking combo entries by mouse
 * or keyboard, and answering modal dialogs. The two modal helpers queue timer callbacks that poll
 * QApplication::activeModalWidget every 10 ms, so they must be set up before the call that opens
 * the dialog. Each callback keeps itself alive only while it is still waiting.
 */
#include "support/WindowDriver.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace hotel::test {

void click(QWidget *window, const char *name)
{
    // control() has already recorded a test failure when the button is missing, and then nothing
    // is clicked.
    if (auto *b = control<QAbstractButton>(window, name))
        b->click();
}

bool showActive(QWidget *window)
{
    window->show();
    window->activateWindow();
    // False when the window does not become active within QTest's default wait.
    return QTest::qWaitForWindowActive(window);
}

void typeInto(QWidget *box, const QString &text, bool enter)
{
    if (!box)
        return;
    // Everything is selected first so the typed text replaces the old content, also for a box that
    // wraps a line edit.
    box->setFocus();
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->selectAll();
    else if (auto *child = box->findChild<QLineEdit *>())
        child->selectAll();
    // Keys go to the inner line edit of a wrapper box, because the wrapper itself would not edit
    // text.
    QWidget *target = box;
    if (!qobject_cast<QLineEdit *>(box))
        if (auto *child = box->findChild<QLineEdit *>())
            target = child;
    // With empty text, Delete removes the selection, so the box ends empty.
    if (text.isEmpty())
        QTest::keyClick(target, Qt::Key_Delete);
    else
        for (const QChar c : text) // keyClicks knows ASCII only
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
    if (enter)
        QTest::keyClick(target, Qt::Key_Return);
}

bool pickEntry(QComboBox *combo, const QString &entry, PickBy by)
{
    if (!combo)
        return false;
    combo->setFocus(by == PickBy::Mouse ? Qt::MouseFocusReason : Qt::TabFocusReason);
    if (by == PickBy::Mouse)
        combo->showPopup();
    else
        QTest::keyClick(combo, Qt::Key_F4);
    QAbstractItemView *view = combo->view();
    // The popup gets two seconds to appear; otherwise the pick fails.
    if (!QTest::qWaitFor([view] { return view->isVisible(); }, 2000))
        return false;
    const int row = combo->findText(entry, Qt::MatchExactly);
    // A missing entry closes the popup again, so later steps do not meet an open list.
    if (row < 0) {
        combo->hidePopup();
        return false;
    }
    const QModelIndex index = view->model()->index(row, combo->modelColumn(), view->rootIndex());
    if (by == PickBy::Mouse) {
        // The list ignores a release that comes as fast as a double click after it opened.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    } else {
        // The loop is capped at count() + 1 key presses, so a list whose current row stops moving
        // cannot spin forever; from row 0 to row 3 it presses Down three times.
        for (int steps = 0; view->currentIndex().row() != row && steps <= combo->count(); ++steps)
            QTest::keyClick(view, view->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
    }
    // Success means only that the popup closed after the choice.
    return QTest::qWaitFor([view] { return !view->isVisible(); }, 2000);
}

ModalAnswer::ModalAnswer(std::function<void(QWidget *dialog)> action, int deadlineMs)
    : m_opened(std::make_shared<bool>(false)), m_title(std::make_shared<QString>())
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    auto attempt = std::make_shared<std::function<void()>>();
    std::weak_ptr<std::function<void()>> self = attempt;
    auto opened = m_opened;
    auto title = m_title;
    *attempt = [action, self, timer, deadlineMs, opened, title, keep = attempt]() mutable {
        // Any visible modal counts here, whatever its name.
        if (QWidget *dialog = QApplication::activeModalWidget(); dialog && dialog->isVisible()) {
            *opened = true;
            *title = dialog->windowTitle();
            action(dialog);
            keep.reset();
            return;
        }
        if (timer->elapsed() > deadlineMs) {
            keep.reset();
            return;
        }
        QTimer::singleShot(10, [self] {
            // When the closure is already gone the queued retry does nothing.
            if (auto f = self.lock())
                (*f)();
        });
    };
    // The first try waits for the event loop, which runs once the test's own code blocks in the
    // dialog's exec().
    QTimer::singleShot(0, [attempt] { (*attempt)(); });
}

void onModal(const QString &objectName, std::function<void(QWidget *window)> action)
{
    auto attempts = std::make_shared<int>(0);
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [objectName, action, attempts, weak = std::weak_ptr<std::function<void()>>(attempt)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == objectName) {
            action(modal);
            return;
        }
        // After 500 tries, at least five seconds of 10 ms waits, the test fails, and an open
        // QDialog is rejected so its exec() returns.
        if (++*attempts > 500) {
            ADD_FAILURE() << "modal window " << objectName.toStdString() << " did not open";
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->done(QDialog::Rejected);
            return;
        }
        // The lock succeeds because the timer lambda that is running holds a strong reference.
        if (auto again = weak.lock())
            QTimer::singleShot(10, [again] { (*again)(); });
    };
    QTimer::singleShot(0, [attempt] { (*attempt)(); });
}

} // namespace hotel::test
