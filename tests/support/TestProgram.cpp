#include "support/TestProgram.h"

#include "ui/Utility.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace hotel::test {

int runTestProgram(int argc, char **argv, const QSize &screen)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Under CI the PostgreSQL half of the suite must run: a missing server is a failure, not a skip.
    if (qgetenv("CI") == "true" && qEnvironmentVariableIsEmpty("HOTEL_TEST_PG")) {
        std::fprintf(stderr, "CI=true but HOTEL_TEST_PG is not set: the PostgreSQL tests cannot run.\n");
        return 1;
    }
    QTemporaryDir screenFolder;
    if (screen.isValid() && qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        QFile config(screenFolder.filePath(QStringLiteral("screen.json")));
        const QByteArray json = QStringLiteral(R"({"screens":[{"name":"test","x":0,"y":0,"width":%1,"height":%2,)"
                                               R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                                    .arg(screen.width())
                                    .arg(screen.height())
                                    .toUtf8();
        if (!config.open(QIODevice::WriteOnly) || config.write(json) != json.size()) {
            std::fprintf(stderr, "cannot write the offscreen screen's configuration\n");
            return 1;
        }
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    }
    QApplication app(argc, argv);
    // As the program: Chinese locale, and Qt's own dialogs and buttons in Chinese.
    installChineseTranslations();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace hotel::test
