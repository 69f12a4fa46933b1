#pragma once

#include "data/Messages.h"

#include <QString>
#include <utility>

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
    // A database failure, as opposed to a refusal the user can fix.
    bool failed() const { return !ok && !detail.isEmpty(); }

    static Result success(qint64 id = 0, const QString &number = {});
    // Not done for a reason the user can fix; nothing was written.
    static Result refused(const QString &message, const QString &focus = {}, MessKind kind = MessKind::Warning);
    // The database failed: message is the fixed text shown, detail the engine's text. The detail goes
    // to the program's diagnostics at once, so it is never lost even if the caller drops the result.
    static Result failed(const QString &message, const QString &detail);
};

// Sends a failed statement's engine text to the program's diagnostics.
void logDatabaseFailure(const QString &message, const QString &detail);

// What every read reports back: the value found, nothing found (with what to tell the user and where
// to put the focus, when the caller needs to say so), or a failed statement (the fixed text to show and
// the engine's text, logged at once). A window shows it with showResult like a write's Result.
template <class T> struct Read {
    enum class State { Found, Missing, Failed };
    State state = State::Missing;
    T value{};
    QString message; // Missing: the refusal, if any; Failed: the fixed text
    MessKind kind = MessKind::Warning;
    QString focus;  // object name of the control to focus
    QString detail; // Failed: the engine's text

    bool found() const { return state == State::Found; }
    bool missing() const { return state == State::Missing; }
    bool failed() const { return state == State::Failed; }
    explicit operator bool() const { return found(); }
    const T &operator*() const { return value; }
    const T *operator->() const { return &value; }

    static Read of(T value)
    {
        Read r;
        r.state = State::Found;
        r.value = std::move(value);
        return r;
    }
    static Read none(const QString &message = {}, const QString &focus = {}, MessKind kind = MessKind::Warning)
    {
        Read r;
        r.message = message;
        r.focus = focus;
        r.kind = kind;
        return r;
    }
    static Read error(const QString &message, const QString &detail)
    {
        Read r;
        r.state = State::Failed;
        r.message = message;
        r.kind = MessKind::Error;
        r.detail = detail;
        logDatabaseFailure(message, detail);
        return r;
    }
    // Passes on another read's, or a write's, refusal or failure (not logged twice).
    template <class Other> static Read from(const Other &other)
    {
        Read r;
        r.state = other.failed() ? State::Failed : State::Missing;
        r.message = other.message;
        r.kind = other.kind;
        r.focus = other.focus;
        r.detail = other.detail;
        return r;
    }

    // The outcome as a window shows it: Found is a silent success.
    Result result() const
    {
        Result r;
        r.ok = found();
        if (!r.ok) {
            r.message = message;
            r.kind = kind;
            r.focus = focus;
            r.detail = detail;
        }
        return r;
    }
};

} // namespace hotel
