/*
 * Implements the main frame: an MDI work area plus menus, a tool bar and a five-panel status bar
 * built from the command table. Each command code gets one QAction in m_commands. runCommand
 * handles codes 110, 304 and 305 itself and sends every other code to its registry entry, which
 * shows an MDI child kept in m_children, runs a handler, or shows a window modally. login runs the
 * operator dialog, then ApplyOperatorRights hides every action and menu the operator's rights do
 * not cover. The first show starts the clock and opens the room board; closing asks for
 * confirmation and may offer a backup.
 */
#include "app/uFrmMain.h"

#include "admin/Login.h"
#include "admin/uFrmOperLogin.h"
#include "app/Icons.h"
#include "app/Shell.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "data/Services.h"
#include "ui/Utility.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace hotel {

namespace {

// Ends a local event loop when the watched window hides or goes away.
class HideWatcher : public QObject {
public:
    explicit HideWatcher(QEventLoop &loop) : m_loop(loop) { }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        // Returns false so the hide event still reaches the window; the filter only watches.
        return false;
    }

private:
    QEventLoop &m_loop;
};

// Shows a window modally until it closes: QDialogs through exec(), other widgets application-modal.
void runModal(QWidget *window)
{
    // A QDialog runs its own loop through exec(); other widgets get the hand-made loop below.
    if (auto *dialog = qobject_cast<QDialog *>(window)) {
        dialog->exec();
        return;
    }
    QEventLoop loop;
    HideWatcher watcher(loop);
    window->installEventFilter(&watcher);
    // The loop also ends when the window is destroyed, for a window that goes away without a Hide
    // event reaching the filter.
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    loop.exec();
    window->removeEventFilter(&watcher);
}

QString clockText()
{
    // The leading space matches the other status panels' texts.
    return QLatin1Char(' ') + QDateTime::currentDateTime().toString(QString::fromLatin1(kDateTimeFormat));
}

} // namespace

TFrmMain::TFrmMain(TdmData &dm, CommandRegistry registry, QWidget *parent)
    : QMainWindow(parent), m_dm(dm), m_registry(std::move(registry)),
      m_loginRunner([](TdmData &d, LoginMode mode, QWidget *p) { return runOperatorLogin(d, mode, p); })
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(kProductTitle + kProductVersion);
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("MDIArea"));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);

    // Actions are created before the menus and tool bar, which look them up in m_commands by code.
    for (const CommandInfo &info : mainCommands())
        addCommand(QString::fromLatin1(info.code));
    buildMenus();
    buildToolBar();
    buildStatusBar();

    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("Timer1"));
    m_clock->setInterval(1000);
    // The timer starts only on the first show, so the clock does not tick while the frame is still
    // hidden behind the login.
    connect(m_clock, &QTimer::timeout, this, &TFrmMain::refreshClock);

    resize(1024, 720);
    DispFormPos(this, 2);
}

TFrmMain::~TFrmMain() = default;

QAction *TFrmMain::addCommand(const QString &code)
{
    const CommandInfo *info = findMainCommand(code);
    auto *action = new QAction(QString::fromUtf8(info->caption), this);
    // The object name is act plus the code, for example act301, so findChild can reach a command's
    // action.
    action->setObjectName(QStringLiteral("act") + code);
    action->setIconVisibleInMenu(false);
    // Compaction and the two board commands are the main window's own; the rest need their window.
    const bool ownCommand = code == QLatin1String("110") || code == QLatin1String("304") || code == QLatin1String("305");
    // A code without a registry entry stays greyed. It still gets an action, and rights can still
    // make that action visible.
    action->setEnabled(ownCommand || m_registry.contains(code));
    // The code is captured by value, so each action keeps its own code after this call returns.
    connect(action, &QAction::triggered, this, [this, code] { runCommand(code); });
    m_commands.insert(code, action);
    return action;
}

QAction *TFrmMain::addPlainAction(const char *objectName, const QString &caption)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setIconVisibleInMenu(false);
    return action;
}

void TFrmMain::buildMenus()
{
    auto cmd = [this](const char *code) { return m_commands.value(QString::fromLatin1(code)); };
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));

    QMenu *system = bar->addMenu(QStringLiteral("系统管理"));
    system->setObjectName(QStringLiteral("mnuSystem"));
    system->addActions({cmd("101"), cmd("102"), cmd("103"), cmd("105")});
    system->addSeparator();
    system->addActions({cmd("106"), cmd("107"), cmd("110")});
    m_excelMenu = system->addMenu(QStringLiteral("Excel导数据"));
    m_excelMenu->setObjectName(QStringLiteral("mnuExcel"));
    m_excelMenu->addAction(cmd("108"));
    // These two entries have never done anything; they stay for the familiar menu, greyed.
    QAction *clearEmployeeRows = addPlainAction("actClearEmpRows", QStringLiteral("清除员工空行"));
    clearEmployeeRows->setEnabled(false);
    m_excelMenu->addAction(clearEmployeeRows);
    m_excelMenu->addAction(cmd("109"));
    QAction *clearRoomRows = addPlainAction("actClearRoomRows", QStringLiteral("清除客房空行"));
    clearRoomRows->setEnabled(false);
    m_excelMenu->addAction(clearRoomRows);
    system->addSeparator();
    system->addActions({cmd("111"), cmd("104"), cmd("112")});
    system->addSeparator();
    QAction *exit = addPlainAction("actExit", QStringLiteral("退出系统"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    system->addAction(exit);

    QMenu *base = bar->addMenu(QStringLiteral("基本资料"));
    base->setObjectName(QStringLiteral("mnuBase"));
    base->addActions({cmd("201"), cmd("202"), cmd("203"), cmd("204")});
    base->addSeparator();
    base->addActions({cmd("205"), cmd("206"), cmd("207")});

    QMenu *business = bar->addMenu(QStringLiteral("业务管理"));
    business->setObjectName(QStringLiteral("mnuBusiness"));
    business->addActions({cmd("301"), cmd("306"), cmd("302"), cmd("303"), cmd("304"), cmd("305")});

    QMenu *reports = bar->addMenu(QStringLiteral("报表中心"));
    reports->setObjectName(QStringLiteral("mnuReports"));
    reports->addActions({cmd("411"), cmd("401"), cmd("402"), cmd("403"), cmd("404"), cmd("405"), cmd("406"), cmd("407"), cmd("408")});

    // Keys are the first digit of command codes: ApplyOperatorRights shows a top menu only when
    // some usable right starts with its digit.
    m_topMenus = {{QStringLiteral("1"), system}, {QStringLiteral("2"), base}, {QStringLiteral("3"), business}, {QStringLiteral("4"), reports}};

    m_windowMenu = bar->addMenu(QStringLiteral("窗体"));
    m_windowMenu->setObjectName(QStringLiteral("mnuWindow"));
    QAction *cascade = addPlainAction("actCascade", QStringLiteral("重叠"));
    connect(cascade, &QAction::triggered, m_mdiArea, &QMdiArea::cascadeSubWindows);
    QAction *tileHorizontal = addPlainAction("actTileHorizontal", QStringLiteral("横向重排"));
    connect(tileHorizontal, &QAction::triggered, this, [this] { arrangeChildren(Qt::Horizontal); });
    QAction *tileVertical = addPlainAction("actTileVertical", QStringLiteral("纵向重排"));
    connect(tileVertical, &QAction::triggered, this, [this] { arrangeChildren(Qt::Vertical); });
    QAction *next = addPlainAction("actNextWindow", QStringLiteral("切换"));
    connect(next, &QAction::triggered, m_mdiArea, &QMdiArea::activateNextSubWindow);
    QAction *closeChild = addPlainAction("actCloseWindow", QStringLiteral("关闭"));
    connect(closeChild, &QAction::triggered, m_mdiArea, &QMdiArea::closeActiveSubWindow);
    QAction *closeAll = addPlainAction("actCloseAllWindows", QStringLiteral("全部关闭"));
    connect(closeAll, &QAction::triggered, this, &TFrmMain::closeAllChildren);
    m_windowMenu->addActions({cascade, tileHorizontal, tileVertical});
    m_windowMenu->addSeparator();
    m_windowMenu->addActions({next, closeChild, closeAll});
    // Snapshot of the fixed entries, so rebuildWindowMenu can tell them apart from the per-window
    // entries it adds and removes.
    m_windowMenuFixed = m_windowMenu->actions();
    connect(m_windowMenu, &QMenu::aboutToShow, this, &TFrmMain::rebuildWindowMenu);

    QMenu *tools = bar->addMenu(QStringLiteral("辅助功能"));
    tools->setObjectName(QStringLiteral("mnuTools"));
    // There is no upgrade program and no vendor site to visit: both entries stay greyed.
    QAction *upgrade = addPlainAction("actUpgrade", QStringLiteral("升级工具"));
    upgrade->setEnabled(false);
    m_sqlConsole = addPlainAction("actSqlConsole", QStringLiteral("SQL 执行"));
    // Enabled only when the registry holds the console; who may see it is decided later by
    // ApplyOperatorRights.
    m_sqlConsole->setEnabled(m_registry.contains(QString::fromLatin1(kSqlConsoleCommand)));
    connect(m_sqlConsole, &QAction::triggered, this, [this] { runRegistered(kSqlConsoleCommand); });
    QAction *calculator = addPlainAction("actCalculator", QStringLiteral("计算器"));
    connect(calculator, &QAction::triggered, this, [] {
        // Candidates are tried in this order and only the first one found on the PATH is started.
        startFirstProgramFound({QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"), QStringLiteral("galculator"),
                                QStringLiteral("mate-calc"), QStringLiteral("qalculate-gtk"), QStringLiteral("xcalc")});
    });
    QAction *notepad = addPlainAction("actNotepad", QStringLiteral("记事本"));
    connect(notepad, &QAction::triggered, this, [] {
        startFirstProgramFound({QStringLiteral("gedit"), QStringLiteral("gnome-text-editor"), QStringLiteral("kate"),
                                QStringLiteral("kwrite"), QStringLiteral("mousepad"), QStringLiteral("xed"), QStringLiteral("pluma"),
                                QStringLiteral("featherpad"), QStringLiteral("leafpad")});
    });
    QAction *help = addPlainAction("actHelp", QStringLiteral("软件帮助"));
    connect(help, &QAction::triggered, this, &TFrmMain::showHelp);
    QAction *about = addPlainAction("actAbout", QStringLiteral("关于我们"));
    connect(about, &QAction::triggered, this, &TFrmMain::showAbout);
    QAction *website = addPlainAction("actWebsite", QStringLiteral("访问我们的网站"));
    website->setEnabled(false);
    tools->addActions({upgrade, m_sqlConsole, calculator, notepad});
    tools->addSeparator();
    tools->addActions({help, about});
    tools->addSeparator();
    tools->addAction(website);
}

void TFrmMain::buildToolBar()
{
    QToolBar *tools = addToolBar(QStringLiteral("工具栏"));
    tools->setObjectName(QStringLiteral("ToolBar1"));
    tools->setMovable(false);
    tools->setIconSize(QSize(32, 32));
    tools->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    QAction *reLogin = addPlainAction("actReLogin", QStringLiteral("重新登录"));
    reLogin->setIcon(toolIcon(ToolIcon::ReLogin));
    // Runs the same login as start-up, but in ChangeOperator mode, with the visible frame as the
    // dialog's parent.
    connect(reLogin, &QAction::triggered, this, [this] { login(LoginMode::ChangeOperator); });

    // Puts the icon on the shared command action, so the tool button and the menu entry are one
    // action; setIconVisibleInMenu(false) keeps the icon out of the menu.
    auto withIcon = [this](const char *code, ToolIcon icon) {
        QAction *action = m_commands.value(QString::fromLatin1(code));
        action->setIcon(toolIcon(icon));
        return action;
    };
    m_handoverTool = addPlainAction("tbJiaoBan", QStringLiteral("交班管理"));
    m_handoverTool->setIcon(toolIcon(ToolIcon::Handover));
    // A separate action that only copies command 112's enabled state, so ApplyOperatorRights sets
    // its visibility on its own.
    m_handoverTool->setEnabled(m_commands.value(QStringLiteral("112"))->isEnabled());
    connect(m_handoverTool, &QAction::triggered, this, [this] { runCommand(QStringLiteral("112")); });

    QAction *help = addPlainAction("tbHelp", QStringLiteral("帮助"));
    help->setIcon(toolIcon(ToolIcon::Help));
    connect(help, &QAction::triggered, this, &TFrmMain::showHelp);
    QAction *closeMain = addPlainAction("tbClose", QStringLiteral("关闭"));
    closeMain->setIcon(toolIcon(ToolIcon::Close));
    connect(closeMain, &QAction::triggered, this, &QWidget::close);

    tools->addAction(reLogin);
    tools->addAction(withIcon("301", ToolIcon::Board));
    tools->addAction(withIcon("306", ToolIcon::Chart));
    tools->addSeparator();
    tools->addAction(withIcon("302", ToolIcon::Reserve));
    tools->addAction(withIcon("303", ToolIcon::CheckIn));
    tools->addAction(withIcon("304", ToolIcon::Consume));
    tools->addAction(withIcon("305", ToolIcon::CheckOut));
    tools->addSeparator();
    tools->addAction(m_handoverTool);
    tools->addAction(help);
    tools->addSeparator();
    tools->addAction(closeMain);
}

void TFrmMain::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    const QString texts[5] = {QStringLiteral(" 当前用户"), QString(), QStringLiteral(" 当前日期时间"), QString(),
                              kProductTitle + QStringLiteral(" 开源软件 GPL-3.0 ")};
    // Panels 0 and 2 are fixed captions, 1 shows the operator and 3 the clock. Panel 4 alone is
    // permanent, with stretch 1, so it takes the remaining width on the right; a width of 0 sets
    // no minimum.
    const int widths[5] = {70, 110, 100, 170, 0};
    for (int i = 0; i < 5; ++i) {
        auto *panel = new QLabel(texts[i], bar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        if (widths[i] > 0)
            panel->setMinimumWidth(widths[i]);
        m_panels[i] = panel;
        if (i < 4) {
            bar->addWidget(panel);
        } else {
            panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            bar->addPermanentWidget(panel, 1);
        }
    }
}

bool TFrmMain::login(LoginMode mode)
{
    // At start-up the frame is still hidden: the login stands alone on the screen.
    if (!m_loginRunner(m_dm, mode, isVisible() ? this : nullptr))
        return false;
    // Rights come first, so the menus already match the new operator when the status bar and
    // children update.
    ApplyOperatorRights();
    m_panels[1]->setText(QLatin1Char(' ') + m_dm.session().currentOperator);
    refreshClock();
    // Each open child that declares applyOperatorRights() as a slot or invokable method applies
    // the new rights; other children are left as they are.
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList()) {
        QWidget *child = sub->widget();
        if (child && child->metaObject()->indexOfMethod("applyOperatorRights()") >= 0)
            QMetaObject::invokeMethod(child, "applyOperatorRights");
    }
    // Sent after the rights, the status bar and the children are all updated.
    emit operatorChanged();
    return true;
}

void TFrmMain::ApplyOperatorRights()
{
    const QString op = m_dm.session().currentOperator;
    QStringList codes;
    // Every command code plus 409 and 410. Those two have no action, but through their leading 4
    // they can make the report menu visible.
    for (const CommandInfo &info : mainCommands())
        codes << QString::fromLatin1(info.code);
    // Two reports that have no command still open the report menu for whoever holds them.
    codes << QStringLiteral("409") << QStringLiteral("410");

    bool ok = false;
    QSet<QString> usable;
    // Without a connection, or when the lookup fails, usable stays empty. Then every command, the
    // handover tool, the Excel submenu and all four top menus are hidden.
    if (m_dm.connected()) {
        const Read<QSet<QString>> rights = usableRights(m_dm.db(), op, codes);
        ok = rights.found();
        usable = *rights;
    }
    if (!ok)
        ShowMess(kOperationFailedText, MessKind::Error); // and nothing is shown: rights fail closed

    for (auto it = m_commands.cbegin(); it != m_commands.cend(); ++it)
        it.value()->setVisible(usable.contains(it.key()));
    m_handoverTool->setVisible(usable.contains(QStringLiteral("112")));
    // The Excel submenu shows when either of its two commands is usable; its two greyed plain
    // entries do not count.
    m_excelMenu->menuAction()->setVisible(usable.contains(QStringLiteral("108")) || usable.contains(QStringLiteral("109")));
    for (auto it = m_topMenus.cbegin(); it != m_topMenus.cend(); ++it) {
        bool any = false;
        // Example: usable {301, 402} shows menus 3 and 4 and hides menus 1 and 2.
        for (const QString &code : usable)
            any = any || code.startsWith(it.key());
        it.value()->menuAction()->setVisible(any);
    }
    // The SQL console can change anything, rights and passwords included: the administrator's only.
    m_sqlConsole->setVisible(isAdministrator(op));
}

void TFrmMain::runCommand(const QString &code)
{
    // These three codes are handled before the registry lookup, so they work without a registry
    // entry; addCommand enables them for that reason.
    if (code == QLatin1String("110")) {
        compactDatabase();
        return;
    }
    if (code == QLatin1String("304")) {
        runBoardCommand("bbAddXF");
        return;
    }
    if (code == QLatin1String("305")) {
        runBoardCommand("bbJZtuiF");
        return;
    }
    const CommandRegistry::Entry *entry = m_registry.find(code);
    const CommandInfo *info = findMainCommand(code);
    // Both are needed: the entry says how to run the command, and the info gives openWindow its
    // placement and log text.
    if (!entry || !info)
        return;
    switch (entry->kind) {
    case CommandRegistry::Kind::Child: ShowChildWindow(code); break;
    case CommandRegistry::Kind::Handler:
        if (entry->run)
            entry->run(m_dm, this);
        break;
    case CommandRegistry::Kind::Window: openWindow(*info, *entry); break;
    }
}

void TFrmMain::openWindow(const CommandInfo &info, const CommandRegistry::Entry &entry)
{
    if (!entry.make)
        return;
    QPointer<QWidget> window = entry.make(m_dm, this);
    if (!window)
        return;
    // A window made with a parent would otherwise be embedded in it; the Window flag makes it a
    // separate top-level window.
    if (!window->isWindow())
        window->setWindowFlag(Qt::Window, true);
    // A negative placement falls back to 1.
    DispFormPos(window, info.placement < 0 ? 1 : info.placement);
    runModal(window);
    // Runs after the modal loop ends; the QPointer makes this do nothing when the window already
    // deleted itself.
    delete window.data();
    // The log line is written only after the window has closed.
    if (info.logText)
        m_dm.WriteLog(QString::fromUtf8(info.logText));
}

void TFrmMain::runRegistered(const char *key)
{
    const CommandRegistry::Entry *entry = m_registry.find(QString::fromLatin1(key));
    if (!entry)
        return;
    if (entry->kind == CommandRegistry::Kind::Handler) {
        if (entry->run)
            entry->run(m_dm, this);
        return;
    }
    // Built here with placement 1 and no log text, so a window opened by key is placed with the
    // default and leaves no log entry.
    const CommandInfo info{key, "", 1, nullptr};
    openWindow(info, *entry);
}

QWidget *TFrmMain::ShowChildWindow(const QString &code)
{
    // A reference into m_children: assigning open below records the new child under this code. The
    // QPointer clears itself once the child is destroyed, so a destroyed child is created again
    // next time.
    QPointer<QWidget> &open = m_children[code];
    if (open) {
        auto *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget());
        // The MDI subwindow when there is one, otherwise the widget itself; minimizing and raising
        // act on that frame.
        QWidget *frame = sub ? static_cast<QWidget *>(sub) : open.data();
        if (frame->isMinimized())
            frame->showNormal();
        else
            frame->show();
        open->setVisible(true);
        if (sub)
            m_mdiArea->setActiveSubWindow(sub);
        frame->raise();
        open->setFocus();
        return open;
    }
    const CommandRegistry::Entry *entry = m_registry.find(code);
    if (!entry || !entry->make)
        return nullptr;
    QWidget *child = entry->make(m_dm, this);
    if (!child)
        return nullptr;
    // Its grids get the room of every window's grids, within the main window's work area.
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 800);
    // Screen size minus the frame's chrome around the work area. Example: a 1920 by 1040 screen
    // and a frame 40 wider and 120 taller than its MDI area give 1880 by 920.
    giveGridsRoom(child, screen.size() - (frameGeometry().size() - m_mdiArea->size()));
    QMdiSubWindow *sub = m_mdiArea->addSubWindow(child);
    open = child;
    child->show();
    sub->show();
    m_mdiArea->setActiveSubWindow(sub);
    return child;
}

QWidget *TFrmMain::board() const
{
    // The room board is the child kept under code 301; null when it is not open or has been
    // destroyed.
    return m_children.value(QStringLiteral("301"));
}

void TFrmMain::runBoardCommand(const char *buttonName)
{
    QWidget *open = board();
    // Only on the board's selected room, and only when it is occupied.
    if (!open || open->property("selectedRoomStatus").toInt() != RoomStatus::Occupied)
        return;
    auto *button = open->findChild<QAbstractButton *>(QString::fromLatin1(buttonName));
    // Clicking the board's own button sends consumption and checkout through the board's handling;
    // a disabled button is left alone.
    if (button && button->isEnabled())
        button->click();
}

void TFrmMain::compactDatabase()
{
    // Every child window closes first, the room board included.
    closeAllChildren();
    // Closed windows go at once, so none of them holds a statement open while the file is rebuilt.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The connection is restored before compacting if it has dropped, and again afterwards, so the
    // program continues with an open database whatever the outcome.
    if (!m_dm.connected())
        m_dm.reconnect();
    const bool compacted = m_dm.connected() && m_dm.CompactDatabase();
    if (compacted)
        ShowMess(QStringLiteral("压缩数据库成功！"), MessKind::Information);
    else
        ShowMess(QStringLiteral("压缩数据库失败！"), MessKind::Error);
    if (!m_dm.connected())
        m_dm.reconnect();
    // Logged whether compaction succeeded or not.
    m_dm.WriteLog(QStringLiteral("压缩数据库！"));
    // The board is the one child that lives as long as the program: it comes back filling the work area.
    if (m_registry.contains(QStringLiteral("301")))
        if (QWidget *open = ShowChildWindow(QStringLiteral("301")))
            if (auto *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget()))
                sub->showMaximized();
}

void TFrmMain::closeAllChildren()
{
    const QList<QMdiSubWindow *> children = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    // Closed newest first, in reverse creation order.
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        (*it)->close();
}

void TFrmMain::arrangeChildren(Qt::Orientation orientation)
{
    QList<QMdiSubWindow *> children;
    // Only visible windows that are not minimized share the area.
    for (QMdiSubWindow *sub : m_mdiArea->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized())
            children << sub;
    if (children.isEmpty())
        return;
    const QRect area = m_mdiArea->viewport()->rect();
    const int n = static_cast<int>(children.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *sub = children[i];
        // A maximized window is restored first, so the geometry set below takes effect.
        if (sub->isMaximized())
            sub->showNormal();
        if (orientation == Qt::Horizontal) {
            // Integer division: 3 windows in an area 1000 pixels wide get 333 each, and 1 pixel at
            // the right stays empty.
            const int w = area.width() / n;
            sub->setGeometry(area.left() + i * w, area.top(), w, area.height());
        } else {
            const int h = area.height() / n;
            sub->setGeometry(area.left(), area.top() + i * h, area.width(), h);
        }
    }
}

void TFrmMain::rebuildWindowMenu()
{
    for (QAction *action : m_windowMenu->actions())
        if (!m_windowMenuFixed.contains(action)) {
            m_windowMenu->removeAction(action);
            // deleteLater, not delete, because the menu is about to be shown.
            action->deleteLater();
        }
    const QList<QMdiSubWindow *> children = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (children.isEmpty())
        return;
    QAction *separator = new QAction(m_windowMenu);
    separator->setSeparator(true);
    m_windowMenu->addAction(separator);
    int number = 1;
    for (QMdiSubWindow *sub : children) {
        // The &-number is the entry's accelerator: &1, &2 and so on in creation order.
        auto *action = new QAction(QStringLiteral("&%1 %2").arg(number++).arg(sub->windowTitle()), m_windowMenu);
        action->setCheckable(true);
        action->setChecked(sub == m_mdiArea->activeSubWindow());
        // The QPointer makes an entry for a subwindow that has gone in the meantime do nothing.
        connect(action, &QAction::triggered, this, [this, sub = QPointer<QMdiSubWindow>(sub)] {
            if (sub) {
                sub->showNormal();
                m_mdiArea->setActiveSubWindow(sub);
            }
        });
        m_windowMenu->addAction(action);
    }
}

void TFrmMain::refreshClock()
{
    m_panels[3]->setText(clockText());
}

void TFrmMain::showHelp()
{
    // The help is the README that ships with the program; without it there is nothing to show.
    QFile file(QDir(m_dm.sharedDir()).filePath(QStringLiteral("README.md")));
    // With no README in the shared folder, nothing is shown and nothing is reported.
    if (!file.open(QIODevice::ReadOnly))
        return;
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("dlgHelp"));
    // Non-modal and deleted on close, so each call opens a new help window.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("软件帮助"));
    auto *browser = new QTextBrowser(dialog);
    browser->setObjectName(QStringLiteral("tbrHelp"));
    browser->setOpenExternalLinks(true);
    browser->setMarkdown(QString::fromUtf8(file.readAll()));
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(browser);
    dialog->resize(820, 640);
    DispFormPos(dialog, 1);
    dialog->show();
}

void TFrmMain::showAbout()
{
    // A registered about window takes precedence over the built-in box.
    if (m_registry.contains(QString::fromLatin1(kAboutCommand))) {
        runRegistered(kAboutCommand);
        return;
    }
    QMessageBox::about(this, QStringLiteral("关于我们"),
                       kProductTitle + kProductVersion
                           + QStringLiteral("\n\n宾馆前台与后台管理：房态、预订、入住、消费、结帐、会员与报表。\n"
                                            "开源软件，按 GPL-3.0 或更新版本许可发布。"));
}

void TFrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Re-read on every show event, so closeEvent uses the backup mode as it was at the last show.
    m_dm.session().autoBackupMode = m_dm.config().readInt(QStringLiteral("config"), QString::fromLatin1(cfg::kBackupMode), 0);
    // The rest runs only on the first show.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Dates are always formatted with explicit patterns, so no regional setting needs changing here.
    setWindowTitle(kProductTitle + kProductVersion);
    m_panels[1]->setText(QLatin1Char(' ') + m_dm.session().currentOperator);
    refreshClock();
    m_clock->start();
    // The room board opens with the frame, when it is registered.
    if (m_registry.contains(QStringLiteral("301")))
        ShowChildWindow(QStringLiteral("301"));
}

void TFrmMain::closeEvent(QCloseEvent *event)
{
    // Anything but Yes keeps the program running.
    if (ShowMess(QStringLiteral("真的要退出“") + kProductTitle + QStringLiteral("”软件吗？"), MessKind::Question) != kAnswerYes) {
        event->ignore();
        return;
    }
    // Mode 1, or mode 2 on a Monday, or mode 3 on the first of a month, adds a second question;
    // only a Yes backs up, and the program closes either way.
    if (autoBackupDue(m_dm.session().autoBackupMode, QDate::currentDate())
        && ShowMess(QStringLiteral("软件关闭，要备份当前数据吗？"), MessKind::Question) == kAnswerYes)
        m_dm.BackupDatabase();
    m_clock->stop();
    event->accept();
}

} // namespace hotel
