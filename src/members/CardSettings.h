#pragma once

// Card levels (T_jibie) and discount schemes / count-card modes (T_youhui).

#include "data/Result.h"
#include "data/SqlQuery.h"
#include "members/MemberCards.h"

namespace hotel {

class Database;

BoundQuery levelListQuery();
BoundQuery schemeListQuery();

struct LevelForm {
    QString code;
    QString name;
    double rate = 0;
    double begin = 0;
    double end = 0;
};

struct SchemeForm {
    QString code;
    QString name;
    int type = -1;     // list position; -1 when nothing is chosen
    SchemeTerms terms; // type 2: rate = uses, price1 = payment
};

// Missing (and silent) when another desk has deleted the row.
Read<LevelForm> loadLevel(Database &db, qint64 id);
Read<SchemeForm> loadScheme(Database &db, qint64 id);

// Checks and stores a level: editId 0 adds one, otherwise changes that row. The refusals name the
// entry to focus (edtCode, edtName, rceRate, rceBegin).
Result saveLevel(Database &db, const LevelForm &form, qint64 editId);
Result saveScheme(Database &db, const SchemeForm &form, qint64 editId);

// The system rows and rows in use by a member are refused with the reason.
Result deleteLevel(Database &db, qint64 id);
Result deleteScheme(Database &db, qint64 id);

// 修改 and 删除 of the system rows are refused before any dialog opens; other codes go on.
Result levelGuard(const QString &code, bool deleting);
Result schemeGuard(const QString &code, bool deleting);

// Names for the member windows' lists.
Read<QStringList> levelNames(Database &db);
// Stored-value cards choose among schemes of type 0 and 1, count cards among type 2.
Read<QStringList> schemeNamesForKind(Database &db, int cardKind);
// The rate of a level by name; 0 when no level has it.
double levelRate(Database &db, const QString &level);
// A scheme by name; Missing when no scheme has it.
Read<SchemeTerms> schemeByName(Database &db, const QString &name);
QString schemeDescriptionByName(Database &db, const QString &name);

} // namespace hotel
