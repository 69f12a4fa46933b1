#include "app/Startup.h"

#include "app/ufrmSplash.h"
#include "data/Config.h"
#include "data/DataModule.h"

#include <QtGlobal>

namespace hotel {

bool connectAtStartup(TdmData &dm, const DatabaseFileChooser &chooseFile,
                      const std::function<TfrmSplash *()> &makeSplash, TfrmSplash *&splash)
{
    for (;;) {
        if (splash) {
            splash->setProgress(QStringLiteral("正在连接数据库 ....."));
        }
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
        if (makeSplash)
            splash = makeSplash();
    }
}

} // namespace hotel
