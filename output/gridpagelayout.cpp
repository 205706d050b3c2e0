#include "gridpagelayout.h"

#include "reportgrid.h"
#include "twipssurface.h"

#include "core/valuehelpers.h"

#include <cmath>

namespace jxc {

namespace {

// Table rows start this far below the top margin; title and subtitle stand above them.
constexpr int TableTop = 1010;
// Room the page keeps for the title, the subtitle and the footer besides the table.
constexpr int PageFurniture = 1020;
// A caption-only grid gives no row height of its own.
constexpr int DefaultRowHeight = 270;

} // namespace

int GridPageLayout::marginTwips(int millimetres)
{
    // 567 / 10 twips to the millimetre; x.5 is exact in a double, so halves go to even.
    return int(std::nearbyint(millimetres * 567 / 10.0));
}

GridPageLayout::GridPageLayout(const ReportGrid &grid, const GridPageSettings &settings, GridPageTexts texts,
                               QSize paperTwips, GridTarget target)
    : m_grid(grid), m_settings(settings), m_texts(std::move(texts)), m_paper(paperTwips), m_target(target)
{
    m_top = marginTwips(settings.Int_PageTop);
    m_bottom = marginTwips(std::max<int>(settings.Int_PageBottom, MinimumBottomMargin));
    m_left = marginTwips(settings.Int_PageLeft);
    m_right = marginTwips(settings.Int_PageRight);

    const bool hasData = grid.rows() > 1;
    m_bodyFont = hasData ? grid.font() : ReportGrid::defaultFont();
    m_rowHeight = hasData ? grid.rowHeight(1) : DefaultRowHeight;

    // Page columns. A column wider than the room between the margins gets a page column of its
    // own and runs past the right margin; no page column is ever left empty.
    const int limit = m_paper.width() - m_right;
    QList<int> strip;
    int x = m_left + 20;
    for (int j = 0; j < grid.cols(); ++j) {
        const int w = grid.colWidth(j);
        if (w < NarrowestPrintedColumn)
            continue;
        if (!strip.isEmpty() && x + w + 20 > limit) {
            m_pageColumns.append(strip);
            strip.clear();
            x = m_left + 20;
        }
        strip.append(j);
        x += w + 20;
    }
    m_pageColumns.append(strip);

    // Page rows.
    if (pitch() > 0)
        m_tableRows = (m_paper.height() - m_bottom - m_top - PageFurniture) / pitch();
    if (pitch() <= 0 || m_tableRows < 2) {
        m_problem = QStringLiteral("页边距太大，页面放不下报表");
        return;
    }
    const int dataRows = std::max(grid.rows() - 1, 0);
    const int perPage = dataRowsPerPage();
    m_pagesDown = dataRows <= perPage ? 1 : (dataRows + perPage - 1) / perPage;
}

int GridPageLayout::pageCount() const
{
    return m_problem.isEmpty() ? pagesAcross() * m_pagesDown : 0;
}

QSizeF GridPageLayout::paperSize() const
{
    return QSizeF(m_paper.width() * 25.4 / 1440, m_paper.height() * 25.4 / 1440);
}

QString GridPageLayout::footer(int page) const
{
    const QString company = m_texts.company.trimmed().isEmpty() ? QString() : m_texts.company;
    return QStringLiteral("制表单位：") + company + QStringLiteral("   打印日期：") + DateText(m_texts.today) +
           QStringLiteral("  共计：") + QString::number(pageCount()) + QStringLiteral(" 页   当前页数：") +
           QString::number(page);
}

void GridPageLayout::paintPage(TwipsSurface &surface, int index) const
{
    if (index < 0 || index >= pageCount())
        return;
    const int k = pagesAcross();
    const QList<int> &columns = m_pageColumns.at(index % k);
    const int block = index / k;
    const int firstRow = block * dataRowsPerPage() + 1;
    const int lastRow = std::min((block + 1) * dataRowsPerPage(), m_grid.rows() - 1);
    const int n = std::max(lastRow - firstRow + 1, 0);
    const int T = m_top, B = m_bottom, L = m_left, R = m_right;
    const int PW = m_paper.width(), PH = m_paper.height();
    const int H = m_rowHeight;

    // Lines.
    if (m_settings.Bo_Bg) {
        const int tableBottom = T + TableTop + (n + 1) * pitch();
        int x = L + 10;
        for (int j : columns) {
            surface.drawLine(x, T + TableTop, x, tableBottom);
            x += m_grid.colWidth(j) + 20;
        }
        surface.drawLine(x, T + TableTop, x, tableBottom);
        for (int t = 0; t <= n + 1; ++t)
            surface.drawLine(L + 10, T + TableTop + t * pitch(), x, T + TableTop + t * pitch());
    } else {
        // The rules end at PW − L − R: the left margin is taken off twice.
        const int end = PW - L - R;
        for (int y : {T + 990, T + H + TableTop, PH - B - 10})
            surface.drawLine(L, y, end, y);
    }

    // Title, centred on the paper by its width in 宋体 24 pt bold whatever font draws it.
    QFont titleFont = m_bodyFont;
    titleFont.setPointSize(24);
    titleFont.setBold(true);
    QFont measure(QStringLiteral("宋体"));
    measure.setPointSize(24);
    measure.setBold(true);
    surface.setFont(titleFont);
    if (!m_texts.title.isEmpty())
        surface.drawText((PW - surface.textWidth(measure, m_texts.title)) / 2, T, m_texts.title);

    surface.setFont(m_bodyFont);
    if (!m_texts.subtitle.isEmpty())
        surface.drawText(L + 50, T - H + 1040, m_texts.subtitle);

    // Caption row.
    int x = L + 50;
    for (int j : columns) {
        const QString caption = m_grid.text(0, j);
        const QString shown = m_target == GridTarget::Paper ? caption.left(m_grid.colWidth(j)) : caption.trimmed();
        if (!shown.isEmpty())
            surface.drawText(x, T + 1045, shown);
        x += m_grid.colWidth(j) + 20;
    }

    // Data rows, texts exactly as the grid holds them.
    for (int i = 0; i < n; ++i) {
        const int y = T + H + 1070 + i * pitch();
        x = L + 40;
        for (int j : columns) {
            const QString text = m_grid.text(firstRow + i, j);
            if (!text.isEmpty())
                surface.drawText(x, y, text);
            x += m_grid.colWidth(j) + 20;
        }
    }

    const bool lower = !m_settings.Bo_Bg && m_target == GridTarget::Preview;
    surface.drawText(L, PH - B + (lower ? 20 : 0), footer(index + 1));
}

} // namespace jxc
