#pragma once

#include "data/Result.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace hotel {

class Database;

// The built-in administrator, matched trimmed and in any letter case, holds every right.
bool isAdministrator(const QString &operatorName);

// Whether the operator holds the right with this code through OperLimit. False for an unknown code.
Read<bool> operatorHasRight(Database &db, const QString &operatorName, const QString &code);

// Appends one line to the work log. Never fails the caller: errors are dropped. A save calls it inside
// its own transaction, before the commit: one commit (one wait for the disk) per save, and a save that
// fails leaves no line.
void writeWorkLog(Database &db, const QString &operatorName, const QString &text);

// Index of the first entry equal to text (trimmed, any letter case), -1 when none.
int findComboEntry(const QStringList &entries, const QString &text);

// Code trees: 3 characters per level below the root ("001", "001001", ...).
struct TreeCodeRow {
    QString code;
    QString name;
    QString path; // stored F_likecode
};
Read<std::vector<TreeCodeRow>> treeCodeRows(Database &db, const QString &kind);

// Backslash path of a node from its captions, outermost (level 1) first: {"A","B"} -> "\\A\B".
QString codeTreePath(const QStringList &captionsFromTop);

// Code for a new node: mode 1 a sibling of nodeCode, mode 2 a child of it (nodeCode empty = the root).
// Empty with the message set when the level is full (999) or the database fails.
QString nextTreeCode(Database &db, const QString &nodeCode, const QString &kind, int mode, QString *message = nullptr);

} // namespace hotel
