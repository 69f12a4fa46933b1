/*
 * Reads and saves the hotel's identity row in SysInfo, checks web and mail addresses before they
 * become URLs, and stores the custom captions and decimal counts in KeyValue. SysInfo is treated
 * as one row: loading takes the first by F_ID, and saving updates every row, or inserts one when
 * the table is empty. saveCustomSettings writes its KeyValue values by F_ID order and the SysInfo
 * F_YG flag inside one Transaction, then commits once. hotelInfoLength reads column widths from
 * the schema description, not from the database.
 */
#include "admin/HotelSettings.h"

#include "data/Database.h"
#include "data/Schema.h"
#include "data/SqlQuery.h"

namespace hotel {

Read<HotelInfo> loadHotelInfo(Database &db)
{
    SqlQuery q(db,
               QStringLiteral("select F_Code,F_Name,F_Manager,F_Phone,F_HandPhone,F_Homepage,F_Email,F_Enroler,F_Mem "
                              "from SysInfo order by F_ID"));
    if (!q.exec())
        return Read<HotelInfo>::error(kOpenFailedText, q.error());
    // An empty table gives a default HotelInfo, not an error.
    if (!q.next())
        return Read<HotelInfo>::of({});
    return Read<HotelInfo>::of({q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.text(5), q.text(6), q.text(7), q.text(8)});
}

Result saveHotelInfo(Database &db, const HotelInfo &info)
{
    // The table holds one row; a database without it gets it here rather than losing the save.
    const Read<QVariant> rows = readValue(db, QStringLiteral("select count(*) from SysInfo"));
    if (rows.failed())
        return Result::failed(kSaveFailedText, rows.detail);
    // The update has no where clause, so every SysInfo row takes the same values; the insert runs
    // only when the count is 0.
    const QString sql = rows->toInt() > 0
        ? QStringLiteral("update SysInfo set F_Code = :code, F_Name = :name, F_Manager = :manager, F_Phone = :phone, "
                         "F_HandPhone = :mobile, F_Homepage = :homepage, F_Email = :email, F_Enroler = :enroler, F_Mem = :mem")
        : QStringLiteral("insert into SysInfo(F_Code,F_Name,F_Manager,F_Phone,F_HandPhone,F_Homepage,F_Email,F_Enroler,F_Mem) "
                         "values(:code,:name,:manager,:phone,:mobile,:homepage,:email,:enroler,:mem)");
    const Params values = {{QStringLiteral(":code"), info.name.trimmed()},       {QStringLiteral(":name"), info.address.trimmed()},
                           {QStringLiteral(":manager"), info.manager.trimmed()}, {QStringLiteral(":phone"), info.phone.trimmed()},
                           {QStringLiteral(":mobile"), info.mobile.trimmed()},   {QStringLiteral(":homepage"), info.homepage.trimmed()},
                           {QStringLiteral(":email"), info.email.trimmed()},     {QStringLiteral(":enroler"), info.enroler.trimmed()},
                           {QStringLiteral(":mem"), info.profile.trimmed()}};
    Result done = runStatement(db, sql, values);
    // Only a success gets the confirmation text; a failure returns runStatement's own result
    // unchanged.
    if (done)
        done.message = QStringLiteral("当前更改成功！");
    return done;
}

int hotelInfoLength(const char *column)
{
    const Table *t = findTable(QStringLiteral("SysInfo"));
    const Column *c = t ? t->column(QString::fromLatin1(column)) : nullptr;
    // Gives 0 when the schema knows neither the table nor the column.
    return c ? c->length : 0;
}

QUrl homepageUrl(const QString &text)
{
    const QString address = text.trimmed();
    if (address.isEmpty())
        return {};
    const bool hasScheme = address.contains(QLatin1String("http:"), Qt::CaseInsensitive)
        || address.contains(QLatin1String("https:"), Qt::CaseInsensitive);
    // Only web addresses are handed to the shell: never a file or a program.
    const QUrl url(hasScheme ? address : QStringLiteral("http://") + address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return {};
    return url;
}

bool isValidEmail(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The range '@' to 'Z' admits '@' and the uppercase letters; any other character, spaces
        // included, refuses the address.
        const bool allowed = u == u'-' || u == u'.' || u == u'_' || (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z')
            || (u >= u'@' && u <= u'Z');
        if (!allowed)
            return false;
    }
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    // at <= 0 refuses both a missing '@' (-1) and a leading one; ".." is refused anywhere in the
    // text.
    if (at <= 0 || text.contains(QLatin1String("..")))
        return false;
    const QString domain = text.mid(at + 1);
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    return domain.size() > 3 && dot >= 0 && dot < domain.size() - 2;
}

QUrl mailUrl(const QString &text)
{
    const QString address = text.trimmed();
    if (!isValidEmail(address))
        return {};
    // The appended "?subject" adds an empty subject query to the mail link.
    return QUrl(QStringLiteral("mailto:") + address + QStringLiteral("?subject"));
}

Result saveCustomSettings(Database &db, const CustomSettings &settings)
{
    // Every count must lie in 0 to 8, checked before anything is written.
    for (const int decimals : {settings.quantityDecimals, settings.priceDecimals, settings.amountDecimals})
        if (decimals < 0 || decimals > 8)
            return Result::refused(QStringLiteral("小数位数只能是0到8！"));
    // Captions are cut or padded to kCustomCaptionCount, so the three decimal counts always follow
    // at the same positions.
    QStringList entries = settings.captions.mid(0, kCustomCaptionCount);
    while (entries.size() < kCustomCaptionCount)
        entries << QString();
    entries << QString::number(settings.quantityDecimals) << QString::number(settings.priceDecimals)
            << QString::number(settings.amountDecimals);

    Transaction tx(db);
    if (!tx.isActive())
        return Result::failed(kSaveFailedText, tx.error());
    // The nth entry goes to the nth row by F_ID; KeyValue rows beyond the entries are left as they
    // are.
    const Read<RowSet> ids = readRows(db, {QStringLiteral("select F_ID from KeyValue order by F_ID"), {}});
    if (ids.failed())
        return Result::failed(kSaveFailedText, ids.detail);
    for (int n = 0; n < entries.size(); ++n) {
        const Result written = n < ids->size()
            ? runStatement(db, QStringLiteral("update KeyValue set F_Value = :v where F_ID = :id"),
                           {{QStringLiteral(":v"), entries[n]}, {QStringLiteral(":id"), ids->rows[n].value(0)}})
            // A short table gets its missing rows, so no setting is silently dropped.
            : runStatement(db, QStringLiteral("insert into KeyValue(F_Value) values(:v)"), {{QStringLiteral(":v"), entries[n]}});
        if (!written)
            return written;
    }
    // The flag is set on every SysInfo row, within the same transaction as the KeyValue writes.
    const Result flag = runStatement(db, QStringLiteral("update SysInfo set F_YG = :YG"),
                                     {{QStringLiteral(":YG"), settings.autoEmployeeCode}});
    if (!flag)
        return flag;
    QString error;
    // A failed commit is reported with the save-failed text and the commit's own error.
    if (!tx.commit(&error))
        return Result::failed(kSaveFailedText, error);
    Result done = Result::success();
    done.message = QStringLiteral("当前软件设置更改成功！");
    return done;
}

} // namespace hotel
