/*
 * Routes every ShowMess call through one process-wide handler that setMessageHandler swaps; with
 * none installed, text goes to standard error and questions get the no answer.
 */
#include "data/Messages.h"

#include <cstdio>

namespace hotel {

namespace {
MessageHandler &handler()
{
    static MessageHandler h;
    return h;
}
} // namespace

int ShowMess(const QString &text, MessKind kind)
{
    if (handler())
        return handler()(text, kind);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return kind == MessKind::Question ? kAnswerNo : 0;
}

MessageHandler setMessageHandler(MessageHandler h)
{
    MessageHandler previous = std::move(handler());
    handler() = std::move(h);
    return previous;
}

} // namespace hotel
