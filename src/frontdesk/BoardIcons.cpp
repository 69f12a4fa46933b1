/*
 * Draws the room-state tiles for the board. roomStatusPicture folds any status code into one of
 * seven pictures, tileColour gives that picture its colour, and paintTile draws shadow, gradient
 * tile, gloss and pictogram in a 48-unit space. roomStatusPixmap scales that space to the
 * requested edge and keeps each result in a static cache keyed by size and picture. roomStatusIcon
 * builds on those pixmaps, adds a ringed Selected pixmap, and caches one icon per picture. Neither
 * cache is ever cleared.
 */
#include "frontdesk/BoardIcons.h"

#include "data/Session.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace hotel {

namespace {

// The picture for any code outside Vacant..Repair. tileColour and paintTile reach it only through
// their default branches, which give a slate tile and a question mark.
constexpr int kOtherPicture = 6;

// One colour per state, chosen to tell the states apart at a glance (and in grey scale by the pictogram).
QColor tileColour(int picture)
{
    // Takes a folded picture, not a raw status, so 6 and every unknown code land on the default
    // colour.
    switch (picture) {
    case RoomStatus::Vacant: return QColor(0x2e, 0x9d, 0x57);     // green: ready for guests
    case RoomStatus::Reserved: return QColor(0xe0, 0x93, 0x14);   // amber: guest expected
    case RoomStatus::Occupied: return QColor(0xd1, 0x43, 0x3f);   // red: taken
    case RoomStatus::CheckedOut: return QColor(0x35, 0x78, 0xd0); // blue: to be made up
    case RoomStatus::OwnUse: return QColor(0x86, 0x57, 0xbf);     // purple: the hotel's own
    case RoomStatus::Repair: return QColor(0x6b, 0x74, 0x80);     // grey: out of order
    default: return QColor(0x3a, 0x43, 0x52);                     // slate: unknown code
    }
}

// Every pictogram, the badge's fill and the bed are drawn in this white on the coloured tile.
const QColor kGlyph(255, 255, 255);

// The bed every guest-room state shares: headboard, mattress, pillow, legs. Coordinates are in a
// 48-unit tile.
void drawBed(QPainter &p, bool guestInBed, bool rumpled)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyph);
    p.drawRoundedRect(QRectF(8, 17, 4, 20), 1.5, 1.5);      // headboard
    p.drawRoundedRect(QRectF(36.5, 26, 3.5, 11), 1.2, 1.2); // footboard
    p.drawRoundedRect(QRectF(12, 28, 25, 5), 1.2, 1.2);     // mattress
    p.drawRect(QRectF(12, 32, 2.2, 5));                     // legs
    p.drawRect(QRectF(34.5, 32, 2.2, 5));
    p.drawRoundedRect(QRectF(13, 22.5, 8, 4.6), 2.3, 2.3); // pillow
    // guestInBed wins when both flags are set. Occupied gets a head and a curved blanket,
    // CheckedOut a wavy sheet, and the other bed states a folded blanket.
    if (guestInBed) {
        p.drawEllipse(QPointF(17.2, 20.2), 3.6, 3.6); // head on the pillow
        QPainterPath blanket;
        blanket.moveTo(20, 28.5);
        blanket.cubicTo(22, 21.5, 31, 21.5, 36.5, 25.5);
        blanket.lineTo(36.5, 28.5);
        blanket.closeSubpath();
        p.drawPath(blanket);
    } else if (rumpled) {
        QPainterPath sheet;
        sheet.moveTo(21, 28.5);
        sheet.cubicTo(23, 24.5, 25.5, 27.5, 28, 25);
        sheet.cubicTo(30.5, 22.5, 33, 27, 36.5, 24.5);
        sheet.lineTo(36.5, 28.5);
        sheet.closeSubpath();
        p.drawPath(sheet);
    } else {
        p.drawRoundedRect(QRectF(22, 25.5, 14.5, 3.5), 1, 1); // folded blanket
    }
}

// A small round badge in the upper right corner that carries the state's mark.
void drawBadge(QPainter &p, const QColor &tile)
{
    // The badge is centred at (35,13) with radius 7. The check mark, clock hands and arrow are
    // drawn inside it in the tile's colour, so they must follow this call.
    p.setPen(QPen(tile.darker(125), 1.2));
    p.setBrush(kGlyph);
    p.drawEllipse(QPointF(35, 13), 7, 7);
}

void drawCheckMark(QPainter &p, const QColor &ink)
{
    p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(31.6, 13.2), QPointF(34.2, 15.9), QPointF(38.6, 10.4)}));
}

void drawClock(QPainter &p, const QColor &ink)
{
    // No clock face is drawn: the badge circle serves as one. Both hands start at its centre
    // (35,13).
    p.setPen(QPen(ink, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(35, 13), QPointF(35, 8.8));
    p.drawLine(QPointF(35, 13), QPointF(38.2, 14.6));
}

void drawLeavingArrow(QPainter &p, const QColor &ink)
{
    p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(31, 13), QPointF(38.5, 13));
    p.drawPolyline(QPolygonF({QPointF(35.6, 10), QPointF(38.6, 13), QPointF(35.6, 16)}));
}

void drawKey(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyph);
    // Two concentric circles filled odd-even leave a ring, and the tile shows through its 3.4-unit
    // hole.
    QPainterPath bow;
    bow.addEllipse(QPointF(16, 24), 8, 8);
    bow.addEllipse(QPointF(16, 24), 3.4, 3.4);
    bow.setFillRule(Qt::OddEvenFill);
    p.drawPath(bow);
    p.drawRoundedRect(QRectF(22, 22, 19, 4.2), 1.4, 1.4); // shaft
    p.drawRect(QRectF(33.5, 25.5, 3, 6));                 // bit
    p.drawRect(QRectF(38, 25.5, 3, 4.5));
}

void drawWrench(QPainter &p)
{
    // save/restore keeps the translate and rotate from leaking into later drawing. The wrench is
    // built around the tile centre (24,24), and a rectangle is cut out of its round head to open
    // the jaw.
    p.save();
    p.translate(24, 24);
    p.rotate(-45);
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyph);
    QPainterPath wrench;
    wrench.addRoundedRect(QRectF(-3, -4, 6, 21), 2.5, 2.5); // handle
    QPainterPath head;
    head.addEllipse(QPointF(0, -8), 8, 8);
    wrench = wrench.united(head);
    QPainterPath jaw;
    jaw.addRect(QRectF(-3.2, -17.5, 6.4, 9.5)); // the open jaw
    wrench = wrench.subtracted(jaw);
    p.drawPath(wrench);
    p.restore();
}

void drawQuestion(QPainter &p)
{
    // The hook is a thick stroked curve with no fill, and the dot below it is a filled circle.
    p.setPen(QPen(kGlyph, 4.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath hook;
    hook.moveTo(17.5, 18.5);
    hook.cubicTo(17.5, 11, 30.5, 11, 30.5, 18.5);
    hook.cubicTo(30.5, 23.5, 24, 23.5, 24, 29);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(kGlyph);
    p.drawEllipse(QPointF(24, 36), 2.9, 2.9);
}

void paintTile(QPainter &p, int picture)
{
    // Drawing order is shadow, tile, gloss, then pictogram, so each layer paints over the one
    // before.
    const QColor base = tileColour(picture);
    p.setRenderHint(QPainter::Antialiasing);

    // A soft shadow, then the tile with a light from above.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    // The shadow is the tile's rectangle moved 1 unit right and 2 down at alpha 45, so it shows
    // only below and to the right.
    p.drawRoundedRect(QRectF(3.5, 4.5, 42, 42), 8, 8);
    QLinearGradient fill(0, 2, 0, 45);
    fill.setColorAt(0, base.lighter(135));
    fill.setColorAt(1, base.darker(108));
    p.setBrush(fill);
    p.setPen(QPen(base.darker(135), 1.2));
    p.drawRoundedRect(QRectF(2.5, 2.5, 42, 42), 8, 8);
    // Gloss on the upper half.
    QLinearGradient gloss(0, 3, 0, 22);
    gloss.setColorAt(0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(3.5, 3.5, 40, 19), 7, 7);

    // Only Vacant, Reserved and CheckedOut get the round badge. Occupied is told apart by the
    // guest in bed, OwnUse by the key and Repair by the wrench, and any other picture draws a
    // question mark.
    switch (picture) {
    case RoomStatus::Vacant:
        drawBed(p, false, false);
        drawBadge(p, base);
        drawCheckMark(p, base);
        break;
    case RoomStatus::Reserved:
        drawBed(p, false, false);
        drawBadge(p, base);
        drawClock(p, base.darker(115));
        break;
    case RoomStatus::Occupied: drawBed(p, true, false); break;
    case RoomStatus::CheckedOut:
        drawBed(p, false, true);
        drawBadge(p, base);
        drawLeavingArrow(p, base);
        break;
    case RoomStatus::OwnUse: drawKey(p); break;
    case RoomStatus::Repair: drawWrench(p); break;
    default: drawQuestion(p); break;
    }
}

} // namespace

QColor roomStatusColour(int status)
{
    // The code is folded first, so an unknown code gets the default slate colour.
    return tileColour(roomStatusPicture(status));
}

int roomStatusPicture(int status)
{
    // This relies on the RoomStatus codes running without gaps from 0 to 5. For example, 3 gives
    // 3, while -1 or 9 gives 6.
    return status >= RoomStatus::Vacant && status <= RoomStatus::Repair ? status : kOtherPicture;
}

QPixmap roomStatusPixmap(int status, int size)
{
    // The key is the size shifted left 8 bits, with the picture (at most 6) in the low byte. For
    // example, size 48 with picture 2 gives 48*256+2 = 12290.
    static QHash<quint64, QPixmap> cache;
    const int picture = roomStatusPicture(status);
    const quint64 key = (static_cast<quint64>(size) << 8) | static_cast<quint64>(picture);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    QPixmap pixmap(size, size);
    // A transparent start lets the rounded corners and the shadow show whatever lies beneath the
    // icon.
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        // Maps the 48-unit drawing onto the requested edge. At size 34 the factor is 34/48 ≈
        // 0.708.
        p.scale(size / 48.0, size / 48.0);
        paintTile(p, picture);
    }
    cache.insert(key, pixmap);
    return pixmap;
}

QIcon roomStatusIcon(int status)
{
    // Keyed by picture, so every unknown status code shares the one question-mark icon.
    static QHash<int, QIcon> icons;
    const int picture = roomStatusPicture(status);
    auto it = icons.constFind(picture);
    if (it != icons.constEnd())
        return *it;
    // picture is passed where a status is expected. That is sound because folding is idempotent:
    // 0..5 stay as they are and 6 folds to 6.
    QIcon icon(roomStatusPixmap(picture, 48));
    // Selected, the tile keeps its colours and gets a ring, instead of the style's washed-out tint.
    QPixmap selected = roomStatusPixmap(picture, 48);
    {
        QPainter p(&selected);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x1f, 0x5f, 0xbf), 2.4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.4, 1.4, 45.2, 45.2), 9, 9);
    }
    // The plain tile serves the Normal mode and the ringed copy the Selected mode.
    icon.addPixmap(selected, QIcon::Selected);
    icons.insert(picture, icon);
    return icon;
}

} // namespace hotel
