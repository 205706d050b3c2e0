/*
 * Looks up report kinds by name, lays out a grid's caption row, and runs a kind's fill. The kind's
 * subtotal rule is applied to a copy of the caller's context.
 */
#include "reports/reportkind.h"

#include "core/database.h"
#include "output/reportgrid.h"

namespace jxc {

const ReportKind *ReportKindRegistry::find(const QString &name) const
{
    for (const ReportKind &k : m_kinds)
        if (k.name == name)
            return &k;
    return nullptr;
}

void setUpColumns(ReportGrid &grid, const QList<ReportColumn> &columns, bool SecCB)
{
    // One column is added for the hidden column 0, so caption c goes to grid column c + 1.
    grid.reset(1, int(columns.size()) + 1);
    grid.setRowHeight(0, ReportGrid::CaptionRowHeight);
    grid.setColWidth(0, ReportGrid::HiddenColumnWidth);
    for (int c = 0; c < columns.size(); ++c) {
        const ReportColumn &col = columns[c];
        grid.setCaption(c + 1, col.caption, col.cost && !SecCB ? 0 : col.width);
    }
}

bool RepBrush(const ReportKindRegistry &registry, const QString &kind, const ReportContext &context, ReportGrid &grid)
{
    const ReportKind *k = registry.find(kind);
    if (!k)
        return false;
    setUpColumns(grid, k->columns, context.SecCB);
    if (!k->fill)
        return true;
    // The copy leaves the caller's context, with the box's state, unchanged.
    ReportContext own = context;
    if (k->subtotals != ReportKind::Subtotals::ByBox)
        own.subtotals = k->subtotals == ReportKind::Subtotals::Always;
    try {
        k->fill(own, grid);
    } catch (const DbError &) {
        // No half-filled report: the rows written before the failure go.
        setUpColumns(grid, k->columns, context.SecCB);
        throw;
    }
    return true;
}

} // namespace jxc
