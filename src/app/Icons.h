#pragma once

class QIcon;

namespace hotel {

// The main tool bar's pictures, drawn in code so the program ships no artwork files.
enum class ToolIcon { ReLogin, Board, Chart, Reserve, CheckIn, Consume, CheckOut, Handover, Help, Close };

QIcon toolIcon(ToolIcon kind);

} // namespace hotel
