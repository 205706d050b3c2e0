#pragma once

#include "output/gridpagesettings.h"
#include "output/pagesource.h"

#include <QDate>
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>

namespace jxc {

class ReportGrid;

// What a printed grid page says besides the grid.
struct GridPageTexts {
    QString title;    // centred at the top, 24 pt bold
    QString subtitle; // the line under the title
    QString company;  // in the footer after "制表单位："
    QDate today;      // in the footer after "打印日期："
};

// Paper pages (printer and PDF) and preview pages differ in two small points: the heading text
// (cut to the column's width taken as a count of characters on paper, trimmed of blanks in the
// preview) and, in brief style, the footer (20 twips lower in the preview).
enum class GridTarget { Paper, Preview };

// A report grid cut into printed pages. The printable columns (wider than 50 twips) are packed
// into page columns between the side margins and the data rows into page rows between the top
// and bottom margins; the caption row repeats on every page. Pages are numbered across first:
// all page columns of the first rows, then those of the next rows. Each page carries the title
// (centred on the paper), the subtitle, the cells in table style (ruled) or brief style (three
// rules) and the footer with the company, the date and the page numbers.
//
// The layout reads the grid while it draws, so the grid must outlive it; a fresh layout is
// made for every command, which is how later changes of the grid show in later output.
//
// All positions are whole twips. A layout that cannot hold two table rows on a page has no
// pages and says why in problem().
class GridPageLayout : public PageSource {
public:
    static constexpr QSize A4Twips{11906, 16838};
    static constexpr int MinimumBottomMargin = 20; // millimetres
    static constexpr int NarrowestPrintedColumn = 51;

    GridPageLayout(const ReportGrid &grid, const GridPageSettings &settings, GridPageTexts texts,
                   QSize paperTwips = A4Twips, GridTarget target = GridTarget::Paper);

    // A margin in millimetres as twips: mm × 567 / 10, halves to even (5 → 284, 15 → 850).
    static int marginTwips(int millimetres);

    // Empty, or "页边距太大，页面放不下报表" when fewer than two table rows fit on a page.
    QString problem() const { return m_problem; }

    int top() const { return m_top; }             // T
    int bottom() const { return m_bottom; }       // B
    int left() const { return m_left; }           // L
    int right() const { return m_right; }         // R
    QSize paperTwips() const { return m_paper; }  // PW × PH
    int rowHeight() const { return m_rowHeight; } // H
    int pitch() const { return m_rowHeight + 20; }
    int tableRowsPerPage() const { return m_tableRows; }    // N, the caption row included
    int dataRowsPerPage() const { return m_tableRows - 1; } // D
    int pagesDown() const { return m_pagesDown; }           // f
    // The grid columns of each page column, in grid order.
    const QList<QList<int>> &pageColumns() const { return m_pageColumns; }
    QFont bodyFont() const { return m_bodyFont; }

    // The footer of page `page` (from 1).
    QString footer(int page) const;

    int pageCount() const override;
    QSizeF paperSize() const override;
    QString title() const override { return m_texts.title; }
    void paintPage(TwipsSurface &surface, int index) const override;
    int pagesAcross() const override { return int(m_pageColumns.size()); } // k

private:
    const ReportGrid &m_grid;
    GridPageSettings m_settings;
    GridPageTexts m_texts;
    QSize m_paper;
    GridTarget m_target;
    int m_top = 0, m_bottom = 0, m_left = 0, m_right = 0;
    int m_rowHeight = 0;
    int m_tableRows = 0;
    int m_pagesDown = 1;
    QList<QList<int>> m_pageColumns;
    QFont m_bodyFont;
    QString m_problem;
};

} // namespace jxc
