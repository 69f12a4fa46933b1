#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace hotel {

class TdmData;

// A command of the main window that carries a right code.
struct CommandInfo {
    const char *code;
    const char *caption;
    int placement;       // DispFormPos mode of the window it opens; -1 when it opens none
    const char *logText; // written to the work log after its window closed; null for none
};

// Every command with a right code, in code order.
const std::vector<CommandInfo> &mainCommands();
const CommandInfo *findMainCommand(const QString &code);

// Keys of the commands without a right code that open a window of their own.
inline constexpr const char *kAboutCommand = "about";
inline constexpr const char *kSqlConsoleCommand = "sql";

// What each command opens. A command whose window is not registered is shown by its right but disabled.
// Each area registers its windows in its own registration function (frontdesk/FrontDeskWindows.h ...).
class CommandRegistry {
public:
    using WindowFactory = std::function<QWidget *(TdmData &dm, QWidget *parent)>;
    using Handler = std::function<void(TdmData &dm, QWidget *mainWindow)>;

    enum class Kind { Window, Child, Handler };
    struct Entry {
        Kind kind = Kind::Window;
        WindowFactory make;
        Handler run;
    };

    // A window made for one use: placed with its command's mode, shown modally, destroyed when it
    // closes, then its command's work-log text is written. QDialogs run with exec(); other
    // widgets are shown application-modal until they hide.
    void addWindow(const QString &code, WindowFactory make);
    // A long-lived MDI child, at most one at a time (the room status board).
    void addChild(const QString &code, WindowFactory make);
    // Anything else, run as given.
    void addHandler(const QString &code, Handler run);

    const Entry *find(const QString &code) const;
    bool contains(const QString &code) const { return find(code) != nullptr; }

private:
    QHash<QString, Entry> m_entries;
};

// The usual factory: a window class constructed as W(dm, parent).
template <class W> QWidget *makeWindow(TdmData &dm, QWidget *parent)
{
    return new W(dm, parent);
}

struct Openers;
// The program's windows: every area's registration in turn; openers must outlive the registry.
void registerProgramWindows(CommandRegistry &registry, Openers &openers);

} // namespace hotel
