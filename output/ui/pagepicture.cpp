/*
 * Holds one page image and paints it at the widget's top-left over a Base-coloured fill. setPage
 * takes a finished image, and beginPage makes a blank one for the owner to draw on. Both resize
 * the widget to the image's logical size.
 */
#include "pagepicture.h"

#include <QPainter>

#include <cmath>

namespace jxc {

PagePicture::PagePicture(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void PagePicture::setPage(const QImage &page)
{
    m_page = page;
    resize(m_page.deviceIndependentSize().toSize());
    update();
}

QImage &PagePicture::beginPage(int widthTwips, int heightTwips)
{
    const qreal dpr = devicePixelRatioF();
    // 1440 twips to the inch, 96 logical pixels to the inch.
    m_page = QImage(int(std::lround(widthTwips / 15.0 * dpr)), int(std::lround(heightTwips / 15.0 * dpr)),
                    QImage::Format_RGB32);
    // Fonts given in points come out at the screen's size.
    const int dotsPerMeter = int(std::lround(96 / 0.0254));
    m_page.setDotsPerMeterX(dotsPerMeter);
    m_page.setDotsPerMeterY(dotsPerMeter);
    m_page.setDevicePixelRatio(dpr);
    m_page.fill(palette().color(QPalette::Base));
    resize(m_page.deviceIndependentSize().toSize());
    return m_page;
}

void PagePicture::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    if (!m_page.isNull())
        p.drawImage(QPointF(0, 0), m_page);
}

} // namespace jxc
