#include "reportgrid.h"

#include "core/valuehelpers.h"

#include <QLocale>

#include <algorithm>
#include <bit>
#include <cmath>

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
    return amount.format(2, std::clamp(maxDecimals, 2, 4));
}

double ReportGrid::shownQuantity(double quantity)
{
    const double r = std::round(quantity * 10000.0) / 10000.0;
    return r == 0 ? 0.0 : r; // no "-0"
}

QString ReportGrid::quantityText(double quantity)
{
    return QString::number(shownQuantity(quantity), 'f', QLocale::FloatingPointShortest);
}

QString ReportGrid::exactQuantityText(double quantity)
{
    return QString::number(quantity == 0 ? 0.0 : quantity, 'f', QLocale::FloatingPointShortest);
}

ReportGrid::ReportGrid() : m_font(defaultFont()) {}

void ReportGrid::reset(int rows, int cols)
{
    m_rows = 0;
    m_cols = 0;
    m_chunks.clear();
    m_widths.clear();
    m_texts.clear();
    m_textIndex.clear();
    m_styles = {Style{}};
    resize(rows, cols);
    if (m_rows > 0)
        m_chunks[0].heights[0] = CaptionRowHeight;
    if (m_cols > 0)
        m_widths[0] = HiddenColumnWidth;
}

void ReportGrid::appendChunk()
{
    Chunk chunk;
    chunk.cells.resize(std::size_t(ChunkRows) * m_cols);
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
        const int oldCols = m_cols;
        m_chunks.clear();
        m_cols = cols;
        const int keep = std::min(rows, m_rows);
        for (int base = 0; base < keep; base += ChunkRows) {
            appendChunk();
            Chunk &to = m_chunks.back();
            const Chunk &from = old[base >> ChunkShift];
            const int kept = std::min(ChunkRows, keep - base);
            std::copy_n(from.heights.begin(), kept, to.heights.begin());
            for (int r = 0; r < kept; ++r)
                std::copy_n(from.cells.begin() + std::size_t(r) * oldCols, std::min(cols, oldCols),
                            to.cells.begin() + std::size_t(r) * cols);
        }
        m_rows = keep;
    }
    if (rows < m_rows) {
        m_chunks.resize((rows + ChunkRows - 1) >> ChunkShift);
        // The rows cut off are empty and DataRowHeight high should they come back.
        if (!m_chunks.empty()) {
            Chunk &last = m_chunks.back();
            const int from = rows & (ChunkRows - 1);
            if (from > 0) {
                std::fill(last.cells.begin() + std::size_t(from) * m_cols, last.cells.end(), Cell{});
                std::fill(last.heights.begin() + from, last.heights.end(), DataRowHeight);
            }
        }
    }
    while (int(m_chunks.size()) * ChunkRows < rows)
        appendChunk();
    m_rows = rows;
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
    return m_rows++;
}

void ReportGrid::setColWidth(int col, int twips)
{
    if (col >= 0 && col < m_cols)
        m_widths[col] = twips;
}

int ReportGrid::rowHeight(int row) const
{
    return row >= 0 && row < m_rows ? m_chunks[row >> ChunkShift].heights[row & (ChunkRows - 1)] : 0;
}

void ReportGrid::setRowHeight(int row, int twips)
{
    if (row >= 0 && row < m_rows)
        m_chunks[row >> ChunkShift].heights[row & (ChunkRows - 1)] = twips;
}

void ReportGrid::setValue(Cell &c, std::int64_t v)
{
    const auto u = std::uint64_t(v);
    c.lo = std::uint32_t(u);
    c.hi = std::uint32_t(u >> 32);
}

QString ReportGrid::text(int row, int col) const
{
    if (!inside(row, col))
        return QString();
    const Cell &c = cell(row, col);
    switch (c.kind) {
    case CellKind::Empty:
        return QString();
    case CellKind::Text:
        return m_texts.at(qsizetype(c.lo));
    case CellKind::Money:
        return moneyText(Currency::fromRaw(value(c)), c.format);
    case CellKind::Quantity:
        return c.format == std::uint8_t(QuantityFormat::Exact) ? exactQuantityText(std::bit_cast<double>(value(c)))
                                                               : quantityText(std::bit_cast<double>(value(c)));
    case CellKind::Date:
        return DateText(QDate::fromJulianDay(value(c)));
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
    auto it = m_textIndex.constFind(text);
    if (it == m_textIndex.constEnd()) {
        it = m_textIndex.insert(text, std::uint32_t(m_texts.size()));
        m_texts.append(text);
    }
    Cell &c = cell(row, col);
    c.kind = CellKind::Text;
    c.format = 0;
    setValue(c, *it);
}

void ReportGrid::setMoney(int row, int col, Currency amount, int maxDecimals)
{
    if (!inside(row, col))
        return;
    Cell &c = cell(row, col);
    c.kind = CellKind::Money;
    c.format = std::uint8_t(std::clamp(maxDecimals, 2, 4));
    setValue(c, amount.raw());
}

void ReportGrid::setQuantity(int row, int col, double quantity, QuantityFormat format)
{
    if (!inside(row, col))
        return;
    Cell &c = cell(row, col);
    c.kind = CellKind::Quantity;
    c.format = std::uint8_t(format);
    setValue(c, std::bit_cast<std::int64_t>(quantity));
}

void ReportGrid::setDate(int row, int col, const QDate &date)
{
    if (!inside(row, col))
        return;
    if (!date.isValid()) {
        clearCell(row, col);
        return;
    }
    Cell &c = cell(row, col);
    c.kind = CellKind::Date;
    c.format = 0;
    setValue(c, date.toJulianDay());
}

void ReportGrid::clearCell(int row, int col)
{
    if (!inside(row, col))
        return;
    Cell &c = cell(row, col);
    c.kind = CellKind::Empty;
    c.format = 0;
    setValue(c, 0);
}

ReportGrid::CellKind ReportGrid::kind(int row, int col) const
{
    return inside(row, col) ? cell(row, col).kind : CellKind::Empty;
}

Currency ReportGrid::money(int row, int col) const
{
    return kind(row, col) == CellKind::Money ? Currency::fromRaw(value(cell(row, col))) : Currency();
}

int ReportGrid::moneyDecimals(int row, int col) const
{
    return kind(row, col) == CellKind::Money ? cell(row, col).format : 0;
}

double ReportGrid::quantity(int row, int col) const
{
    return kind(row, col) == CellKind::Quantity ? std::bit_cast<double>(value(cell(row, col))) : 0.0;
}

QDate ReportGrid::date(int row, int col) const
{
    return kind(row, col) == CellKind::Date ? QDate::fromJulianDay(value(cell(row, col))) : QDate();
}

QString ReportGrid::textArray(int index) const
{
    return m_cols > 0 ? text(index / m_cols, index % m_cols) : QString();
}

void ReportGrid::setTextArray(int index, const QString &text)
{
    if (m_cols > 0 && index >= 0)
        setText(index / m_cols, index % m_cols, text);
}

QColor ReportGrid::backColor(int row, int col) const
{
    return inside(row, col) ? m_styles.at(cell(row, col).style).back : QColor();
}

void ReportGrid::setBackColor(int row, int col, const QColor &color)
{
    if (!inside(row, col))
        return;
    Style s = m_styles.at(cell(row, col).style);
    s.back = color;
    setStyle(row, col, s);
}

Qt::Alignment ReportGrid::alignment(int row, int col) const
{
    return inside(row, col) ? m_styles.at(cell(row, col).style).align : DefaultAlignment;
}

void ReportGrid::setAlignment(int row, int col, Qt::Alignment alignment)
{
    if (!inside(row, col))
        return;
    Style s = m_styles.at(cell(row, col).style);
    s.align = alignment;
    setStyle(row, col, s);
}

void ReportGrid::setStyle(int row, int col, const Style &style)
{
    // A report uses a handful of colour and alignment pairs; each is kept once.
    qsizetype index = m_styles.indexOf(style);
    if (index < 0) {
        if (m_styles.size() > 0xFFFF)
            return;
        index = m_styles.size();
        m_styles.append(style);
    }
    cell(row, col).style = std::uint16_t(index);
}

void ReportGrid::setCaption(int col, const QString &caption, int widthTwips)
{
    setText(0, col, caption);
    setAlignment(0, col, CaptionAlignment);
    setColWidth(col, widthTwips);
}

void ReportGrid::tintRow(int row, const QColor &color)
{
    for (int c = 1; c < m_cols; ++c)
        setBackColor(row, c, color);
}

std::size_t ReportGrid::cellBytes() const
{
    std::size_t bytes = m_chunks.capacity() * sizeof(Chunk);
    for (const Chunk &c : m_chunks)
        bytes += c.cells.capacity() * sizeof(Cell) + c.heights.capacity() * sizeof(int);
    // A pooled text: its list slot, its characters, and its entry in the index.
    for (const QString &t : m_texts)
        bytes += sizeof(QString) + std::size_t(t.capacity() + 1) * sizeof(QChar) + 32;
    return bytes + std::size_t(m_styles.size()) * sizeof(Style);
}

} // namespace jxc
