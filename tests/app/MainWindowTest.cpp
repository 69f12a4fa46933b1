/*
 * Tests the main window TFrmMain, built on a CommandRegistry where command 301 makes a DummyBoard
 * in place of the room board and command 101 a DummyDialog; other commands get no window. The
 * tests read menus, toolbar, actions and status panels by object name. They switch operators
 * through the session and ApplyOperatorRights or through the re-login dialog, and answer prompts
 * through MessageRecorder. A modal window blocks the call that opened it, so whenModalShown arms a
 * timer before that call and acts from inside the window's event loop. DummyBoard counts
 * creations, clicks and rights updates to show what the main window hands to the board.
 */
#include "admin/Login.h"
#include "ui/CommandRegistry.h"
#include "app/uFrmMain.h"
#include "data/Backup.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Passwords.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QThread>
#include <QTimer>
#include <QToolBar>

namespace hotel::test {
namespace {

// Stands in for the room status board: the two buttons the main window delegates to.
class DummyBoard : public QWidget {
    Q_OBJECT
    // As the board: the status of the room selected on it.
    Q_PROPERTY(int selectedRoomStatus MEMBER selectedRoomStatus)
public:
    // Its buttons carry the object names the main window looks for, and each click is counted. The
    // class is declared with Q_OBJECT in this source file, so the moc output is included at the
    // file's end.
    DummyBoard(TdmData &, QWidget *parent) : QWidget(parent)
    {
        setWindowTitle(QStringLiteral("房态管理"));
        addCharges = new QPushButton(QStringLiteral("增加消费"), this);
        addCharges->setObjectName(QStringLiteral("bbAddXF"));
        checkout = new QPushButton(QStringLiteral("结帐退房"), this);
        checkout->setObjectName(QStringLiteral("bbJZtuiF"));
        connect(addCharges, &QPushButton::clicked, this, [this] { ++addChargesClicks; });
        connect(checkout, &QPushButton::clicked, this, [this] { ++checkoutClicks; });
        ++created;
    }
    QPushButton *addCharges;
    QPushButton *checkout;
    int addChargesClicks = 0;
    int checkoutClicks = 0;
    int rightsApplied = 0;
    int selectedRoomStatus = -1;
    // Shared by every instance; tests reset it to 0 before counting.
    static inline int created = 0;

public slots:
    // Counted to show that the main window calls it once per change of operator.
    void applyOperatorRights() { ++rightsApplied; }
};

// A modal window that closes itself as soon as it is shown.
class DummyDialog : public QDialog {
public:
    // alive follows the lifetime of the last one built, so a test can see that the window was
    // destroyed after it ran.
    DummyDialog(TdmData &, QWidget *parent) : QDialog(parent) { alive = true; }
    ~DummyDialog() override { alive = false; }
    static inline bool alive = false;
    static inline int shown = 0;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        ++shown;
        // accept is queued, not called here, so it runs from the dialog's own event loop once the
        // dialog is shown.
        QTimer::singleShot(0, this, &QDialog::accept);
    }
};

// Each round processes events for up to 20 ms and sleeps 10 ms so timers and queued calls can run.
// The condition is checked once more after the deadline, so one met in time still counts.
bool waitUntil(const std::function<bool()> &condition, int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return condition();
}

// Acts on the next modal window once it is up (the code under test is blocked in its exec()).
void whenModalShown(std::function<void(QWidget *)> act)
{
    // The timer has no parent and deletes itself after acting. It must be armed before the
    // triggering call, which returns only once the modal window closes; meanwhile the timer fires
    // from that window's event loop.
    auto *poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Stopped before acting, so the action runs only once even if it opens another modal
            // window.
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start();
}

class MainWindowTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Keeps the closing of the last window from quitting the application during tests.
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // withBoard false leaves 301 unregistered for tests that need no board. The board factory
    // stores what it builds in m_board.
    std::unique_ptr<TFrmMain> makeMain(bool withBoard = true)
    {
        CommandRegistry registry;
        if (withBoard)
            registry.addChild(QStringLiteral("301"), [this](TdmData &d, QWidget *parent) -> QWidget * {
                m_board = new DummyBoard(d, parent);
                return m_board;
            });
        // Command 101 opens DummyDialog as a modal window.
        registry.addWindow(QStringLiteral("101"), makeWindow<DummyDialog>);
        return std::make_unique<TFrmMain>(dm(), registry);
    }

    void addOperator(const QString &name, const QString &password, const QStringList &rights)
    {
        ASSERT_TRUE(runStatement(db(),
                                 QStringLiteral("insert into OperList(F_Name,F_Password,F_mem,F_Flag,F_clFlag,F_carS) "
                                                "values(:n,:p,'',0,0,'')"),
                                 {{QStringLiteral(":n"), name}, {QStringLiteral(":p"), hashPassword(password)}}));
        // Rights are given by code and turned into names through Limits in the insert, so an
        // unknown code inserts nothing.
        for (const QString &code : rights)
            ASSERT_TRUE(runStatement(db(),
                                     QStringLiteral("insert into OperLimit(F_OperName,F_lmtName) "
                                                    "select :n, F_name from Limits where F_code = :c"),
                                     {{QStringLiteral(":n"), name}, {QStringLiteral(":c"), code}}));
    }

    // Ordered by F_ID, oldest first.
    QStringList logTexts()
    {
        QStringList texts;
        SqlQuery q(db(), QStringLiteral("select F_OperType from LogREC order by F_ID"));
        EXPECT_TRUE(q.exec());
        while (q.next())
            texts << q.text(0);
        return texts;
    }

    // A menu counts as shown when its menu action is visible.
    static bool menuVisible(TFrmMain &w, const char *name)
    {
        return w.findChild<QMenu *>(QString::fromLatin1(name))->menuAction()->isVisible();
    }
    static QAction *action(TFrmMain &w, const QString &name)
    {
        auto *a = w.findChild<QAction *>(name);
        // If the action does not exist, the test fails with its name.
        EXPECT_TRUE(a) << name.toStdString();
        return a;
    }
    // Status panels are the labels Panel0, Panel1 and so on.
    static QString panel(TFrmMain &w, int i) { return w.findChild<QLabel *>(QStringLiteral("Panel%1").arg(i))->text(); }

    // QPointer turns null when the board is deleted.
    QPointer<DummyBoard> m_board;
};

TEST_P(MainWindowTest, MenusAndToolBarInTheirOrder)
{
    auto w = makeMain();
    QStringList menus;
    for (QAction *a : w->menuBar()->actions())
        menus << a->text();
    EXPECT_EQ(menus,
              QStringList({QStringLiteral("系统管理"), QStringLiteral("基本资料"), QStringLiteral("业务管理"), QStringLiteral("报表中心"),
                           QStringLiteral("窗体"), QStringLiteral("辅助功能")}));
    QStringList tools;
    // Separators are listed as "-".
    for (QAction *a : w->findChild<QToolBar *>(QStringLiteral("ToolBar1"))->actions())
        tools << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(tools,
              QStringList({QStringLiteral("重新登录"), QStringLiteral("房态显示"), QStringLiteral("远期房态"), QStringLiteral("-"),
                           QStringLiteral("客房预订"), QStringLiteral("宾客入住"), QStringLiteral("增加消费"), QStringLiteral("结帐退房"),
                           QStringLiteral("-"), QStringLiteral("交班管理"), QStringLiteral("帮助"), QStringLiteral("-"),
                           QStringLiteral("关闭")}));
    // Every command with a right has its action; those whose window the test did not register are greyed.
    for (const CommandInfo &info : mainCommands())
        EXPECT_EQ(action(*w, QStringLiteral("act") + QLatin1String(info.code))->text(), QString::fromUtf8(info.caption));
    // Commands 101 and 301 have windows registered, and 110 is enabled though nothing was
    // registered for it. 202, the console and upgrade stay disabled.
    EXPECT_TRUE(action(*w, QStringLiteral("act101"))->isEnabled());
    EXPECT_TRUE(action(*w, QStringLiteral("act301"))->isEnabled());
    EXPECT_TRUE(action(*w, QStringLiteral("act110"))->isEnabled());
    EXPECT_FALSE(action(*w, QStringLiteral("act202"))->isEnabled());
    EXPECT_FALSE(action(*w, QStringLiteral("actUpgrade"))->isEnabled());
    EXPECT_FALSE(action(*w, QStringLiteral("actSqlConsole"))->isEnabled());
}

TEST_P(MainWindowTest, RightsDecideWhichCommandsAndMenusAreVisible)
{
    addOperator(QStringLiteral("nobody"), QStringLiteral("pw"), {});
    addOperator(QStringLiteral("desk"), QStringLiteral("pw"), {QStringLiteral("202"), QStringLiteral("112")});
    addOperator(QStringLiteral("reader"), QStringLiteral("pw"), {QStringLiteral("409")});
    struct Case {
        QString op;
        bool system, base, business, reports;
        QStringList shown;
        QStringList hidden;
    };
    // Admin, typed padded and in capitals, sees every command including the console, while nobody,
    // with no rights, sees none of the four rights menus. desk's two rights show just their
    // actions plus the system and base menus, and the window and tools menus stay visible for all.
    const Case cases[] = {
        {QStringLiteral(" ADMIN "),
         true,
         true,
         true,
         true,
         {QStringLiteral("act101"), QStringLiteral("act207"), QStringLiteral("act305"), QStringLiteral("act411"),
          QStringLiteral("tbJiaoBan"), QStringLiteral("actSqlConsole")},
         {}},
        {QStringLiteral("nobody"),
         false,
         false,
         false,
         false,
         {},
         {QStringLiteral("act101"), QStringLiteral("act301"), QStringLiteral("act304"), QStringLiteral("tbJiaoBan"),
          QStringLiteral("actSqlConsole")}},
        {QStringLiteral("desk"),
         true,
         true,
         false,
         false,
         {QStringLiteral("act202"), QStringLiteral("act112"), QStringLiteral("tbJiaoBan")},
         {QStringLiteral("act201"), QStringLiteral("act101"), QStringLiteral("act301"), QStringLiteral("actSqlConsole")}},
        // Rights to the two reports without a command still open the report menu.
        {QStringLiteral("reader"), false, false, false, true, {}, {QStringLiteral("act401")}},
    };
    // One window serves every case, so each ApplyOperatorRights call must also hide what the
    // previous operator could see.
    auto w = makeMain();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.op.toStdString());
        dm().session().currentOperator = c.op;
        w->ApplyOperatorRights();
        EXPECT_EQ(menuVisible(*w, "mnuSystem"), c.system);
        EXPECT_EQ(menuVisible(*w, "mnuBase"), c.base);
        EXPECT_EQ(menuVisible(*w, "mnuBusiness"), c.business);
        EXPECT_EQ(menuVisible(*w, "mnuReports"), c.reports);
        EXPECT_TRUE(menuVisible(*w, "mnuWindow"));
        EXPECT_TRUE(menuVisible(*w, "mnuTools"));
        for (const QString &name : c.shown)
            EXPECT_TRUE(action(*w, name)->isVisible()) << name.toStdString();
        for (const QString &name : c.hidden)
            EXPECT_FALSE(action(*w, name)->isVisible()) << name.toStdString();
    }
}

// Panels hold captions and values with a leading blank. Panel 3 shows the date and time and must
// change within 2.5 seconds.
TEST_P(MainWindowTest, ClockPanelTicks)
{
    auto w = makeMain();
    w->show();
    EXPECT_EQ(panel(*w, 0), QStringLiteral(" 当前用户"));
    EXPECT_EQ(panel(*w, 1), QStringLiteral(" admin"));
    EXPECT_EQ(panel(*w, 2), QStringLiteral(" 当前日期时间"));
    const QString first = panel(*w, 3);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ \\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(first).hasMatch())
        << first.toStdString();
    EXPECT_TRUE(waitUntil([&] { return panel(*w, 3) != first; }, 2500));
    EXPECT_TRUE(panel(*w, 4).startsWith(QStringLiteral("Velmora宾馆客房管理软件")));
}

// Closing asks first, and No keeps the window and its board. With ibak set to 1, a second question
// offers a backup, and Yes to both writes today's daily backup file. With ibak 0 only the quit
// question comes.
TEST_P(MainWindowTest, ClosingAsksFirstAndOffersTheBackupByMode)
{
    const QString quit = QStringLiteral("真的要退出“Velmora宾馆客房管理软件 ”软件吗？");
    const QString backup = QStringLiteral("软件关闭，要备份当前数据吗？");
    auto w = makeMain();
    w->show();
    ASSERT_EQ(w->mdiArea()->subWindowList().size(), 1);

    MessageRecorder messages;
    messages.answerNext(kAnswerNo);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(messages.texts(), QStringList({quit}));

    // ibak is read each time the window is shown.
    dm().config().writeInt(QStringLiteral("config"), QStringLiteral("ibak"), 1);
    // Hiding and showing again makes the window read the new ibak.
    w->hide();
    w->show();
    messages.clear();
    messages.answerNext(kAnswerYes); // quit
    messages.answerNext(kAnswerYes); // back up (and create the folder)
    EXPECT_TRUE(w->close());
    EXPECT_EQ(messages.texts().mid(0, 2), QStringList({quit, backup}));
    EXPECT_TRUE(QFile::exists(dailyBackupPath(dm().backupFolder(), QDate::currentDate())));

    dm().config().writeInt(QStringLiteral("config"), QStringLiteral("ibak"), 0);
    // A new window reads ibak 0 when shown, and its close succeeds with the recorder's default
    // answer.
    auto again = makeMain();
    again->show();
    messages.clear();
    EXPECT_TRUE(again->close());
    EXPECT_EQ(messages.texts(), QStringList({quit}));
}

// The first show opens the board. Command 301 then restores and activates that board instead of
// making another.
TEST_P(MainWindowTest, BoardOpensOnceAndComesToTheFront)
{
    DummyBoard::created = 0;
    auto w = makeMain();
    w->show(); // the first show opens the board
    ASSERT_TRUE(m_board);
    QWidget *first = w->board();
    EXPECT_EQ(first, m_board.data());
    auto *sub = qobject_cast<QMdiSubWindow *>(first->parentWidget());
    ASSERT_TRUE(sub);
    // Minimised so the command has to restore it.
    sub->showMinimized();

    action(*w, QStringLiteral("act301"))->trigger();
    action(*w, QStringLiteral("act301"))->trigger();
    EXPECT_EQ(DummyBoard::created, 1);
    EXPECT_EQ(w->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(w->board(), first);
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_EQ(w->mdiArea()->activeSubWindow(), sub);

    // Once closed, the next command makes a new one.
    w->findChild<QAction *>(QStringLiteral("actCloseAllWindows"))->trigger();
    // Deletion of the closed sub-windows is deferred, so the queued deletes run here before
    // board() is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w->board());
    action(*w, QStringLiteral("act301"))->trigger();
    EXPECT_EQ(DummyBoard::created, 2);
}

// A window without a board ignores commands 304 and 305. With a board, each command clicks its
// board button only when the selected room is Occupied, and never a disabled button, because
// QAbstractButton::click does nothing then.
TEST_P(MainWindowTest, AddChargesAndCheckoutGoToTheBoardOnlyForAnOccupiedRoom)
{
    auto noBoard = makeMain(false);
    action(*noBoard, QStringLiteral("act304"))->trigger(); // nothing to do, nothing breaks

    auto w = makeMain();
    w->show();
    ASSERT_TRUE(m_board);
    // For a vacant room neither button may be clicked.
    m_board->selectedRoomStatus = RoomStatus::Vacant;
    action(*w, QStringLiteral("act304"))->trigger();
    action(*w, QStringLiteral("act305"))->trigger();
    EXPECT_EQ(m_board->addChargesClicks + m_board->checkoutClicks, 0);

    m_board->selectedRoomStatus = RoomStatus::Occupied;
    action(*w, QStringLiteral("act304"))->trigger();
    action(*w, QStringLiteral("act305"))->trigger();
    EXPECT_EQ(m_board->addChargesClicks, 1);
    EXPECT_EQ(m_board->checkoutClicks, 1);

    m_board->addCharges->setEnabled(false);
    action(*w, QStringLiteral("act304"))->trigger();
    EXPECT_EQ(m_board->addChargesClicks, 1);
}

// Re-login runs the login dialog modally, and cancelling changes nothing. A successful login of
// clerk updates the session, the user panel and every action and menu, and open windows stay. It
// also emits operatorChanged once and calls the board's applyOperatorRights once.
TEST_P(MainWindowTest, LoggingInAgainAppliesTheNewOperatorsRightsEverywhere)
{
    addOperator(QStringLiteral("clerk"), QStringLiteral("pw"), {QStringLiteral("202")});
    auto w = makeMain();
    // Applies admin's rights first, so the later checks see them replaced.
    w->ApplyOperatorRights();
    w->show();
    ASSERT_TRUE(m_board);
    int changed = 0;
    QObject::connect(w.get(), &TFrmMain::operatorChanged, [&] { ++changed; });
    MessageRecorder messages;

    // Cancelled: nothing changes.
    whenModalShown([](QWidget *modal) { modal->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click(); });
    // Returns once the armed timer has cancelled the dialog.
    action(*w, QStringLiteral("actReLogin"))->trigger();
    EXPECT_EQ(dm().session().currentOperator, QStringLiteral("admin"));
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(m_board->rightsApplied, 0);

    whenModalShown([](QWidget *modal) {
        modal->findChild<QComboBox *>(QStringLiteral("cbbOperName"))->setCurrentText(QStringLiteral("clerk"));
        modal->findChild<QLineEdit *>(QStringLiteral("edtPassWord"))->setText(QStringLiteral("pw"));
        modal->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
    });
    // Returns once the timer has filled in clerk's name and password and pressed OK.
    action(*w, QStringLiteral("actReLogin"))->trigger();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(dm().session().currentOperator, QStringLiteral("clerk"));
    EXPECT_EQ(panel(*w, 1), QStringLiteral(" clerk"));
    EXPECT_TRUE(action(*w, QStringLiteral("act202"))->isVisible());
    EXPECT_FALSE(action(*w, QStringLiteral("act101"))->isVisible());
    EXPECT_FALSE(menuVisible(*w, "mnuSystem"));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(m_board->rightsApplied, 1);
    // Windows already open stay open.
    EXPECT_EQ(w->mdiArea()->subWindowList().size(), 1);
}

// The command shows DummyDialog once, the dialog is destroyed when it returns, and a single log
// row is written.
TEST_P(MainWindowTest, ModalCommandRunsItsWindowThenWritesTheLog)
{
    DummyDialog::shown = 0;
    auto w = makeMain(false);
    action(*w, QStringLiteral("act101"))->trigger();
    EXPECT_EQ(DummyDialog::shown, 1);
    EXPECT_FALSE(DummyDialog::alive);
    EXPECT_EQ(logTexts(), QStringList({QStringLiteral("宾馆档案管理！")}));
}

// Command 110 compacts the database, after which only the board, built anew and maximised, is open
// again. The connection stays open and one log row is written.
TEST_P(MainWindowTest, CompactionClosesTheChildWindowsAndKeepsTheConnection)
{
    auto w = makeMain();
    w->show();
    ASSERT_EQ(w->mdiArea()->subWindowList().size(), 1);
    const int boards = DummyBoard::created;
    MessageRecorder messages;
    action(*w, QStringLiteral("act110"))->trigger();
    EXPECT_EQ(messages.texts(), QStringList({QStringLiteral("压缩数据库成功！")}));
    // Closed, then the board alone comes back, maximised.
    EXPECT_EQ(DummyBoard::created, boards + 1);
    ASSERT_EQ(w->mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(w->mdiArea()->subWindowList().front()->isMaximized());
    EXPECT_TRUE(dm().connected());
    EXPECT_EQ(logTexts(), QStringList({QStringLiteral("压缩数据库！")}));
}

TEST_P(MainWindowTest, HelpShowsTheReadmeBesideTheProgram)
{
    auto w = makeMain(false);
    MessageRecorder messages;
    action(*w, QStringLiteral("tbHelp"))->trigger(); // no README: quietly nothing
    EXPECT_FALSE(w->findChild<QDialog *>(QStringLiteral("dlgHelp")));
    EXPECT_EQ(messages.count(), 0);

    // A Markdown README.md placed in the program's folder.
    ASSERT_TRUE(writeFile(QDir(dm().programDir()).filePath(QStringLiteral("README.md")),
                          QStringLiteral("# 使用说明\n\n**登录**：admin，密码为空。\n").toUtf8()));
    action(*w, QStringLiteral("actHelp"))->trigger();
    // The help dialog shows the README in the tbrHelp text browser.
    auto *help = w->findChild<QDialog *>(QStringLiteral("dlgHelp"));
    ASSERT_TRUE(help);
    const QString text = help->findChild<QTextBrowser *>(QStringLiteral("tbrHelp"))->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("使用说明")));
    EXPECT_FALSE(text.contains(QStringLiteral("**"))); // rendered, not shown raw
}

// Runs every MainWindowTest case under each parameter the macro instantiates.
HOTEL_INSTANTIATE_DB_TEST(MainWindowTest);

} // namespace
} // namespace hotel::test

#include "MainWindowTest.moc"
