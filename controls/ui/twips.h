#pragma once

#include <QRect>

namespace jxc {

// Window layouts are kept in twips as designed; 15 twips make one pixel at 96 dpi.
constexpr int twips(int t)
{
    return (t + 7) / 15;
}

// A rectangle given in twips, in pixels.
inline QRect rectTw(int left, int top, int width, int height)
{
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

} // namespace jxc
