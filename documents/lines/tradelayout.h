#pragma once

#include <array>
#include <optional>

namespace jxc {

// Where a trade document window's resizable parts go for a window of W × H twips (its outer size):
// the grid below the header fills the height down to the bottom panel; the header's two rows
// and the totals row of the bottom panel share the width in twelfths. Computed in single
// precision as the window was designed; positions and widths in twips.
struct TradeLayout {
    struct Cell {
        int left = 0;
        int width = 0;
    };

    std::optional<int> gridHeight; // nothing: the grid keeps its height (H ≤ 5000)
    bool widths = false;           // false: nothing else changes (W ≤ 3000)
    int gridWidth = 0;
    int barWidth = 0;
    // label 14, Text14, label 15, Text15, label 16, Text16, label 13, Text30
    std::array<Cell, 8> totals{};
    // label 7, Text7, label 20, UC_KH1, label 8, UC_date1, label 9, UC_ZY1
    std::array<Cell, 8> headerRow1{};
    // label 12, Text9, label 2, Text21
    std::array<Cell, 4> headerRow2{};

    static TradeLayout compute(int W, int H, int gridTop);
};

} // namespace jxc
