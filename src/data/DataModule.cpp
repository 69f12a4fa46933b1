#include "data/DataModule.h"

#include "data/Backup.h"
#include "data/Config.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/Messages.h"
#include "data/Schema.h"
#include "data/Services.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QtGlobal>

namespace hotel {

namespace {

void reportFailure(const QString &userText, const QString &detail)
{
    // The detail is the engine's own text (never holds the password); it helps whoever reads the console.
    qWarning("%s %s", qUtf8Printable(userText), qUtf8Printable(detail));
    ShowMess(userText, MessKind::Error);
}
} // namespace

QString roomStatusName(int status)
{
    switch (status) {
    case RoomStatus::Vacant: return QStringLiteral("空房");
    case RoomStatus::Reserved: return QStringLiteral("将到");
    case RoomStatus::Occupied: return QStringLiteral("住房");
    case RoomStatus::CheckedOut: return QStringLiteral("将离");
    case RoomStatus::OwnUse: return QStringLiteral("自用");
    case RoomStatus::Repair: return QStringLiteral("维修");
    default: return QStringLiteral("其他");
    }
}

TdmData::TdmData(const QString &programDir)
    : m_programDir(programDir), m_config(std::make_unique<Config>(QDir(programDir).filePath(QStringLiteral("config.ini"))))
{
}

TdmData::TdmData(const QString &programDir, std::unique_ptr<Database> db) : TdmData(programDir)
{
    m_db = std::move(db);
}

TdmData::~TdmData() = default;

QString TdmData::databasePassword() const
{
    return m_config->readString(QStringLiteral("config"), QString::fromLatin1(cfg::kDatabasePassword),
                                QString::fromLatin1(cfg::kDefaultDatabasePassword));
}

Result TdmData::connectDatabase()
{
    const QString ds = m_config->readString(QStringLiteral("config"), QString::fromLatin1(cfg::kDataSource));
    const DataSource source = dataSourceFromSetting(ds, m_programDir, databasePassword());
    // Only the embedded default file is created on first start; a named file must already exist.
    return connectTo(source, ds.trimmed().isEmpty());
}

Result TdmData::connectTo(const DataSource &source, bool createIfMissing)
{
    auto db = std::make_unique<Database>(source);
    const bool fresh = source.engine == Engine::SQLite && !QFileInfo::exists(source.filePath);
    if (fresh && !createIfMissing)
        return Result::refused(QStringLiteral("数据库文件不存在：%1").arg(QDir::toNativeSeparators(source.filePath)), {}, MessKind::Error);
    QString error;
    if (!db->open(&error, fresh ? Database::OpenMode::Create : Database::OpenMode::MustExist))
        return Result::failed(kOpenFailedText, error);
    if (fresh) {
        if (const Result created = createSchema(*db); !created) {
            db->close();
            QFile::remove(source.filePath);
            return created;
        }
    } else if (const Result upgraded = upgradeSchema(*db); !upgraded) {
        return upgraded;
    }
    m_db = std::move(db);
    return Result::success();
}

bool TdmData::connected() const
{
    return m_db && m_db->isOpen();
}

Result TdmData::reconnect()
{
    if (!m_db)
        return Result::refused(kOpenFailedText, {}, MessKind::Error);
    QString error;
    if (!m_db->open(&error))
        return Result::failed(kOpenFailedText, error);
    return Result::success();
}

void TdmData::disconnect()
{
    if (m_db)
        m_db->close();
}

void TdmData::WriteLog(const QString &text)
{
    if (m_db)
        writeWorkLog(*m_db, m_session.currentOperator, text);
}

QString TdmData::NextDocNo(DocKind kind)
{
    const Read<QString> number = peekDocumentNumber(*m_db, kind, QDate::currentDate());
    if (!number)
        reportFailure(kOperationFailedText, number.detail);
    return number.value;
}

bool TdmData::HasRight(const QString &code)
{
    const Read<bool> has = operatorHasRight(*m_db, m_session.currentOperator, code);
    if (has.failed())
        reportFailure(kOperationFailedText, has.detail);
    return has.found() && *has;
}

bool TdmData::CanUse(const QString &code)
{
    return isAdministrator(m_session.currentOperator) || HasRight(code);
}

QString TdmData::backupFolder()
{
    const Read<QVariant> r = readValue(*m_db, QStringLiteral("select F_BakPath from SysInfo order by F_ID"));
    const QString folder = r ? r->toString().trimmed() : QString();
    return folder.isEmpty() ? QDir(m_programDir).filePath(QStringLiteral("backup")) : folder;
}

BackupOutcome TdmData::BackupDatabase()
{
    return backupDatabaseDaily(*m_db, backupFolder(), QDate::currentDate());
}

bool TdmData::CompactDatabase()
{
    return compactDatabase(*m_db).ok;
}

bool TdmData::loadSessionSettings()
{
    SqlQuery sys(*m_db, QStringLiteral("select F_Code,F_YG from SysInfo order by F_ID"));
    if (!sys.exec())
        return false;
    if (sys.next()) {
        m_session.hotelName = sys.text(0);
        m_session.autoEmployeeCode = sys.integer(1) != 0;
    }
    SqlQuery keys(*m_db, QStringLiteral("select F_Value from KeyValue order by F_ID"));
    if (!keys.exec())
        return false;
    QStringList values;
    while (keys.next())
        values << keys.text(0);
    while (values.size() < 14)
        values << QString();
    m_session.customValues = values.mid(0, 20);
    auto decimals = [](const QString &text) {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        return ok ? std::clamp(n, 0, 8) : 2;
    };
    m_session.quantityDecimals = decimals(values[11]);
    m_session.priceDecimals = decimals(values[12]);
    m_session.amountDecimals = decimals(values[13]);
    m_session.amountFormat = decimalFormat(m_session.quantityDecimals, 1);
    m_session.priceFormat = decimalFormat(m_session.priceDecimals, 2);
    m_session.totalFormat = decimalFormat(m_session.amountDecimals, 3);
    return true;
}

} // namespace hotel
