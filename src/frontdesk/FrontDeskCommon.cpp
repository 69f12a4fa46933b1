#include "frontdesk/FrontDeskCommon.h"

#include "data/Database.h"
#include "data/Services.h"

#include <QSqlRecord>
#include <cmath>

namespace hotel {

MemberLookup lookupMemberCard(Database &db, const QString &cardCode)
{
    MemberLookup result;
    const QString code = cardCode.trimmed();
    if (code.isEmpty())
        return result;
    SqlQuery q(db,
               QStringLiteral("select F_name,F_movePhone,F_unit,F_ZJname,F_ZJcode,F_rate,F_HYcode from t_member "
                              "where F_useFlag = 0 and F_HYstatus <> :lost and F_HYcode = :code"));
    q.bind(QStringLiteral(":code"), code).bind(QStringLiteral(":lost"), CardState::Lost);
    if (!q.exec()) {
        result.status = MemberLookup::Status::DatabaseError;
        result.message = kOperationFailedText;
        return result;
    }
    int rows = 0;
    while (q.next()) {
        if (++rows > 1)
            break;
        result.card = {q.text(0), q.text(1), q.text(2), q.text(3), q.text(4), q.number(5), q.text(6)};
    }
    if (rows == 1) {
        result.status = MemberLookup::Status::Found;
        return result;
    }
    result.card = MemberCard();
    result.status = MemberLookup::Status::NotUsable;
    result.message = QStringLiteral("会员编号 ") + quoted(code) + QStringLiteral("不可用，请检查输入？");
    return result;
}

Result checkMemberNumber(Database &db, bool member, const QString &cardCode)
{
    if (!member || cardCode.trimmed().isEmpty())
        return Result::success();
    const MemberLookup card = lookupMemberCard(db, cardCode);
    switch (card.status) {
    case MemberLookup::Status::Found:
    case MemberLookup::Status::Empty: return Result::success();
    case MemberLookup::Status::DatabaseError: return Result::failed(kSaveFailedText, card.message);
    case MemberLookup::Status::NotUsable: break;
    }
    return Result::refused(card.message, DeskField::MemberCode, MessKind::Information);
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
