#pragma once

#include <QImage>
#include <QWidget>

namespace jxc {

// The preview's page picture: shows one drawn page at full size and keeps it until the next
// page is drawn (covering and uncovering the window does not lose it).
class PagePicture : public QWidget {
    Q_OBJECT
public:
    explicit PagePicture(QWidget *parent = nullptr);

    // Shows `page`; the picture takes the image's size in device-independent pixels.
    void setPage(const QImage &page);
    // A fresh white page of `widthTwips` × `heightTwips` at the screen's resolution, for an
    // owner that draws the page itself; call update() when done. To draw in twips:
    //     QPainter p(&picture->beginPage(pw, ph));
    //     p.scale(1.0 / 15, 1.0 / 15);           // 15 twips to a screen pixel
    //     font.setPixelSize(qRound(points * 20)); // sizes in twips too (20 to a point)
    QImage &beginPage(int widthTwips, int heightTwips);
    const QImage &page() const { return m_page; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_page;
};

} // namespace jxc
