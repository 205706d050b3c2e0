/*
 * Paints the program's vector artwork with QPainter: the navigation page's task tiles and report
 * buttons, a divider, the page background, a hand cursor, and the tool-bar and program icons. Each
 * public painter wraps its work in save/restore, so the caller's pen, brush, hints and transform
 * come back unchanged. A task tile is a gradient rounded square whose glyph is drawn by helper
 * functions in a 100-unit design square, which paintTaskTile scales onto the tile. Colours are
 * picked per TaskPicture or ReportFamily by switch tables. Icons are rendered at several pixel
 * sizes through vectorIcon and gathered into one QIcon.
 */
#include "core/ui/navartwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRadialGradient>

#include <cmath>

using namespace Qt::StringLiterals;

namespace jxc::artwork {

namespace {

// Gradient ends for a task tile. paintTaskTile runs its fill from top at the tile's upper edge to
// bottom at its lower edge, and it passes bottom to the glyph as the tint for shadows and strokes.
struct TileColours {
    QColor top;
    QColor bottom;
};

// Picks the pair by switch. A TaskPicture value outside the listed cases leaves the switch and
// gets the grey pair at the end.
TileColours tileColours(TaskPicture picture)
{
    switch (picture) {
    case TaskPicture::SalesBill:
        return {QColor(0x4a, 0x8b, 0xe8), QColor(0x23, 0x5a, 0xb8)};
    case TaskPicture::SalesReturn:
        return {QColor(0x5f, 0x7f, 0xe6), QColor(0x3a, 0x4f, 0xb9)};
    case TaskPicture::Receipt:
        return {QColor(0xf4, 0xb0, 0x3e), QColor(0xd9, 0x7f, 0x16)};
    case TaskPicture::Till:
        return {QColor(0xf0, 0x72, 0x55), QColor(0xc9, 0x41, 0x2d)};
    case TaskPicture::StockLedger:
        return {QColor(0x35, 0xb3, 0xa8), QColor(0x1a, 0x7e, 0x76)};
    case TaskPicture::MonthEnd:
        return {QColor(0x99, 0x74, 0xdd), QColor(0x66, 0x42, 0xb3)};
    case TaskPicture::PurchaseBill:
        return {QColor(0x4c, 0xbb, 0x66), QColor(0x28, 0x88, 0x42)};
    case TaskPicture::PurchaseReturn:
        return {QColor(0x6c, 0xb8, 0x4a), QColor(0x46, 0x8a, 0x2b)};
    case TaskPicture::Payment:
        return {QColor(0xe8, 0x93, 0x3a), QColor(0xbf, 0x66, 0x1b)};
    }
    // Reached only when no case matched, so even an unexpected picture still gets a tile that can
    // be drawn.
    return {Qt::gray, Qt::darkGray};
}

const QColor kWhite(0xff, 0xff, 0xff);
const QColor kPaper(0xfb, 0xfc, 0xff);
const QColor kInk(0x5a, 0x6a, 0x85);
const QColor kGold(0xff, 0xcf, 0x4a);
const QColor kGoldDark(0xc8, 0x8a, 0x12);

// The pixel size is rounded and clamped to at least 1, so a tiny rect still asks for a positive
// size. For example, side 3 gives 0.39 from the tile caption factor; that rounds to 0 and becomes
// 1.
QFont captionFont(qreal pixelSize, bool bold)
{
    QFont f(u"黑体"_s);
    f.setPixelSize(qMax(1, qRound(pixelSize)));
    f.setBold(bold);
    return f;
}

// A soft shadow under a glyph part, drawn in the tile's own coordinates.
void softShadow(QPainter &p, const QPainterPath &path, const QColor &tile)
{
    // Fills the path offset by (1.6, 2.2) in whatever coordinates the caller has set up, using a
    // translucent, darker shade of the tile. save/restore keeps that offset from moving the
    // drawing that follows. Callers draw the shadow before the part itself, so the part covers all
    // of it except the offset rim.
    p.save();
    p.translate(1.6, 2.2);
    QColor c = tile.darker(160);
    c.setAlpha(110);
    p.fillPath(path, c);
    p.restore();
}

QPainterPath roundRect(qreal x, qreal y, qreal w, qreal h, qreal r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

// A sheet of paper with a folded corner and ruled lines (documents).
void drawDocument(QPainter &p, const QColor &tile, qreal x, qreal y, qreal w, qreal h)
{
    // The top-right corner is cut off by fold, 28% of the width (13.44 for the sales bill's w =
    // 48). The other three corners are rounded with 3-unit quadratic curves.
    const qreal fold = w * 0.28;
    QPainterPath sheet;
    sheet.moveTo(x + 3, y);
    sheet.lineTo(x + w - fold, y);
    sheet.lineTo(x + w, y + fold);
    sheet.lineTo(x + w, y + h - 3);
    sheet.quadTo(x + w, y + h, x + w - 3, y + h);
    sheet.lineTo(x + 3, y + h);
    sheet.quadTo(x, y + h, x, y + h - 3);
    sheet.lineTo(x, y + 3);
    sheet.quadTo(x, y, x + 3, y);
    softShadow(p, sheet, tile);
    p.fillPath(sheet, kPaper);

    // The turned-over flap is a triangle in the cut corner with a small curve at its inner point,
    // painted over the sheet.
    QPainterPath corner;
    corner.moveTo(x + w - fold, y);
    corner.lineTo(x + w - fold, y + fold - 2);
    corner.quadTo(x + w - fold, y + fold, x + w - fold + 2, y + fold);
    corner.lineTo(x + w, y + fold);
    corner.closeSubpath();
    p.fillPath(corner, QColor(0xd6, 0xde, 0xec));

    // A thicker heading stroke in a lighter tile shade stops 4 units short of the fold. The ruled
    // lines below use a fixed pen.
    p.setPen(QPen(tile.lighter(110), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x + 7, y + 10), QPointF(x + w - fold - 4, y + 10));
    p.setPen(QPen(QColor(0xb8, 0xc4, 0xd8), 2.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 4; ++i) {
        const qreal ly = y + 22 + i * 9;
        if (ly > y + h - 6)
            break;
        p.drawLine(QPointF(x + 7, ly), QPointF(x + w - 7 - (i % 2) * 8, ly));
    }
}

// A round badge with a white arrow; `back` curls the arrow back (returns).
void drawArrowBadge(QPainter &p, qreal cx, qreal cy, qreal r, const QColor &fill, bool back)
{
    // The badge's shadow is a fixed translucent black circle offset by (1.2, 1.8), not a shade of
    // the tile as softShadow would give.
    QPainterPath circle;
    circle.addEllipse(QPointF(cx, cy), r, r);
    p.save();
    p.translate(1.2, 1.8);
    p.fillPath(circle, QColor(0, 0, 0, 60));
    p.restore();
    // The gradient centre lies up and left of the middle and its radius is 1.4 r, so the badge is
    // lightest toward its upper left. A 2.2-wide white pen then rings the edge.
    QRadialGradient g(QPointF(cx - r * 0.3, cy - r * 0.35), r * 1.4);
    g.setColorAt(0, fill.lighter(125));
    g.setColorAt(1, fill);
    p.fillPath(circle, g);
    p.setPen(QPen(kWhite, 2.2));
    p.drawEllipse(QPointF(cx, cy), r, r);

    // The arrow's stroke width scales with the badge at 0.28 r, which is 4.76 for the sales bill's
    // r = 17. NoBrush stops drawPath from filling the curled arrow's area.
    p.setPen(QPen(kWhite, r * 0.28, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Forward is a straight shaft with a chevron pointing right. Back is a path that runs right,
    // curves down and returns left, with a left-pointing chevron at its upper-left end.
    if (!back) {
        p.drawLine(QPointF(cx - r * 0.5, cy), QPointF(cx + r * 0.45, cy));
        p.drawPolyline(QPolygonF(
            {QPointF(cx + r * 0.05, cy - r * 0.42), QPointF(cx + r * 0.5, cy), QPointF(cx + r * 0.05, cy + r * 0.42)}));
    } else {
        QPainterPath arc;
        arc.moveTo(cx - r * 0.45, cy - r * 0.2);
        arc.lineTo(cx + r * 0.15, cy - r * 0.2);
        arc.cubicTo(cx + r * 0.65, cy - r * 0.2, cx + r * 0.65, cy + r * 0.45, cx + r * 0.15, cy + r * 0.45);
        arc.lineTo(cx - r * 0.2, cy + r * 0.45);
        p.drawPath(arc);
        p.drawPolyline(QPolygonF({QPointF(cx - r * 0.12, cy - r * 0.55), QPointF(cx - r * 0.5, cy - r * 0.2),
                                  QPointF(cx - r * 0.12, cy + r * 0.15)}));
    }
}

// A stack of coins seen from the side, the top one showing "¥".
void drawCoins(QPainter &p, const QColor &tile, qreal cx, qreal baseY, int count, qreal rx)
{
    // The ellipse half-height ry and the coin thickness step both follow rx; with the receipt's rx
    // = 20 they are 7.2 and 6.8. Coin i sits i·step above baseY. Each coin is drawn as a side band
    // and then its top ellipse, bottom coin first, so every higher coin covers the one below it.
    const qreal ry = rx * 0.36;
    const qreal step = rx * 0.34;
    for (int i = 0; i < count; ++i) {
        const qreal cy = baseY - i * step;
        QPainterPath side;
        side.moveTo(cx - rx, cy - step);
        side.lineTo(cx - rx, cy);
        side.arcTo(QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry), 180, 180);
        side.lineTo(cx + rx, cy - step);
        side.closeSubpath();
        // Only the bottom coin casts a shadow; the coins above rest on it.
        if (i == 0)
            softShadow(p, side, tile);
        p.fillPath(side, kGoldDark);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(0xa8, 0x6d, 0x0a), 1.2));
        p.drawPath(side);
        QPainterPath top;
        top.addEllipse(QRectF(cx - rx, cy - step - ry, 2 * rx, 2 * ry));
        p.fillPath(top, kGold);
        p.drawPath(top);
    }
    // This is the centre of the top coin's upper face. For count 4, baseY 80 and step 6.8 it is 80
    // − 3·6.8 − 6.8 = 52.8.
    const qreal topY = baseY - (count - 1) * step - step;
    p.setPen(QPen(QColor(0xa8, 0x6d, 0x0a), 2.0, Qt::SolidLine, Qt::RoundCap));
    // "¥" drawn as strokes so it needs no font.
    const qreal s = ry * 0.75;
    // Two diagonals meet at that centre, a stem runs down from it, and one crossbar is drawn just
    // below the meeting point; all are sized from s (5.4 when ry is 7.2).
    p.drawLine(QPointF(cx - s * 0.8, topY - s * 0.7), QPointF(cx, topY));
    p.drawLine(QPointF(cx + s * 0.8, topY - s * 0.7), QPointF(cx, topY));
    p.drawLine(QPointF(cx, topY), QPointF(cx, topY + s * 0.8));
    p.drawLine(QPointF(cx - s * 0.6, topY + s * 0.05), QPointF(cx + s * 0.6, topY + s * 0.05));
}

// A paper bank note with a round seal.
void drawBanknote(QPainter &p, const QColor &tile, qreal x, qreal y, qreal w, qreal h, qreal angle)
{
    // Rotates about the note's centre, so the note is built centred on the origin. The shadow
    // offset therefore applies in the rotated frame, and restore undoes the rotation for the
    // caller.
    p.save();
    p.translate(x + w / 2, y + h / 2);
    p.rotate(angle);
    const QPainterPath note = roundRect(-w / 2, -h / 2, w, h, 3);
    softShadow(p, note, tile);
    QLinearGradient g(0, -h / 2, 0, h / 2);
    g.setColorAt(0, QColor(0xe9, 0xf7, 0xe4));
    g.setColorAt(1, QColor(0xc6, 0xe8, 0xbd));
    p.fillPath(note, g);
    p.setPen(QPen(QColor(0x5c, 0x9a, 0x4e), 1.6));
    // Adds an inner border inset 3 units and a round seal of radius 0.26 h at the centre.
    p.drawPath(roundRect(-w / 2 + 3, -h / 2 + 3, w - 6, h - 6, 2));
    p.setBrush(QColor(0x7c, 0xbb, 0x6c));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(0, 0), h * 0.26, h * 0.26);
    p.setBrush(Qt::NoBrush);
    p.restore();
}

// The sales bill and its return share one picture; back changes only the badge's colour and curls
// its arrow.
void drawSalesBill(QPainter &p, const QColor &tile, bool back)
{
    // Coordinates here and in the other glyph helpers are in the 100-unit square that
    // paintTaskTile scales onto the tile.
    drawDocument(p, tile, 20, 14, 48, 66);
    drawArrowBadge(p, 68, 66, 17, back ? QColor(0xef, 0x6b, 0x4f) : QColor(0x2f, 0xb5, 0x6a), back);
}

void drawReceipt(QPainter &p, const QColor &tile)
{
    // The note is tilted −12 degrees. The coin stack is drawn after it, so the coins overlap the
    // note.
    drawBanknote(p, tile, 18, 18, 50, 28, -12);
    drawCoins(p, tile, 56, 80, 4, 20);
    // Arrow coming in from the top left.
    p.setPen(QPen(kWhite, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The incoming arrow is a shaft plus a chevron head meeting at (30, 72).
    p.drawLine(QPointF(20, 56), QPointF(30, 72));
    p.drawPolyline(QPolygonF({QPointF(20, 70), QPointF(30, 72), QPointF(33, 62)}));
}

void drawPayment(QPainter &p, const QColor &tile)
{
    // A wallet with a note leaving it.
    drawBanknote(p, tile, 34, 12, 46, 26, 14);
    // The wallet is drawn after the note, so its body covers whatever part of the tilted note
    // reaches below y 36.
    QPainterPath wallet = roundRect(14, 36, 66, 46, 7);
    softShadow(p, wallet, tile);
    QLinearGradient g(0, 36, 0, 82);
    g.setColorAt(0, QColor(0x8a, 0x5a, 0x36));
    g.setColorAt(1, QColor(0x6a, 0x3f, 0x22));
    p.fillPath(wallet, g);
    // Dashed stitching runs 4 units inside the wallet's edge. The flap and its gold stud sit at
    // the right.
    p.setPen(QPen(QColor(0xb7, 0x86, 0x5a), 1.6, Qt::DashLine));
    p.drawPath(roundRect(18, 40, 58, 38, 5));
    QPainterPath flap = roundRect(50, 50, 34, 18, 5);
    p.fillPath(flap, QColor(0x9c, 0x69, 0x40));
    p.setPen(Qt::NoPen);
    p.setBrush(kGold);
    p.drawEllipse(QPointF(60, 59), 4.2, 4.2);
    p.setBrush(Qt::NoBrush);
    // The outgoing arrow points up and right, with its head at (32, 14).
    p.setPen(QPen(kWhite, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(20, 26), QPointF(32, 14));
    p.drawPolyline(QPolygonF({QPointF(22, 13), QPointF(32, 14), QPointF(33, 24)}));
}

void drawTill(QPainter &p, const QColor &tile)
{
    // Display on a stand.
    QPainterPath display = roundRect(46, 12, 34, 18, 3);
    // Each part gets its own softShadow just before its fill, so a later part's shadow falls on
    // the parts drawn before it.
    softShadow(p, display, tile);
    p.fillPath(display, QColor(0x34, 0x3b, 0x4a));
    p.fillPath(roundRect(49, 15, 28, 12, 2), QColor(0x7d, 0xe3, 0xa8));
    p.setPen(QPen(QColor(0x1f, 0x6b, 0x45), 1.8));
    p.drawLine(QPointF(52, 21), QPointF(74, 21));
    p.fillRect(QRectF(60, 30, 6, 8), QColor(0x5b, 0x63, 0x74));

    // Body with keys.
    QPainterPath body;
    // The body is a trapezoid, 56 wide at the top (x 22–78) and 72 wide at the bottom (x 14–86).
    body.moveTo(22, 38);
    body.lineTo(78, 38);
    body.lineTo(86, 70);
    body.lineTo(14, 70);
    body.closeSubpath();
    softShadow(p, body, tile);
    QLinearGradient g(0, 38, 0, 70);
    g.setColorAt(0, QColor(0xf4, 0xf6, 0xfa));
    g.setColorAt(1, QColor(0xd2, 0xd8, 0xe4));
    p.fillPath(body, g);
    p.setPen(Qt::NoPen);
    // Three rows of five keys, 9.6 apart across and 8.4 apart down. Each row starts 2.4 further
    // left than the one above, and the key in the last column (c == 4) takes its own colour.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c) {
            const qreal kx = 26 + c * 9.6 - r * 2.4 + (r == 0 ? 0 : 0);
            const qreal ky = 43 + r * 8.4;
            p.setBrush(c == 4 ? QColor(0xef, 0x6b, 0x4f) : QColor(0x6b, 0x77, 0x8f));
            p.drawRoundedRect(QRectF(kx, ky, 7, 5.2), 1.5, 1.5);
        }
    // Cash drawer.
    QPainterPath drawer = roundRect(10, 70, 80, 14, 3);
    p.fillPath(drawer, QColor(0x4a, 0x52, 0x63));
    p.fillPath(roundRect(40, 75, 20, 4, 2), kGold);
    p.setBrush(Qt::NoBrush);
}

void drawStock(QPainter &p, const QColor &tile)
{
    // Draws one carton: its shadow, a gradient front and an outline, then a lighter tape strip 8
    // wide down the top 42% of the centre and a short label stroke near the bottom left. The
    // lambda captures p and tile by reference.
    auto box = [&](qreal x, qreal y, qreal w, qreal h) {
        QPainterPath front = roundRect(x, y, w, h, 2);
        softShadow(p, front, tile);
        QLinearGradient g(0, y, 0, y + h);
        g.setColorAt(0, QColor(0xe9, 0xc0, 0x84));
        g.setColorAt(1, QColor(0xcf, 0x9a, 0x5a));
        p.fillPath(front, g);
        p.setPen(QPen(QColor(0xa8, 0x72, 0x36), 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawPath(front);
        p.fillRect(QRectF(x + w / 2 - 4, y, 8, h * 0.42), QColor(0xf6, 0xe2, 0xbf));
        p.setPen(QPen(QColor(0xa8, 0x72, 0x36), 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(x + 6, y + h - 7), QPointF(x + 16, y + h - 7));
    };
    // Two cartons stand side by side on the bottom row and a third sits on top straddling them (x
    // 32–66). The top one is drawn last, so its shadow falls on the lower two.
    box(14, 50, 34, 32);
    box(50, 50, 34, 32);
    box(32, 18, 34, 32);
    // A clipboard tick: the ledger agrees with the shelf.
    QPainterPath tag;
    // A white disc with a tick in a darker tile shade, at the upper right.
    tag.addEllipse(QPointF(76, 26), 12, 12);
    p.fillPath(tag, kWhite);
    p.setPen(QPen(tile.darker(115), 3.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(70, 26), QPointF(74.5, 30.5), QPointF(82, 21.5)}));
}

void drawCalendar(QPainter &p, const QColor &tile)
{
    QPainterPath page = roundRect(16, 18, 60, 62, 6);
    softShadow(p, page, tile);
    p.fillPath(page, kPaper);
    // The header needs rounded top corners but a square bottom. It is built from a rounded rect of
    // height 17 plus a plain rect over its lower 7 units (y 28–35); WindingFill and simplified()
    // merge the two into one outline before it is filled.
    QPainterPath head;
    head.addRoundedRect(QRectF(16, 18, 60, 17), 6, 6);
    head.addRect(QRectF(16, 28, 60, 7));
    head.setFillRule(Qt::WindingFill);
    p.fillPath(head.simplified(), QColor(0xef, 0x5a, 0x5a));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4a, 0x4f, 0x5c));
    p.drawRoundedRect(QRectF(28, 11, 5, 14), 2.5, 2.5);
    p.drawRoundedRect(QRectF(59, 11, 5, 14), 2.5, 2.5);
    // A 4×5 grid of day cells, 10.4 apart across and 9.4 apart down. Only the last cell (row 3,
    // column 4) takes the header's colour.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            p.setBrush(r == 3 && c == 4 ? QColor(0xef, 0x5a, 0x5a) : QColor(0xc3, 0xcb, 0xda));
            p.drawRoundedRect(QRectF(22 + c * 10.4, 40 + r * 9.4, 6.4, 5.6), 1.4, 1.4);
        }
    // Turning over to the next month.
    drawArrowBadge(p, 72, 70, 15, QColor(0xf4, 0xa2, 0x2c), false);
    p.setBrush(Qt::NoBrush);
}

void drawTruck(QPainter &p, const QColor &tile, bool back)
{
    // The cargo box gets three dividing lines, at x 20.5, 33 and 45.5.
    QPainterPath cargo = roundRect(8, 30, 50, 36, 3);
    softShadow(p, cargo, tile);
    QLinearGradient g(0, 30, 0, 66);
    g.setColorAt(0, kPaper);
    g.setColorAt(1, QColor(0xdc, 0xe3, 0xee));
    p.fillPath(cargo, g);
    p.setPen(QPen(QColor(0xc3, 0xcc, 0xdc), 1.4));
    for (int i = 1; i < 4; ++i)
        p.drawLine(QPointF(8 + i * 12.5, 34), QPointF(8 + i * 12.5, 62));

    QPainterPath cab;
    cab.moveTo(60, 40);
    cab.lineTo(76, 40);
    cab.lineTo(88, 54);
    cab.lineTo(88, 66);
    cab.lineTo(60, 66);
    cab.closeSubpath();
    softShadow(p, cab, tile);
    // back picks a slightly different cab colour as well as the returning badge drawn at the end.
    p.fillPath(cab, back ? QColor(0xf5, 0xd0, 0x5c) : QColor(0xff, 0xd7, 0x5e));
    QPainterPath window;
    window.moveTo(64, 44);
    window.lineTo(74.5, 44);
    window.lineTo(82, 53);
    window.lineTo(64, 53);
    window.closeSubpath();
    p.fillPath(window, QColor(0x9e, 0xd4, 0xf5));
    // The chassis strip is drawn before the wheels at x 22 and 74, so each wheel and its hub
    // overlap the strip.
    p.fillRect(QRectF(6, 64, 84, 5), QColor(0x4a, 0x52, 0x63));
    for (const qreal wx : {22.0, 74.0}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x30, 0x36, 0x42));
        p.drawEllipse(QPointF(wx, 71), 8, 8);
        p.setBrush(QColor(0xc9, 0xcf, 0xda));
        p.drawEllipse(QPointF(wx, 71), 3.4, 3.4);
    }
    p.setBrush(Qt::NoBrush);
    // The badge above the cargo shows a curled, returning arrow when back is set and a straight
    // one otherwise.
    if (back)
        drawArrowBadge(p, 30, 22, 14, QColor(0xef, 0x6b, 0x4f), true);
    else
        drawArrowBadge(p, 30, 22, 14, QColor(0x2f, 0x7f, 0xd6), false);
}

// Resets pen and brush so each picture starts with neither set, then dispatches on picture. A
// value outside the listed cases draws no glyph, leaving the bare tile.
void drawGlyph(QPainter &p, TaskPicture picture, const QColor &tile)
{
    // Outlines are drawn with drawPath, which must not fill with the tile's brush.
    p.setBrush(Qt::NoBrush);
    p.setPen(Qt::NoPen);
    switch (picture) {
    case TaskPicture::SalesBill:
        drawSalesBill(p, tile, false);
        break;
    case TaskPicture::SalesReturn:
        drawSalesBill(p, tile, true);
        break;
    case TaskPicture::Receipt:
        drawReceipt(p, tile);
        break;
    case TaskPicture::Till:
        drawTill(p, tile);
        break;
    case TaskPicture::StockLedger:
        drawStock(p, tile);
        break;
    case TaskPicture::MonthEnd:
        drawCalendar(p, tile);
        break;
    case TaskPicture::PurchaseBill:
        drawTruck(p, tile, false);
        break;
    case TaskPicture::PurchaseReturn:
        drawTruck(p, tile, true);
        break;
    case TaskPicture::Payment:
        drawPayment(p, tile);
        break;
    }
}

// Colours for one report family: the two gradient ends, the resting border, the caption text, and
// an accent used for the bar chart and the hover border.
struct FamilyColours {
    QColor light;
    QColor dark;
    QColor border;
    QColor text;
    QColor accent;
};

// A family outside the listed cases falls through to default-constructed colours.
FamilyColours familyColours(ReportFamily family)
{
    switch (family) {
    case ReportFamily::Sales:
        return {QColor(0xf1, 0xf6, 0xff), QColor(0xd5, 0xe5, 0xfd), QColor(0x8e, 0xb3, 0xec), QColor(0x1d, 0x3f, 0x7a),
                QColor(0x35, 0x73, 0xd6)};
    case ReportFamily::Purchase:
        return {QColor(0xf0, 0xfa, 0xf2), QColor(0xd2, 0xee, 0xd8), QColor(0x8c, 0xc9, 0x9a), QColor(0x1c, 0x5a, 0x2e),
                QColor(0x2f, 0x9a, 0x4c)};
    case ReportFamily::Account:
        return {QColor(0xff, 0xf7, 0xec), QColor(0xfb, 0xe4, 0xc4), QColor(0xe8, 0xb9, 0x74), QColor(0x6e, 0x3f, 0x08),
                QColor(0xdc, 0x86, 0x1c)};
    }
    return {};
}

} // namespace

void paintTaskTile(QPainter &p, const QRectF &rect, TaskPicture picture, const QString &caption, bool hover,
                   bool pressed)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Sizes follow the rect's shorter side. For a 100×120 rect, side is 100, tileSide is 72,
    // radius is 14.4, and the tile sits 14 in from the left and 3 down from the top.
    const qreal side = qMin(rect.width(), rect.height());
    const qreal tileSide = side * 0.72;
    const qreal shift = pressed ? side * 0.012 : 0;
    // The tile is centred horizontally. Pressing moves it down and right by 1.2% of side (1.2 in
    // that example).
    const QRectF tile(rect.left() + (rect.width() - tileSide) / 2 + shift, rect.top() + side * 0.03 + shift, tileSide,
                      tileSide);
    const TileColours colours = tileColours(picture);
    const qreal radius = tileSide * 0.2;

    // Shadow beneath the tile.
    for (int i = 3; i >= 1; --i) {
        // Three translucent layers, widest and lowest first (i = 3). Each sits side·0.012·i below
        // the tile and is widened by 0.6·i at the sides and bottom, so where they overlap near the
        // tile the shadow is darkest. Hover raises the alpha from 14 to 22.
        QColor c(0x30, 0x40, 0x60, hover ? 22 : 14);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawRoundedRect(tile.translated(0, side * 0.012 * i).adjusted(-i * 0.6, 0, i * 0.6, i * 0.6), radius, radius);
    }
    // The vertical gradient runs from the top colour to the bottom colour, each lightened by 8% on
    // hover.
    QLinearGradient g(tile.topLeft(), tile.bottomLeft());
    g.setColorAt(0, hover ? colours.top.lighter(108) : colours.top);
    g.setColorAt(1, hover ? colours.bottom.lighter(108) : colours.bottom);
    p.setBrush(g);
    p.drawRoundedRect(tile, radius, radius);
    // A gloss over the upper half.
    QPainterPath gloss;
    // The gloss covers the tile inset by 1 and stops halfway down. Its white fades from alpha 70
    // at the top to 0 at the halfway line.
    gloss.addRoundedRect(tile.adjusted(1, 1, -1, -tileSide * 0.5), radius, radius);
    QLinearGradient gg(tile.topLeft(), QPointF(tile.left(), tile.top() + tileSide * 0.5));
    gg.setColorAt(0, QColor(255, 255, 255, 70));
    gg.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(gloss, gg);

    // Translating to the tile's corner and scaling by tileSide/100 maps the glyph's 100-unit
    // square onto the tile, at 0.72 per unit for a 72-pixel tile. The inner save/restore drops
    // that transform before the caption is drawn.
    p.save();
    p.translate(tile.topLeft());
    p.scale(tileSide / 100.0, tileSide / 100.0);
    drawGlyph(p, picture, colours.bottom);
    p.restore();

    // Caption under the tile.
    const QRectF text(rect.left(), tile.bottom() + side * 0.035, rect.width(), rect.bottom() - tile.bottom());
    p.setFont(captionFont(side * 0.13, true));
    // Hover draws the caption in a darkened bottom colour of the tile instead of the fixed text
    // colour.
    p.setPen(hover ? colours.bottom.darker(130) : QColor(0x2b, 0x33, 0x44));
    p.drawText(text, Qt::AlignHCenter | Qt::AlignTop, caption);
    p.restore();
}

void paintReportButton(QPainter &p, const QRectF &rect, ReportFamily family, const QString &caption, bool hover,
                       bool pressed)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const FamilyColours c = familyColours(family);
    // Inset by 1 on every side; pressing shifts the button 0.8 down and right.
    const QRectF r = rect.adjusted(1, 1, -1, -1).translated(pressed ? 0.8 : 0, pressed ? 0.8 : 0);
    // Corner radius is 0.32 of the inset height.
    const qreal radius = r.height() * 0.32;
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, hover ? c.light.lighter(102) : c.light);
    g.setColorAt(1, hover ? c.dark.darker(104) : c.dark);
    p.setBrush(g);
    // Hover swaps the border to the accent colour and thickens it from 1.0 to 1.6.
    p.setPen(QPen(hover ? c.accent : c.border, hover ? 1.6 : 1.0));
    p.drawRoundedRect(r, radius, radius);

    // A small bar chart at the left.
    const qreal h = r.height();
    const qreal bx = r.left() + h * 0.38;
    const qreal base = r.top() + h * 0.76;
    const qreal bw = h * 0.13;
    const qreal heights[3] = {0.28, 0.5, 0.38};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        QColor bar = c.accent;
        if (i == 1)
            bar = bar.darker(115);
        p.setBrush(bar);
        p.drawRoundedRect(QRectF(bx + i * bw * 1.45, base - h * heights[i], bw, h * heights[i]), bw * 0.3, bw * 0.3);
    }
    // A baseline under the bars, at least 1 wide, running from 0.4 bar widths before the first bar
    // to 4.3 widths after bx.
    p.setPen(QPen(c.accent.darker(125), qMax<qreal>(1.0, h * 0.04)));
    p.drawLine(QPointF(bx - bw * 0.4, base), QPointF(bx + bw * 4.3, base));

    // The text area starts 1.15 h in (34.5 for h = 30), past the chart's end at about 0.94 h. The
    // font is 0.46 h and bold only on hover.
    const QRectF text = r.adjusted(h * 1.15, 0, -h * 0.25, 0);
    p.setFont(captionFont(h * 0.46, hover));
    p.setPen(c.text);
    p.drawText(text, Qt::AlignCenter, caption);
    p.restore();
}

void paintDivider(QPainter &p, const QRectF &rect)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A vertical line through the rect's horizontal centre.
    const qreal x = rect.center().x();
    QLinearGradient g(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    // The colour is transparent at both ends and solid over the middle 70%, so the line fades out
    // at top and bottom.
    g.setColorAt(0, QColor(0xb8, 0xc6, 0xdd, 0));
    g.setColorAt(0.15, QColor(0xb8, 0xc6, 0xdd));
    g.setColorAt(0.85, QColor(0xb8, 0xc6, 0xdd));
    g.setColorAt(1, QColor(0xb8, 0xc6, 0xdd, 0));
    // The pen is a quarter of the rect's width, but never less than 1.
    p.setPen(QPen(QBrush(g), qMax<qreal>(1.0, rect.width() * 0.25)));
    p.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    p.restore();
}

void paintPageBackground(QPainter &p, const QRectF &rect)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect, Qt::white);
    // Two soft waves along the bottom edge.
    const qreal w = rect.width();
    const qreal h = rect.height();
    QPainterPath wave;
    wave.moveTo(rect.left(), rect.bottom() - h * 0.10);
    wave.cubicTo(rect.left() + w * 0.3, rect.bottom() - h * 0.18, rect.left() + w * 0.6, rect.bottom() - h * 0.02,
                 rect.right(), rect.bottom() - h * 0.12);
    wave.lineTo(rect.bottomRight());
    wave.lineTo(rect.bottomLeft());
    wave.closeSubpath();
    p.fillPath(wave, QColor(0xee, 0xf4, 0xfd));
    QPainterPath wave2;
    wave2.moveTo(rect.left(), rect.bottom() - h * 0.05);
    wave2.cubicTo(rect.left() + w * 0.35, rect.bottom() - h * 0.01, rect.left() + w * 0.7, rect.bottom() - h * 0.11,
                  rect.right(), rect.bottom() - h * 0.04);
    wave2.lineTo(rect.bottomRight());
    wave2.lineTo(rect.bottomLeft());
    wave2.closeSubpath();
    p.fillPath(wave2, QColor(0xe3, 0xed, 0xfb));
    p.restore();
}

QCursor handCursor()
{
    // Drawn at twice the size for sharp edges on high-density screens.
    const int size = 32;
    // The pixmap is 64×64 device pixels with a device pixel ratio of 2, so the path below is
    // written in 32-unit coordinates.
    QPixmap pix(size * 2, size * 2);
    pix.setDevicePixelRatio(2.0);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath hand;
    // Index finger pointing up, three folded fingers and the thumb.
    hand.moveTo(11, 2.5);
    hand.cubicTo(12.6, 1.2, 14.6, 1.8, 14.8, 4);
    hand.lineTo(14.8, 12.5);
    hand.cubicTo(15.2, 11, 18.4, 11, 18.6, 13);
    hand.cubicTo(19.2, 11.8, 22, 12, 22.2, 14);
    hand.cubicTo(22.8, 12.8, 25.8, 13.2, 25.8, 15.6);
    hand.lineTo(25.8, 21);
    hand.cubicTo(25.8, 25.5, 23.5, 28.5, 20, 29.5);
    hand.lineTo(14, 29.5);
    hand.cubicTo(11.5, 28.5, 9.8, 26.5, 8.5, 24);
    hand.lineTo(5, 18);
    hand.cubicTo(4, 16.2, 6.4, 14.6, 8, 16);
    hand.lineTo(11, 19);
    hand.lineTo(11, 4);
    hand.closeSubpath();
    p.setPen(QPen(Qt::black, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(hand);
    // Two short strokes from the knuckle bumps at x 18.6 and 22.2 separate the folded fingers.
    p.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18.6, 13.5), QPointF(18.6, 18));
    p.drawLine(QPointF(22.2, 14.5), QPointF(22.2, 18.5));
    p.end();
    // The hot spot is given as (13, 2), the fingertip's place in the 32-unit drawing.
    return QCursor(pix, 13, 2);
}

QIcon vectorIcon(std::initializer_list<int> sizes, qreal designSide, const std::function<void(QPainter &)> &paint)
{
    // For each size, paints onto a transparent size×size pixmap scaled by size/designSide, so
    // paint draws in design units; every pixmap is added to the one icon. An empty size list
    // yields an icon with no pixmaps.
    QIcon icon;
    for (const int size : sizes) {
        QPixmap pix(size, size);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / designSide, size / designSide);
        paint(p);
        p.end();
        icon.addPixmap(pix);
    }
    return icon;
}

QIcon toolIcon(ToolPicture picture)
{
    // Tool icons are rendered at 24, 32 and 48 pixels from a 100-unit design.
    return vectorIcon({24, 32, 48}, 100, [picture](QPainter &p) {
        QColor blue(0x2f, 0x6f, 0xd0);
        // The switch has no default, so a picture outside the listed cases leaves the pixmaps
        // transparent.
        switch (picture) {
        case ToolPicture::Navigation: {
            // A compass rose.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xe3, 0xee, 0xfd));
            p.drawEllipse(QPointF(50, 50), 44, 44);
            p.setPen(QPen(blue, 5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(50, 50), 42, 42);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xe5, 0x48, 0x3c));
            // Two triangles share the horizontal base at y 50, one pointing up and one pointing
            // down, with a white hub covering their meeting point.
            p.drawPolygon(QPolygonF({QPointF(50, 12), QPointF(61, 50), QPointF(39, 50)}));
            p.setBrush(blue);
            p.drawPolygon(QPolygonF({QPointF(50, 88), QPointF(61, 50), QPointF(39, 50)}));
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(50, 50), 6, 6);
            break;
        }
        case ToolPicture::Goods: {
            // A carton.
            QPainterPath top;
            // The carton's three faces are filled in different shades, outlined, and crossed by a
            // tape stripe on the top face.
            top.moveTo(50, 10);
            top.lineTo(90, 28);
            top.lineTo(50, 46);
            top.lineTo(10, 28);
            top.closeSubpath();
            QPainterPath left;
            left.moveTo(10, 28);
            left.lineTo(50, 46);
            left.lineTo(50, 92);
            left.lineTo(10, 74);
            left.closeSubpath();
            QPainterPath right;
            right.moveTo(90, 28);
            right.lineTo(50, 46);
            right.lineTo(50, 92);
            right.lineTo(90, 74);
            right.closeSubpath();
            p.fillPath(top, QColor(0xf3, 0xcf, 0x94));
            p.fillPath(left, QColor(0xd9, 0xa0, 0x58));
            p.fillPath(right, QColor(0xc2, 0x86, 0x3e));
            p.setPen(QPen(QColor(0x8a, 0x5a, 0x22), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(top);
            p.drawPath(left);
            p.drawPath(right);
            p.setPen(QPen(QColor(0xfa, 0xec, 0xd2), 7));
            p.drawLine(QPointF(30, 19), QPointF(70, 37));
            break;
        }
        case ToolPicture::Customer:
        case ToolPicture::Staff: {
            // Customer and Staff share the head-and-shoulders figure and differ in colour; only
            // Staff adds the badge.
            const QColor c = picture == ToolPicture::Customer ? QColor(0x2f, 0x9a, 0x4c) : QColor(0x8a, 0x55, 0xc8);
            p.setPen(Qt::NoPen);
            p.setBrush(c.lighter(120));
            p.drawEllipse(QPointF(50, 30), 19, 19);
            QPainterPath body;
            body.moveTo(12, 92);
            body.cubicTo(12, 62, 30, 52, 50, 52);
            body.cubicTo(70, 52, 88, 62, 88, 92);
            body.closeSubpath();
            p.fillPath(body, c);
            if (picture == ToolPicture::Staff) {
                // A name badge.
                p.setBrush(Qt::white);
                p.drawRoundedRect(QRectF(56, 66, 20, 14), 3, 3);
                p.setBrush(c.darker(120));
                p.drawRect(QRectF(60, 71, 12, 3));
            }
            break;
        }
        case ToolPicture::Supplier: {
            // A factory with a chimney.
            QPainterPath f;
            // A single outline gives the saw-tooth roof and the chimney. Three windows and a puff
            // of smoke above the chimney are added after it.
            f.moveTo(8, 90);
            f.lineTo(8, 50);
            f.lineTo(30, 36);
            f.lineTo(30, 50);
            f.lineTo(52, 36);
            f.lineTo(52, 50);
            f.lineTo(70, 40);
            f.lineTo(70, 14);
            f.lineTo(86, 14);
            f.lineTo(86, 90);
            f.closeSubpath();
            p.fillPath(f, QColor(0x5b, 0x6b, 0x86));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xff, 0xd7, 0x5e));
            for (int i = 0; i < 3; ++i)
                p.drawRect(QRectF(16 + i * 20, 62, 10, 10));
            p.setBrush(QColor(0xc9, 0xd3, 0xe3));
            p.drawEllipse(QPointF(80, 8), 8, 6);
            break;
        }
        case ToolPicture::Rights: {
            // A padlock.
            p.setPen(QPen(QColor(0x6b, 0x77, 0x8f), 10, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // drawArc takes angles in sixteenths of a degree, so 0 to 180·16 draws the upper half
            // of the ellipse as the shackle. The ellipse's centre is at y 35, which is where the
            // two leg strokes start.
            p.drawArc(QRectF(28, 10, 44, 50), 0, 180 * 16);
            p.drawLine(QPointF(28, 35), QPointF(28, 46));
            p.drawLine(QPointF(72, 35), QPointF(72, 46));
            p.setPen(Qt::NoPen);
            QLinearGradient g(0, 44, 0, 94);
            g.setColorAt(0, QColor(0xff, 0xcf, 0x4a));
            g.setColorAt(1, QColor(0xd9, 0x95, 0x12));
            p.setBrush(g);
            p.drawRoundedRect(QRectF(16, 44, 68, 50), 8, 8);
            p.setBrush(QColor(0x6a, 0x45, 0x08));
            p.drawEllipse(QPointF(50, 64), 7, 7);
            p.drawRect(QRectF(47, 66, 6, 16));
            break;
        }
        }
    });
}

QIcon programIcon()
{
    // The program icon is rendered at sizes from 16 to 128 pixels, all from one 100-unit design
    // that is inset 4 units on each side.
    return vectorIcon({16, 32, 48, 64, 128}, 100, [](QPainter &p) {
        QLinearGradient g(0, 0, 0, 100);
        g.setColorAt(0, QColor(0x4a, 0x8b, 0xe8));
        g.setColorAt(1, QColor(0x1f, 0x4f, 0xa8));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawRoundedRect(QRectF(4, 4, 92, 92), 20, 20);
        // Rising bars and a coin: trade that grows.
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(20, 56, 12, 26), 3, 3);
        p.drawRoundedRect(QRectF(38, 42, 12, 40), 3, 3);
        p.drawRoundedRect(QRectF(56, 28, 12, 54), 3, 3);
        p.setBrush(QColor(0xff, 0xcf, 0x4a));
        p.drawEllipse(QPointF(76, 26), 12, 12);
    });
}

} // namespace jxc::artwork
