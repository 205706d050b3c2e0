/*
 * Draws page coordinates given in twips onto a QPainter's device by multiplying them by one scale
 * factor. Fonts go through printFont both when drawing and when measuring, so the widths textWidth
 * reports match what drawText puts on the device.
 */
#include "twipssurface.h"

#include "reportdocument.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace jxc {

QFont printFont(const QFont &font)
{
    ReportFont spec;
    spec.family = font.family();
    // A font sized in pixels has no positive point size and falls back to 9 pt.
    spec.size = font.pointSizeF() > 0 ? font.pointSizeF() : 9;
    spec.bold = font.bold();
    spec.italic = font.italic();
    spec.underline = font.underline();
    QFont f = reportFont(spec);
    // Strikethrough is copied after the mapping, because the ReportFont spec carries only family,
    // size, bold, italic and underline.
    f.setStrikeOut(font.strikeOut());
    return f;
}

PainterSurface::PainterSurface(QPainter &painter)
    : m_painter(painter), m_scale(painter.device()->logicalDpiX() / 1440.0)
{
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    // About a fifth of a millimetre, and never thinner than one dot.
    QPen pen(Qt::black, std::max(m_scale * 12, 1.0));
    pen.setCapStyle(Qt::SquareCap);
    m_painter.setPen(pen);
}

void PainterSurface::setFont(const QFont &font)
{
    m_font = font;
    m_drawn = printFont(font);
    m_painter.setFont(m_drawn);
}

int PainterSurface::textWidth(const QFont &font, const QString &text) const
{
    const double width = QFontMetricsF(printFont(font), m_painter.device()).horizontalAdvance(text);
    // The width is measured in device units on the painter's device, then divided by the scale and
    // rounded to whole twips.
    return int(std::lround(width / m_scale));
}

void PainterSurface::drawText(int x, int y, const QString &text)
{
    const double ascent = QFontMetricsF(m_drawn, m_painter.device()).ascent();
    // QPainter places text by its baseline, so the drawn font's ascent is added to put the top of
    // the line at y.
    m_painter.drawText(QPointF(x * m_scale, y * m_scale + ascent), text);
}

void PainterSurface::drawLine(int x1, int y1, int x2, int y2)
{
    m_painter.drawLine(QPointF(x1 * m_scale, y1 * m_scale), QPointF(x2 * m_scale, y2 * m_scale));
}

} // namespace jxc
