#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

namespace jxc {

// A report as the report windows show, print and export it: a table of finished display texts
// with the sizes, colours and alignments the report fill gave it. It holds no widget, so a fill
// is tested without a window; the report window shows it once it is filled (ReportGridView),
// and the output bar prints and exports it as it stands at each command.
//
// The conventions every report keeps (the named constants below):
//   - row 0 is the caption row, CaptionRowHeight high, each caption centred (setCaption);
//   - column 0 is hidden (HiddenColumnWidth); the report's columns are 1 to cols() - 1;
//   - cells hold texts already formatted (money through FmtMoney4, dates through DateText);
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
//     …
//     g.tintRow(g.addRow(), ReportGrid::TotalColor);   // the "合计" row
//
// Sizes are twips (1/1440 inch) as the page layout uses them.
class ReportGrid {
public:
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
    int rowHeight(int row) const { return m_heights.value(row); }
    void setRowHeight(int row, int twips);

    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    // The cells in one list, row after row: index cols() × row + col.
    QString textArray(int index) const;
    void setTextArray(int index, const QString &text);

    // Invalid when the cell has the grid's own background.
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

private:
    struct Cell {
        QString text;
        QColor back;
        Qt::Alignment align = DefaultAlignment;
    };
    bool inside(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }
    void resize(int rows, int cols);

    int m_rows = 0;
    int m_cols = 0;
    QList<Cell> m_cells; // row-major, m_rows × m_cols
    QList<int> m_widths;
    QList<int> m_heights;
    QFont m_font;
};

} // namespace jxc
