#pragma once

namespace jxc {

// Window layouts are kept in twips as designed; 15 twips make one pixel at 96 dpi.
constexpr int twips(int t)
{
    return (t + 7) / 15;
}

} // namespace jxc
