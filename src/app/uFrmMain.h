#pragma once

#include "ui/CommandRegistry.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;

namespace hotel {

class TdmData;
enum class LoginMode;

// The frame of the program: MDI area, menus, tool bar, status bar and clock. Its commands open the
// windows registered for them; the operator's rights decide which commands are visible.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    using LoginRunner = std::function<bool(TdmData &dm, LoginMode mode, QWidget *parent)>;

    TFrmMain(TdmData &dm, CommandRegistry registry, QWidget *parent = nullptr);
    ~TFrmMain() override;

    // Runs the login (the login dialog unless replaced); on success applies the new operator's
    // rights here and in the open child windows, and emits operatorChanged().
    bool login(LoginMode mode);
    void setLoginRunner(LoginRunner runner) { m_loginRunner = std::move(runner); }

    // Shows the commands the current operator may use and hides the others, with the top menus
    // that are left without a command.
    void ApplyOperatorRights();

    // The one MDI child of a command: brought to the front when it is open, created otherwise.
    QWidget *ShowChildWindow(const QString &code);
    // The room status board, when it is open.
    QWidget *board() const;
    QMdiArea *mdiArea() const { return m_mdiArea; }

signals:
    // After a successful change of operator. Open child windows with a slot
    // applyOperatorRights() are called before this is emitted.
    void operatorChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QAction *addCommand(const QString &code);
    QAction *addPlainAction(const char *objectName, const QString &caption);
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void runCommand(const QString &code);
    void openWindow(const CommandInfo &info, const CommandRegistry::Entry &entry);
    void runBoardCommand(const char *buttonName);
    void compactDatabase();
    void showHelp();
    void showAbout();
    void runRegistered(const char *key);
    void refreshClock();
    void rebuildWindowMenu();
    void arrangeChildren(Qt::Orientation orientation);
    void closeAllChildren();

    TdmData &m_dm;
    CommandRegistry m_registry;
    LoginRunner m_loginRunner;
    QMdiArea *m_mdiArea;
    QHash<QString, QAction *> m_commands; // act<code>, by code
    QAction *m_handoverTool = nullptr;    // 112 on the tool bar, captioned "交班管理"
    QAction *m_sqlConsole = nullptr;
    QHash<QString, QMenu *> m_topMenus; // "1".."4": the menus governed by rights
    QMenu *m_excelMenu = nullptr;
    QMenu *m_windowMenu = nullptr;
    QList<QAction *> m_windowMenuFixed;
    QHash<QString, QPointer<QWidget>> m_children;
    QLabel *m_panels[5] = {};
    QTimer *m_clock;
    bool m_shownOnce = false;
};

} // namespace hotel
