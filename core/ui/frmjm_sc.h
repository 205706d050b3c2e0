#pragma once

#include <QList>
#include <QWidget>

class QGroupBox;
class QLabel;

namespace jxc {

class NavHotSpot;
class TaskDispatcher;

// The navigation page: nine picture hot spots for the daily tasks, twelve report buttons and
// a hint line. A click starts the hot spot's task through the dispatcher. The page is laid out
// on its design grid and scaled to fill whatever space it is given.
class Frmjm_sc : public QWidget {
    Q_OBJECT
public:
    explicit Frmjm_sc(TaskDispatcher &dispatcher, QWidget *parent = nullptr);

    // Pict(0) … Pict(8) and PicBb(0) … PicBb(11), for tests and screenshots.
    NavHotSpot *Pict(int index) const { return m_pict.at(index); }
    NavHotSpot *PicBb(int index) const { return m_picBb.at(index); }
    QLabel *lblTS() const { return m_lblTS; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void layoutPage();

    TaskDispatcher &m_dispatcher;
    QList<NavHotSpot *> m_pict;
    QList<NavHotSpot *> m_picBb;
    QWidget *m_divider = nullptr;
    QGroupBox *m_frame = nullptr;
    QLabel *m_lblTS = nullptr;
};

} // namespace jxc
