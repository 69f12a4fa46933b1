#include "ui/Utility.h"

#include "data/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace hotel {

void DispFormPos(QWidget *window, int mode)
{
    if (!window)
        return;
    if (mode == 2) {
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    window->adjustSize();
    QRect area;
    QWidget *parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (mode == 1 && parent && parent->isVisible())
        area = parent->frameGeometry();
    else if (QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(area.center());
        window->move(frame.topLeft());
    }
}

namespace {
int showMessageBox(const QString &text, MessKind kind)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    switch (kind) {
    case MessKind::Information:
        box.setWindowTitle(QStringLiteral("提示"));
        box.setIcon(QMessageBox::Information);
        break;
    case MessKind::Question:
        box.setWindowTitle(QStringLiteral("询问"));
        box.setIcon(QMessageBox::Question);
        break;
    case MessKind::Warning:
        box.setWindowTitle(QStringLiteral("警告"));
        box.setIcon(QMessageBox::Warning);
        break;
    case MessKind::Error:
        box.setWindowTitle(QStringLiteral("错误"));
        box.setIcon(QMessageBox::Critical);
        break;
    }
    if (kind == MessKind::Question) {
        QPushButton *yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? kAnswerYes : kAnswerNo;
    }
    QPushButton *ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return 0;
}
} // namespace

void installMessageBoxHandler()
{
    setMessageHandler(showMessageBox);
}

} // namespace hotel
