// hotelctl: create, fill, check, back up and restore hotel databases, and set the restore password, from
// the command line.
#include "admin/BackupRestore.h"
#include "data/Backup.h"
#include "data/Config.h"
#include "data/DataCheck.h"
#include "data/Database.h"
#include "data/Schema.h"
#include "data/Services.h"
#include "sample/SampleHotel.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <iostream>
#include <limits>
#include <string>
#include <termios.h>
#include <unistd.h>

using namespace hotel;

namespace {

// Prints the text with a trailing newline to standard output, converted to UTF-8 so the Chinese
// messages survive any locale.
void say(const QString &text)
{
    std::fprintf(stdout, "%s\n", qUtf8Printable(text));
}

// Writes the message to standard error with a "hotelctl: " prefix and returns 1, so every handler
// can end with return fail(...) and hand that value to main as the exit code.
int fail(const QString &text)
{
    std::fprintf(stderr, "hotelctl: %s\n", qUtf8Printable(text));
    return 1;
}

const char *const kUsage = "usage:\n"
                           "  hotelctl init DATABASE [--force]\n"
                           "  hotelctl sample DATABASE [--floors N] [--rooms-per-floor M] [--history-days D] [--seed S]\n"
                           "                  [--now \"yyyy-MM-dd HH:mm:ss\"]\n"
                           "  hotelctl check DATABASE\n"
                           "  hotelctl restorepass CONFIG   (the new password twice on standard input)\n"
                           "  hotelctl backup DATABASE FILE|FOLDER [--force]\n"
                           "  hotelctl restore FILE DATABASE [--config CONFIG]   (the restore password on standard input)\n"
                           "DATABASE is an SQLite file path or a postgresql://user@host:port/dbname address;\n"
                           "CONFIG is the program's config.ini (default: config.ini beside hotelctl).\n"
                           "A FOLDER gets the day's backup file dpyyyyMMdd.back, as the program's backup window makes it.\n";

// Returns 2 rather than fail's 1, so a badly formed command line can be told apart from a command
// that ran and failed; the whole usage text follows the problem.
int usage(const QString &problem)
{
    std::fprintf(stderr, "hotelctl: %s\n%s", qUtf8Printable(problem), kUsage);
    return 2;
}

// Any argument containing "://" goes to parsePostgresUrl. Everything else is taken as an SQLite
// path and made absolute against the current directory, so "hotel.db" run from /tmp becomes
// /tmp/hotel.db. The SQLite branch always succeeds and sets only engine and filePath.
bool sourceFor(const QString &arg, DataSource &source, QString *error)
{
    if (arg.contains(QLatin1String("://")))
        return parsePostgresUrl(arg, source, error);
    source.engine = Engine::SQLite;
    source.filePath = QFileInfo(arg).absoluteFilePath();
    return true;
}

// Counts only this program's schema tables, so a database that holds nothing but unrelated tables
// still counts as empty here.
bool isDatabaseEmpty(Database &db)
{
    for (const Table &t : schemaTables())
        if (tableExists(db, t.name))
            return false;
    return true;
}

// Drops just the schema tables that exist, inside one Transaction. On the first failing DROP it
// returns before commit, with the error already filled in by exec.
bool dropOurTables(Database &db, QString *error)
{
    Transaction tx(db);
    for (const Table &t : schemaTables())
        if (tableExists(db, t.name) && !db.exec(QStringLiteral("DROP TABLE %1").arg(t.name), error))
            return false;
    return tx.commit(error);
}

int runInit(const DataSource &source, bool force)
{
    QString error;
    // Read before opening because Create mode may make the file; this lets a failed createSchema
    // delete only a file that this run created.
    const bool existed = source.engine == Engine::SQLite && QFileInfo::exists(source.filePath);
    Database db(source);
    if (!db.open(&error, Database::OpenMode::Create))
        return fail(QStringLiteral("无法打开数据库 %1：%2").arg(source.display(), error));
    // A database that already has any schema table is refused unless --force was given; with it,
    // only this program's tables are dropped before the schema is built again.
    if (!isDatabaseEmpty(db)) {
        if (!force)
            return fail(QStringLiteral("数据库 %1 已存在数据；要重新创建请加 --force。").arg(source.display()));
        if (!dropOurTables(db, &error))
            return fail(QStringLiteral("无法清除旧表：%1").arg(error));
    }
    if (const Result created = createSchema(db); !created) {
        // Closed first so the new SQLite file is no longer in use when it is removed below.
        db.close();
        if (source.engine == Engine::SQLite && !existed)
            QFile::remove(source.filePath);
        // The detail is shown when it is present, otherwise the shorter message.
        return fail(QStringLiteral("创建数据库失败：%1").arg(created.detail.isEmpty() ? created.message : created.detail));
    }
    say(QStringLiteral("已创建数据库 %1（版本 %2）。").arg(source.display()).arg(kSchemaVersion));
    return 0;
}

int runCheck(const DataSource &source)
{
    QString error;
    Database db(source);
    if (!db.open(&error))
        return fail(QStringLiteral("无法打开数据库 %1：%2").arg(source.display(), error));
    // Schema problems are collected first, and the data problems are appended to the same list, so
    // one count covers both.
    QStringList problems = checkSchema(db);
    // The data checks read every table; without them they would only repeat what is missing.
    bool tablesPresent = true;
    for (const Table &t : schemaTables())
        tablesPresent = tablesPresent && tableExists(db, t.name);
    if (tablesPresent)
        problems << checkData(db);
    if (!problems.isEmpty()) {
        for (const QString &p : problems)
            std::fprintf(stderr, "%s\n", qUtf8Printable(p));
        return fail(QStringLiteral("检查发现 %1 个问题。").arg(problems.size()));
    }
    say(QStringLiteral("数据库 %1 检查通过。").arg(source.display()));
    return 0;
}

// Reads the value after a flag into out when it is an integer in the inclusive range [min, max].
// It advances i past the value, so the caller's loop skips it. On error out is left unchanged; for
// example "--floors 0" fails because min is 1.
bool readCount(const QStringList &args, qsizetype &i, int min, int max, int &out, QString *error)
{
    // Copied before i moves, so the error message names the flag and not its value.
    const QString flag = args[i];
    if (i + 1 >= args.size()) {
        *error = QStringLiteral("%1 需要一个数字").arg(flag);
        return false;
    }
    bool ok = false;
    const int value = args[++i].toInt(&ok);
    if (!ok || value < min || value > max) {
        *error = QStringLiteral("%1 的值必须是 %2 到 %3 之间的整数").arg(flag).arg(min).arg(max);
        return false;
    }
    out = value;
    return true;
}

int runSample(const DataSource &source, const QStringList &args)
{
    SampleOptions options;
    QString error;
    // Any argument that is not one of the five options ends the run with usage, and a bad value
    // does too; options that are not given keep their SampleOptions defaults.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        bool ok = true;
        if (a == QLatin1String("--floors")) {
            ok = readCount(args, i, 1, 99, options.floors, &error);
        } else if (a == QLatin1String("--rooms-per-floor")) {
            ok = readCount(args, i, 1, 999, options.roomsPerFloor, &error);
        } else if (a == QLatin1String("--history-days")) {
            ok = readCount(args, i, 0, 3660, options.historyDays, &error);
        } else if (a == QLatin1String("--seed")) {
            int seed = 0;
            // Parsed as an int, so only seeds from 0 to INT_MAX can be given here even though the
            // field is quint32.
            ok = readCount(args, i, 0, std::numeric_limits<int>::max(), seed, &error);
            options.seed = static_cast<quint32>(seed);
        } else if (a == QLatin1String("--now")) {
            // A fixed moment and seed give the same hotel on every run, for benchmarks.
            const QString text = i + 1 < args.size() ? args[++i] : QString();
            options.now = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!options.now.isValid()) {
                ok = false;
                error = QStringLiteral("--now 需要形如 \"2024-05-20 15:30:00\" 的时间");
            }
        } else {
            return usage(QStringLiteral("未知参数 %1").arg(a));
        }
        if (!ok)
            return usage(error);
    }
    // Opening an empty file would turn it into a database; it is not one of ours, so leave it untouched.
    if (source.engine == Engine::SQLite && QFileInfo(source.filePath).isFile() && QFileInfo(source.filePath).size() == 0)
        return fail(QStringLiteral("%1 不是本系统的数据库，请先运行 hotelctl init。").arg(source.display()));
    Database db(source);
    if (!db.open(&error))
        return fail(QStringLiteral("无法打开数据库 %1：%2").arg(source.display(), error));
    // A negative schema version is taken to mean the database has no schema of this program, so
    // sample needs a prior init.
    if (schemaVersion(db) < 0)
        return fail(QStringLiteral("%1 不是本系统的数据库，请先运行 hotelctl init。").arg(source.display()));
    // Flushes after every step so progress shows up as it happens even when standard output is a
    // pipe or a file.
    options.progress = [](const QString &step) {
        std::fprintf(stdout, "%s\n", qUtf8Printable(step));
        std::fflush(stdout);
    };
    QElapsedTimer timer;
    timer.start();
    const Read<SampleSummary> filled = fillSampleHotel(db, options);
    if (!filled)
        return fail(QStringLiteral("生成示例数据失败（未写入任何数据）：%1").arg(filled.message));
    const SampleSummary &summary = *filled;
    say(QStringLiteral("示例宾馆已写入 %1：客房 %2 间，会员 %3 位；已结帐入住 %4 笔，挂帐 %5 笔，在住 %6 笔；"
                       "消费明细 %7 条，预订 %8 笔，交班 %9 次。")
            .arg(source.display())
            .arg(summary.rooms)
            .arg(summary.members)
            .arg(summary.settledStays)
            .arg(summary.accountStays)
            .arg(summary.inHouseStays)
            .arg(summary.chargeLines)
            .arg(summary.reservations)
            .arg(summary.handovers));
    // Milliseconds shown as seconds with one decimal: 12345 ms prints as 12.3.
    say(QStringLiteral("用时 %1 秒。").arg(static_cast<double>(timer.elapsed()) / 1000.0, 0, 'f', 1));
    return 0;
}

// One line of standard input; at a terminal the prompt is shown and the typing is not.
QString readSecretLine(const QString &prompt)
{
    // Echo is turned off only when standard input is a terminal; piped input is read as it is,
    // with no prompt. The prompt goes to standard error so standard output keeps only results.
    const bool terminal = isatty(STDIN_FILENO) != 0;
    termios saved{};
    if (terminal) {
        std::fprintf(stderr, "%s", qUtf8Printable(prompt));
        tcgetattr(STDIN_FILENO, &saved);
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal) {
        // The saved terminal settings are put back, and a newline is printed because the Enter the
        // user typed was not echoed.
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
        std::fprintf(stderr, "\n");
    }
    return QString::fromStdString(line);
}

int runRestorePassword(const QString &configPath)
{
    if (!QFileInfo(configPath).isFile())
        return fail(QStringLiteral("找不到配置文件 %1。").arg(configPath));
    // Both lines are read before any check, so both prompts always appear. An empty first entry is
    // rejected before the two are compared.
    const QString first = readSecretLine(QStringLiteral("新的恢复密码："));
    const QString second = readSecretLine(QStringLiteral("再输入一次："));
    if (first.isEmpty())
        return fail(QStringLiteral("恢复密码不能为空，未作修改。"));
    if (first != second)
        return fail(QStringLiteral("两次输入的密码不一致，未作修改。"));
    Config config(configPath);
    setRestorePassword(config, first);
    say(QStringLiteral("恢复密码已修改。"));
    return 0;
}

// A backup needs a database of this program; a restore may also go into a fresh one.
bool isOurDatabase(Database &db)
{
    // Version 1 or higher; unlike sample's check, a version of 0 is also refused.
    return schemaVersion(db) >= 1;
}

int runBackup(const DataSource &source, const QStringList &args)
{
    // Accepts the target alone or the target followed by exactly "--force"; ["x", "y"] goes to
    // usage.
    if (args.isEmpty() || args.size() > 2 || (args.size() == 2 && args[1] != QLatin1String("--force")))
        return usage(QStringLiteral("backup 需要数据库和备份文件（或文件夹），可加 --force"));
    const bool force = args.size() == 2;
    QString target = args[0];
    // An existing folder is replaced by the day's file inside it, named from today's date by
    // dailyBackupPath.
    if (QFileInfo(target).isDir())
        target = dailyBackupPath(target, QDate::currentDate());
    target = QFileInfo(target).absoluteFilePath();
    if (!QFileInfo(QFileInfo(target).absolutePath()).isDir())
        return fail(QStringLiteral("目录 %1 不存在。").arg(QFileInfo(target).absolutePath()));
    if (QFileInfo::exists(target) && !force)
        return fail(QStringLiteral("备份文件 %1 已经存在；要复盖请加 --force。").arg(target));
    // Checked before opening, so a mistyped SQLite path is reported as missing and never reaches
    // open.
    if (source.engine == Engine::SQLite && !QFileInfo(source.filePath).isFile())
        return fail(QStringLiteral("数据库文件不存在：%1").arg(source.filePath));
    QString error;
    Database db(source);
    if (!db.open(&error))
        return fail(QStringLiteral("无法打开数据库 %1：%2").arg(source.display(), error));
    if (!isOurDatabase(db))
        return fail(QStringLiteral("%1 不是本系统的数据库。").arg(source.display()));
    const Result written = writeBackup(db, target);
    if (!written)
        return fail(written.message + QLatin1Char(' ') + written.detail);
    say(QStringLiteral("数据备份成功！%1").arg(target));
    return 0;
}

int runRestore(const QString &file, const DataSource &source, const QStringList &args)
{
    // The default config.ini sits beside the executable. It is replaced only when the arguments
    // are exactly --config and a path, and any other extra argument goes to usage.
    QString configPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("config.ini"));
    if (args.size() == 2 && args[0] == QLatin1String("--config"))
        configPath = args[1];
    else if (!args.isEmpty())
        return usage(QStringLiteral("restore 只接受 --config CONFIG"));
    // The restore password lives in the program's config.ini; without it there is nothing to check against.
    if (!QFileInfo(configPath).isFile())
        return fail(QStringLiteral("找不到配置文件 %1；请用 --config 指定程序的 config.ini。").arg(configPath));
    if (!QFileInfo(file).isFile())
        return fail(QStringLiteral("备份文件不存在：%1").arg(file));
    // The config and the backup file are checked, and the password is verified, before the
    // database is opened, so a wrong password leaves the database untouched.
    const QString typed = readSecretLine(QStringLiteral("请输入恢复密码："));
    if (typed.isEmpty())
        return fail(QStringLiteral("恢复需要恢复密码（从标准输入读入），未作任何修改。"));
    Config config(configPath);
    if (!restorePasswordMatches(config, typed))
        return fail(QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！"));

    QString error;
    // Decides both the open mode and whether a failed restore deletes the file, so a file made by
    // this run does not outlive a failure.
    const bool newFile = source.engine == Engine::SQLite && !QFileInfo::exists(source.filePath);
    Database db(source);
    if (!db.open(&error, newFile ? Database::OpenMode::Create : Database::OpenMode::MustExist))
        return fail(QStringLiteral("无法打开数据库 %1：%2").arg(source.display(), error));
    const QString backupFolder = QFileInfo(file).absolutePath();
    QString safetyCopy;
    // An empty database gets a fresh schema and no safety copy. A database that is not this
    // program's, or whose upgrade fails, is refused. Otherwise a safety copy path is built in the
    // backup's folder from the current time.
    if (isDatabaseEmpty(db)) {
        // A fresh database: the schema first, then the backup's rows; there is nothing to keep.
        if (const Result created = createSchema(db); !created) {
            db.close();
            if (newFile)
                QFile::remove(source.filePath);
            return fail(QStringLiteral("创建数据库失败：%1").arg(created.detail.isEmpty() ? created.message : created.detail));
        }
    } else if (!isOurDatabase(db) || !upgradeSchema(db)) {
        return fail(QStringLiteral("%1 不是本系统的数据库。").arg(source.display()));
    } else {
        safetyCopy = safetyCopyPath(backupFolder, QDateTime::currentDateTime());
    }
    const QString workFolder = restoreWorkFolder(db, backupFolder);
    // Leftovers from an earlier restore are cleared from the work folder before the new restore
    // starts.
    removeRestoreLeftovers(workFolder);
    const Result restored = restoreBackup(db, file, safetyCopy, workFolder);
    if (!restored) {
        db.close();
        if (newFile)
            QFile::remove(source.filePath);
        return fail(restored.message + (restored.detail.isEmpty() ? QString() : QLatin1Char(' ') + restored.detail));
    }
    // The work log is written only after a successful restore; its result is not checked.
    writeWorkLog(db, QStringLiteral("hotelctl"), QStringLiteral("数据恢复成功！"));
    say(QStringLiteral("数据恢复成功：%1 → %2").arg(file, source.display()));
    if (!safetyCopy.isEmpty())
        say(QStringLiteral("恢复前的数据已保存在 %1。").arg(safetyCopy));
    return 0;
}

} // namespace

// restorepass is dispatched before sourceFor because its argument is a config path, not a
// database. restore takes the backup file first and the database second, so its database is
// args[2], while every other command has the database at args[1].
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Every command needs at least a command and one more argument, so anything shorter goes to
    // usage.
    if (args.size() < 2)
        return usage(QStringLiteral("缺少参数"));
    const QString command = args[0];
    if (command == QLatin1String("restorepass")) {
        if (args.size() != 2)
            return usage(QStringLiteral("restorepass 只接受配置文件"));
        return runRestorePassword(args[1]);
    }
    DataSource source;
    QString error;
    if (command == QLatin1String("restore")) {
        if (args.size() < 3)
            return usage(QStringLiteral("restore 需要备份文件和数据库"));
        if (!sourceFor(args[2], source, &error))
            return usage(error);
        return runRestore(QFileInfo(args[1]).absoluteFilePath(), source, args.mid(3));
    }
    if (!sourceFor(args[1], source, &error))
        return usage(error);
    const QStringList rest = args.mid(2);
    if (command == QLatin1String("backup"))
        return runBackup(source, rest);
    if (command == QLatin1String("init")) {
        // init accepts nothing or exactly "--force", so any extra argument makes it stop.
        if (!rest.isEmpty() && rest != QStringList{QStringLiteral("--force")})
            return usage(QStringLiteral("init 只接受 --force"));
        return runInit(source, !rest.isEmpty());
    }
    if (command == QLatin1String("check")) {
        if (!rest.isEmpty())
            return usage(QStringLiteral("check 不接受其他参数"));
        return runCheck(source);
    }
    if (command == QLatin1String("sample"))
        return runSample(source, rest);
    return usage(QStringLiteral("未知命令 %1").arg(command));
}
