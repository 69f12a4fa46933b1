/*
 * Paints the main tool bar's pictures with QPainter calls instead of loading image files. toolIcon
 * renders one ToolIcon kind at 48, 32 and 24 pixels into transparent pixmaps and gathers them into
 * a single QIcon. Each pixmap's painter is scaled first, so paint always draws in one 48 by 48
 * coordinate space whatever the output size. paint picks the picture from the enum value and
 * builds it from filled shapes, lines and text. drawPerson and drawArrow are shared by the login
 * and handover pictures, and kInk is the common outline colour.
 */
#include "app/Icons.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace hotel {

namespace {

// Dark outline colour shared by the board, chart, reserve, consume and check-out pictures.
const QColor kInk(40, 60, 90);

// Draws a filled head-and-shoulders figure around at. The head is a circle of radius 6*scale
// lifted 9*scale; the body is closed by two quadratic curves from (-11,12) up to (0,-2) and down
// to (11,12), all times scale. With scale 1.2 the figure is about 26 units wide and runs from 18
// above at to 14.4 below it.
void drawPerson(QPainter &p, const QPointF &at, double scale, const QColor &color)
{
    // No outline, so head and body are solid fills in the one colour.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(at + QPointF(0, -9 * scale), 6 * scale, 6 * scale);
    QPainterPath body;
    body.moveTo(at + QPointF(-11 * scale, 12 * scale));
    body.quadTo(at + QPointF(-11 * scale, -2 * scale), at + QPointF(0, -2 * scale));
    body.quadTo(at + QPointF(11 * scale, -2 * scale), at + QPointF(11 * scale, 12 * scale));
    body.closeSubpath();
    p.drawPath(body);
}

// Draws a shaft from `from` to `to` with a two-stroke head at `to`. The head starts from the
// reverse line (to→from), so it points back along the shaft. Each wing is that line cut to 7 units
// and turned 35 degrees to one side, so both wings start at the tip.
void drawArrow(QPainter &p, const QPointF &from, const QPointF &to, const QColor &color, double width = 3.5)
{
    p.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QLineF line(to, from);
    QLineF wing1 = line;
    wing1.setLength(7);
    wing1.setAngle(line.angle() + 35);
    QLineF wing2 = line;
    wing2.setLength(7);
    wing2.setAngle(line.angle() - 35);
    p.drawLine(wing1);
    p.drawLine(wing2);
}

// Draws one picture in the 48 by 48 space set up by toolIcon; every case uses absolute coordinates
// inside that square.
void paint(QPainter &p, ToolIcon kind)
{
    p.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case ToolIcon::ReLogin:
        // Operator figure on the left; the two arrows below it point in opposite directions, green
        // to the right and orange to the left.
        drawPerson(p, {20, 26}, 1.2, QColor(60, 110, 180));
        drawArrow(p, {30, 40}, {44, 40}, QColor(40, 150, 70));
        drawArrow(p, {44, 32}, {30, 32}, QColor(200, 120, 30));
        break;
    case ToolIcon::Board: {
        p.setPen(QPen(kInk, 1.5));
        // Six state colours. The index (row*3+col)%6 walks them over nine cells, so the bottom row
        // (cells 6 to 8) repeats the first three colours.
        const QColor states[] = {QColor(90, 180, 90),   QColor(240, 190, 60),  QColor(220, 80, 70),
                                 QColor(120, 150, 220), QColor(170, 120, 200), QColor(150, 150, 150)};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                p.setBrush(states[(row * 3 + col) % 6]);
                // Cells are 11 units wide on a 13.5 step: the third column runs from 32 to 43,
                // leaving 5 units of margin on each side.
                p.drawRoundedRect(QRectF(5 + col * 13.5, 5 + row * 13.5, 11, 11), 2, 2);
            }
        break;
    }
    case ToolIcon::Chart: {
        // Rooms against days: a grid with two bars.
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 6, 40, 36));
        // Column lines fall at x 14, 22, 30, 38 and row lines at y 15, 24, 33; both loops stop
        // before the frame's own edges at 44 and 42.
        for (int x = 14; x < 44; x += 8)
            p.drawLine(QPointF(x, 6), QPointF(x, 42));
        for (int y = 15; y < 42; y += 9)
            p.drawLine(QPointF(4, y), QPointF(44, y));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 80, 70));
        // The second bar sits 8 units, one grid column, to the right of the first and one row
        // lower.
        p.drawRoundedRect(QRectF(15, 17, 20, 6), 2, 2);
        p.setBrush(QColor(240, 190, 60));
        p.drawRoundedRect(QRectF(23, 26, 20, 6), 2, 2);
        break;
    }
    case ToolIcon::Reserve: {
        p.setPen(QPen(kInk, 2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(6, 10, 36, 32), 3, 3);
        p.setBrush(QColor(210, 70, 60));
        // Coloured header band over the top of the page; the ring posts drawn next overlap it.
        p.drawRect(QRectF(6, 10, 36, 9));
        p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(15, 6), QPointF(15, 13));
        p.drawLine(QPointF(33, 6), QPointF(33, 13));
        p.setPen(QPen(QColor(40, 150, 70), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Green tick on the page body.
        p.drawPolyline(QPolygonF({QPointF(15, 30), QPointF(21, 36), QPointF(33, 24)}));
        break;
    }
    case ToolIcon::CheckIn: {
        // A key.
        p.setPen(QPen(QColor(170, 120, 20), 2));
        p.setBrush(QColor(240, 190, 60));
        // Gold disc of radius 10 with a white hole 2 units left of its centre; the shaft and two
        // teeth of 7 and 5 units follow as rectangles.
        p.drawEllipse(QPointF(15, 24), 10, 10);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(13, 24), 3.5, 3.5);
        p.setBrush(QColor(240, 190, 60));
        p.drawRect(QRectF(24, 21, 20, 6));
        p.drawRect(QRectF(35, 27, 4, 7));
        p.drawRect(QRectF(40, 27, 4, 5));
        break;
    }
    case ToolIcon::Consume: {
        // A tray with a plus.
        p.setPen(QPen(kInk, 2));
        p.setBrush(QColor(230, 230, 235));
        // Angles are in sixteenths of a degree, so 0 to 180*16 is the upper half circle. Its flat
        // side lies on y 29, where the next line draws a wider rim.
        p.drawChord(QRectF(6, 14, 30, 30), 0, 180 * 16);
        p.drawLine(QPointF(3, 29), QPointF(39, 29));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 150, 70));
        // Green badge over the dome's lower right, crossed by a white plus of two 10-unit strokes.
        p.drawEllipse(QPointF(36, 36), 9, 9);
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(36, 31), QPointF(36, 41));
        p.drawLine(QPointF(31, 36), QPointF(41, 36));
        break;
    }
    case ToolIcon::CheckOut: {
        // A bill and coins.
        p.setPen(QPen(kInk, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 5, 24, 34));
        p.setPen(QPen(QColor(120, 130, 150), 2));
        // Four text lines at y 12, 18, 24 and 30 inside the bill.
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(12, 12 + i * 6), QPointF(28, 12 + i * 6));
        p.setPen(QPen(QColor(170, 120, 20), 1.5));
        p.setBrush(QColor(240, 190, 60));
        p.drawEllipse(QPointF(34, 36), 9, 9);
        p.setPen(QPen(QColor(150, 100, 10), 2));
        // The 18-unit square is centred on the coin at (34,36), so the sign sits in the middle of
        // the coin.
        p.drawText(QRectF(25, 27, 18, 18), Qt::AlignCenter, QStringLiteral("¥"));
        break;
    }
    case ToolIcon::Handover:
        // Two smaller figures at scale 0.9, with a thinner arrow of width 3 running between them.
        drawPerson(p, {13, 26}, 0.9, QColor(60, 110, 180));
        drawPerson(p, {35, 26}, 0.9, QColor(200, 120, 30));
        drawArrow(p, {14, 42}, {34, 42}, QColor(40, 150, 70), 3);
        break;
    case ToolIcon::Help: {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(50, 120, 200));
        p.drawEllipse(QPointF(24, 24), 19, 19);
        QFont f = p.font();
        // 28 is in the 48-unit space; the painter's scale shrinks the glyph together with the
        // icon.
        f.setPixelSize(28);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(5, 5, 38, 38), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case ToolIcon::Close: {
        p.setPen(QPen(QColor(200, 60, 50), 4.5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // A 300-degree arc starting at 120 degrees leaves a 60-degree gap centred on the top, and
        // the vertical stroke fills that gap.
        p.drawArc(QRectF(8, 9, 32, 32), 120 * 16, 300 * 16);
        p.drawLine(QPointF(24, 5), QPointF(24, 24));
        break;
    }
    }
}

} // namespace

// Puts three drawn sizes into one icon, so the 32-pixel tool bar and other places can use a drawn
// size close to theirs.
QIcon toolIcon(ToolIcon kind)
{
    QIcon icon;
    for (int size : {48, 32, 24}) {
        QPixmap pixmap(size, size);
        // Cleared to transparent first, because the pictures leave their corners unpainted.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        // Maps the 48-unit space onto this pixmap: at 32 pixels, a point at (24,24) lands on
        // (16,16).
        p.scale(size / 48.0, size / 48.0);
        paint(p, kind);
        // Painting is ended before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace hotel
