/*
 * Frameless, always-on-top start-up window of fixed size, centred on the primary screen.
 * paintEvent draws the whole picture (a gradient sky, a building of lit windows and two lines of
 * title text), and one label at the bottom carries the progress text. setProgress pushes each new
 * text to the screen at once, so it shows while the caller's start-up work blocks the event loop.
 */
#include "app/ufrmSplash.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace hotel {

TfrmSplash::TfrmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(480, 280);
    m_label = new QLabel(QStringLiteral("系统正在启动，请稍候 ....."), this);
    m_label->setObjectName(QStringLiteral("lblProgress"));
    m_label->setStyleSheet(QStringLiteral("color: white;"));
    // The label sits 16 px in from the left and 32 px up from the bottom: 480x280 gives x 16, y
    // 248, width 448, height 20.
    m_label->setGeometry(16, height() - 32, width() - 32, 20);
    // Without a primary screen the window keeps its default position.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmSplash::setProgress(const QString &text)
{
    m_label->setText(text);
    m_label->repaint();
    // User input is excluded, so clicks and keys are not handled in the middle of start-up work.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TfrmSplash::progress() const
{
    return m_label->text();
}

void TfrmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(24, 64, 112));
    sky.setColorAt(1, QColor(8, 28, 56));
    p.fillRect(rect(), sky);
    // A simple building: rows of lit windows.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 90, 150));
    // On the 480x280 window the building is at x 310, y 50, 120 wide and 180 tall.
    const QRect building(width() - 170, 50, 120, height() - 100);
    p.drawRect(building);
    p.setBrush(QColor(250, 214, 110));
    // The grid is 7x4, and a window stays dark when (row*3+col)%4 is 1: row 0 col 1, row 1 col 2
    // and so on, so the dark one shifts each row. The last window ends at x 414 and y 206, inside
    // the building.
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 4; ++col)
            if ((row * 3 + col) % 4 != 1)
                p.drawRect(building.left() + 12 + col * 26, building.top() + 12 + row * 22, 14, 12);
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(20);
    title.setBold(true);
    p.setFont(title);
    // The text width of 480-210=270 ends at x 294, left of the building at x 310.
    p.drawText(QRect(24, 70, width() - 210, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velmora宾馆"));
    QFont sub = font();
    sub.setPointSize(12);
    p.setFont(sub);
    p.drawText(QRect(24, 112, width() - 210, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("客房管理软件(企业版)"));
}

} // namespace hotel
