// One QApplication for the whole test program, windows offscreen.
#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Under CI the PostgreSQL half of the suite must run: a missing server is a failure, not a skip.
    if (qgetenv("CI") == "true" && qEnvironmentVariableIsEmpty("HOTEL_TEST_PG")) {
        std::fprintf(stderr, "CI=true but HOTEL_TEST_PG is not set: the PostgreSQL tests cannot run.\n");
        return 1;
    }
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
