#pragma once

#include <QSize>

namespace hotel::test {

// The body of every test program's main: one QApplication (offscreen unless told otherwise), set up
// as the program sets itself up, then every test. A valid screen size gives the offscreen platform a
// screen of that size instead of its default 800x600.
int runTestProgram(int argc, char **argv, const QSize &screen = {});

} // namespace hotel::test
