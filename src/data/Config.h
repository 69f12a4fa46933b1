#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace hotel {

// config.ini beside the program. Sections match without regard to letter case, as INI files do.
class Config {
public:
    explicit Config(const QString &filePath);
    ~Config();
    Config(const Config &) = delete;
    Config &operator=(const Config &) = delete;

    QString filePath() const { return m_path; }

    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    int readInt(const QString &section, const QString &key, int def = 0) const;
    bool readBool(const QString &section, const QString &key, bool def = false) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInt(const QString &section, const QString &key, int value);
    void writeBool(const QString &section, const QString &key, bool value);
    void sync();

private:
    QString keyPath(const QString &section, const QString &key) const;
    QString m_path;
    std::unique_ptr<QSettings> m_settings;
};

// Where the program's files are. A checkout or a copied program folder keeps everything beside the
// executable, as it always did. An installed program (its files under <prefix>/share/hotel, nothing
// beside it) or one whose folder cannot be written keeps config.ini, data/ and its other writable
// files in the user's data folder instead; the names and keys stay the same.
struct ProgramFolders {
    QString program; // the executable's folder
    QString data;    // config.ini, data/, backup/, bills/
    QString shared;  // read only: Qr/, the sample workbooks, README.md
    bool installed = false;
};
ProgramFolders programFolders(const QString &programDir, const QString &userDataDir);
// The running program's folders (the user's data folder is Qt's application data location).
const ProgramFolders &runningProgramFolders();
// A read-only file the program ships (Qr/x.html, sample1.xlsx, README.md).
QString sharedFilePath(const QString &relativePath);

// Keys of config.ini.
namespace cfg {
inline const char *const kDataSource = "ds";               // [config]
inline const char *const kDatabasePassword = "dbpassword"; // [config] password of a shared database
inline const char *const kBackupMode = "ibak";             // [config]
inline const char *const kLastOperator = "CurOperName";    // [Config]
inline const char *const kInputMethod = "CurImeName";      // [Config]
inline const char *const kPrintReceipt = "bXFBprint";      // [config]
inline const char *const kRemindAtStart = "awokeflag";     // [set]
inline const char *const kDefaultDatabasePassword = "qardemolpu";
} // namespace cfg

} // namespace hotel
