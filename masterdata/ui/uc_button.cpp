#include "masterdata/ui/uc_button.h"

#include "controls/ui/twips.h"

#include <QPainter>

namespace jxc {

Uc_button::Uc_button(QWidget *parent) : QAbstractButton(parent)
{
    // A click must not take the focus by itself: the picker decides where the focus goes, so
    // that a code left in its box is looked up before any list opens.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
}

void Uc_button::setBorderWidth(int width)
{
    m_borderWidth = std::max(1, width);
    update();
}

QSize Uc_button::sizeHint() const
{
    return QSize(twips(275), twips(300));
}

void Uc_button::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Button));
    // Raised: light top and left, grey bottom and right; pressed in: the other way round.
    const QColor light = pal.color(QPalette::Light);
    const QColor dark = pal.color(QPalette::Dark);
    const QColor topLeft = isDown() ? dark : light;
    const QColor bottomRight = isDown() ? light : dark;
    const int w = width() - 1;
    const int h = height() - 1;
    for (int i = 0; i < m_borderWidth; ++i) {
        p.setPen(topLeft);
        p.drawLine(i, i, w - i, i);
        p.drawLine(i, i, i, h - i);
        p.setPen(bottomRight);
        p.drawLine(i + 1, h - i, w - i, h - i);
        p.drawLine(w - i, i + 1, w - i, h - i);
    }
}

} // namespace jxc
