// The hotel front-desk program.
#include "admin/Login.h"
#include "app/Shell.h"
#include "app/Startup.h"
#include "app/uFrmMain.h"
#include "app/ufrmSplash.h"
#include "billing/ufrmAwokeMan.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "ui/CommandRegistry.h"
#include "ui/Openers.h"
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

    // Beside the program in a checkout; the user's data folder when installed.
    TdmData dm(runningProgramFolders().data);
    dm.setSharedDir(runningProgramFolders().shared);
    std::unique_ptr<TFrmMain> mainWindow = startProgram(dm, registry, steps);
    if (!mainWindow)
        return 0;
    // After a shift handover the next cashier logs in; the main window applies his rights.
    openers.changeOperator = [w = mainWindow.get()](TdmData &, QWidget *) { return w->login(LoginMode::ChangeOperator); };
    mainWindow->show();
    openRemindersAtStart(dm, mainWindow.get());
    return QApplication::exec();
}
