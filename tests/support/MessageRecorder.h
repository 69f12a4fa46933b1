#pragma once

#include "data/Messages.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace hotel::test {

// Replaces the message box while it lives: records every message and answers questions
// from a queue of answers (then with the default answer).
class MessageRecorder {
public:
    explicit MessageRecorder(int defaultAnswer = kAnswerYes);
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder &) = delete;
    MessageRecorder &operator=(const MessageRecorder &) = delete;

    void answerNext(int answer) { m_answers << answer; }
    QStringList texts() const;
    QList<MessKind> kinds() const;
    QString last() const { return m_texts.isEmpty() ? QString() : m_texts.last(); }
    bool contains(const QString &text) const { return m_texts.contains(text); }
    int count() const { return static_cast<int>(m_texts.size()); }
    void clear();

private:
    MessageHandler m_previous;
    QStringList m_texts;
    QList<MessKind> m_kinds;
    QList<int> m_answers;
    int m_default;
};

} // namespace hotel::test
