/*
 * Checks a stay number as a target for moving charges, and moves one stored charge line to it.
 * findMoveTarget vets a typed number before the move. moveChargeLine then, inside one transaction,
 * holds both stays, deletes the line from the source and inserts a copy under the target's room
 * and guest. Refusals point at the move window's target box, and database failures carry the
 * save-failed text.
 */
#include "billing/MoveCharges.h"

#include "billing/StayGuard.h"
#include "data/Database.h"
#include "data/Formats.h"
#include "data/SqlQuery.h"
#include "data/States.h"

namespace hotel {

namespace {

Result moveFailed(const QString &detail)
{
    return Result::failed(kSaveFailedText, detail);
}

Result moveRefused(const QString &message)
{
    // Every refusal from a move names the target number box so the window can focus it.
    return Result::refused(message, kMoveTargetBox);
}

QString sourceNotInHouseText(const QString &stayCode)
{
    return QStringLiteral("入住单 ") + quoted(stayCode) + QStringLiteral(" 已结帐或不在住，不能转房！");
}

QString lineGoneText(const QString &goodsName)
{
    return QStringLiteral("项目") + quoted(goodsName) + QStringLiteral("已不存在，可能已被转房或删除！");
}

} // namespace

Read<MoveTarget> findMoveTarget(Database &db, const QString &stayCode, const QString &sourceStayCode)
{
    const QString number = stayCode.trimmed();
    // The same-stay check runs only when a source number is given, and both sides are compared
    // trimmed.
    if (!sourceStayCode.trimmed().isEmpty() && number == sourceStayCode.trimmed())
        return Read<MoveTarget>::none(kMoveToSameStayText, kMoveTargetBox, MessKind::Information);
    SqlQuery q(db,
               QStringLiteral("select F_RZcode,F_KFcode,F_KHname,F_KHphone from t_RuZhuD "
                              "where F_RZcode = :stay and F_status = :inHouse"));
    q.bind(QStringLiteral(":stay"), number).bind(QStringLiteral(":inHouse"), StayStatus::InHouse);
    // No row means either a failed query or a number that is not an in-house stay; ok() tells the
    // two apart.
    if (!q.execFirstRow()) {
        if (!q.ok())
            return Read<MoveTarget>::error(kOpenFailedText, q.error());
        return Read<MoveTarget>::none(targetNotInHouseText(number), kMoveTargetBox, MessKind::Information);
    }
    return Read<MoveTarget>::of({q.text(0).trimmed(), q.text(1).trimmed(), q.text(2).trimmed(), q.text(3).trimmed()});
}

QString targetNotInHouseText(const QString &stayCode)
{
    return QStringLiteral("转入单号 ") + quoted(stayCode.trimmed()) + QStringLiteral(" 不是在住客房的入住单，请重新选择！");
}

QString moveSucceededText(const QString &goodsName)
{
    return QStringLiteral("项目") + quoted(goodsName) + QStringLiteral("转房成功！");
}

Result moveChargeLine(Database &db, const MoveRequest &request)
{
    const QString source = request.sourceStayCode.trimmed();
    const QString target = request.targetStayCode.trimmed();
    // These checks come before the transaction opens, so these refusals touch no data.
    if (target.isEmpty())
        return moveRefused(kEmptyTargetRoomText);
    if (target == source)
        return moveRefused(kMoveToSameStayText);

    Transaction tx(db);
    if (!tx.isActive())
        return moveFailed(tx.error());

    // Both stays are held in the order of their numbers, so two opposite moves cannot deadlock.
    InHouseStay targetStay;
    // Plain string order decides which stay is held first. Source "2002" and target "1001" give
    // sourceFirst false, so step 0 holds the target and step 1 holds the source.
    const bool sourceFirst = source < target;
    for (int step = 0; step < 2; ++step) {
        const bool isSource = (step == 0) == sourceFirst;
        const Read<InHouseStay> held = holdInHouseStay(db, isSource ? source : target);
        if (held.failed())
            return held.result();
        if (held.missing())
            return moveRefused(isSource ? sourceNotInHouseText(source) : targetNotInHouseText(target));
        if (!isSource)
            targetStay = *held;
    }

    SqlQuery del(db, QStringLiteral("delete from t_RuZhuDetail where F_ID = :id and F_RZcode = :stay"));
    del.bind(QStringLiteral(":id"), request.line.id).bind(QStringLiteral(":stay"), source);
    if (!del.exec())
        return moveFailed(del.error());
    // The delete also filters on the source stay, so a line that was already moved or deleted
    // affects no row and refuses the move.
    if (del.rowsAffected() != 1)
        return moveRefused(lineGoneText(request.line.goodsName));

    // An invalid or unset time means now.
    const QDateTime at = request.at.isValid() ? request.at : QDateTime::currentDateTime();
    SqlQuery ins(db,
                 QStringLiteral("insert into t_RuZhuDetail(F_RZcode,F_KFcode,F_KHname,F_KHphone,F_goodCode,F_goodName,F_unit,"
                                "F_price,F_amount,F_rate,F_totalPrice,F_date) values(:stay,:room,:name,:phone,:code,:goods,:unit,"
                                ":price,:amount,:rate,:total,:date)"));
    ins.bind(QStringLiteral(":stay"), targetStay.stayCode)
        .bind(QStringLiteral(":room"), targetStay.roomCode)
        .bind(QStringLiteral(":name"), targetStay.guestName)
        .bind(QStringLiteral(":phone"), targetStay.guestPhone)
        .bind(QStringLiteral(":code"), request.line.goodsCode)
        .bind(QStringLiteral(":goods"), request.line.goodsName)
        .bind(QStringLiteral(":unit"), request.line.unit)
        .bind(QStringLiteral(":price"), request.line.price)
        .bind(QStringLiteral(":amount"), request.line.quantity)
        .bind(QStringLiteral(":rate"), request.line.rate)
        .bind(QStringLiteral(":total"), roundToFourPlaces(request.line.amount))
        .bind(QStringLiteral(":date"), at.toString(QString::fromLatin1(kDateTimeFormat)));
    if (!ins.exec())
        return moveFailed(ins.error());

    QString error;
    if (!tx.commit(&error))
        return moveFailed(error);

    // The target stay number travels in the result for the caller, and the message names the moved
    // goods.
    Result result = Result::success(0, targetStay.stayCode);
    result.message = moveSucceededText(request.line.goodsName);
    return result;
}

} // namespace hotel
