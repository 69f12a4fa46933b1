#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace hotel {

class CommandRegistry;
class TdmData;
class TFrmMain;
class TfrmSplash;

// Asks the user for a database file; an empty result means cancel.
using DatabaseFileChooser = std::function<QString(const QString &startFolder)>;

// Creates the connection as the program starts: opens what `ds` names; when that fails, the splash
// goes away and the chooser asks for a file, whose path is written to `ds` before trying again,
// until a database opens (true) or the user cancels (false).
bool connectAtStartup(TdmData &dm, const DatabaseFileChooser &chooseFile, const std::function<TfrmSplash *()> &makeSplash,
                      TfrmSplash *&splash);

struct StartupSteps {
    DatabaseFileChooser chooseFile;           // required
    std::function<TfrmSplash *()> makeSplash; // shows a splash; empty: none (tests)
    // The start-up login; empty: the login dialog. True when an operator logged in.
    std::function<bool(TFrmMain &)> login;
};

// The start of the program up to the message loop: splash, connection, main window (hidden), splash
// gone, login. Returns the main window ready to be shown, or null when the program must end
// (database chooser cancelled, login failed or cancelled).
std::unique_ptr<TFrmMain> startProgram(TdmData &dm, const CommandRegistry &registry, const StartupSteps &steps);

} // namespace hotel
