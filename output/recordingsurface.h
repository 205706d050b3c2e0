#pragma once

#include "output/twipssurface.h"

#include <QList>

namespace jxc {

// A surface that keeps what is drawn on it, for tests to read back. Widths are measured by a
// fixed rule, so a test can work out where a centred text stands: a character from the CJK
// ranges up is as wide as the font's size, any other character half as wide (20 twips to the
// point).
class RecordingSurface : public TwipsSurface {
public:
    struct Item {
        enum class Kind { Text, Line };
        Kind kind = Kind::Text;
        int x = 0, y = 0;   // a text's top-left, a line's start
        int x2 = 0, y2 = 0; // a line's end
        QString text;
        QFont font;
    };

    void setFont(const QFont &font) override { m_font = font; }
    QFont font() const override { return m_font; }
    int textWidth(const QFont &font, const QString &text) const override;
    void drawText(int x, int y, const QString &text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;

    const QList<Item> &items() const { return m_items; }
    QList<Item> texts() const { return ofKind(Item::Kind::Text); }
    QList<Item> lines() const { return ofKind(Item::Kind::Line); }
    // The first text item that equals `text`, or nullptr.
    const Item *findText(const QString &text) const;
    void clear() { m_items.clear(); }

private:
    QList<Item> ofKind(Item::Kind kind) const;

    QFont m_font;
    QList<Item> m_items;
};

} // namespace jxc
