/*
 * onModal waits for a modal window with the given object name and then runs the action on it. It
 * polls every 10 ms through single-shot timers. The polling lambda keeps only a weak pointer to
 * itself, and each queued timer holds the strong copy that keeps it alive. After 500 misses, about
 * five seconds, it records a test failure and rejects whatever dialog is modal, so the test does
 * not hang.
 */
#include "frontdesk/WindowDriver.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <memory>

namespace hotel::test {

void onModal(const QString &objectName, std::function<void(QWidget *window)> action)
{
    auto attempts = std::make_shared<int>(0);
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [objectName, action, attempts, weak = std::weak_ptr<std::function<void()>>(attempt)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == objectName) {
            action(modal);
            return;
        }
        if (++*attempts > 500) {
            ADD_FAILURE() << "modal window " << objectName.toStdString() << " did not open";
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->done(QDialog::Rejected);
            return;
        }
        if (auto again = weak.lock())
            QTimer::singleShot(10, [again] { (*again)(); });
    };
    QTimer::singleShot(0, [attempt] { (*attempt)(); });
}

} // namespace hotel::test
