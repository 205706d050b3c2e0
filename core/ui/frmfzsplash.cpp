/*
 * Paints the startup splash entirely in code. It is a fixed-size frameless window with a gradient
 * picture above and a grey strip along the bottom that carries the version label. ClosingKey
 * closes it on a key. A mouse press in the picture closes it through closeOnClick, while a press
 * on the strip does nothing. A splash without a parent centres itself on the primary screen's work
 * area when shown.
 */
#include "core/ui/frmfzsplash.h"

#include "core/startup.h"
#include "core/ui/closingkey.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace jxc {

namespace {
// Window measures are given in twips (1/1440 inch), 15 to a pixel on a 96 dpi screen.
constexpr int twips(int t)
{
    // Rounds a remainder of 8 or more up: 23 twips give (23 + 7) / 15 = 2 pixels.
    return (t + 7) / 15;
}
} // namespace

frmfzSplash::frmfzSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    // 8730 x 4305 twips come to 582 x 287 pixels.
    setFixedSize(twips(8730), twips(4305));
    setWindowTitle(QStringLiteral("衡川进销存"));
    // The filter is created after WA_DeleteOnClose is set.
    new ClosingKey(this);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setText(QStringLiteral("版本号：") + programVersion());
    Label3->setFont(QFont(QStringLiteral("宋体"), 9));
    Label3->adjustSize();
    // The label ends 12 pixels (180 twips) from the right edge and is centred vertically within
    // the strip.
    Label3->move(width() - Label3->width() - twips(180),
                 height() - stripHeight() + (stripHeight() - Label3->height()) / 2);
}

int frmfzSplash::stripHeight() const
{
    // 300 twips, 20 pixels; the label placement, the painting and the click test all measure from
    // this.
    return twips(300);
}

void frmfzSplash::showEvent(QShowEvent *event)
{
    if (!parentWidget()) {
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    QWidget::showEvent(event);
}

void frmfzSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    // The picture's height is the window's height minus the strip: 287 - 20 = 267 at the fixed
    // size.
    const int picH = height() - stripHeight();

    // The picture: a deep blue field, a row of goods boxes and a rising bar chart.
    QLinearGradient sky(0, 0, 0, picH);
    sky.setColorAt(0.0, QColor(0x10, 0x2a, 0x6b));
    sky.setColorAt(1.0, QColor(0x2f, 0x6f, 0xb8));
    p.fillRect(0, 0, w, picH, sky);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 28));
    // Two faint circles sized from the picture's height, centred near the right edge, so they are
    // partly cut off.
    p.drawEllipse(QPointF(w * 0.82, picH * 0.10), picH * 0.55, picH * 0.55);
    p.drawEllipse(QPointF(w * 0.95, picH * 0.75), picH * 0.30, picH * 0.30);

    // A baseline 28 pixels above the strip, which the bars, the trend line and the boxes all stand
    // on.
    const int baseY = picH - 28;
    const int bars[] = {26, 42, 36, 60, 78, 96};
    for (int i = 0; i < 6; ++i) {
        QLinearGradient g(0, baseY - bars[i], 0, baseY);
        g.setColorAt(0, QColor(0xff, 0xc8, 0x3d));
        g.setColorAt(1, QColor(0xe0, 0x7b, 0x1a));
        p.setBrush(g);
        // Six bars 20 wide at a 30-pixel pitch, starting 210 from the right edge; the last ends at
        // w - 40, where the trend line also ends, 120 above the baseline and so above the 96-pixel
        // bar.
        p.drawRoundedRect(QRectF(w - 210 + i * 30, baseY - bars[i], 20, bars[i]), 2, 2);
    }
    QPainterPath trend;
    trend.moveTo(w - 205, baseY - 40);
    trend.cubicTo(w - 150, baseY - 50, w - 110, baseY - 80, w - 40, baseY - 120);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trend);
    p.setPen(QPen(QColor(255, 255, 255, 120), 1));
    p.drawLine(w - 220, baseY, w - 20, baseY);

    p.setPen(Qt::NoPen);
    const QColor box(0xd9, 0xa4, 0x65), boxTop(0xeb, 0xc2, 0x8a), boxSide(0xb8, 0x84, 0x4a);
    for (int i = 0; i < 3; ++i) {
        // Three boxes 40 wide at a 46-pixel pitch from x 34. The top and side parallelograms are
        // offset 8 pixels up and right for depth, with a dark tape strip across the top.
        const QRectF front(34 + i * 46, baseY - 40, 40, 40);
        p.setBrush(box);
        p.drawRect(front);
        p.setBrush(boxTop);
        QPolygonF top{front.topLeft(), front.topLeft() + QPointF(8, -8), front.topRight() + QPointF(8, -8),
                      front.topRight()};
        p.drawPolygon(top);
        p.setBrush(boxSide);
        QPolygonF side{front.topRight(), front.topRight() + QPointF(8, -8), front.bottomRight() + QPointF(8, -8),
                       front.bottomRight()};
        p.drawPolygon(side);
        p.setBrush(QColor(0x8a, 0x5a, 0x2b));
        p.drawRect(QRectF(front.center().x() - 4, front.top(), 8, 14));
    }

    QFont title(QStringLiteral("楷体_GB2312"), 30, QFont::Bold);
    p.setFont(title);
    // A translucent copy of the title is drawn first, 2 pixels down and right, as its shadow.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRect(36, 42, w - 60, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("衡川进销存"));
    p.setPen(Qt::white);
    p.drawText(QRect(34, 40, w - 60, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("衡川进销存"));
    p.setFont(QFont(QStringLiteral("宋体"), 12));
    p.setPen(QColor(0xdc, 0xe8, 0xff));
    p.drawText(QRect(38, 104, w - 60, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("商贸零售管理系统  ·  进货 · 销售 · 库存 · 零售"));

    // The grey strip along the bottom carries the version.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(0, picH, w, stripHeight(), QColor(0xc0, 0xc0, 0xc0));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.setBrush(Qt::NoBrush);
    // The border is drawn last, over both the picture and the strip; w - 1 and height() - 1 keep a
    // one-pixel pen inside the window.
    p.drawRect(0, 0, w - 1, height() - 1);
}

void frmfzSplash::mousePressEvent(QMouseEvent *event)
{
    // Only the picture closes the window; the strip and the version label do not.
    if (event->position().y() < height() - stripHeight())
        ClosingKey::closeOnClick(this, event);
}

} // namespace jxc
