#pragma once

// The clean-up window's twelve choices and the statements each runs, all in one transaction.

#include "data/Result.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace hotel {

class Database;

struct CleanupChoice {
    const char *caption; // the check box text
    std::vector<const char *> statements;
};

// In the window's order; the last one is the history clean-up, which needs the limit.
const std::vector<CleanupChoice> &cleanupChoices();
inline constexpr int kHistoryChoice = 11;

// Runs the statements of every chosen entry (indexes into cleanupChoices) in the list's order. The
// history entry deletes archived stays settled at or before `limit` together with their charge lines.
Result cleanupData(Database &db, const std::vector<int> &chosen, const QDateTime &limit);

} // namespace hotel
