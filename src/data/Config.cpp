/*
 * Reads and writes an INI configuration through QSettings, finding sections and keys without
 * regard to letter case. It also works out the program, shared and data folders once per run. Each
 * write syncs the file at once. The typed readers fall back to the given default for any value
 * they cannot parse.
 */
#include "data/Config.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace hotel {

Config::Config(const QString &filePath) : m_path(filePath), m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) { }

Config::~Config() = default;

QString Config::keyPath(const QString &section, const QString &key) const
{
    // INI sections and keys match without regard to letter case; a file may even repeat a section
    // under two spellings, so look for the key in each of them.
    QString firstGroup;
    // Example: a section asked for as "sys" matches both "SYS" and "Sys" in the file, and the key
    // is taken from whichever holds it first.
    const QStringList groups = m_settings->childGroups();
    for (const QString &g : groups) {
        if (g.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        if (firstGroup.isEmpty())
            firstGroup = g;
        m_settings->beginGroup(g);
        const QStringList keys = m_settings->childKeys();
        m_settings->endGroup();
        for (const QString &k : keys)
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return g + QLatin1Char('/') + k;
    }
    // A key found nowhere is written under the first matching spelling of the section, so no
    // second spelling of the section is created.
    return (firstGroup.isEmpty() ? section : firstGroup) + QLatin1Char('/') + key;
}

QString Config::readString(const QString &section, const QString &key, const QString &def) const
{
    return m_settings->value(keyPath(section, key), def).toString();
}

int Config::readInt(const QString &section, const QString &key, int def) const
{
    bool ok = false;
    // A missing or non-numeric value gives the default; surrounding spaces are ignored.
    const int v = m_settings->value(keyPath(section, key)).toString().trimmed().toInt(&ok);
    return ok ? v : def;
}

bool Config::readBool(const QString &section, const QString &key, bool def) const
{
    const QString v = m_settings->value(keyPath(section, key)).toString().trimmed().toLower();
    // "-1" is accepted as true besides "1" and "true"; any other text gives the default.
    if (v == QLatin1String("1") || v == QLatin1String("true") || v == QLatin1String("-1"))
        return true;
    if (v == QLatin1String("0") || v == QLatin1String("false"))
        return false;
    return def;
}

void Config::writeString(const QString &section, const QString &key, const QString &value)
{
    m_settings->setValue(keyPath(section, key), value);
    // Every write is flushed to disk immediately.
    m_settings->sync();
}

void Config::writeInt(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void Config::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void Config::sync()
{
    m_settings->sync();
}

ProgramFolders programFolders(const QString &programDir, const QString &userDataDir)
{
    ProgramFolders folders;
    folders.program = QDir::cleanPath(programDir);
    const QDir program(folders.program);
    // The build copies the templates beside the program; a package puts them under share/.
    const QString share = QDir::cleanPath(program.filePath(QStringLiteral("../share/hotel")));
    // Installed means no Qr folder beside the program while share/hotel/Qr exists one level up.
    folders.installed = !program.exists(QStringLiteral("Qr")) && QFileInfo(QDir(share).filePath(QStringLiteral("Qr"))).isDir();
    folders.shared = folders.installed ? share : folders.program;
    // Even root, who may write to /usr/bin, keeps an installed program's data in his own folder.
    const bool besideProgram = !folders.installed && QFileInfo(folders.program).isDir() && QFileInfo(folders.program).isWritable();
    // Data stays beside the program only for a writable, non-installed folder; otherwise it goes
    // to the user data folder.
    folders.data = besideProgram ? folders.program : QDir::cleanPath(userDataDir);
    return folders;
}

const ProgramFolders &runningProgramFolders()
{
    // The folders are computed on the first call and kept for the rest of the run.
    static const ProgramFolders folders = programFolders(QCoreApplication::applicationDirPath(),
                                                         QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return folders;
}

QString sharedFilePath(const QString &relativePath)
{
    return QDir(runningProgramFolders().shared).filePath(relativePath);
}

} // namespace hotel
