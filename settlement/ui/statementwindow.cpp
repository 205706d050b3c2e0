/*
 * Opens a statement. open runs the side's criteria dialog modally and, only after 确定, creates the
 * side's window, copies the dialog's results into it and loads it. Loading sets the title and
 * caption, then fills the grid through AccountStatement with the summary or the detail, according
 * to the chosen kind.
 */
#include "settlement/ui/statementwindow.h"

#include "core/appstate.h"
#include "core/valuehelpers.h"
#include "settlement/accountstatement.h"
#include "settlement/ui/statementcriteriadialog.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

ReportFrameDesign designOf(const StatementSpec &spec)
{
    // Only the grid's position varies by side; the height offset is fixed.
    return {.gridLeft = spec.gridLeft, .gridTop = spec.gridTop, .heightOffset = 1350};
}

} // namespace

StatementWindow::StatementWindow(AppState &app, StatementSide side, QWidget *parent)
    : ReportWindow(app, designOf(StatementSpec::of(side)), parent), m_app(app), m_spec(StatementSpec::of(side))
{
    setObjectName(side == StatementSide::Customer ? u"FrmXs_Khdzb"_s : u"FrmCg_CsJyb"_s);
    setWindowTitle(m_spec.windowCaption);
}

StatementWindow *StatementWindow::open(AppState &app, QWidget *owner, StatementSide side)
{
    std::unique_ptr<StatementCriteriaDialog> dialog;
    if (side == StatementSide::Customer)
        dialog = std::make_unique<FrmXs_Khdzbxz>(app, owner);
    else
        dialog = std::make_unique<FrmCg_CsJybXz>(app, owner);
    // The dialog is owned here and freed on every return, after its results have been copied.
    dialog->exec();
    if (!dialog->Bo_Cx)
        return nullptr;
    StatementWindow *window = nullptr;
    if (side == StatementSide::Customer)
        window = new FrmXs_Khdzb(app);
    else
        window = new FrmCg_CsJyb(app);
    window->takeCriteria(*dialog);
    window->load();
    return window;
}

void StatementWindow::takeCriteria(const StatementCriteriaDialog &dialog)
{
    Str_Where = dialog.Str_Where;
    Str_Cxmc = dialog.Str_Cxmc;
    Date_Qc = dialog.Date_Qc;
    Date_Qm = dialog.Date_Qm;
    whereFilter = dialog.whereFilter;
}

void StatementWindow::load()
{
    setTitle(m_spec.titlePrefix + Str_Cxmc);
    setCaption(u"查询日期:  "_s + DateText(Date_Qc) + u" 起  截止 "_s + DateText(Date_Qm));
    // A read that failed, or amounts each within range whose balance runs past it, are said there.
    fillGrid([this](ReportGrid &) { BrushCx(Str_Cxmc); });
    attach(false);
}

void StatementWindow::BrushCx(const QString &kind)
{
    const AccountStatement statement(m_app.db(), m_spec.side);
    const StatementQuery query{.Date_Qc = Date_Qc, .Date_Qm = Date_Qm, .where = whereFilter};
    // A kind that matches neither writes no rows.
    if (kind == m_spec.summaryKind) {
        const int partners = statement.BrushHz(grid(), query);
        // Only the customer side replaces the date caption, and only when at least one partner row
        // was written.
        if (m_spec.countsRecords && partners > 0)
            setCaption(u"共有记录："_s + QString::number(partners));
    } else if (kind == m_spec.detailKind) {
        statement.BrushMx(grid(), query);
    }
}

} // namespace jxc
