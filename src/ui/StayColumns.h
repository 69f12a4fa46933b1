#pragma once

// The columns of a stay (t_RuZhuD) as the stay register, the stay picker and the room-affairs
// reminders show them.

#include "ui/GridColumn.h"

#include <QList>

namespace hotel {

QList<GridColumn> stayColumns();

} // namespace hotel
