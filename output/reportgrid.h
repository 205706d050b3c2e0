#pragma once

#include "core/currency.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

namespace jxc {

// A report as the report windows show, print and export it: a table of typed cell values with
// the sizes, colours and alignments the report fill gave it. It holds no widget, so a fill is
// tested without a window; the report window shows it once it is filled (ReportGridView), and
// the output bar prints and exports it as it stands at each command.
//
// A year's report runs to hundreds of thousands of rows, so a cell is kept small: its kind, its
// value (ten-thousandths of money, a quantity, a day, or the index of a text kept once in the
// grid's text pool) and the index of its colour and alignment in a short table of the pairs the
// grid uses. Its display text is made only when someone asks for it (text()): the screen for the
// rows it paints, the page layout for the page it draws, the exports cell by cell. Rows are kept
// in chunks, so adding rows never copies the rows above.
//
// The conventions every report keeps (the named constants below):
//   - row 0 is the caption row, CaptionRowHeight high, each caption centred (setCaption);
//   - column 0 is hidden (HiddenColumnWidth); the report's columns are 1 to cols() - 1;
//   - figures are set typed (setMoney, setQuantity, setDate) and shown as moneyText,
//     quantityText and DateText show them; a text set with setText is shown as it is;
//   - a subtotal or opening row is tinted SubtotalColor, a total or closing row TotalColor,
//     over columns 1 to cols() - 1 (tintRow);
//   - cost columns get width 0 when the operator may not see costs.
//
// A typical fill:
//     ReportGrid &g = frame.grid();
//     g.reset(1, 4);                                  // the caption row, columns 0..3
//     g.setCaption(1, u"货品编号"_s, 2000);
//     g.setCaption(2, u"数量"_s, 1200);
//     g.setCaption(3, u"进价"_s, rights.SecCB() ? 1200 : 0);
//     const int r = g.addRow();                        // DataRowHeight high
//     g.setText(r, 1, code);
//     g.setQuantity(r, 2, quantity);
//     g.setMoney(r, 3, price);                         // "1,234.50", two to four decimals
//     …
//     g.tintRow(g.addRow(), ReportGrid::TotalColor);   // the "合计" row
//
// Sizes are twips (1/1440 inch) as the page layout uses them.
class ReportGrid {
public:
    // What a cell holds. An empty cell shows no text.
    enum class CellKind : std::uint8_t { Empty, Text, Money, Quantity, Date };
    // How a quantity is shown: rounded to four decimals (quantityText), or with every decimal
    // it has (exactQuantityText).
    enum class QuantityFormat : std::uint8_t { Rounded, Exact };

    static constexpr int CaptionRowHeight = 400;
    static constexpr int DataRowHeight = 270;
    // The height the grid gives a row for its 9 pt font when the fill sets none: the subtotal and
    // total rows keep it.
    static constexpr int DefaultRowHeight = 240;
    static constexpr int HiddenColumnWidth = 0;
    static constexpr int DefaultColumnWidth = 1000;
    static constexpr Qt::Alignment CaptionAlignment = Qt::AlignCenter;
    static constexpr Qt::Alignment DefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    static const QColor SubtotalColor; // light cyan, red 192, green 255, blue 255
    static const QColor TotalColor;    // light yellow, red 255, green 255, blue 192

    // An empty grid: no rows, no columns, the grid font 宋体 9 pt.
    ReportGrid();
    ReportGrid(const ReportGrid &other);
    ReportGrid &operator=(const ReportGrid &other);
    // A grid moved from is left as reset(0, 0) leaves one: no rows or columns, its font kept,
    // ready for a report of its own.
    ReportGrid(ReportGrid &&other) noexcept;
    ReportGrid &operator=(ReportGrid &&other) noexcept;
    ~ReportGrid() = default;

    // Starts a report afresh: `rows` × `cols` empty cells, the caption row CaptionRowHeight and
    // the others DataRowHeight high, column 0 hidden and the others DefaultColumnWidth wide.
    void reset(int rows, int cols);

    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Changing the counts keeps the cells that stay; new rows are DataRowHeight high, new
    // columns DefaultColumnWidth wide.
    void setRows(int rows);
    void setCols(int cols);
    // Appends a data row and returns its index.
    int addRow();

    int colWidth(int col) const { return m_widths.value(col); }
    void setColWidth(int col, int twips);
    int rowHeight(int row) const;
    void setRowHeight(int row, int twips);

    // The cell's display text, made from its value.
    QString text(int row, int col) const;
    // A text shown as it is; an empty text empties the cell.
    void setText(int row, int col, const QString &text);
    // An amount shown grouped with two to `maxDecimals` (2 to 4) decimals: moneyText.
    void setMoney(int row, int col, Currency amount, int maxDecimals = 4);
    // A quantity shown as quantityText (or exactQuantityText) shows it.
    void setQuantity(int row, int col, double quantity, QuantityFormat format = QuantityFormat::Rounded);
    // A day shown as DateText shows it; an invalid date empties the cell.
    void setDate(int row, int col, const QDate &date);
    // Empties the cell (its colour and alignment stay).
    void clearCell(int row, int col);

    // The cell's value as it was set. money() is 0 unless the cell holds money, quantity() 0
    // unless it holds a quantity (the value as set, not as shown), date() invalid unless it
    // holds a date; moneyDecimals() is the most decimals a money cell shows.
    CellKind kind(int row, int col) const;
    Currency money(int row, int col) const;
    int moneyDecimals(int row, int col) const;
    double quantity(int row, int col) const;
    QDate date(int row, int col) const;

    // The cells in one list, row after row: index cols() × row + col.
    QString textArray(int index) const;
    void setTextArray(int index, const QString &text);

    // Invalid when the cell has the grid's own background. A grid keeps up to 256 distinct
    // colour and alignment pairs (reports use a handful); a further pair is not applied.
    QColor backColor(int row, int col) const;
    void setBackColor(int row, int col, const QColor &color);
    Qt::Alignment alignment(int row, int col) const;
    void setAlignment(int row, int col, Qt::Alignment alignment);

    // A caption in row 0, centred, and the column's width.
    void setCaption(int col, const QString &caption, int widthTwips);
    // Tints the cells of `row` from column 1 to the last.
    void tintRow(int row, const QColor &color);

    // The grid's font: the screen shows it and the page layout prints in it.
    QFont font() const { return m_font; }
    void setFont(const QFont &font) { m_font = font; }

    // 宋体 9 pt, regular: the font of a fresh grid and of the printed caption-only grid.
    static QFont defaultFont();

    // How the reports show figures. Money: grouped with ",", at least two and at most
    // `maxDecimals` decimals, a half away from zero ("0.00", "1,234.5678", "-3.10"). A quantity:
    // rounded to four decimals, the shortest plain text, no grouping (12345678.5 is "12345678.5",
    // 0.1 + 0.2 − 0.3 is "0"); shownQuantity is that same figure as a number.
    static QString moneyText(Currency amount, int maxDecimals = 4);
    static QString quantityText(double quantity);
    static double shownQuantity(double quantity);
    // A quantity with every decimal it has, the shortest plain text, no grouping, no "-0".
    static QString exactQuantityText(double quantity);

    // The memory the cells take, the text pool and the style table included (for measuring).
    std::size_t cellBytes() const;

private:
    // A cell is one 64-bit word: the kind (3 bits), the format (2 bits: the money's decimals − 2,
    // or the QuantityFormat), whether the value lies in m_spill (1 bit), the style (8 bits) and
    // the value (50 bits, signed): ten-thousandths of money, a quantity in ten-thousandths, a
    // Julian day, or a text's index. The rare value that does not fit (an amount past 56 billion,
    // a quantity with more than four decimals) lies in m_spill and the cell holds its index.
    using Cell = std::uint64_t;
    static constexpr int FormatShift = 3;
    static constexpr int SpillShift = 5;
    static constexpr int StyleShift = 6;
    static constexpr int ValueShift = 14;
    static constexpr std::int64_t ValueLimit = std::int64_t(1) << (63 - ValueShift);
    static constexpr int MaxStyles = 256;

    // A colour and alignment pair; style 0 is the grid's own background, DefaultAlignment.
    struct Style {
        QColor back;
        Qt::Alignment align = DefaultAlignment;
        bool operator==(const Style &) const = default;
    };
    // ChunkRows rows of cells, row-major, and their heights. The cells lie in m_store.
    struct Chunk {
        Cell *cells = nullptr;
        std::vector<int> heights;
    };
    // Zeroed memory handed out in blocks, for the chunks' cells and the pooled texts' characters:
    // a small grid takes what it asks for (at least `smallest` bytes) at a time; a large one
    // takes blocks of several megabytes that the system may back with large pages, so that a
    // year's report is not faulted in 4 KB at a time. Memory taken is given back when the store
    // goes.
    class BlockStore {
    public:
        explicit BlockStore(std::size_t smallest = 0) : m_smallest(smallest) {}
        BlockStore(const BlockStore &) = delete;
        BlockStore &operator=(const BlockStore &) = delete;
        BlockStore(BlockStore &&other) noexcept;
        BlockStore &operator=(BlockStore &&other) noexcept;
        ~BlockStore();

        // `bytes` zeroed bytes, aligned for a Cell.
        void *take(std::size_t bytes);
        std::size_t bytes() const;

    private:
        struct Block {
            void *base = nullptr;
            std::size_t bytes = 0;
            bool mapped = false;
        };
        void release();

        std::size_t m_smallest;
        std::vector<Block> m_blocks;
        char *m_next = nullptr;
        std::size_t m_left = 0;
    };

    // Each text once, a text cell holds its index. The characters lie one after the other in
    // blocks of the pool's own; the index is an open-addressed table of the texts' hashes and
    // positions, so that a probe reads one slot and compares characters only on a match. A year's
    // report adds a million texts (document numbers, names): each takes its characters, an entry
    // of 16 bytes and a slot, with neither an allocation nor a node of its own.
    class TextPool {
    public:
        TextPool() = default;
        TextPool(const TextPool &other);
        TextPool &operator=(const TextPool &other);
        // The pool moved from is empty.
        TextPool(TextPool &&other) noexcept;
        TextPool &operator=(TextPool &&other) noexcept;

        // The index of `text`, added when it is new; `added` tells which.
        std::int64_t indexOf(QStringView text, bool *added = nullptr);
        // Adds `text` without looking for it: a column of texts that are each new (document
        // numbers) saves the look-up, and a text that is there already is kept twice.
        std::int64_t append(QStringView text);
        QStringView view(std::int64_t index) const
        {
            const Entry &e = m_entries[std::size_t(index)];
            return QStringView(e.chars, qsizetype(e.length));
        }
        void clear();
        std::size_t bytes() const;

    private:
        struct Entry {
            const char16_t *chars;
            std::uint32_t length;
        };
        // A slot holds a text's hash (high half) and its position + 1 (low half); 0 is free.
        using Slot = std::uint64_t;
        void grow();
        void place(std::uint32_t hash, std::uint32_t index);

        static constexpr std::size_t CharBlock = std::size_t(64) << 10;
        BlockStore m_chars{CharBlock};
        std::vector<Entry> m_entries;
        std::vector<Slot> m_slots;
        std::size_t m_slotted = 0; // texts in the table
    };

    static constexpr int ChunkShift = 8;
    static constexpr int ChunkRows = 1 << ChunkShift;

    bool inside(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }
    Cell &cell(int row, int col) { return m_chunks[row >> ChunkShift].cells[(row & (ChunkRows - 1)) * m_cols + col]; }
    Cell cell(int row, int col) const
    {
        return m_chunks[row >> ChunkShift].cells[(row & (ChunkRows - 1)) * m_cols + col];
    }
    static CellKind kindOf(Cell c) { return CellKind(c & 7); }
    static int formatOf(Cell c) { return int(c >> FormatShift) & 3; }
    static int styleOf(Cell c) { return int(c >> StyleShift) & (MaxStyles - 1); }
    // The value as set: the spilled one, or the cell's own 50 bits.
    std::int64_t valueOf(Cell c) const;
    double quantityOf(Cell c) const;
    // Writes kind, format and value into the cell, keeping its style.
    void put(int row, int col, CellKind kind, int format, std::int64_t value, bool fits);
    void setStyle(int row, int col, const Style &style);
    void resize(int rows, int cols);
    void appendChunk();

    int m_rows = 0;
    int m_cols = 0;
    BlockStore m_store;
    std::vector<Chunk> m_chunks;
    QList<int> m_widths;
    TextPool m_texts;
    // How each column has been setting its texts. A column repeats its last text row after row (a
    // document's number and partner over its lines), and the repeat needs no look-up. A column
    // whose look-ups have found nothing for a long run (a number of its own in every row) adds its
    // texts without looking, but for one in every UniqueProbe, which brings it back once it finds
    // one.
    struct ColumnTexts {
        std::int64_t last = -1;
        std::uint32_t newRun = 0;
        std::uint32_t unlooked = 0;
    };
    static constexpr std::uint32_t UniqueRun = 1024;
    static constexpr std::uint32_t UniqueProbe = 64;
    std::vector<ColumnTexts> m_columnTexts;
    QList<std::int64_t> m_spill; // values too wide for their cell
    QList<Style> m_styles{Style{}};
    QFont m_font;
};

} // namespace jxc
