/*
 * Takes the program from launch to a logged-in main window. startProgram shows the splash and
 * first notes whether the default database file is still missing. connectAtStartup then retries
 * the connection, asking for a file after each failure, until a database opens or the user
 * cancels. After that come removal of restore leftovers, the hidden main window, removal of the
 * splash, a notice when a fresh database was created, and finally the login. The splash pointer is
 * passed by reference, so connectAtStartup can delete it and create a new one.
 */
#include "app/Startup.h"

#include "admin/BackupRestore.h"
#include "admin/Login.h"
#include "ui/CommandRegistry.h"
#include "app/uFrmMain.h"
#include "app/ufrmSplash.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Messages.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QtGlobal>

namespace hotel {

bool connectAtStartup(TdmData &dm, const DatabaseFileChooser &chooseFile, const std::function<TfrmSplash *()> &makeSplash, TfrmSplash *&splash)
{
    // Each failed attempt stores the chosen path under the data-source key and syncs the config,
    // so the next connectDatabase reads the new file.
    for (;;) {
        if (splash)
            splash->setProgress(QStringLiteral("正在连接数据库 ....."));
        const Result connected = dm.connectDatabase();
        if (connected) {
            if (splash)
                splash->setProgress(QStringLiteral("连接成功，正在登录 ..."));
            return true;
        }
        qWarning("database not opened: %s", qUtf8Printable(connected.detail.isEmpty() ? connected.message : connected.detail));
        // The splash goes before the file dialog; makeSplash brings a new one for the next
        // attempt, or none when it is empty.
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

namespace {
// The embedded default file when it does not exist yet: the first start creates it.
QString defaultFileToCreate(TdmData &dm)
{
    // When a data source is configured, no default file is involved, so nothing will be announced
    // as created.
    const QString ds = dm.config().readString(QStringLiteral("config"), QString::fromLatin1(cfg::kDataSource));
    if (!ds.trimmed().isEmpty())
        return {};
    const QString file = defaultDatabasePath(dm.programDir());
    return QFileInfo::exists(file) ? QString() : file;
}
} // namespace

std::unique_ptr<TFrmMain> startProgram(TdmData &dm, const CommandRegistry &registry, const StartupSteps &steps)
{
    TfrmSplash *splash = steps.makeSplash ? steps.makeSplash() : nullptr;
    // Must run before connecting: what it checks is that the default file does not exist yet.
    const QString created = defaultFileToCreate(dm);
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
        // The splash goes before the login, so the login dialog is not covered.
        delete splash;
    }
    // A new user meets an empty hotel: tell him where it lives and how to get in.
    if (!created.isEmpty() && QFileInfo::exists(created))
        ShowMess(QStringLiteral("已新建空白宾馆数据库：\n%1\n\n请以 admin 登录，密码为空；登录后请在“更改用户密码”中设置密码。")
                     .arg(QDir::toNativeSeparators(created)),
                 MessKind::Information);
    const bool loggedIn = steps.login ? steps.login(*mainWindow) : mainWindow->login(LoginMode::Startup);
    if (!loggedIn)
        return nullptr;
    return mainWindow;
}

} // namespace hotel
