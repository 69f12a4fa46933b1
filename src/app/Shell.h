#pragma once

#include <QString>
#include <QStringList>

class QDate;
class QWidget;

namespace hotel {

// Shown in the caption, the status bar, the closing question and the about box.
inline const QString kProductTitle = QStringLiteral("Velmora宾馆客房管理软件 ");
inline const QString kProductVersion = QStringLiteral("v1.20(企业版) ");
inline const QString kApplicationTitle = QStringLiteral("Velmora宾馆客房管理软件(企业版)");

// The program's name for the system and its message boxes. Window titles stay as each window gives
// them: no display name is set, so the platform appends nothing to them.
void configureApplication();

// Picture kind by file extension: 1 .bmp, 2 .jpg/.jpeg, 3 .gif, 0 anything else.
int ImageKindOf(const QString &fileName);

// Enables or disables the list buttons tbFirst, tbPrior, tbNext, tbLast, tbPrint, tbSet, tbExpert
// of a window; missing ones are skipped.
void EnableListButtons(QWidget *window, bool enabled);

// Whether the automatic backup is offered when the program closes on that day:
// mode 1 always, 2 on Mondays, 3 on the first of a month, anything else never.
bool autoBackupDue(int mode, const QDate &today);

// Starts the first of the named desktop programs found on the PATH; false when none was found.
bool startFirstProgramFound(const QStringList &names);

} // namespace hotel
