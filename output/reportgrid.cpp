#include "reportgrid.h"

#include <algorithm>

namespace jxc {

const QColor ReportGrid::SubtotalColor(192, 255, 255);
const QColor ReportGrid::TotalColor(255, 255, 192);

QFont ReportGrid::defaultFont()
{
    QFont f(QStringLiteral("宋体"));
    f.setPointSize(9);
    return f;
}

ReportGrid::ReportGrid() : m_font(defaultFont()) {}

void ReportGrid::reset(int rows, int cols)
{
    m_rows = 0;
    m_cols = 0;
    m_cells.clear();
    m_widths.clear();
    m_heights.clear();
    resize(rows, cols);
    if (m_rows > 0)
        m_heights[0] = CaptionRowHeight;
    if (m_cols > 0)
        m_widths[0] = HiddenColumnWidth;
}

void ReportGrid::resize(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    QList<Cell> cells(qsizetype(rows) * cols);
    for (int r = 0; r < std::min(rows, m_rows); ++r)
        for (int c = 0; c < std::min(cols, m_cols); ++c)
            cells[qsizetype(r) * cols + c] = m_cells[qsizetype(r) * m_cols + c];
    m_cells = std::move(cells);
    m_widths.resize(cols, DefaultColumnWidth);
    m_heights.resize(rows, DataRowHeight);
    m_rows = rows;
    m_cols = cols;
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
    // Appending keeps the row-major cells in place, so no copy of the rows above is made.
    m_cells.resize(m_cells.size() + m_cols);
    m_heights.append(DataRowHeight);
    return m_rows++;
}

void ReportGrid::setColWidth(int col, int twips)
{
    if (col >= 0 && col < m_cols)
        m_widths[col] = twips;
}

void ReportGrid::setRowHeight(int row, int twips)
{
    if (row >= 0 && row < m_rows)
        m_heights[row] = twips;
}

QString ReportGrid::text(int row, int col) const
{
    return inside(row, col) ? m_cells[qsizetype(row) * m_cols + col].text : QString();
}

void ReportGrid::setText(int row, int col, const QString &text)
{
    if (inside(row, col))
        m_cells[qsizetype(row) * m_cols + col].text = text;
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
    return inside(row, col) ? m_cells[qsizetype(row) * m_cols + col].back : QColor();
}

void ReportGrid::setBackColor(int row, int col, const QColor &color)
{
    if (inside(row, col))
        m_cells[qsizetype(row) * m_cols + col].back = color;
}

Qt::Alignment ReportGrid::alignment(int row, int col) const
{
    return inside(row, col) ? m_cells[qsizetype(row) * m_cols + col].align : DefaultAlignment;
}

void ReportGrid::setAlignment(int row, int col, Qt::Alignment alignment)
{
    if (inside(row, col))
        m_cells[qsizetype(row) * m_cols + col].align = alignment;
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

} // namespace jxc
