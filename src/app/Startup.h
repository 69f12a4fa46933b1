#pragma once

#include <QString>
#include <functional>

namespace hotel {

class TdmData;
class TfrmSplash;

// Asks the user for a database file; an empty result means cancel.
using DatabaseFileChooser = std::function<QString(const QString &startFolder)>;

// Creates the connection as the program starts: opens what `ds` names; when that fails, the splash
// goes away and the chooser asks for a file, whose path is written to `ds` before trying again,
// until a database opens (true) or the user cancels (false).
bool connectAtStartup(TdmData &dm, const DatabaseFileChooser &chooseFile,
                      const std::function<TfrmSplash *()> &makeSplash, TfrmSplash *&splash);

} // namespace hotel
