#pragma once

#include <QAbstractButton>

namespace jxc {

// The small flat browse button of the pickers: no caption, a light frame of four lines that
// looks raised, and pressed in while the mouse holds it down.
class Uc_button : public QAbstractButton {
    Q_OBJECT
public:
    explicit Uc_button(QWidget *parent = nullptr);

    // Width of the four frame lines, in pixels.
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int width);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_borderWidth = 1;
};

} // namespace jxc
