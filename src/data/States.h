#pragma once

// The code values of rooms, stays and reservations, bound as values wherever a statement uses them.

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

} // namespace hotel
