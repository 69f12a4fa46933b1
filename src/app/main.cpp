// The hotel front-desk program.
#include "ui/CommandRegistry.h"
#include "ui/Openers.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/uFrmMain.h"
#include "app/ufrmSplash.h"
#include "data/DataModule.h"
#include "ui/Utility.h"

#include <QApplication>
#include <QFileDialog>

using namespace hotel;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    configureApplication();

    StartupSteps steps;
    steps.makeSplash = [] {
        auto *splash = new TfrmSplash;
        splash->show();
        splash->repaint();
        QApplication::processEvents();
        return splash;
    };
    steps.chooseFile = [](const QString &folder) { return QFileDialog::getOpenFileName(nullptr, QString(), folder); };

    CommandRegistry registry;
    Openers openers;
    registerProgramWindows(registry, openers);

    TdmData dm(QApplication::applicationDirPath());
    std::unique_ptr<TFrmMain> mainWindow = startProgram(dm, registry, steps);
    if (!mainWindow)
        return 0;
    mainWindow->show();
    return QApplication::exec();
}
