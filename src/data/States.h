#pragma once

// The code values of rooms, stays, reservations and member cards, bound as values wherever a statement
// uses them.

#include <QString>

namespace hotel {

// t_KFinfo.F_status.
namespace RoomStatus {
inline constexpr int Vacant = 0;
inline constexpr int Reserved = 1;
inline constexpr int Occupied = 2;
inline constexpr int CheckedOut = 3;
inline constexpr int OwnUse = 4;
inline constexpr int Repair = 5;
} // namespace RoomStatus

// t_RuZhuD.F_status.
namespace StayStatus {
inline constexpr int InHouse = 0;
inline constexpr int Settled = 1;
} // namespace StayStatus

// t_YuDingD.F_status.
namespace ReservationStatus {
inline constexpr int Pending = 1;
inline constexpr int CheckedIn = 2;
inline constexpr int Cancelled = 3;
inline constexpr int Expired = 4;
} // namespace ReservationStatus

// t_member.F_IFnew.
namespace CardKind {
inline constexpr int Discount = 0;
inline constexpr int StoredValue = 1;
inline constexpr int Count = 2;
inline constexpr int Upgrade = 3;
} // namespace CardKind

// t_member.F_HYstatus: two blanks inside "可  用" are part of the stored text. A lost card is refused
// wherever a card is looked up, like a deactivated one.
namespace CardState {
inline const QString Usable = QStringLiteral("可  用");
inline const QString Lost = QStringLiteral("不可用");
} // namespace CardState

// The payment kind (code list "sktype") that debits the checkout's stored-value card.
inline const QString kCardPaymentKind = QStringLiteral("储值卡");

// T_XuFeirec.F_YWtype: what moved a card's money.
namespace CardMovement {
inline const QString Opening = QStringLiteral("开户");
inline const QString Conversion = QStringLiteral("消费转现金");
inline const QString TopUp = QStringLiteral("续费");
inline const QString TransferOut = QStringLiteral("转出");
inline const QString TransferIn = QStringLiteral("转入");
inline const QString Payment = QStringLiteral("结帐付款");
} // namespace CardMovement

} // namespace hotel
