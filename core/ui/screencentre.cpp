/*
 * Centres a sized window on its own screen's free area, else the primary screen's.
 */
#include "core/ui/screencentre.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace jxc {

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
        window->move(screen->availableGeometry().center() - window->rect().center());
}

} // namespace jxc
