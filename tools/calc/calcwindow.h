#pragma once

#include "calcengine.h"

#include <QWidget>

class QLineEdit;

namespace jxc::calc {

// The calculator's window: a display over a keypad; the keyboard works as well.
class CalcWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalcWindow(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void refresh();

    CalcEngine m_engine;
    QLineEdit *m_display;
};

} // namespace jxc::calc
