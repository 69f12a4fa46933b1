#include "ui/Utility.h"

#include "data/Messages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace hotel {

namespace {
const char *const kSizedForGrid = "hotelSizedForGrid";
} // namespace

void DispFormPos(QWidget *window, int mode)
{
    if (!window)
        return;
    if (mode == 2) {
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
        return;
    }
    // A window sized for its grid keeps that size; any other fits its contents.
    if (!window->property(kSizedForGrid).toBool())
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
    keepOnScreen(window);
}

void keepOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect avail = screen->availableGeometry();
    QRect frame = window->frameGeometry();
    // A window larger than the screen shrinks to it; then it is moved fully inside.
    const QSize extra = frame.size() - window->size();
    if (frame.width() > avail.width() || frame.height() > avail.height()) {
        window->resize(std::min(frame.width(), avail.width()) - extra.width(),
                       std::min(frame.height(), avail.height()) - extra.height());
        frame = window->frameGeometry();
    }
    frame.moveLeft(std::clamp(frame.left(), avail.left(), std::max(avail.left(), avail.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), avail.top(), std::max(avail.top(), avail.bottom() - frame.height() + 1)));
    window->move(frame.topLeft());
}

void sizeForGrid(QWidget *window, int gridWidth, int rows)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect avail = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    // Room for the columns and the rows, plus the window's tool bar, filters and status bar.
    const int rowHeight = window->fontMetrics().height() + 8;
    const QSize wanted(gridWidth + 80, rows * rowHeight + 260);
    window->resize(std::min(wanted.width(), avail.width() - 40), std::min(wanted.height(), avail.height() - 60));
    window->setProperty(kSizedForGrid, true);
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
