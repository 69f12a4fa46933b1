#pragma once

// Driving the front-desk windows in tests: controls by object name, modal windows answered from a
// timer, and the cross-area hooks put back after each test.

#include "ui/WindowHooks.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace hotel::test {

// The child of window with this object name, or a test failure.
template <class T>
T *control(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << "no control " << name;
    return found;
}

// Runs action on the modal window with this object name as soon as it is shown (windows opened with
// exec()). A window that never shows up is a failure; the modal that is open then is closed so the
// test cannot hang.
void onModal(const QString &objectName, std::function<void(QWidget *window)> action);

// Keeps the hooks as they were before the test.
class HooksGuard {
public:
    HooksGuard() : m_saved(windowHooks()) {}
    ~HooksGuard() { windowHooks() = m_saved; }

private:
    WindowHooks m_saved;
};

} // namespace hotel::test
