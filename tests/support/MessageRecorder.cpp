/*
 * Installs a recording message handler for the recorder's lifetime and puts the previous handler
 * back on destruction. Every message appends its text and kind. Only questions take a queued
 * answer, then the default. clear() keeps the queued answers.
 */
#include "support/MessageRecorder.h"

namespace hotel::test {

MessageRecorder::MessageRecorder(int defaultAnswer) : m_default(defaultAnswer)
{
    m_previous = setMessageHandler([this](const QString &text, MessKind kind) {
        m_texts << text;
        m_kinds << kind;
        if (kind != MessKind::Question)
            return 0;
        return m_answers.isEmpty() ? m_default : m_answers.takeFirst();
    });
}

MessageRecorder::~MessageRecorder()
{
    setMessageHandler(std::move(m_previous));
}

QStringList MessageRecorder::texts() const
{
    return m_texts;
}

QList<MessKind> MessageRecorder::kinds() const
{
    return m_kinds;
}

void MessageRecorder::clear()
{
    m_texts.clear();
    m_kinds.clear();
}

} // namespace hotel::test
