/*
 * Runs startProgram on a temporary program folder, with the file chooser and the login scripted
 * through StartupSteps. It checks how the ds entry in config.ini decides which database opens. A
 * blank entry creates a default one under data. A wrong path or a foreign file makes the program
 * ask again. Cancelling the chooser or failing the login leaves no main window. Each start also
 * removes a copy left by an interrupted restore.
 */
#include "ui/CommandRegistry.h"
#include "app/Startup.h"
#include "app/uFrmMain.h"
#include "data/Config.h"
#include "data/DataModule.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "support/MessageRecorder.h"
#include "support/TestDatabase.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace hotel::test {
namespace {

// One start of the program in a program folder, with the file chooser and the login scripted.
struct StartResult {
    // Whether startProgram handed back a main window.
    bool mainWindow = false;
    // How many times the file chooser was called during the start.
    int asked = 0;
};

StartResult startIn(const QString &programDir, const QStringList &answers, bool loginSucceeds = true)
{
    StartResult result;
    // Answers are used in order. Once they run out, the chooser returns an empty string, which the
    // start treats as cancelling.
    QStringList remaining = answers;
    TdmData dm(programDir);
    StartupSteps steps;
    steps.chooseFile = [&](const QString &folder) {
        // The chooser must always open in the program folder.
        EXPECT_EQ(folder, programDir);
        ++result.asked;
        return remaining.isEmpty() ? QString() : remaining.takeFirst();
    };
    steps.login = [&](TFrmMain &) { return loginSucceeds; };
    CommandRegistry registry;
    std::unique_ptr<TFrmMain> window = startProgram(dm, registry, steps);
    // The window is destroyed when this function returns, so starts in one test never pile up
    // windows.
    result.mainWindow = window != nullptr;
    if (window) {
        EXPECT_FALSE(window->isVisible()); // shown by the caller, after the login
    }
    return result;
}

QString readDs(const QString &programDir)
{
    // ds is read from the config section of config.ini in the program folder.
    Config config(QDir(programDir).filePath(QStringLiteral("config.ini")));
    return config.readString(QStringLiteral("config"), QStringLiteral("ds"));
}

void writeDs(const QString &programDir, const QString &value)
{
    Config config(QDir(programDir).filePath(QStringLiteral("config.ini")));
    config.writeString(QStringLiteral("config"), QStringLiteral("ds"), value);
    // sync puts the value on disk before startProgram reads the file through its own Config.
    config.sync();
}

bool anyMainWindow()
{
    // Looks at every top-level widget, so a main window that startProgram built but did not return
    // would still be found.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<TFrmMain *>(w))
            return true;
    return false;
}

TEST(StartupTest, BlankDsCreatesTheDefaultDatabaseBelowTheProgramAndSaysWhere)
{
    QTemporaryDir program;
    // Only spaces still counts as a blank entry.
    writeDs(program.path(), QStringLiteral("   "));
    MessageRecorder messages;
    const StartResult first = startIn(program.path(), {});
    EXPECT_TRUE(first.mainWindow);
    EXPECT_EQ(first.asked, 0);
    const QString file = QDir(program.path()).filePath(QStringLiteral("data/viRorevO.db"));
    // Exactly one information message, naming the created file in native separators and mentioning
    // admin.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.kinds().value(0), MessKind::Information);
    EXPECT_TRUE(messages.last().contains(QDir::toNativeSeparators(file))) << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains(QStringLiteral("admin")));
    messages.clear();
    ASSERT_TRUE(QFile::exists(file));
    DataSource source;
    source.filePath = file;
    Database db(source);
    ASSERT_TRUE(db.open());
    // An empty list from checkSchema means the created file has the complete schema.
    EXPECT_TRUE(checkSchema(db).isEmpty());
    db.close();
    // The second start finds it, and has nothing to say.
    EXPECT_EQ(startIn(program.path(), {}).asked, 0);
    EXPECT_EQ(messages.count(), 0);
}

TEST(StartupTest, ACopyLeftByAKilledRestoreGoesAtTheNextStart)
{
    QTemporaryDir program;
    // The first start creates the data folder and the default database in it.
    ASSERT_TRUE(startIn(program.path(), {}).mainWindow);
    const QDir data(QDir(program.path()).filePath(QStringLiteral("data")));
    // A hidden folder named the way an interrupted restore leaves it, holding a stray restore.db.
    ASSERT_TRUE(data.mkpath(QStringLiteral(".restore-a1b2c3")));
    ASSERT_TRUE(writeFile(data.filePath(QStringLiteral(".restore-a1b2c3/restore.db")), "guests"));
    EXPECT_TRUE(startIn(program.path(), {}).mainWindow);
    EXPECT_FALSE(QFileInfo::exists(data.filePath(QStringLiteral(".restore-a1b2c3"))));
    // Only the leftover folder goes; the database beside it stays.
    EXPECT_TRUE(QFileInfo::exists(data.filePath(QStringLiteral("viRorevO.db"))));
}

TEST(StartupTest, WrongPathAsksForAFileAndRemembersIt)
{
    FreshDatabase good(Engine::SQLite);
    QTemporaryDir program;
    writeDs(program.path(), QDir(program.path()).filePath(QStringLiteral("nowhere/missing.db")));
    // The chooser answers with a valid SQLite database, which is then saved as ds.
    const StartResult first = startIn(program.path(), {good.source().filePath});
    EXPECT_TRUE(first.mainWindow);
    EXPECT_EQ(first.asked, 1);
    EXPECT_EQ(readDs(program.path()), good.source().filePath);
    // Nothing was created at the wrong place.
    EXPECT_FALSE(QFile::exists(QDir(program.path()).filePath(QStringLiteral("nowhere/missing.db"))));

    const StartResult second = startIn(program.path(), {});
    EXPECT_TRUE(second.mainWindow);
    // The remembered path opens without asking.
    EXPECT_EQ(second.asked, 0);
}

TEST(StartupTest, CancellingTheChooserEndsWithoutAMainWindow)
{
    QTemporaryDir program;
    writeDs(program.path(), QDir(program.path()).filePath(QStringLiteral("missing.db")));
    // With no answers, the first ask returns empty and the start gives up.
    const StartResult result = startIn(program.path(), {});
    EXPECT_FALSE(result.mainWindow);
    EXPECT_EQ(result.asked, 1);
    EXPECT_FALSE(anyMainWindow());
}

TEST(StartupTest, AFileThatIsNotOurDatabaseAsksAgain)
{
    QTemporaryDir program;
    const QString text = QDir(program.path()).filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(writeFile(text, "this is not a database\n"));
    const QString empty = QDir(program.path()).filePath(QStringLiteral("empty.db"));
    {
        DataSource source;
        source.filePath = empty;
        Database db(source);
        // A real SQLite file whose only table is not one of the program's.
        ASSERT_TRUE(db.open(nullptr, Database::OpenMode::Create));
        ASSERT_TRUE(db.exec(QStringLiteral("create table other(x integer)")));
    }
    writeDs(program.path(), text);
    // The text file fails, the chooser offers the empty SQLite file, which fails too; then cancel.
    const StartResult result = startIn(program.path(), {empty});
    EXPECT_FALSE(result.mainWindow);
    // Two asks: one after the text file fails, one after empty.db fails. The second ask gets no
    // answer.
    EXPECT_EQ(result.asked, 2);
}

TEST(StartupTest, FailedLoginEndsTheProgram)
{
    QTemporaryDir program;
    // With no config, a default database is created as for a blank ds, so the chooser is never
    // called and only the login ends the start.
    const StartResult result = startIn(program.path(), {}, false);
    EXPECT_FALSE(result.mainWindow);
    EXPECT_EQ(result.asked, 0);
}

} // namespace
} // namespace hotel::test
