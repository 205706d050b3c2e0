/*
 * Keeps every text and line drawn on it as an Item, in drawing order, and measures text widths by
 * a fixed rule per character, so a test can read back what a report drew and work out where it
 * stands.
 */
#include "recordingsurface.h"

#include <cmath>

namespace jxc {

int RecordingSurface::textWidth(const QFont &font, const QString &text) const
{
    // At 20 twips to the point, a 12-point font gives em = 240, so "A中" measures 120 + 240 = 360
    // twips.
    const double em = font.pointSizeF() * 20;
    double width = 0;
    for (const QChar ch : text)
        width += ch.unicode() >= 0x2E80 ? em : em / 2;
    return int(std::lround(width));
}

void RecordingSurface::drawText(int x, int y, const QString &text)
{
    m_items.append({.kind = Item::Kind::Text, .x = x, .y = y, .text = text, .font = m_font});
}

void RecordingSurface::drawLine(int x1, int y1, int x2, int y2)
{
    Item line;
    line.kind = Item::Kind::Line;
    line.x = x1;
    line.y = y1;
    line.x2 = x2;
    line.y2 = y2;
    m_items.append(line);
}

QList<RecordingSurface::Item> RecordingSurface::ofKind(Item::Kind kind) const
{
    QList<Item> out;
    for (const Item &i : m_items)
        if (i.kind == kind)
            out.append(i);
    return out;
}

const RecordingSurface::Item *RecordingSurface::findText(const QString &text) const
{
    for (const Item &i : m_items)
        if (i.kind == Item::Kind::Text && i.text == text)
            return &i;
    return nullptr;
}

} // namespace jxc
