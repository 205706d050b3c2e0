/*
 * Summary report windows of the sales and purchase families, and the functions that open them. The
 * constructor takes its frame layout, size and subtotal box from the ReportFamily, and starts from
 * a 2 × 2 design grid. An opener runs the family's criteria dialog; after 确定, take copies the
 * dialog's results and the kind, then calls load. openReportWindow keeps the new window in a
 * unique_ptr until load succeeds, so a window that could not load is destroyed and the caller gets
 * nullptr.
 */
#include "reports/ui/summaryreportwindow.h"

#include "controls/ui/banners.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/database.h"
#include "core/valuehelpers.h"
#include "masterdata/ui/filewindowparts.h"
#include "output/ui/reportgridview.h"
#include "reports/purchasekinds.h"
#include "reports/saleskinds.h"
#include "reports/ui/reportcriteriadialog.h"

#include <QCheckBox>

#include <memory>

using namespace Qt::StringLiterals;

namespace jxc {

SummaryReportWindow::SummaryReportWindow(AppState &app, const ReportFamily &family, const ReportKindRegistry &kinds,
                                         QWidget *parent)
    : ReportWindow(app,
                   {.barHeight = 375,
                    .gridLeft = family.gridLeft,
                    .gridTop = 975,
                    .heightOffset = family.heightOffset,
                    .backColor = family.scrollBarBack ? ScrollBarGrey : QColor()},
                   parent),
      m_app(app), m_family(family), m_kinds(kinds), m_rights(app.db()), m_subtotal(new QCheckBox(u"小计"_s, this))
{
    setWindowTitle(family.caption);
    resize(twips(family.windowSize.width()), twips(family.windowSize.height()));
    m_subtotal->setObjectName(u"Check1"_s);
    m_subtotal->setChecked(family.subtotalTicked);
    const QRect box = family.subtotalBox;
    m_subtotal->setGeometry(rectTw(box.x(), box.y(), box.width(), box.height()));
    m_subtotal->setAutoFillBackground(family.subtotalBoxWhite);
    // The window colour is set only for white boxes. The text colour is dark grey in every family.
    QPalette p = m_subtotal->palette();
    if (family.subtotalBoxWhite)
        p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    m_subtotal->setPalette(p);
    m_subtotal->setFont(filewindow::songTi(10.5));
    // Raised so the box stands in front of the grid. load raises it again once the grid is
    // attached.
    m_subtotal->raise();

    // The design grid: two rows and two columns without text, until a kind lays out its own.
    ReportGrid &g = grid();
    g.reset(2, 2);
    g.setColWidth(0, ReportGrid::DefaultColumnWidth);
    g.setRowHeight(0, ReportGrid::DataRowHeight);
}

bool SummaryReportWindow::load()
{
    // Whether costs may be shown is unknown without the rights: no report is shown at all.
    if (!readRights(m_rights, m_family.caption))
        return false;

    if (m_family.hideGridWhileRunning)
        MSFlexGrid1()->setVisible(false);
    // The subtotal choice is read once, into this context, so ticking the box later changes
    // nothing.
    const ReportContext context{.family = m_family,
                                .db = m_app.db(),
                                .filter = Str_WhereSql,
                                .BO_FL = BO_FL,
                                .SecCB = m_rights.SecCB(),
                                .subtotals = m_subtotal->isChecked()};
    // A read that failed, or amounts each within range that add up past it, are said there.
    fillGrid([&](ReportGrid &g) { RepBrush(m_kinds, Str_Cxmc, context, g); });
    // The grid is shown again whatever the fill did.
    MSFlexGrid1()->setVisible(true);

    setTitle(m_family.caption + u"_____"_s + Str_Cxmc);
    // Date_Qc and Date_Qm are the range the dialog's MakeWhereSql produced.
    setCaption(u"查询日期:  "_s + DateText(Date_Qc) + u" 起  截止 "_s + DateText(Date_Qm));
    attach(true);
    m_subtotal->raise();
    return true;
}

FrmXs_RepXshz::FrmXs_RepXshz(AppState &app, QWidget *parent)
    : SummaryReportWindow(app, ReportFamily::sales(), salesReportKinds(), parent)
{
}

Frmcg_Repcgtj::Frmcg_Repcgtj(AppState &app, QWidget *parent)
    : SummaryReportWindow(app, ReportFamily::purchase(), purchaseReportKinds(), parent)
{
}

bool SummaryReportWindow::take(const ReportCriteriaDialog &criteria, const QString &kind)
{
    // Everything load reads is copied from the dialog first, because the dialog may be gone after
    // this call.
    Str_WhereSql = criteria.Str_WhereSql;
    Str_Cxmc = kind;
    Date_Qc = criteria.Date_Qc;
    Date_Qm = criteria.Date_Qm;
    BO_FL = criteria.BO_FL;
    return load();
}

namespace {

template <typename Window>
Window *openReportWindow(AppState &app, const ReportCriteriaDialog &criteria, const QString &kind)
{
    auto w = std::make_unique<Window>(app);
    // When load fails, the unique_ptr destroys the window before nullptr is returned.
    if (!w->take(criteria, kind))
        return nullptr;
    return w.release();
}

} // namespace

FrmXs_RepXshz *openSalesReportWindow(AppState &app, const ReportCriteriaDialog &criteria, const QString &kind)
{
    return openReportWindow<FrmXs_RepXshz>(app, criteria, kind);
}

Frmcg_Repcgtj *openPurchaseReportWindow(AppState &app, const ReportCriteriaDialog &criteria, const QString &kind)
{
    return openReportWindow<Frmcg_Repcgtj>(app, criteria, kind);
}

QWidget *Open_Xhbb(AppState &app, QWidget *owner, const QString &kind)
{
    // The dialog lives on this stack frame and is destroyed when the function returns. The window
    // has already copied its results by then.
    FrmXs_RepXsHzxz dialog(app, owner);
    dialog.exec();
    if (!dialog.Bo_Cx)
        return nullptr;
    return openSalesReportWindow(app, dialog, kind);
}

QWidget *Open_Jhbb(AppState &app, QWidget *owner, const QString &kind)
{
    Frmcg_Repcgtjxz dialog(app, owner);
    dialog.exec();
    if (!dialog.Bo_Cx)
        return nullptr;
    return openPurchaseReportWindow(app, dialog, kind);
}

} // namespace jxc
