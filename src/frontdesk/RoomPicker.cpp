#include "frontdesk/RoomPicker.h"

#include "data/States.h"

#include "data/Formats.h"

namespace hotel {

QStringList roomPickerStatusItems()
{
    return {QStringLiteral("全部"), QStringLiteral("空房"), QStringLiteral("将到"), QStringLiteral("住房"),
            QStringLiteral("将离"), QStringLiteral("自用"), QStringLiteral("维修")};
}

BoundQuery roomPickerQuery(const RoomPickerFilter &filter)
{
    BoundQuery q;
    q.sql = QStringLiteral("select kf.*,fx.F_name as fx_name,fx.F_price as fx_price,fx.F_PFprice as fx_PFprice,"
                           "lc.F_name as lc_name from t_KFinfo kf join t_KFtype fx on kf.F_LXcode = fx.F_code "
                           "join t_LCinfo lc on kf.F_LCcode = lc.F_code where ");
    // The reservation offers vacant rooms only, the check-in vacant or reserved ones.
    q.sql += QStringLiteral("(kf.F_status = :vacant or kf.F_status = :alsoOffered) ");
    q.params << qMakePair(QStringLiteral(":vacant"), QVariant(RoomStatus::Vacant))
             << qMakePair(QStringLiteral(":alsoOffered"),
                          QVariant(filter.kind == RoomPickerKind::Reservation ? RoomStatus::Vacant : RoomStatus::Reserved));
    if (filter.statusItem > 0) {
        q.sql += QStringLiteral("and kf.F_status = :status ");
        q.params << qMakePair(QStringLiteral(":status"), QVariant(filter.statusItem - 1));
    }
    if (!filter.roomType.trimmed().isEmpty()) {
        q.sql += QStringLiteral("and ") + ciLike(QStringLiteral("fx.F_name"), QStringLiteral(":type")) + QLatin1Char(' ');
        q.params << qMakePair(QStringLiteral(":type"), QVariant(likePrefixPattern(filter.roomType.trimmed())));
    }
    const QString text = filter.searchText.trimmed();
    if (!text.isEmpty()) {
        q.sql += QStringLiteral("and (%1 or %2 or %3) ")
                     .arg(ciLike(QStringLiteral("kf.F_KFcode"), QStringLiteral(":t1")),
                          ciLike(QStringLiteral("lc.F_name"), QStringLiteral(":t2")),
                          ciLike(QStringLiteral("kf.F_KFmem"), QStringLiteral(":t3")));
        const QVariant pattern(likeContainsPattern(text));
        for (const char *p : {":t1", ":t2", ":t3"})
            q.params << qMakePair(QString::fromLatin1(p), pattern);
    }
    q.sql += QStringLiteral("order by kf.F_KFcode");
    return q;
}

int roomPickerInitialStatusItem(RoomPickerKind kind)
{
    return kind == RoomPickerKind::Reservation ? 1 : 0;
}

bool roomPickerStatusEditable(RoomPickerKind kind)
{
    return kind == RoomPickerKind::CheckIn;
}

PickedRoom pickedRoom(const RowSet &rows, int row)
{
    return {rows.value(row, QStringLiteral("F_KFcode")).toString(), rows.value(row, QStringLiteral("fx_name")).toString(),
            rows.value(row, QStringLiteral("fx_price")).toDouble()};
}

} // namespace hotel
