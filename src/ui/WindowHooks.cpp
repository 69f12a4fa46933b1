/*
 * Holds the one shared set of window hooks, created on first use and living until the program
 * ends.
 */
#include "ui/WindowHooks.h"

namespace hotel {

WindowHooks &windowHooks()
{
    static WindowHooks hooks;
    return hooks;
}

} // namespace hotel
