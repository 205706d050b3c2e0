#pragma once

#include "controls/sqlfilter.h"
#include "output/ui/reportwindow.h"
#include "settlement/statementspec.h"

#include <QDate>
#include <QString>

namespace jxc {

struct AppState;
class StatementCriteriaDialog;

// The one design of the statement windows FrmXs_Khdzb (客户交易表) and FrmCg_CsJyb (厂商交易表)
// on the report window frame. The opener sets the public values, then calls load() once:
//   1. the title "客户往来_____" (厂商往来_____) followed by the kind;
//   2. the date caption "查询日期:  2026/12/01 起  截止 2026/12/31";
//   3. BrushCx: the summary for the side's summary kind, the detail for its detail kind,
//      compared exactly; any other kind leaves the grid empty. The customer summary replaces
//      the caption by "共有记录：N". A fill that fails leaves no report;
//   4. the output bar gets the grid and the title; no subtitle.
// The grid is filled once; other criteria open another window. Double-clicking does nothing.
class StatementWindow : public ReportWindow {
    Q_OBJECT
public:
    StatementWindow(AppState &app, StatementSide side, QWidget *parent = nullptr);

    const StatementSpec &spec() const { return m_spec; }

    QDate Date_Qc;
    QDate Date_Qm;
    QString Str_Where; // the filter as the criteria dialog read it out
    QString Str_Cxmc;  // the statement kind
    SqlFilter whereFilter;

    // The task's opener: the side's criteria dialog, modal over `owner`; once confirmed, a new
    // statement window of that side with the dialog's results, loaded and not yet shown.
    // Cancelled: nullptr.
    static StatementWindow *open(AppState &app, QWidget *owner, StatementSide side);

    // The four values and the filter from a confirmed criteria dialog.
    void takeCriteria(const StatementCriteriaDialog &dialog);
    // The load step; a fill that fails is said and leaves no report (ReportWindow::fillGrid).
    void load();

private:
    void BrushCx(const QString &kind);

    AppState &m_app;
    const StatementSpec &m_spec;
};

// The customer statement window (客户交易表).
class FrmXs_Khdzb : public StatementWindow {
    Q_OBJECT
public:
    explicit FrmXs_Khdzb(AppState &app, QWidget *parent = nullptr)
        : StatementWindow(app, StatementSide::Customer, parent)
    {
    }
};

// The supplier statement window (厂商交易表).
class FrmCg_CsJyb : public StatementWindow {
    Q_OBJECT
public:
    explicit FrmCg_CsJyb(AppState &app, QWidget *parent = nullptr)
        : StatementWindow(app, StatementSide::Supplier, parent)
    {
    }
};

} // namespace jxc
