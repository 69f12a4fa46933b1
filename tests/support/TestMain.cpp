// One QApplication for the whole test program, windows offscreen.
#include "support/TestProgram.h"

int main(int argc, char **argv)
{
    return hotel::test::runTestProgram(argc, argv);
}
