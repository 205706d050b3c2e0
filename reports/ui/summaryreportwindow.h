#pragma once

#include "core/cmsec.h"
#include "output/ui/reportwindow.h"
#include "reports/reportfamily.h"
#include "reports/reportfilter.h"
#include "reports/reportkind.h"

#include <QDate>

class QCheckBox;

namespace jxc {

struct AppState;
class ReportCriteriaDialog;

// The report window of a summary-report family (销货报表, 进货报表) on the report frame. The
// opener sets the public members, then load() runs the report once:
//   1. the rights of the operator for the family's function, read once; when they cannot be
//      read, load() says so and returns false, and the window does not open;
//   2. RepBrush with the kind (the grid hidden meanwhile where the family says so): the kind's
//      column set-up and fill; a name that is no kind keeps the 2 × 2 design grid; a fill that
//      fails leaves no report (ReportWindow::fillGrid);
//   3. the title "<caption>_____<kind>" and the caption "查询日期:  <from> 起  截止 <to>";
//   4. the grid, the title and the caption as subtitle handed to the output bar.
// Nothing fills it again: the "小计" box is read by the fills at load only.
class SummaryReportWindow : public ReportWindow {
    Q_OBJECT
public:
    SummaryReportWindow(AppState &app, const ReportFamily &family, const ReportKindRegistry &kinds,
                        QWidget *parent = nullptr);

    ReportFilter Str_WhereSql;
    QString Str_Cxmc;
    QDate Date_Qc;
    QDate Date_Qm;
    bool BO_FL = false;

    // Form.Load; false when the window is not to open.
    bool load();
    // What the opener does after 确定: the dialog's results and the kind, in that order, then load.
    bool take(const ReportCriteriaDialog &criteria, const QString &kind);

    QCheckBox *Check1() const { return m_subtotal; }
    const CMSec &rights() const { return m_rights; }

private:
    AppState &m_app;
    const ReportFamily &m_family;
    const ReportKindRegistry &m_kinds;
    CMSec m_rights;
    QCheckBox *m_subtotal;
};

// The sales report window "销货报表".
class FrmXs_RepXshz : public SummaryReportWindow {
    Q_OBJECT
public:
    explicit FrmXs_RepXshz(AppState &app, QWidget *parent = nullptr);
};

// The purchase report window "进货报表".
class Frmcg_Repcgtj : public SummaryReportWindow {
    Q_OBJECT
public:
    explicit Frmcg_Repcgtj(AppState &app, QWidget *parent = nullptr);
};

// Hands a confirmed criteria dialog's results and the kind to a new report window of the family
// and loads it; the window is not shown yet. nullptr when it could not load (it said why).
FrmXs_RepXshz *openSalesReportWindow(AppState &app, const ReportCriteriaDialog &criteria, const QString &kind);
Frmcg_Repcgtj *openPurchaseReportWindow(AppState &app, const ReportCriteriaDialog &criteria, const QString &kind);
// Open_Xhbb and Open_Jhbb: the family's criteria dialog, modal over `owner`; after 确定 the
// loaded report window (not shown yet), after 取消 or a window that could not load nullptr.
QWidget *Open_Xhbb(AppState &app, QWidget *owner, const QString &kind);
QWidget *Open_Jhbb(AppState &app, QWidget *owner, const QString &kind);

} // namespace jxc
