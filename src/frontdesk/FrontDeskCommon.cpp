/*
 * Shared lookups of the front-desk windows: the member-card check a save runs, a room's list price
 * through its type, and the entries of the drop-down lists, each entry list read with a fixed
 * query. A failed read is passed on as a failure, while a missing row becomes a neutral value
 * where callers need one.
 */
#include "frontdesk/FrontDeskCommon.h"

#include "data/Database.h"
#include "data/Services.h"

#include <QSqlRecord>
#include <cmath>

namespace hotel {

Result checkMemberNumber(Database &db, bool member, const QString &cardCode)
{
    // Without the flag, or with a blank number, there is nothing to check and the save goes on.
    if (!member || cardCode.trimmed().isEmpty())
        return Result::success();
    const Read<UsableCard> card = findUsableCard(db, cardCode);
    // A failed lookup is reported as a failed save with the standard text. A missing card is a
    // refusal that shows the lookup's own message and puts the focus on the member number.
    if (card.failed())
        return Result::failed(kSaveFailedText, card.detail);
    if (card.missing())
        return Result::refused(card.message, DeskField::MemberCode, MessKind::Information);
    return Result::success();
}

Read<double> roomTypePrice(Database &db, const QString &roomCode)
{
    const Read<QVariant> price = readValue(db,
                                           QStringLiteral("select fx.F_price from t_KFinfo kf join t_KFtype fx on kf.F_LXcode = fx.F_code "
                                                          "where kf.F_KFcode = :room"),
                                           {{QStringLiteral(":room"), roomCode.trimmed()}});
    // A failure passes through. A room with no row, or whose type the join does not find, reads as
    // price 0.
    if (price.failed())
        return Read<double>::from(price);
    return Read<double>::of(price.found() ? price->toDouble() : 0.0);
}

namespace {
Read<QStringList> entries(Database &db, const QString &sql, bool dedupe = false)
{
    Read<QStringList> list = readTexts(db, {sql, {}}, true);
    // Duplicates are removed after the read because the source-list query has no distinct.
    // removeDuplicates keeps the first occurrence, so the F_ID order survives.
    if (dedupe)
        list.value.removeDuplicates();
    return list;
}
} // namespace

Read<QStringList> roomTypeNames(Database &db)
{
    return entries(db, QStringLiteral("select distinct F_name from t_KFtype where F_name <> '' order by F_name"));
}

Read<QStringList> roomTypeNamesById(Database &db)
{
    return entries(db, QStringLiteral("select F_name from t_KFtype where F_name <> '' order by F_ID"));
}

Read<QStringList> guestSources(Database &db)
{
    return entries(db, QStringLiteral("select F_name from t_code where F_name <> '' and F_type = 'khlaiyuan' order by F_ID"), true);
}

Read<QStringList> idDocumentTypes(Database &db)
{
    return entries(db, QStringLiteral("select F_name from t_code where F_name <> '' and F_type = 'khzjtype' order by F_ID"));
}

Read<QStringList> activeEmployees(Database &db)
{
    // Only employees with F_Flag = 0 are listed.
    return entries(db, QStringLiteral("select F_Name from t_employee where F_Flag = 0 order by F_ID"));
}

} // namespace hotel
