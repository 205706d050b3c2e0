// jxc-calc: the small calculator that the main window's 计算器 item starts beside it.
#include "calcwindow.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    jxc::calc::CalcWindow window;
    window.show();
    return app.exec();
}
