#include "app/Startup.h"

#include "admin/BackupRestore.h"
#include "admin/Login.h"
#include "ui/CommandRegistry.h"
#include "app/uFrmMain.h"
#include "app/ufrmSplash.h"
#include "data/Config.h"
#include "data/DataModule.h"

#include <QThread>
#include <QtGlobal>

namespace hotel {

bool connectAtStartup(TdmData &dm, const DatabaseFileChooser &chooseFile,
                      const std::function<TfrmSplash *()> &makeSplash, TfrmSplash *&splash)
{
    for (;;) {
        if (splash)
            splash->setProgress(QStringLiteral("正在连接数据库 ....."));
        QString error;
        if (dm.connectDatabase(&error)) {
            if (splash)
                splash->setProgress(QStringLiteral("连接成功，正在登录 ..."));
            return true;
        }
        qWarning("database not opened: %s", qUtf8Printable(error));
        delete splash;
        splash = nullptr;
        const QString file = chooseFile(dm.programDir());
        if (file.isEmpty())
            return false;
        dm.config().writeString(QStringLiteral("config"), QString::fromLatin1(cfg::kDataSource), file);
        dm.config().sync();
        if (makeSplash)
            splash = makeSplash();
    }
}

std::unique_ptr<TFrmMain> startProgram(TdmData &dm, const CommandRegistry &registry, const StartupSteps &steps)
{
    TfrmSplash *splash = steps.makeSplash ? steps.makeSplash() : nullptr;
    if (!connectAtStartup(dm, steps.chooseFile, steps.makeSplash, splash))
        return nullptr;
    // A copy of the guests' data that a killed restore left beside the database goes at once.
    removeRestoreLeftovers(restoreWorkFolder(dm));

    if (splash)
        splash->setProgress(QStringLiteral("连接成功，正在登录 ....."));
    auto mainWindow = std::make_unique<TFrmMain>(dm, registry);
    if (splash) {
        splash->setProgress(QStringLiteral("连接成功，正在登录 ..."));
        QThread::msleep(20);
        splash->setProgress(QStringLiteral("连接成功，正在登录 ....."));
        delete splash;
    }
    const bool loggedIn = steps.login ? steps.login(*mainWindow) : mainWindow->login(LoginMode::Startup);
    if (!loggedIn)
        return nullptr;
    return mainWindow;
}

} // namespace hotel
