/*
 * Draws the document tool bar's pictures as vector paths and wraps each in a QIcon.
 * documentToolIcon hands a painting callback to artwork::vectorIcon, and the callback runs paint.
 * paint switches on the picture and draws in a 32 × 32 box, using paintSheet as the base of both
 * list pictures. Each case sets its own pen and brush, since paintSheet leaves its rule pen and
 * paper brush on the painter.
 */
#include "controls/ui/documenttoolicons.h"

#include "core/ui/navartwork.h"

#include <QPainter>
#include <QPainterPath>

namespace jxc {

namespace {

// A sheet of paper with a folded corner and three text rules, in a 32 × 32 box.
void paintSheet(QPainter &p, const QColor &edge)
{
    // The outline cuts the corner between (20, 3) and (26, 9) with a diagonal; the two lines below
    // then draw the fold's edges meeting at (20, 9).
    QPainterPath sheet;
    sheet.moveTo(6, 3);
    sheet.lineTo(20, 3);
    sheet.lineTo(26, 9);
    sheet.lineTo(26, 29);
    sheet.lineTo(6, 29);
    sheet.closeSubpath();
    p.setPen(QPen(edge, 1.6));
    p.setBrush(QColor(0xfd, 0xfd, 0xf8));
    p.drawPath(sheet);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
    p.setPen(QPen(QColor(0x9a, 0xa4, 0xb0), 1.4));
    // Three grey rules 4 units apart, each 11 units long from x 10.
    for (int y : {13, 17, 21})
        p.drawLine(QPointF(10, y), QPointF(21, y));
}

void paint(QPainter &p, DocumentToolPicture picture)
{
    const QColor blue(0x2a, 0x6f, 0xb8);
    const QColor green(0x2f, 0x9a, 0x4c);
    const QColor red(0xc8, 0x3c, 0x32);
    const QColor amber(0xd9, 0x8a, 0x1c);
    switch (picture) {
    // The tick lies over the sheet's lower right, from (14, 22) down to (19, 27) and up to (29,
    // 15), with round caps and joins so its thick ends are not square.
    case DocumentToolPicture::ApprovedList: {
        paintSheet(p, blue);
        p.setPen(QPen(green, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath tick;
        tick.moveTo(14, 22);
        tick.lineTo(19, 27);
        tick.lineTo(29, 15);
        p.drawPath(tick);
        break;
    }
    // A pen body drawn as one five-point amber polygon, its nib at (15, 30) in the lower left.
    case DocumentToolPicture::UnapprovedList: {
        paintSheet(p, blue);
        p.setPen(QPen(QColor(0x6b, 0x4a, 0x1c), 1.2));
        p.setBrush(amber);
        QPolygonF pen;
        pen << QPointF(28, 14) << QPointF(31, 17) << QPointF(19, 29) << QPointF(15, 30) << QPointF(16, 26);
        p.drawPolygon(pen);
        break;
    }
    // A stamp: a red base, a brown handle and knob drawn with one brush, and a red line under it.
    case DocumentToolPicture::Approve: {
        p.setPen(QPen(red.darker(120), 1.4));
        p.setBrush(red);
        p.drawRoundedRect(QRectF(5, 20, 22, 6), 1.5, 1.5);
        p.setBrush(QColor(0x8a, 0x5a, 0x32));
        p.drawRoundedRect(QRectF(12, 8, 8, 12), 2, 2);
        p.drawEllipse(QRectF(9, 2, 14, 8));
        p.setPen(QPen(red, 2));
        p.drawLine(QPointF(4, 29.5), QPointF(28, 29.5));
        break;
    }
    // The path runs right along y 11, bends round through the cubic and runs back left along y 27;
    // the filled head at the top left points left, toward where the path starts.
    case DocumentToolPicture::Reverse: {
        p.setPen(QPen(amber.darker(115), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        QPainterPath arc;
        arc.moveTo(9, 11);
        arc.lineTo(19, 11);
        arc.cubicTo(QPointF(29, 11), QPointF(29, 27), QPointF(19, 27));
        arc.lineTo(10, 27);
        p.drawPath(arc);
        p.setBrush(amber.darker(115));
        p.setPen(Qt::NoPen);
        QPolygonF head;
        head << QPointF(2, 11) << QPointF(11, 4) << QPointF(11, 18);
        p.drawPolygon(head);
        break;
    }
    // A table: a white body, a lighter blue header band over its top 6 units, two column lines and
    // two row lines below the band.
    case DocumentToolPicture::Columns: {
        p.setPen(QPen(blue, 1.6));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(3, 5, 26, 22));
        p.setBrush(blue.lighter(150));
        p.drawRect(QRectF(3, 5, 26, 6));
        p.setPen(QPen(blue, 1.3));
        for (double x : {11.5, 20.5})
            p.drawLine(QPointF(x, 5), QPointF(x, 27));
        for (double y : {16.5, 21.5})
            p.drawLine(QPointF(3, y), QPointF(29, y));
        break;
    }
    // A percent sign in white on a green rounded square: a diagonal from upper right to lower left
    // between two small circles.
    case DocumentToolPicture::Defaults: {
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawRoundedRect(QRectF(3, 3, 26, 26), 5, 5);
        p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(22, 9), QPointF(10, 23));
        p.drawEllipse(QRectF(8, 7.5, 5.5, 5.5));
        p.drawEllipse(QRectF(18.5, 19, 5.5, 5.5));
        break;
    }
    // A brown door with a yellow knob at (15, 15), and a red arrow at the knob's height pointing
    // right past the door's edge at x 20.
    case DocumentToolPicture::Close: {
        p.setPen(QPen(QColor(0x6b, 0x55, 0x3c), 1.6));
        p.setBrush(QColor(0xb8, 0x8a, 0x5a));
        p.drawRect(QRectF(5, 3, 15, 26));
        p.setBrush(QColor(0xf2, 0xd0, 0x6b));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(15, 15, 3, 3));
        p.setPen(QPen(red, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(17, 16), QPointF(29, 16));
        p.drawLine(QPointF(25, 11.5), QPointF(29.5, 16));
        p.drawLine(QPointF(25, 20.5), QPointF(29.5, 16));
        break;
    }
    }
}

} // namespace

QIcon documentToolIcon(DocumentToolPicture picture)
{
    // The 32 is the box that paint's coordinates assume; 16, 24, 32 and 48 are the sizes passed
    // along with it.
    return artwork::vectorIcon({16, 24, 32, 48}, 32, [picture](QPainter &p) { paint(p, picture); });
}

} // namespace jxc
