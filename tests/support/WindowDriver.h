#pragma once

// Driving windows headless: controls by object name, typing, clicking, modal dialogs answered when they open.

#include <QAbstractButton>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

#include "support/PrintTo.h"

class QComboBox;

namespace hotel::test {

// The child of this object name and type; a test failure when it is missing.
template <typename T> T *control(QObject *window, const char *name)
{
    T *c = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << "no control " << name;
    return c;
}

void click(QWidget *window, const char *name);
// Shows a window and waits until it is the active window, so its keys reach it.
bool showActive(QWidget *window);
// Types into a line edit as a user does (replacing its text) and ends with Enter when asked.
void typeInto(QWidget *box, const QString &text, bool enter = false);

// Chooses an entry of a drop-down list as a clerk does: enters the box (a click, or Tab), opens its
// list (the arrow, or F4), then clicks the entry or moves to it with the arrow keys and presses Enter.
// False when the list did not open or does not hold the entry.
enum class PickBy { Mouse, Keyboard };
bool pickEntry(QComboBox *combo, const QString &entry, PickBy by);

// Runs action on the next modal dialog once it is shown. Gives up after the deadline, so a dialog
// that never opens does not leave a watcher behind; opened() tells whether it ran.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget *dialog)> action, int deadlineMs = 3000);
    bool opened() const { return *m_opened; }
    QString title() const { return *m_title; }

private:
    std::shared_ptr<bool> m_opened;
    std::shared_ptr<QString> m_title;
};

// Runs action on the modal window with this object name as soon as it is shown (windows opened with
// exec()). A window that never shows up is a failure; the modal that is open then is closed so the
// test cannot hang.
void onModal(const QString &objectName, std::function<void(QWidget *window)> action);

} // namespace hotel::test
