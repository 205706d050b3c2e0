/*
 * Draws one navigation hot spot, either a task tile or a report button, by passing its hover and
 * pressed state to the artwork painters on each repaint. Entering and moving over it emit hovered
 * with its hint. A left press sets the wait cursor, and the matching release restores the resting
 * cursor, emitting clicked only when released inside.
 */
#include "core/ui/navhotspot.h"

#include <QMouseEvent>
#include <QPainter>

namespace jxc {

NavHotSpot::NavHotSpot(artwork::TaskPicture picture, const QString &caption, QWidget *parent)
    : QWidget(parent), m_isTile(true), m_picture(picture), m_caption(caption)
{
    // Tracking delivers moves without a button held, so the hint is re-emitted while resting.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

NavHotSpot::NavHotSpot(artwork::ReportFamily family, const QString &caption, QWidget *parent)
    : QWidget(parent), m_isTile(false), m_family(family), m_caption(caption)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
}

void NavHotSpot::setRestingCursor(const QCursor &cursor)
{
    m_cursor = cursor;
    setCursor(cursor);
}

void NavHotSpot::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Only the enum member set by the chosen constructor is meaningful.
    if (m_isTile)
        artwork::paintTaskTile(p, QRectF(rect()), m_picture, m_caption, m_hover, m_pressed);
    else
        artwork::paintReportButton(p, QRectF(rect()), m_family, m_caption, m_hover, m_pressed);
}

void NavHotSpot::enterEvent(QEnterEvent *event)
{
    m_hover = true;
    update();
    emit hovered(hint);
    QWidget::enterEvent(event);
}

void NavHotSpot::leaveEvent(QEvent *event)
{
    m_hover = false;
    update();
    QWidget::leaveEvent(event);
}

void NavHotSpot::mouseMoveEvent(QMouseEvent *event)
{
    emit hovered(hint);
    event->accept();
}

void NavHotSpot::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = true;
    // Kept until release, which puts back the cursor from setRestingCursor.
    setCursor(Qt::WaitCursor);
    update();
}

void NavHotSpot::mouseReleaseEvent(QMouseEvent *event)
{
    // A release not preceded by a left press here does nothing.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    setCursor(m_cursor);
    update();
    // The task may open a modal window, so the cursor is restored first.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace jxc
