#pragma once

#include "support/WindowDriver.h"
#include "ui/WindowHooks.h"

namespace hotel::test {

// Keeps the hooks as they were before the test.
class HooksGuard {
public:
    HooksGuard() : m_saved(windowHooks()) {}
    ~HooksGuard() { windowHooks() = m_saved; }

private:
    WindowHooks m_saved;
};

} // namespace hotel::test
