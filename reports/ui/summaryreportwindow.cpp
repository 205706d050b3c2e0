#include "reports/ui/summaryreportwindow.h"

#include "controls/ui/banners.h"
#include "controls/ui/msgbox.h"
#include "controls/ui/twips.h"
#include "core/appstate.h"
#include "core/database.h"
#include "core/failuretext.h"
#include "core/valuehelpers.h"
#include "masterdata/ui/filewindowparts.h"
#include "output/ui/reportgridview.h"
#include "reports/purchasekinds.h"
#include "reports/saleskinds.h"
#include "reports/ui/reportcriteriadialog.h"

#include <QCheckBox>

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
    QPalette p = m_subtotal->palette();
    if (family.subtotalBoxWhite)
        p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
    m_subtotal->setPalette(p);
    m_subtotal->setFont(filewindow::songTi(10.5));
    m_subtotal->raise();

    // The design grid: two rows and two columns without text, until a kind lays out its own.
    ReportGrid &g = grid();
    g.reset(2, 2);
    g.setColWidth(0, ReportGrid::DefaultColumnWidth);
    g.setRowHeight(0, ReportGrid::DataRowHeight);
}

void SummaryReportWindow::load()
{
    bool rightsRead = true;
    try {
        m_rights.setUserName(m_app.Str_UserName);
        m_rights.setUserXtmc(m_family.caption);
    } catch (const DbError &e) {
        // Whether costs may be shown is unknown: nothing is shown.
        rightsRead = false;
        showMessage(this, u"读取权限失败："_s + e.text(), MessageIcon::Critical);
    }

    if (rightsRead) {
        if (m_family.hideGridWhileRunning)
            MSFlexGrid1()->setVisible(false);
        const ReportContext context{.family = m_family,
                                    .db = m_app.db(),
                                    .filter = Str_WhereSql,
                                    .BO_FL = BO_FL,
                                    .SecCB = m_rights.SecCB(),
                                    .subtotals = m_subtotal->isChecked()};
        try {
            RepBrush(m_kinds, Str_Cxmc, context, grid());
        } catch (const std::exception &e) {
            // A read that failed, or amounts each within range that add up past it.
            showMessage(this, failureText(e), MessageIcon::Critical);
        }
        MSFlexGrid1()->setVisible(true);
    }

    setTitle(m_family.caption + u"_____"_s + Str_Cxmc);
    setCaption(u"查询日期:  "_s + DateText(Date_Qc) + u" 起  截止 "_s + DateText(Date_Qm));
    attach(true);
    m_subtotal->raise();
}

FrmXs_RepXshz::FrmXs_RepXshz(AppState &app, QWidget *parent)
    : SummaryReportWindow(app, ReportFamily::sales(), salesReportKinds(), parent)
{
}

Frmcg_Repcgtj::Frmcg_Repcgtj(AppState &app, QWidget *parent)
    : SummaryReportWindow(app, ReportFamily::purchase(), purchaseReportKinds(), parent)
{
}

void SummaryReportWindow::take(const ReportCriteriaDialog &criteria, const QString &kind)
{
    Str_WhereSql = criteria.Str_WhereSql;
    Str_Cxmc = kind;
    Date_Qc = criteria.Date_Qc;
    Date_Qm = criteria.Date_Qm;
    BO_FL = criteria.BO_FL;
    load();
}

FrmXs_RepXshz *openSalesReportWindow(AppState &app, const ReportCriteriaDialog &criteria, const QString &kind)
{
    auto *w = new FrmXs_RepXshz(app);
    w->take(criteria, kind);
    return w;
}

Frmcg_Repcgtj *openPurchaseReportWindow(AppState &app, const ReportCriteriaDialog &criteria, const QString &kind)
{
    auto *w = new Frmcg_Repcgtj(app);
    w->take(criteria, kind);
    return w;
}

QWidget *Open_Xhbb(AppState &app, QWidget *owner, const QString &kind)
{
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
