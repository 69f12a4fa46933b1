#include "frontdesk/FrontDeskCommon.h"

#include "data/Database.h"
#include "data/Services.h"

#include <QSqlRecord>
#include <cmath>

namespace hotel {

Result checkMemberNumber(Database &db, bool member, const QString &cardCode)
{
    if (!member || cardCode.trimmed().isEmpty())
        return Result::success();
    const Read<UsableCard> card = findUsableCard(db, cardCode);
    if (card.failed())
        return Result::failed(kSaveFailedText, card.detail);
    if (card.missing())
        return Result::refused(card.message, DeskField::MemberCode, MessKind::Information);
    return Result::success();
}

double roomTypePrice(Database &db, const QString &roomCode, bool *ok)
{
    const ScalarResult r = queryScalar(db,
                                       QStringLiteral("select fx.F_price from t_KFinfo kf join t_KFtype fx on kf.F_LXcode = fx.F_code "
                                                      "where kf.F_KFcode = :room"),
                                       {{QStringLiteral(":room"), roomCode.trimmed()}});
    if (ok)
        *ok = r.ok;
    return r.ok && r.hasRow ? r.value.toDouble() : 0.0;
}

namespace {
QStringList entries(Database &db, const QString &sql, bool *ok, bool dedupe = false)
{
    QStringList list = columnTexts(db, {sql, {}}, true, ok);
    if (dedupe)
        list.removeDuplicates();
    return list;
}
} // namespace

QStringList roomTypeNames(Database &db, bool *ok)
{
    return entries(db, QStringLiteral("select distinct F_name from t_KFtype where F_name <> '' order by F_name"), ok);
}

QStringList roomTypeNamesById(Database &db, bool *ok)
{
    return entries(db, QStringLiteral("select F_name from t_KFtype where F_name <> '' order by F_ID"), ok);
}

QStringList guestSources(Database &db, bool *ok)
{
    return entries(db, QStringLiteral("select F_name from t_code where F_name <> '' and F_type = 'khlaiyuan' order by F_ID"), ok, true);
}

QStringList idDocumentTypes(Database &db, bool *ok)
{
    return entries(db, QStringLiteral("select F_name from t_code where F_name <> '' and F_type = 'khzjtype' order by F_ID"), ok);
}

QStringList activeEmployees(Database &db, bool *ok)
{
    return entries(db, QStringLiteral("select F_Name from t_employee where F_Flag = 0 order by F_ID"), ok);
}

} // namespace hotel
