/*
 * Implements ReportGrid's compact storage: each cell is one 64-bit word, packed by put and
 * unpacked by valueOf, kindOf, formatOf and styleOf, with rows kept in 256-row chunks whose cells
 * come from a BlockStore of zeroed blocks. Text cells hold indexes into a TextPool that stores
 * characters back to back and finds repeats through an open-addressed hash table, while setText's
 * per-column state decides when to look a text up at all. Values too wide for 50 bits go to
 * m_spill, and colour and alignment pairs to the short m_styles table. Display strings are built
 * only in text(), from the typed value and the format bits. The zeroed memory matters: a zero word
 * is an empty cell in style 0, so fresh chunks need no initialising.
 */
#include "reportgrid.h"

#include "core/valuehelpers.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace jxc {

const QColor ReportGrid::SubtotalColor(192, 255, 255);
const QColor ReportGrid::TotalColor(255, 255, 192);

QFont ReportGrid::defaultFont()
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    return f;
}

QString ReportGrid::moneyText(Currency amount, int maxDecimals)
{
    // Decimals outside 2 to 4 are pulled into that range, so 6 shows at most four and 0 at least
    // two; a cell's two-bit format field relies on the same range.
    return amount.format(2, std::clamp(maxDecimals, 2, 4));
}

double ReportGrid::shownQuantity(double quantity)
{
    // Rounds to ten-thousandths: -0.00004 becomes round(-0.4) / 10000, a negative zero, which the
    // next line turns into 0.0 so it never prints as "-0".
    const double r = std::round(quantity * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r; // no "-0"
}

QString ReportGrid::quantityText(double quantity)
{
    // 'f' with the shortest precision prints the fewest digits that read back as the rounded
    // double, without an exponent.
    return QString::number(shownQuantity(quantity), 'f', QLocale::FloatingPointShortest);
}

QString ReportGrid::exactQuantityText(double quantity)
{
    // Only zero is normalised here: -0.0 compares equal to 0 and is replaced; every other value
    // keeps all its decimals.
    return QString::number(quantity == 0 ? 0.0 : quantity, 'f', QLocale::FloatingPointShortest);
}

ReportGrid::ReportGrid() : m_font(defaultFont()) {}

// Gives each chunk its own ChunkRows × m_cols cells in this grid's store and copies the whole
// chunk, unused tail rows included, so the copy keeps the rule that rows past m_rows are zero. The
// copied text pool keeps the same indexes, so copied text cells stay valid.
ReportGrid::ReportGrid(const ReportGrid &other)
    : m_rows(other.m_rows), m_cols(other.m_cols), m_widths(other.m_widths), m_texts(other.m_texts),
      m_columnTexts(other.m_columnTexts), m_spill(other.m_spill), m_styles(other.m_styles), m_font(other.m_font)
{
    const std::size_t size = std::size_t(ChunkRows) * m_cols;
    m_chunks.reserve(other.m_chunks.size());
    for (const Chunk &from : other.m_chunks) {
        Chunk &to = m_chunks.emplace_back();
        to.cells = static_cast<Cell *>(m_store.take(size * sizeof(Cell)));
        to.heights = from.heights;
        std::copy_n(from.cells, size, to.cells);
    }
}

ReportGrid &ReportGrid::operator=(const ReportGrid &other)
{
    // Copies into a temporary and move-assigns it, so an allocation that fails during the copy
    // leaves this grid unchanged.
    if (this != &other)
        *this = ReportGrid(other);
    return *this;
}

// The counts go with the cells, so that the grid left behind never claims rows it no longer has.
// Its colour and alignment pairs and its font are shared rather than taken, which leaves it
// usable without an allocation here: the pairs are only looked up by the cells it has.
ReportGrid::ReportGrid(ReportGrid &&other) noexcept
    : m_rows(std::exchange(other.m_rows, 0)), m_cols(std::exchange(other.m_cols, 0)), m_store(std::move(other.m_store)),
      m_chunks(std::exchange(other.m_chunks, {})), m_widths(std::exchange(other.m_widths, {})),
      m_texts(std::move(other.m_texts)), m_columnTexts(std::exchange(other.m_columnTexts, {})),
      m_spill(std::exchange(other.m_spill, {})), m_styles(other.m_styles), m_font(other.m_font)
{
}

ReportGrid &ReportGrid::operator=(ReportGrid &&other) noexcept
{
    if (this != &other) {
        m_rows = std::exchange(other.m_rows, 0);
        m_cols = std::exchange(other.m_cols, 0);
        m_chunks = std::exchange(other.m_chunks, {});
        // m_chunks is replaced before the store is moved: moving the store releases this grid's
        // old blocks, which only the old chunks pointed into.
        m_store = std::move(other.m_store);
        m_widths = std::exchange(other.m_widths, {});
        m_texts = std::move(other.m_texts);
        m_columnTexts = std::exchange(other.m_columnTexts, {});
        m_spill = std::exchange(other.m_spill, {});
        m_styles = other.m_styles;
        m_font = other.m_font;
    }
    return *this;
}

ReportGrid::BlockStore::BlockStore(BlockStore &&other) noexcept
    : m_smallest(other.m_smallest), m_blocks(std::exchange(other.m_blocks, {})),
      m_next(std::exchange(other.m_next, nullptr)), m_left(std::exchange(other.m_left, 0))
{
}

ReportGrid::BlockStore &ReportGrid::BlockStore::operator=(BlockStore &&other) noexcept
{
    if (this != &other) {
        // The store's own blocks are given back before it takes the other's, since nothing else
        // frees them.
        release();
        m_smallest = other.m_smallest;
        m_blocks = std::exchange(other.m_blocks, {});
        m_next = std::exchange(other.m_next, nullptr);
        m_left = std::exchange(other.m_left, 0);
    }
    return *this;
}

ReportGrid::BlockStore::~BlockStore()
{
    release();
}

void ReportGrid::BlockStore::release()
{
    for (const Block &b : m_blocks) {
#ifdef Q_OS_LINUX
        // Mapped blocks go back through munmap with their length; all others came from calloc.
        if (b.mapped) {
            munmap(b.base, b.bytes);
            continue;
        }
#endif
        std::free(b.base);
    }
    m_blocks.clear();
    m_next = nullptr;
    m_left = 0;
}

void *ReportGrid::BlockStore::take(std::size_t bytes)
{
    // Rounds the request up to a multiple of 8 bytes so the next piece stays aligned for a Cell: a
    // text of 5 UTF-16 characters asks for 10 bytes and takes 16.
    bytes = (bytes + sizeof(Cell) - 1) / sizeof(Cell) * sizeof(Cell);
    // Whatever remains of the current block when a larger request comes is not used again; the new
    // block becomes the current one.
    if (bytes > m_left) {
        // The first blocks hold what they are asked for; past them, blocks of 8 MB.
        constexpr std::size_t SmallBlocks = 8;
        constexpr std::size_t LargeBlock = std::size_t(8) << 20;
        m_blocks.reserve(m_blocks.size() + 1); // so that a block taken is always kept
        Block b;
        // Eight blocks are counted, not bytes: the cell store (m_smallest 0) gets blocks the exact
        // size of each request, the text pool blocks of at least 64 KB, and from the ninth block
        // on, a request under 8 MB still takes 8 MB.
        b.bytes = std::max(bytes, m_blocks.size() < SmallBlocks ? m_smallest : LargeBlock);
#ifdef Q_OS_LINUX
        if (b.bytes >= LargeBlock) {
            // Fresh anonymous memory is zeroed; large pages save a fault for every 4 KB.
            void *p = mmap(nullptr, b.bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            // When mapping fails the block falls through to calloc below, so the caller sees
            // bad_alloc only when both fail.
            if (p != MAP_FAILED) {
                madvise(p, b.bytes, MADV_HUGEPAGE);
                b.base = p;
                b.mapped = true;
            }
        }
#endif
        if (!b.base)
            b.base = std::calloc(b.bytes, 1);
        if (!b.base)
            throw std::bad_alloc();
        m_blocks.push_back(b);
        m_next = static_cast<char *>(b.base);
        m_left = b.bytes;
    }
    void *taken = m_next;
    m_next += bytes;
    m_left -= bytes;
    return taken;
}

std::size_t ReportGrid::BlockStore::bytes() const
{
    std::size_t bytes = 0;
    for (const Block &b : m_blocks)
        bytes += b.bytes;
    // Counts every byte handed out plus the unused tails of earlier blocks; only the current
    // block's remainder is subtracted.
    return bytes - m_left;
}

void ReportGrid::reset(int rows, int cols)
{
    // The counts are zeroed before resize so it lays out every row and column anew from an empty
    // grid; assigning a fresh store frees the old cells.
    m_rows = 0;
    m_cols = 0;
    m_chunks.clear();
    m_store = BlockStore();
    m_widths.clear();
    m_texts.clear();
    m_columnTexts.clear();
    // The style table goes back to the single default pair, which every zeroed cell refers to.
    m_styles = {Style{}};
    m_spill.clear();
    resize(rows, cols);
    if (m_rows > 0)
        m_chunks[0].heights[0] = CaptionRowHeight;
    if (m_cols > 0)
        m_widths[0] = HiddenColumnWidth;
}

void ReportGrid::appendChunk()
{
    Chunk chunk;
    // The store returns zeroed memory, so every cell of a new chunk starts as an empty, style-0
    // cell.
    chunk.cells = static_cast<Cell *>(m_store.take(std::size_t(ChunkRows) * m_cols * sizeof(Cell)));
    chunk.heights.resize(ChunkRows, DataRowHeight);
    m_chunks.push_back(std::move(chunk));
}

void ReportGrid::resize(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (cols != m_cols) {
        // A new column count lays every row out afresh; reports set their columns before their rows.
        std::vector<Chunk> old = std::move(m_chunks);
        // The old store is held until the end of this block because the old chunks' cells, copied
        // below, still lie in it.
        const BlockStore oldStore = std::move(m_store);
        m_store = BlockStore();
        const int oldCols = m_cols;
        m_chunks.clear();
        m_cols = cols;
        // Only rows present both before and after are copied: with 600 rows widened from 4 to 6
        // columns, three chunks are built and each row's 4 cells go to the start of its 6-cell
        // row, leaving the 2 new cells empty.
        const int keep = std::min(rows, m_rows);
        for (int base = 0; base < keep; base += ChunkRows) {
            appendChunk();
            Chunk &to = m_chunks.back();
            const Chunk &from = old[base >> ChunkShift];
            const int kept = std::min(ChunkRows, keep - base);
            std::copy_n(from.heights.begin(), kept, to.heights.begin());
            for (int r = 0; r < kept; ++r)
                std::copy_n(from.cells + std::size_t(r) * oldCols, std::min(cols, oldCols),
                            to.cells + std::size_t(r) * cols);
        }
        // m_rows now equals the rows copied, so the shrink and grow steps below work on the new
        // layout.
        m_rows = keep;
    }
    if (rows < m_rows) {
        // Keeps ceil(rows / 256) chunks: for 300 rows, 2 chunks, and from is 44, so rows 44 to 255
        // of the second chunk are zeroed; at 512 rows from is 0 and whole chunks were simply
        // dropped.
        m_chunks.resize((rows + ChunkRows - 1) >> ChunkShift);
        // The rows cut off are empty and DataRowHeight high should they come back.
        if (!m_chunks.empty()) {
            Chunk &last = m_chunks.back();
            const int from = rows & (ChunkRows - 1);
            if (from > 0) {
                std::fill(last.cells + std::size_t(from) * m_cols, last.cells + std::size_t(ChunkRows) * m_cols,
                          Cell(0));
                std::fill(last.heights.begin() + from, last.heights.end(), DataRowHeight);
            }
        }
    }
    // Grows by whole chunks; their rows past `rows` stay zero and DataRowHeight high, which addRow
    // relies on.
    while (int(m_chunks.size()) * ChunkRows < rows)
        appendChunk();
    m_rows = rows;
    // Existing widths stay; only new columns get DefaultColumnWidth, and fewer columns drop the
    // widths at the end.
    m_widths.resize(cols, DefaultColumnWidth);
}

void ReportGrid::setRows(int rows)
{
    resize(rows, m_cols);
}

void ReportGrid::setCols(int cols)
{
    resize(m_rows, cols);
}

int ReportGrid::addRow()
{
    // A new chunk when the last is full: the rows above stay where they are.
    if (m_rows == int(m_chunks.size()) * ChunkRows)
        appendChunk();
    // The returned row's cells and height are those the chunk already held for it: zero and
    // DataRowHeight, by the rule resize keeps.
    return m_rows++;
}

void ReportGrid::setColWidth(int col, int twips)
{
    if (col >= 0 && col < m_cols)
        m_widths[col] = twips;
}

int ReportGrid::rowHeight(int row) const
{
    // row >> 8 picks the chunk and row & 255 the row within it, so row 600 is row 88 of chunk 2;
    // rows outside the grid read as height 0.
    return row >= 0 && row < m_rows ? m_chunks[row >> ChunkShift].heights[row & (ChunkRows - 1)] : 0;
}

void ReportGrid::setRowHeight(int row, int twips)
{
    if (row >= 0 && row < m_rows)
        m_chunks[row >> ChunkShift].heights[row & (ChunkRows - 1)] = twips;
}

std::int64_t ReportGrid::valueOf(Cell c) const
{
    const std::int64_t v = std::int64_t(c) >> ValueShift; // arithmetic: the value keeps its sign
    // The spill bit makes the 50 bits an index into m_spill rather than the value itself.
    return (c >> SpillShift & 1) ? m_spill.at(qsizetype(v)) : v;
}

double ReportGrid::quantityOf(Cell c) const
{
    // Ten-thousandths when the quantity has at most four decimals, else the double's bits.
    return (c >> SpillShift & 1) ? std::bit_cast<double>(valueOf(c)) : double(valueOf(c)) / 10000.0;
}

void ReportGrid::put(int row, int col, CellKind kind, int format, std::int64_t value, bool fits)
{
    // A value is kept in the cell only within ±(2^49 − 1), the range a signed 50-bit field holds;
    // anything else, and anything the caller marks as not fitting, is appended to m_spill and the
    // cell stores its index.
    fits = fits && value > -ValueLimit && value < ValueLimit;
    if (!fits) {
        m_spill.append(value);
        value = m_spill.size() - 1;
    }
    Cell &c = cell(row, col);
    // The value's low 50 bits fill bits 14 to 63, with its higher sign bits shifted out, so
    // valueOf's arithmetic shift restores it: -1 becomes all ones above bit 13 and reads back as
    // -1. The style bits come from the old word.
    c = (Cell(std::uint64_t(value)) << ValueShift) | (c & (Cell(MaxStyles - 1) << StyleShift)) |
        (Cell(fits ? 0 : 1) << SpillShift) | (Cell(format & 3) << FormatShift) | Cell(kind);
}

QString ReportGrid::text(int row, int col) const
{
    if (!inside(row, col))
        return QString();
    const Cell c = cell(row, col);
    switch (kindOf(c)) {
    case CellKind::Empty:
        return QString();
    case CellKind::Text:
        return m_texts.view(valueOf(c)).toString();
    case CellKind::Money:
        // Format values 0 to 2 stand for at most 2 to 4 decimals.
        return moneyText(Currency::fromRaw(valueOf(c)), formatOf(c) + 2);
    case CellKind::Quantity:
        return formatOf(c) == int(QuantityFormat::Exact) ? exactQuantityText(quantityOf(c))
                                                         : quantityText(quantityOf(c));
    case CellKind::Date:
        return DateText(QDate::fromJulianDay(valueOf(c)));
    }
    return QString();
}

void ReportGrid::setText(int row, int col, const QString &text)
{
    if (!inside(row, col))
        return;
    if (text.isEmpty()) {
        clearCell(row, col);
        return;
    }
    // The per-column state grows only when needed, since columns may be added after texts were
    // set.
    if (m_columnTexts.size() < std::size_t(m_cols))
        m_columnTexts.resize(m_cols);
    ColumnTexts &column = m_columnTexts[col];
    // A text equal to the column's last one reuses its index without hashing.
    if (column.last < 0 || m_texts.view(column.last) != text) {
        // After UniqueRun new texts in a row the column appends without a look-up, except every
        // 64th text (unlooked at 64, 128, …), which goes through indexOf; one that finds an
        // existing text resets newRun and look-ups resume. Texts appended this way are not in the
        // hash table, so a later equal text gets an entry of its own.
        if (column.newRun >= UniqueRun && ++column.unlooked % UniqueProbe != 0) {
            column.last = m_texts.append(text);
        } else {
            bool added = false;
            column.last = m_texts.indexOf(text, &added);
            column.newRun = added ? column.newRun + 1 : 0;
        }
    }
    put(row, col, CellKind::Text, 0, column.last, true);
}

// The slot table is copied as it stands: append gives each text the index it had, and texts the
// other pool appended without hashing stay out of the table here too.
ReportGrid::TextPool::TextPool(const TextPool &other) : m_slots(other.m_slots), m_slotted(other.m_slotted)
{
    // The same texts at the same indexes, and the same table over them.
    m_entries.reserve(other.m_entries.size());
    for (std::size_t i = 0; i < other.m_entries.size(); ++i)
        append(other.view(std::int64_t(i)));
}

ReportGrid::TextPool &ReportGrid::TextPool::operator=(const TextPool &other)
{
    if (this != &other)
        *this = TextPool(other);
    return *this;
}

// Entries point into m_chars' blocks, which move with the store, so they stay valid in the new
// pool.
ReportGrid::TextPool::TextPool(TextPool &&other) noexcept
    : m_chars(std::move(other.m_chars)), m_entries(std::exchange(other.m_entries, {})),
      m_slots(std::exchange(other.m_slots, {})), m_slotted(std::exchange(other.m_slotted, 0))
{
}

ReportGrid::TextPool &ReportGrid::TextPool::operator=(TextPool &&other) noexcept
{
    if (this != &other) {
        m_chars = std::move(other.m_chars);
        m_entries = std::exchange(other.m_entries, {});
        m_slots = std::exchange(other.m_slots, {});
        m_slotted = std::exchange(other.m_slotted, 0);
    }
    return *this;
}

std::int64_t ReportGrid::TextPool::indexOf(QStringView text, bool *added)
{
    // The table size is always zero or a power of two (64, then doubling), so the mask picks a
    // slot from the hash's low bits; on an empty table the loop is skipped.
    const auto hash = std::uint32_t(qHash(text));
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    for (; !m_slots.empty() && m_slots[slot] != 0; slot = (slot + 1) & mask) {
        const Slot s = m_slots[slot];
        const auto at = std::uint32_t(s) - 1;
        // The stored hash is compared first, so characters are read only when the 32-bit hashes
        // match.
        if (std::uint32_t(s >> 32) == hash && view(at) == text)
            return at;
    }
    if (added)
        *added = true;
    const auto index = std::uint32_t(append(text));
    // At most seven slots in ten taken, so that a probe ends soon.
    if (++m_slotted * 10 > m_slots.size() * 7) {
        grow();
        place(hash, index);
    } else {
        m_slots[slot] = (Slot(hash) << 32) | (index + 1);
    }
    return index;
}

std::int64_t ReportGrid::TextPool::append(QStringView text)
{
    // Each text gets its own piece of the character store; the store never moves what it handed
    // out, so entries stay valid as the pool grows.
    auto *chars = static_cast<char16_t *>(m_chars.take(std::size_t(text.size()) * sizeof(char16_t)));
    std::copy_n(text.utf16(), text.size(), chars);
    m_entries.push_back({chars, std::uint32_t(text.size())});
    return std::int64_t(m_entries.size()) - 1;
}

void ReportGrid::TextPool::place(std::uint32_t hash, std::uint32_t index)
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    while (m_slots[slot] != 0)
        slot = (slot + 1) & mask;
    // Storing position + 1 keeps 0 meaning a free slot, even for text 0.
    m_slots[slot] = (Slot(hash) << 32) | (index + 1);
}

void ReportGrid::TextPool::grow()
{
    // The new table is zeroed, at least 64 slots and twice the old size, and each taken slot is
    // placed again by its stored hash without hashing the text again.
    std::vector<Slot> old(std::max<std::size_t>(64, m_slots.size() * 2), 0);
    old.swap(m_slots);
    for (const Slot s : old) {
        if (s != 0)
            place(std::uint32_t(s >> 32), std::uint32_t(s) - 1);
    }
}

void ReportGrid::TextPool::clear()
{
    // Assigning a fresh store frees the old character blocks.
    m_chars = BlockStore(CharBlock);
    m_entries.clear();
    m_slots.clear();
    m_slotted = 0;
}

std::size_t ReportGrid::TextPool::bytes() const
{
    return m_chars.bytes() + m_entries.capacity() * sizeof(Entry) + m_slots.capacity() * sizeof(Slot);
}

void ReportGrid::setMoney(int row, int col, Currency amount, int maxDecimals)
{
    if (inside(row, col))
        put(row, col, CellKind::Money, std::clamp(maxDecimals, 2, 4) - 2, amount.raw(), true);
}

void ReportGrid::setQuantity(int row, int col, double quantity, QuantityFormat format)
{
    if (!inside(row, col))
        return;
    // Most quantities have at most four decimals and are kept as ten-thousandths; one that does
    // not come back exactly from them is kept whole.
    const double scaled = std::round(quantity * 10000.0);
    // For 1.25, scaled is 12500 and 12500 / 10000 gives back 1.25, so the cell holds 12500;
    // 1.23456 scales to 12346 and reads back as 1.2346, so its bits are spilled. NaN and
    // infinities fail the range test and are spilled as bits; -0.0 fits and is kept as 0.
    const bool fits = std::abs(scaled) < double(ValueLimit) && scaled / 10000.0 == quantity;
    put(row, col, CellKind::Quantity, int(format), fits ? std::int64_t(scaled) : std::bit_cast<std::int64_t>(quantity),
        fits);
}

void ReportGrid::setDate(int row, int col, const QDate &date)
{
    if (!inside(row, col))
        return;
    // An invalid date is stored as an empty cell rather than a day number, so date() reads it back
    // as invalid.
    if (!date.isValid())
        clearCell(row, col);
    else
        put(row, col, CellKind::Date, 0, date.toJulianDay(), true);
}

void ReportGrid::clearCell(int row, int col)
{
    if (inside(row, col))
        put(row, col, CellKind::Empty, 0, 0, true);
}

ReportGrid::CellKind ReportGrid::kind(int row, int col) const
{
    return inside(row, col) ? kindOf(cell(row, col)) : CellKind::Empty;
}

Currency ReportGrid::money(int row, int col) const
{
    return kind(row, col) == CellKind::Money ? Currency::fromRaw(valueOf(cell(row, col))) : Currency();
}

int ReportGrid::moneyDecimals(int row, int col) const
{
    return kind(row, col) == CellKind::Money ? formatOf(cell(row, col)) + 2 : 0;
}

double ReportGrid::quantity(int row, int col) const
{
    return kind(row, col) == CellKind::Quantity ? quantityOf(cell(row, col)) : 0.0;
}

QDate ReportGrid::date(int row, int col) const
{
    return kind(row, col) == CellKind::Date ? QDate::fromJulianDay(valueOf(cell(row, col))) : QDate();
}

QString ReportGrid::textArray(int index) const
{
    // Row and column come from the flat index: with 4 columns, index 9 is row 2, column 1; a
    // negative index yields a negative row or column, which text() turns away.
    return m_cols > 0 ? text(index / m_cols, index % m_cols) : QString();
}

void ReportGrid::setTextArray(int index, const QString &text)
{
    if (m_cols > 0 && index >= 0)
        setText(index / m_cols, index % m_cols, text);
}

QColor ReportGrid::backColor(int row, int col) const
{
    // Style 0's colour is a default QColor, which is invalid and stands for the grid's own
    // background.
    return inside(row, col) ? m_styles.at(styleOf(cell(row, col))).back : QColor();
}

void ReportGrid::setBackColor(int row, int col, const QColor &color)
{
    if (!inside(row, col))
        return;
    // The cell's current pair is copied and only the colour changed, so its alignment stays.
    Style s = m_styles.at(styleOf(cell(row, col)));
    s.back = color;
    setStyle(row, col, s);
}

Qt::Alignment ReportGrid::alignment(int row, int col) const
{
    return inside(row, col) ? m_styles.at(styleOf(cell(row, col))).align : DefaultAlignment;
}

void ReportGrid::setAlignment(int row, int col, Qt::Alignment alignment)
{
    if (!inside(row, col))
        return;
    Style s = m_styles.at(styleOf(cell(row, col)));
    s.align = alignment;
    setStyle(row, col, s);
}

void ReportGrid::setStyle(int row, int col, const Style &style)
{
    // A report uses a handful of colour and alignment pairs; each is kept once.
    qsizetype index = m_styles.indexOf(style);
    if (index < 0) {
        if (m_styles.size() >= MaxStyles)
            return;
        index = m_styles.size();
        m_styles.append(style);
    }
    Cell &c = cell(row, col);
    // Only the 8 style bits change; kind, format and value stay.
    c = (c & ~(Cell(MaxStyles - 1) << StyleShift)) | (Cell(index) << StyleShift);
}

void ReportGrid::setCaption(int col, const QString &caption, int widthTwips)
{
    setText(0, col, caption);
    setAlignment(0, col, CaptionAlignment);
    setColWidth(col, widthTwips);
}

void ReportGrid::tintRow(int row, const QColor &color)
{
    // Column 0 is hidden, so the tint starts at column 1.
    for (int c = 1; c < m_cols; ++c)
        setBackColor(row, c, color);
}

std::size_t ReportGrid::cellBytes() const
{
    // Counts capacities, not sizes, so reserved room is included alongside the stores' handed-out
    // bytes.
    std::size_t bytes = m_chunks.capacity() * sizeof(Chunk);
    for (const Chunk &c : m_chunks)
        bytes += c.heights.capacity() * sizeof(int);
    bytes += m_store.bytes();
    bytes += m_texts.bytes() + m_columnTexts.capacity() * sizeof(ColumnTexts);
    return bytes + std::size_t(m_styles.size()) * sizeof(Style) + std::size_t(m_spill.size()) * sizeof(std::int64_t);
}

} // namespace jxc
