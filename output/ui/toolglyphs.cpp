/*
 * Draws each tool button's picture on a transparent 48×48 pixmap, in one dark blue ink with round
 * pen ends, and returns it as an icon that a toolbar scales to its icon size (16×16 in UCPageOut).
 * The key picks the branch; any unmatched key gets the red cross.
 */
#include "toolglyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace jxc {

QIcon toolGlyph(const QString &key)
{
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 60, 110);
    p.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    // Filled arrowhead 16 wide and 24 high from x: pointing left its tip is at (x, 24) and its
    // base at x + 16; pointing right the tip is at x + 16. With x = 16 it spans 16 to 32, centred
    // in the square.
    auto triangle = [&](double x, bool left) {
        QPainterPath path;
        if (left) {
            path.moveTo(x, 24);
            path.lineTo(x + 16, 12);
            path.lineTo(x + 16, 36);
        } else {
            path.moveTo(x + 16, 24);
            path.lineTo(x, 12);
            path.lineTo(x, 36);
        }
        path.closeSubpath();
        p.drawPath(path);
    };
    // The sheet coming in is drawn first, the body over it, then the sheet going out over the body
    // with one printed line, so the lower sheet stands in front.
    if (key == QLatin1String("Prt")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14, 6, 20, 14));
        p.setBrush(QColor(150, 160, 180));
        p.drawRoundedRect(QRectF(6, 18, 36, 16), 3, 3);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(14, 28, 20, 14));
        p.drawLine(QPointF(18, 34), QPointF(30, 34));
    } else if (key == QLatin1String("Pdf")) {
        // A page with a folded corner and a red band saying what it is.
        p.setBrush(Qt::white);
        QPainterPath page;
        page.moveTo(8, 4);
        page.lineTo(30, 4);
        page.lineTo(40, 14);
        page.lineTo(40, 44);
        page.lineTo(8, 44);
        page.closeSubpath();
        p.drawPath(page);
        // These two lines draw the fold behind the corner cut from (30, 4) to (40, 14).
        p.drawLine(QPointF(30, 4), QPointF(30, 14));
        p.drawLine(QPointF(30, 14), QPointF(40, 14));
        // The band has no outline and starts at x 2, past the page's left edge.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 30, 30));
        p.drawRect(QRectF(2, 22, 36, 16));
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2, 22, 36, 16), Qt::AlignCenter, QStringLiteral("PDF"));
    } else if (key == QLatin1String("P1")) {
        // First page is a bar at x 12 then the left arrow; last page is the right arrow then a bar
        // at x 36.
        p.drawLine(QPointF(12, 12), QPointF(12, 36));
        triangle(16, true);
    } else if (key == QLatin1String("P2")) {
        triangle(16, true);
    } else if (key == QLatin1String("P3")) {
        triangle(16, false);
    } else if (key == QLatin1String("P4")) {
        triangle(16, false);
        p.drawLine(QPointF(36, 12), QPointF(36, 36));
    } else if (key == QLatin1String("Pview") || key == QLatin1String("CX")) {
        // CX uses the same lens without the page behind it.
        if (key == QLatin1String("Pview")) {
            p.setBrush(Qt::white);
            p.drawRect(QRectF(6, 4, 26, 34));
        }
        p.setBrush(QColor(200, 225, 250));
        p.drawEllipse(QPointF(26, 24), 10, 10);
        p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
        // The handle starts at (33, 31), about 9.9 from the lens centre, so it begins on the rim
        // of the radius-10 lens.
        p.drawLine(QPointF(33, 31), QPointF(42, 40));
    } else if (key == QLatin1String("CS")) {
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 4, 30, 40));
        p.setPen(QPen(ink, 2));
        // Four text lines, at y 12, 20, 28 and 36.
        for (int y = 12; y <= 36; y += 8)
            p.drawLine(QPointF(14, y), QPointF(32, y));
        // A red unfilled frame drawn over the lines, inside the page.
        p.setPen(QPen(QColor(170, 30, 30), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(11, 8, 24, 32));
    } else if (key == QLatin1String("PExcel") || key == QLatin1String("PWord")) {
        const bool excel = key == QLatin1String("PExcel");
        p.setPen(Qt::NoPen);
        // Green for Excel, blue for Word, each with its white letter.
        p.setBrush(excel ? QColor(30, 120, 60) : QColor(40, 80, 160));
        p.drawRoundedRect(QRectF(4, 4, 40, 40), 5, 5);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(28);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(4, 4, 40, 40), Qt::AlignCenter, excel ? QStringLiteral("X") : QStringLiteral("W"));
    } else {
        p.setPen(QPen(QColor(170, 30, 30), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, 13), QPointF(35, 35));
        p.drawLine(QPointF(35, 13), QPointF(13, 35));
    }
    return QIcon(pm);
}

} // namespace jxc
