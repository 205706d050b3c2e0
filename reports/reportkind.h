#pragma once

#include "reports/reportfamily.h"
#include "reports/reportfilter.h"

#include <QList>
#include <QString>

#include <functional>

namespace jxc {

class Database;
class ReportGrid;

// One report column: its caption in row 0 and its width in twips. A cost column (purchase
// price, purchase amount, margin) is 0 wide for an operator without the see-costs right; its
// caption is written either way.
struct ReportColumn {
    QString caption;
    int width = 0;
    bool cost = false;
};

// What a kind's fill reads of its window.
struct ReportContext {
    const ReportFamily &family;
    Database &db;
    const ReportFilter &filter; // Str_WhereSql
    bool BO_FL = false;         // goods grouped by code prefix
    bool SecCB = false;         // the see-costs right
    bool subtotals = true;      // the "小计" box, as it stands when the report runs
};

// One report kind of a family: the name the navigation page passes, its columns 1 to n (column 0
// is always the hidden one), whether it writes "小计" rows, and its fill. A kind without a fill
// yet shows its caption row alone.
struct ReportKind {
    enum class Subtotals {
        ByBox,  // while the window's "小计" box is ticked
        Always, // whatever the box says
        Never,
    };
    QString name;
    QList<ReportColumn> columns;
    std::function<void(const ReportContext &, ReportGrid &)> fill;
    Subtotals subtotals = Subtotals::ByBox;
};

// The kinds of one family in the order names are compared; the first exact match runs.
class ReportKindRegistry {
public:
    void add(ReportKind kind) { m_kinds.append(std::move(kind)); }
    // Compared character for character, case and width included; nullptr for no match.
    const ReportKind *find(const QString &name) const;
    const QList<ReportKind> &kinds() const { return m_kinds; }

private:
    QList<ReportKind> m_kinds;
};

// Lays out the kind's caption row: one row, column 0 hidden, each caption centred with its
// width, cost columns 0 wide without the right.
void setUpColumns(ReportGrid &grid, const QList<ReportColumn> &columns, bool SecCB);

// RepBrush: runs the kind named `kind` into `grid` (its column set-up, then its fill, which sees
// `context.subtotals` as the kind's subtotal rule makes it). A name that matches no kind runs
// nothing and leaves the grid as it is; returns whether one ran. When the fill's statement fails
// the grid is set back to its caption row and DbError is thrown.
bool RepBrush(const ReportKindRegistry &registry, const QString &kind, const ReportContext &context, ReportGrid &grid);

} // namespace jxc
