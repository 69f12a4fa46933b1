#pragma once

#include "data/Messages.h"

#include <QString>

namespace hotel {

// What every service reports back to its window: whether it went through, what to tell the user and
// how, which control to give the focus (its object name), and, for a database failure, the engine's
// own error text. The window shows `message` with `kind`; `detail` is never shown but always kept.
struct Result {
    bool ok = false;
    QString message; // empty: nothing to show
    MessKind kind = MessKind::Information;
    QString focus;           // object name of the control to focus after a refusal
    QString detail;          // the engine's error text of a failed statement
    qint64 id = 0;           // the row saved
    QString number;          // the document number or code stored
    bool renumbered = false; // number differs from the one the window showed

    explicit operator bool() const { return ok; }

    static Result success(qint64 id = 0, const QString &number = {});
    // Not done for a reason the user can fix; nothing was written.
    static Result refused(const QString &message, const QString &focus = {}, MessKind kind = MessKind::Warning);
    // The database failed: message is the fixed text shown, detail the engine's text. The detail goes
    // to the program's diagnostics at once, so it is never lost even if the caller drops the result.
    static Result failed(const QString &message, const QString &detail);
};

} // namespace hotel
