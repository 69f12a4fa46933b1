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

// Keys of config.ini.
namespace cfg {
inline const char *const kDataSource = "ds";              // [config]
inline const char *const kDatabasePassword = "dbpassword"; // [config] password of a shared database
inline const char *const kBackupMode = "ibak";             // [config]
inline const char *const kLastOperator = "CurOperName";    // [Config]
inline const char *const kInputMethod = "CurImeName";      // [Config]
inline const char *const kPrintReceipt = "bXFBprint";      // [config]
inline const char *const kRemindAtStart = "awokeflag";     // [set]
inline const char *const kDefaultDatabasePassword = "qardemolpu";
} // namespace cfg

} // namespace hotel
