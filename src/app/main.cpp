// The hotel front-desk program.
#include "app/Startup.h"
#include "app/uFrmMain.h"
#include "app/ufrmSplash.h"
#include "data/DataModule.h"
#include "ui/Utility.h"

#include <QApplication>
#include <QFileDialog>
#include <QThread>

using namespace hotel;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora宾馆客房管理软件(企业版)"));
    QApplication::setApplicationDisplayName(QStringLiteral("Velmora宾馆客房管理软件(企业版)"));
    installMessageBoxHandler();

    auto makeSplash = [] {
        auto *s = new TfrmSplash;
        s->show();
        s->repaint();
        QApplication::processEvents();
        return s;
    };
    TfrmSplash *splash = makeSplash();

    TdmData dm(QApplication::applicationDirPath());
    const auto chooseFile = [](const QString &folder) {
        return QFileDialog::getOpenFileName(nullptr, QString(), folder);
    };
    if (!connectAtStartup(dm, chooseFile, makeSplash, splash))
        return 0;
    dm.loadSessionSettings();

    if (splash)
        splash->setProgress(QStringLiteral("连接成功，正在登录 ....."));
    TFrmMain mainWindow(dm);
    if (splash) {
        splash->setProgress(QStringLiteral("连接成功，正在登录 ..."));
        QThread::msleep(20);
        splash->setProgress(QStringLiteral("连接成功，正在登录 ....."));
        delete splash;
    }
    mainWindow.show();
    return QApplication::exec();
}
