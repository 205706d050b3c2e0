/*
 * Turns a window's outer size in twips into where its resizable parts go. The grid height changes
 * only for windows taller than 5000 twips, and the widths and twelfth-based cells only for windows
 * wider than 3000. Every figure is truncated to whole twips.
 */
#include "documents/lines/tradelayout.h"

namespace jxc {

namespace {

int tw(float v)
{
    return int(v);
}

} // namespace

TradeLayout TradeLayout::compute(int W, int H, int gridTop)
{
    TradeLayout l;
    if (H > 5000)
        l.gridHeight = tw(float(H) - float(gridTop) - 1400.0f - 350.0f);
    if (W <= 3000)
        return l;
    l.widths = true;
    l.gridWidth = W - 100;
    l.barWidth = W - 200;

    // For example, W = 3300 gives u = 250: label 14 at 0 wide 250, Text14 at 250 wide 500, label
    // 15 at 750.
    const float u = (float(W) - 300.0f) / 12.0f;
    for (int i = 0; i < 4; ++i) {
        l.totals[2 * i] = {tw(3 * i * u), tw(u)};
        l.totals[2 * i + 1] = {tw((3 * i + 1) * u), tw(2 * u)};
    }

    const float v = (float(W) - 200.0f) / 12.0f;
    for (int i = 0; i < 4; ++i) {
        l.headerRow1[2 * i] = {tw(3 * i * v), tw(v)};
        l.headerRow1[2 * i + 1] = {tw((3 * i + 1) * v), tw(2 * v)};
    }
    l.headerRow2 = {Cell{0, tw(v)}, Cell{tw(v), tw(5 * v)}, Cell{tw(6 * v), tw(v)}, Cell{tw(7 * v), tw(5 * v)}};
    return l;
}

} // namespace jxc
