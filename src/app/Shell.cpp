/*
 * Small program-wide helpers for start-up and the main window. They set up the application, sort
 * picture files by extension, switch a window's list buttons on or off, decide whether the backup
 * offer is due, and launch an outside desktop program. The functions share no state.
 */
#include "app/Shell.h"

#include "ui/Utility.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace hotel {

void configureApplication()
{
    QCoreApplication::setApplicationName(kApplicationTitle);
    installChineseTranslations();
    installMessageBoxHandler();
}

int ImageKindOf(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toLower();
    // Only the lowercased last suffix counts: photo.JPEG gives 2, archive.tar.gz gives 0, and a
    // name without a dot gives 0.
    if (ext == QLatin1String("bmp"))
        return 1;
    if (ext == QLatin1String("gif"))
        return 3;
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return 2;
    return 0;
}

void EnableListButtons(QWidget *window, bool enabled)
{
    if (!window)
        return;
    static const char *const names[] = {"tbFirst", "tbPrior", "tbNext", "tbLast", "tbPrint", "tbSet", "tbExpert"};
    // Each name is looked up both as a button and as an action, so a window may have either one,
    // both or neither.
    for (const char *name : names) {
        const QString objectName = QString::fromLatin1(name);
        // Tool buttons may be widgets or the actions behind them.
        if (auto *button = window->findChild<QAbstractButton *>(objectName))
            button->setEnabled(enabled);
        if (auto *action = window->findChild<QAction *>(objectName))
            action->setEnabled(enabled);
    }
}

bool autoBackupDue(int mode, const QDate &today)
{
    switch (mode) {
    case 1: return true;
    // Every other weekday returns false, so with mode 2 the backup is offered only on Mondays.
    case 2: return today.dayOfWeek() == Qt::Monday;
    case 3: return today.day() == 1;
    default: return false;
    }
}

bool startFirstProgramFound(const QStringList &names)
{
    for (const QString &name : names) {
        const QString path = QStandardPaths::findExecutable(name);
        // Only the first program found is started. If it fails to launch, the later names are not
        // tried and the launch result, false, is returned.
        if (!path.isEmpty())
            return QProcess::startDetached(path, {});
    }
    return false;
}

} // namespace hotel
