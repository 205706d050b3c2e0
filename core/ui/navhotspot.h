#pragma once

#include "core/ui/navartwork.h"

#include <QWidget>

namespace jxc {

// One picture hot spot of the navigation page: draws its artwork, shows the hourglass while
// the button is down and reports hovering and clicks. It carries the task it starts.
class NavHotSpot : public QWidget {
    Q_OBJECT
public:
    // A picture tile (Pict).
    NavHotSpot(artwork::TaskPicture picture, const QString &caption, QWidget *parent = nullptr);
    // A report button (PicBb).
    NavHotSpot(artwork::ReportFamily family, const QString &caption, QWidget *parent = nullptr);

    QString taskName;
    QString reportKind;
    QString hint;

    // The cursor shown while the pointer rests on the hot spot.
    void setRestingCursor(const QCursor &cursor);

signals:
    void hovered(const QString &hint);
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_isTile;
    artwork::TaskPicture m_picture = artwork::TaskPicture::SalesBill;
    artwork::ReportFamily m_family = artwork::ReportFamily::Sales;
    QString m_caption;
    QCursor m_cursor;
    bool m_hover = false;
    bool m_pressed = false;
};

} // namespace jxc
