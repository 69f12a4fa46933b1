// Every window the main window's commands open, on a 1600x1000 screen: each grid shows all its
// columns without a horizontal scroll bar and at least ten rows, no control is cut, and no window
// reaches past the screen. Tab pages and wizard pages are each looked at.
#include "app/uFrmMain.h"
#include "data/DataModule.h"
#include "data/SqlQuery.h"
#include "frontdesk/ufrmRoomStatus.h"
#include "sample/SampleHotel.h"
#include "ui/DataGrid.h"
#include "ui/CommandRegistry.h"
#include "ui/Openers.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "support/TestProgram.h"
#include "support/WindowDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace hotel::test {
namespace {

// Rows a DataGrid must show at once without scrolling.
constexpr int kRows = 10;

// Names a widget in failure messages: its object name if set, else a label's or button's text,
// else its class name.
QString describe(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto *label = qobject_cast<const QLabel *>(w))
        return QStringLiteral("label \"%1\"").arg(label->text());
    if (auto *button = qobject_cast<const QAbstractButton *>(w))
        return QStringLiteral("button \"%1\"").arg(button->text());
    return QString::fromLatin1(w->metaObject()->className());
}

// A row may be drawn taller than the header's default: with a default of 24 and a first row of 30,
// 30 is used. An empty model keeps the default.
int rowHeightOf(const QTableView *grid)
{
    int height = grid->verticalHeader()->defaultSectionSize();
    if (grid->model() && grid->model()->rowCount() > 0)
        height = std::max(height, grid->rowHeight(0));
    return height;
}

// What does not fit on the page of the window shown now.
QStringList misfits(QWidget *window, const QString &where)
{
    QStringList problems;
    // The available geometry leaves out the parts of the screen the platform reserves, and the
    // frame geometry includes the window's frame.
    const QRect screen = window->screen()->availableGeometry();
    if (!screen.contains(window->frameGeometry()))
        problems << QStringLiteral("%1: the window (%2x%3 at %4,%5) reaches past the screen")
                        .arg(where)
                        .arg(window->frameGeometry().width())
                        .arg(window->frameGeometry().height())
                        .arg(window->frameGeometry().x())
                        .arg(window->frameGeometry().y());
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        // Skips hidden grids, grids inside another top-level window, and Qt's own internal views
        // named with qt_.
        if (!grid->isVisible() || grid->window() != window || grid->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const QString name = where + QStringLiteral(" / ") + describe(grid);
        const QHeaderView *header = grid->horizontalHeader();
        // The scroll bar's maximum is how many pixels the columns exceed the viewport by, so any
        // value above zero means scrolling.
        if (grid->horizontalScrollBar()->maximum() > 0)
            problems
                << QStringLiteral("%1: the columns need %2 px more than the grid shows").arg(name).arg(grid->horizontalScrollBar()->maximum());
        // Only visible stretched columns are compared with their title's width hint; overflow from
        // other columns shows up in the scroll bar check.
        for (int logical = 0; logical < header->count(); ++logical)
            if (!header->isSectionHidden(logical) && header->sectionResizeMode(logical) == QHeaderView::Stretch
                && header->sectionSize(logical) < header->sectionSizeHint(logical))
                problems << QStringLiteral("%1: column \"%2\" is narrower than its title")
                                .arg(name, grid->model()->headerData(logical, Qt::Horizontal).toString());
        // A list of fixed entries (totals, a mapping) needs to show them all, any other ten rows.
        const int wanted = qobject_cast<DataGrid *>(grid) ? kRows : std::min(kRows, grid->model()->rowCount());
        // Whole rows only: a 250 px viewport with 24 px rows shows 10.
        const int rows = grid->viewport()->height() / rowHeightOf(grid);
        if (rows < wanted)
            problems << QStringLiteral("%1: shows %2 rows").arg(name).arg(rows);
    }
    // Controls narrower than they need (a cut filter row); not those made narrow on purpose.
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != window)
            continue;
        int needed = 0;
        // Wrapped labels and rich-text labels are skipped, since their plain text does not give
        // their drawn width. The '&' of a mnemonic is not drawn, so it is removed before
        // measuring.
        if (auto *label = qobject_cast<QLabel *>(w); label && !label->wordWrap() && !label->text().contains(QLatin1Char('<')))
            needed = label->fontMetrics().horizontalAdvance(label->text().remove(QLatin1Char('&')));
        else if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QDateTimeEdit *>(w))
            needed = std::min(w->minimumSizeHint().width(), w->maximumWidth());
        if (w->width() < needed)
            problems << QStringLiteral("%1 / %2: cut to %3 px of %4").arg(where, describe(w)).arg(w->width()).arg(needed);
    }
    return problems;
}

// Several rounds, since a layout pass can post new layout requests for the widgets it resizes.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
}

// The window on each page of its tab widgets and page stacks in turn.
QStringList misfitsOnEveryPage(QWidget *window)
{
    const QString title = window->windowTitle();
    settle();
    QStringList problems = misfits(window, title);
    for (QStackedWidget *stack : window->findChildren<QStackedWidget *>()) {
        if (!stack->isVisible() || stack->window() != window)
            continue;
        // A tab widget holds its pages in a stack whose parent is the tab widget. Switching
        // through the tab widget keeps the tab bar in step and gives the tab text for the report.
        auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget());
        const int shown = stack->currentIndex();
        for (int i = 0; i < stack->count(); ++i) {
            // The page shown first was already checked before the loop.
            if (i == shown)
                continue;
            if (tabs)
                tabs->setCurrentIndex(i);
            else
                stack->setCurrentIndex(i);
            settle();
            // Pages are reported by tab text, or by their one-based position in a plain stack.
            problems << misfits(window, title + QStringLiteral(" / ") + (tabs ? tabs->tabText(i) : QString::number(i + 1)));
        }
        // The original page is put back so later checks see the window as it opened.
        if (tabs)
            tabs->setCurrentIndex(shown);
        else
            stack->setCurrentIndex(shown);
    }
    return problems;
}

class WindowFitTest : public DbTest {
protected:
    // Runs a command of the main window and looks at the window it opens while it is up.
    QStringList openAndCheck(TFrmMain &main, const QString &actionName, const QString &caption)
    {
        auto *action = main.findChild<QAction *>(actionName);
        // A missing or disabled command counts as a problem rather than being skipped.
        if (!action || !action->isEnabled())
            return {caption + QStringLiteral(": no command")};
        QStringList problems;
        bool opened = false;
        ModalAnswer check(
            [&](QWidget *window) {
                opened = true;
                problems = misfitsOnEveryPage(window);
                // Dialogs are rejected so nothing they hold is accepted; other windows are closed.
                if (auto *dialog = qobject_cast<QDialog *>(window))
                    dialog->reject();
                else
                    window->close();
            },
            20000);
        // The trigger may block in the opened window's event loop until the callback closes it.
        action->trigger();
        if (!opened)
            problems << caption + QStringLiteral(": no window opened");
        return problems;
    }
};

TEST_P(WindowFitTest, EveryWindowOfTheMainWindowShowsItsGridsWithinTheScreen)
{
    // The size checks mean nothing on another screen size; main sets this one.
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1600, 1000));
    // A small hotel of 2 floors with 6 rooms each and 5 days of history, at a fixed time, so the
    // content does not depend on the clock.
    SampleOptions options;
    options.floors = 2;
    options.roomsPerFloor = 6;
    options.historyDays = 5;
    options.now = QDateTime(QDate(2024, 5, 10), QTime(10, 0));
    const Read<SampleSummary> filled = fillSampleHotel(db(), options);
    ASSERT_TRUE(filled) << filled.message.toStdString();
    ASSERT_TRUE(dm().loadSessionSettings());
    MessageRecorder messages;

    CommandRegistry registry;
    Openers openers;
    registerProgramWindows(registry, openers);
    TFrmMain main(dm(), registry);
    // Commands are enabled by the operator's rights; openAndCheck reports any that stay disabled.
    main.ApplyOperatorRights();
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    settle();

    // The consumption and checkout commands work on the room chosen on the board: an occupied one.
    auto *board = qobject_cast<TfrmRoomStatus *>(main.board());
    ASSERT_TRUE(board);
    // The lowest room code with status 2, the occupied status the consumption and checkout
    // commands need.
    const QString occupied = readValue(db(), QStringLiteral("select min(F_KFcode) from t_KFinfo where F_status = 2")).value.toString();
    ASSERT_FALSE(occupied.isEmpty());
    auto *rooms = control<QListWidget>(board, "lvRoom");
    // Each list item carries its room code in UserRole; making it current chooses that room on the
    // board.
    for (int i = 0; i < rooms->count(); ++i)
        if (rooms->item(i)->data(Qt::UserRole).toString() == occupied)
            rooms->setCurrentItem(rooms->item(i));
    ASSERT_EQ(board->selectedRoom().status, 2);

    // The main window and its board are checked first, under the board's caption.
    QStringList problems = misfits(&main, QStringLiteral("房态显示"));
    for (const CommandInfo &command : mainCommands()) {
        const QString code = QString::fromLatin1(command.code);
        // Compaction opens no window; the board is the main window's child, looked at above.
        if (code == QLatin1String("110") || code == QLatin1String("301"))
            continue;
        // The room chart is a child of the main window like the board.
        if (code == QLatin1String("306")) {
            // The chart opens inside the main window, so it is checked there instead of through
            // ModalAnswer.
            main.findChild<QAction *>(QStringLiteral("act306"))->trigger();
            settle();
            auto *chart = main.findChild<QWidget *>(QStringLiteral("frmRoomChart"));
            if (!chart) {
                problems << QString::fromUtf8(command.caption) + QStringLiteral(": no window opened");
                continue;
            }
            problems << misfits(&main, QString::fromUtf8(command.caption));
            // Closing it before the next command keeps it from shaping later layouts.
            chart->close();
            settle();
            continue;
        }
        problems << openAndCheck(main, QStringLiteral("act") + code, QString::fromUtf8(command.caption));
    }
    // These two commands are checked by action name, since the loop covers only those listed by
    // mainCommands.
    problems << openAndCheck(main, QStringLiteral("actSqlConsole"), QStringLiteral("SQL 执行"));
    problems << openAndCheck(main, QStringLiteral("actAbout"), QStringLiteral("关于我们"));
    // Comparing with an empty list prints every problem found when the test fails.
    EXPECT_EQ(problems, QStringList());
}

INSTANTIATE_TEST_SUITE_P(SQLite, WindowFitTest, ::testing::Values(Engine::SQLite), engineName);

} // namespace
} // namespace hotel::test

int main(int argc, char **argv)
{
    // Starts the tests on a screen of the size the test asserts.
    return hotel::test::runTestProgram(argc, argv, QSize(1600, 1000));
}
