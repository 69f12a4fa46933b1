/*
 * Tests free functions of the shell: the image kind a file name's extension gives, the application
 * name set up by configureApplication, the days an automatic backup falls due for each mode, and
 * switching a window's list buttons by their object names.
 */
#include "app/Shell.h"
#include "data/Messages.h"

#include <QCoreApplication>
#include <QDate>
#include <QGuiApplication>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace hotel::test {
namespace {

TEST(ShellTest, ImageKindFollowsTheExtension)
{
    // The kind follows the last extension of the whole name, case-insensitively: bmp gives 1, jpg
    // and jpeg give 2, gif gives 3. Anything else gives 0, including png, a bare "bmp" with no
    // dot, an empty name and a ".gif" on a folder rather than on the file.
    const std::pair<const char *, int> cases[] = {
        {"a.bmp", 1}, {"A.BMP", 1}, {"photo.jpg", 2}, {"photo.JPEG", 2},   {"x.gif", 3},
        {"x.png", 0}, {"bmp", 0},   {"", 0},          {"dir.gif/file", 0},
    };
    for (const auto &[name, kind] : cases)
        EXPECT_EQ(ImageKindOf(QString::fromLatin1(name)), kind) << name;
}

TEST(ShellTest, TheProgramSetsNoDisplayNameThatTheTitlesWouldCarry)
{
    const QString saved = QCoreApplication::applicationName();
    // The previous handler is kept so it can be put back once configuration is done.
    const MessageHandler messages = setMessageHandler({});
    configureApplication();
    setMessageHandler(messages); // no message boxes in the tests
    EXPECT_EQ(QCoreApplication::applicationName(), kApplicationTitle);
    // A display name set by the program would stay when the name changes, and the platform would
    // append it to every window title after " — ".
    QCoreApplication::setApplicationName(QStringLiteral("renamed"));
    // The display name follows the application name only while the program has set none of its
    // own.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("renamed"));
    // Restoring the name keeps later tests from seeing "renamed".
    QCoreApplication::setApplicationName(saved);
}

TEST(ShellTest, AutomaticBackupIsDueByModeAndDay)
{
    const QDate monday(2024, 1, 1); // also the first of the month
    const QDate tuesday(2024, 1, 2);
    const QDate firstOnThursday(2024, 2, 1);
    struct Case {
        int mode;
        QDate day;
        bool due;
    };
    // Mode 0 is never due. Mode 1 is due on an ordinary Tuesday. Mode 2 is due on a Monday only,
    // not on a Thursday that is the first. Mode 3 is due on the first of the month, not on another
    // day. Out-of-range modes such as 4 and -1 are never due.
    const Case cases[] = {
        {0, monday, false},         {1, tuesday, true},  {2, monday, true},  {2, tuesday, false}, {2, firstOnThursday, false},
        {3, firstOnThursday, true}, {3, tuesday, false}, {4, monday, false}, {-1, monday, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(autoBackupDue(c.mode, c.day), c.due) << c.mode << " " << c.day.toString().toStdString();
}

TEST(ShellTest, ListButtonsAreSwitchedAndMissingOnesSkipped)
{
    QWidget window;
    auto *first = new QToolButton(&window);
    first->setObjectName(QStringLiteral("tbFirst"));
    auto *print = new QPushButton(&window);
    print->setObjectName(QStringLiteral("tbPrint"));
    auto *other = new QPushButton(&window);
    other->setObjectName(QStringLiteral("tbQuery"));
    // Buttons are found by object name, so tbFirst and tbPrint switch whatever their button class,
    // and tbQuery stays as it was.
    EnableListButtons(&window, false);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_FALSE(print->isEnabled());
    EXPECT_TRUE(other->isEnabled());
    EnableListButtons(&window, true);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_TRUE(print->isEnabled());
    // A null window must be accepted without a crash.
    EnableListButtons(nullptr, true);
}

} // namespace
} // namespace hotel::test
