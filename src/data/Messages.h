#pragma once

#include <QString>
#include <functional>

namespace hotel {

// Kinds of ShowMess: 0 information, 1 yes/no question, 2 warning, 3 error.
enum class MessKind { Information = 0, Question = 1, Warning = 2, Error = 3 };

// Answers of a question.
inline constexpr int kAnswerYes = 1;
inline constexpr int kAnswerNo = 2;

// The fixed failure texts every window shows.
inline const QString kSaveFailedText = QStringLiteral("保存失败，请检测数据库连接！");
inline const QString kDeleteFailedText = QStringLiteral("删除操作失败，请检查数据连接... ");
inline const QString kOperationFailedText = QStringLiteral("操作失败，请检查数据连接... ");
inline const QString kOpenFailedText = QStringLiteral("打开操作失败，请检查数据连接... ");

// Shows a message through the installed handler and returns the answer (1 yes, 2 no).
// The window layer installs a message box; tests install a scripted answerer;
// without a handler messages go to standard error and questions are answered "no".
int ShowMess(const QString &text, MessKind kind);
inline int ShowMess(const QString &text, int kind)
{
    return ShowMess(text, static_cast<MessKind>(kind));
}

using MessageHandler = std::function<int(const QString &text, MessKind kind)>;
// Returns the previous handler.
MessageHandler setMessageHandler(MessageHandler handler);

} // namespace hotel
