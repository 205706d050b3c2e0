/*
 * Shows a ReportGrid through a table model that reads the grid on demand and keeps no copy of it.
 * Row 0 of the grid becomes the horizontal header, and grid row r becomes model row r − 1. refresh
 * resets the model and copies the grid's font, column widths and row heights into the view. With
 * frozen columns, a second QTableView over the same model and selection model lies over the left
 * edge. syncFrozen copies sizes into it, placeFrozen fits it to the frozen columns, and vertical
 * scrolling is linked both ways.
 */
#include "reportgridview.h"

#include "output/reportgrid.h"

#include "controls/ui/twips.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QScrollBar>

namespace jxc {

// Data rows of the grid as the model's rows (grid row r is model row r − 1); the caption row is
// the horizontal header.
class ReportGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Only this pointer is held, so the grid must stay alive while it is attached.
    const ReportGrid *grid = nullptr;

    // A reset with no change between begin and end makes every attached view query the counts and
    // cells again after the grid has changed.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A grid with only its caption row has no data rows; the max keeps an empty grid at 0
        // instead of −1.
        return parent.isValid() || !grid ? 0 : std::max(grid->rows() - 1, 0);
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || !grid ? 0 : grid->cols();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Adding 1 skips the caption row, which is served by headerData instead.
        const int r = index.row() + 1, c = index.column();
        switch (role) {
        case Qt::DisplayRole:
            return grid->text(r, c);
        case Qt::BackgroundRole: {
            const QColor back = grid->backColor(r, c);
            // A cell without a valid back colour returns an empty value, so the view draws its own
            // background.
            return back.isValid() ? QVariant(back) : QVariant();
        }
        case Qt::TextAlignmentRole:
            return QVariant(grid->alignment(r, c));
        default:
            return QVariant();
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || !grid)
            return QVariant();
        if (role == Qt::DisplayRole)
            return grid->text(0, section);
        if (role == Qt::TextAlignmentRole)
            return QVariant(grid->alignment(0, section));
        return QVariant();
    }
};

ReportGridView::ReportGridView(QWidget *parent) : QTableView(parent), m_model(new ReportGridModel(this))
{
    setModel(m_model);
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    // A minimum of 1 pixel keeps narrow twip sizes from being raised to Qt's default minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // A figure or a code is never shortened to "…": a text wider than its column is clipped at
    // the column's right edge.
    setTextElideMode(Qt::ElideNone);
    horizontalHeader()->setTextElideMode(Qt::ElideNone);
}

ReportGridView::~ReportGridView() = default;

void ReportGridView::setGrid(const ReportGrid *grid)
{
    m_model->grid = grid;
    refresh();
}

const ReportGrid *ReportGridView::grid() const
{
    return m_model->grid;
}

void ReportGridView::refresh()
{
    m_model->reload();
    const ReportGrid *g = m_model->grid;
    if (!g)
        return;
    setFont(g->font());
    horizontalHeader()->setFont(g->font());
    for (int c = 0; c < g->cols(); ++c) {
        // A width of 0 or less hides the column; other widths are converted from twips and kept at
        // least 1 pixel.
        setColumnHidden(c, g->colWidth(c) <= 0);
        if (g->colWidth(c) > 0)
            setColumnWidth(c, std::max(twips(g->colWidth(c)), 1));
    }
    // The header's height is taken from the caption row, row 0.
    if (g->rows() > 0)
        horizontalHeader()->setFixedHeight(std::max(twips(g->rowHeight(0)), 1));
    // Most rows share one height: that is the default, and only the others are set one by one.
    if (g->rows() > 1) {
        // Row 1's height becomes the default. For example, grid rows 1 to 3 at 300, 300 and 450
        // twips set the default from 300 and size only model row 2 by itself.
        const int common = g->rowHeight(1);
        verticalHeader()->setDefaultSectionSize(std::max(twips(common), 1));
        for (int r = 2; r < g->rows(); ++r)
            if (g->rowHeight(r) != common)
                setRowHeight(r - 1, std::max(twips(g->rowHeight(r)), 1));
    }
    // Runs after the sizes are set, so the overlay copies the new ones.
    syncFrozen();
}

void ReportGridView::setFrozenColumns(int count)
{
    // Negative counts are treated as 0.
    m_frozenCount = std::max(count, 0);
    // The overlay is created once, on the first positive count. Later calls, including a count of
    // 0, only sync it.
    if (m_frozenCount > 0 && !m_frozen) {
        m_frozen = new QTableView(this);
        m_frozen->setObjectName(QStringLiteral("frozenColumns"));
        m_frozen->setModel(m_model);
        // A shared selection model makes a selection in either view show in both.
        m_frozen->setSelectionModel(selectionModel());
        // The overlay never takes focus, so keyboard movement stays in the main view.
        m_frozen->setFocusPolicy(Qt::NoFocus);
        m_frozen->verticalHeader()->hide();
        m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        m_frozen->horizontalHeader()->setHighlightSections(false);
        m_frozen->horizontalHeader()->setMinimumSectionSize(1);
        m_frozen->verticalHeader()->setMinimumSectionSize(1);
        m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_frozen->setWordWrap(false);
        // The overlay has no scroll bars of its own and never scrolls sideways, which keeps its
        // columns in place. Its vertical position follows the main view through the connections
        // below.
        m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setFrameShape(QFrame::NoFrame);
        // The main viewport is put under the overlay so that the overlay is drawn on top of the
        // cells it covers.
        viewport()->stackUnder(m_frozen);
        // The link works both ways, so a wheel over the overlay also scrolls the main view.
        // setValue emits only on a change, so the pair does not loop.
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
    }
    syncFrozen();
}

void ReportGridView::syncFrozen()
{
    if (!m_frozen)
        return;
    const ReportGrid *g = m_model->grid;
    // Hidden while no grid is attached or no columns are frozen.
    m_frozen->setVisible(m_frozenCount > 0 && g);
    if (!m_frozen->isVisible() && m_frozenCount == 0)
        return;
    m_frozen->setFont(font());
    m_frozen->horizontalHeader()->setFont(horizontalHeader()->font());
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    // As in refresh, only rows that differ from the default height get their own height.
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (rowHeight(r) != verticalHeader()->defaultSectionSize())
            m_frozen->setRowHeight(r, rowHeight(r));
    for (int c = 0; c < m_model->columnCount(); ++c) {
        // Columns past the frozen count, and columns hidden in the main view, are hidden in the
        // overlay.
        m_frozen->setColumnHidden(c, c >= m_frozenCount || isColumnHidden(c));
        if (c < m_frozenCount && !isColumnHidden(c))
            m_frozen->setColumnWidth(c, columnWidth(c));
    }
    placeFrozen();
}

void ReportGridView::placeFrozen()
{
    if (!m_frozen)
        return;
    // The overlay is as wide as its visible columns. For example, 2 frozen columns at 80 pixels
    // and hidden give 80.
    int width = 0;
    for (int c = 0; c < std::min(m_frozenCount, m_model->columnCount()); ++c)
        if (!isColumnHidden(c))
            width += columnWidth(c);
    // Placed inside the frame and tall enough to cover both the header and the viewport.
    m_frozen->setGeometry(frameWidth(), frameWidth(), width, viewport()->height() + horizontalHeader()->height());
}

void ReportGridView::resizeEvent(QResizeEvent *event)
{
    // The base class runs first so the viewport height used by placeFrozen is the new one.
    QTableView::resizeEvent(event);
    placeFrozen();
}

} // namespace jxc
