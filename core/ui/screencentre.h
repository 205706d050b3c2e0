#pragma once

class QWidget;

namespace jxc {

// Places a window, sized already, in the middle of its screen's free area (not over its owner).
void centreOnScreen(QWidget *window);

} // namespace jxc
