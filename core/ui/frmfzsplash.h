#pragma once

#include <QWidget>

class QLabel;

namespace jxc {

// The splash window shown at start-up and by 关于: the program's picture with its version in a
// grey strip along the bottom. No title bar; a click on the picture or a key closes it, a
// modifier alone excepted (see ClosingKey).
class frmfzSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmfzSplash(QWidget *parent = nullptr);

    QLabel *Label3 = nullptr; // "版本号：5.0.2"

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    int stripHeight() const;
};

} // namespace jxc
