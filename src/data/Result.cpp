/*
 * Builds the three kinds of Result a service returns and logs database failures to the
 * hotel.database category. Result::failed substitutes the message for an empty detail, but logs
 * only the detail it was given, so an absent engine text writes nothing.
 */
#include "data/Result.h"

#include <QLoggingCategory>

namespace hotel {

Q_LOGGING_CATEGORY(lcDatabase, "hotel.database")

Result Result::success(qint64 id, const QString &number)
{
    Result r;
    r.ok = true;
    r.id = id;
    r.number = number;
    return r;
}

Result Result::refused(const QString &message, const QString &focus, MessKind kind)
{
    Result r;
    r.message = message;
    r.kind = kind;
    r.focus = focus;
    return r;
}

Result Result::failed(const QString &message, const QString &detail)
{
    Result r;
    r.message = message;
    r.kind = MessKind::Error;
    // A failure always carries a detail, so failed() tells it from a refusal.
    r.detail = detail.isEmpty() ? message : detail;
    logDatabaseFailure(message, detail);
    return r;
}

void logDatabaseFailure(const QString &message, const QString &detail)
{
    if (!detail.isEmpty())
        qCWarning(lcDatabase).noquote() << message << "--" << detail;
}

} // namespace hotel
