/*
 * Drives a sales document window. The record bar's signals are connected to slots that move values
 * between the bar's current RecordSet, the public form fields and the line grid. The grid's
 * TotalsChanged refreshes the total texts. SaveFields stores XSDH on the current row, and SaveMX
 * and UpdateMx write lines under currentNumber(), which reads it back, so the header must be
 * filled first. DJ_SH and DJ_TD run SalesApproval and reload on success. The window learns of
 * changes through formShown, totalsShown, message and the other signals.
 */
#include "documents/sales/salesdocument.h"

#include "core/appstate.h"
#include "core/valuehelpers.h"
#include "documents/lines/documentlinerepository.h"
#include "documents/lines/linegridmodel.h"
#include "documents/sales/salesapproval.h"
#include "documents/sales/salesdocumentstore.h"
#include "documents/sales/saleslinegrid.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

QString today()
{
    return DateText(QDate::currentDate());
}

} // namespace

// A CMSec is made here as well, so m_rights is never null before load, which replaces it.
SalesDocument::SalesDocument(AppState &app, const SalesSpec &spec, ASDConFrmB &bar, SalesLineGrid &grid,
                             QObject *parent)
    : QObject(parent), m_app(app), m_spec(spec), m_bar(bar), m_grid(grid), m_rights(std::make_unique<CMSec>(app.db()))
{
    connect(&m_bar, &ASDConFrmB::ShowFields, this, &SalesDocument::ShowFields);
    connect(&m_bar, &ASDConFrmB::SHOWBANK, this, &SalesDocument::SHOWBANK);
    connect(&m_bar, &ASDConFrmB::FsEdit, this, &SalesDocument::FsEdit);
    connect(&m_bar, &ASDConFrmB::FsCx, this, &SalesDocument::FsCx);
    connect(&m_bar, &ASDConFrmB::SaveFields, this, &SalesDocument::SaveFields);
    connect(&m_bar, &ASDConFrmB::SaveMX, this, &SalesDocument::SaveMX);
    connect(&m_bar, &ASDConFrmB::UpdateEdit, this, &SalesDocument::UpdateEdit);
    connect(&m_bar, &ASDConFrmB::UpdateMx, this, &SalesDocument::UpdateMx);
    connect(&m_bar, &ASDConFrmB::DeleGridRc, this, &SalesDocument::DeleGridRc);
    connect(&m_bar, &ASDConFrmB::Printfrm, this, &SalesDocument::printRequested);
    connect(&m_grid.model(), &LineGridModel::TotalsChanged, this, &SalesDocument::TotalsChanged);
}

SalesDocument::~SalesDocument() = default;

QString SalesDocument::moneyText(const Currency &amount)
{
    return amount.format(2, 2);
}

QString SalesDocument::quantityText(double quantity)
{
    // A single-precision total shows at most its seven significant digits (2.5 as 2.5, 3 as 3).
    const double single = double(float(quantity));
    // The comparison with zero turns a negative zero into "0" instead of "-0". A sum like 0.1 +
    // 0.2 narrows to float and prints as "0.3".
    return QString::number(single == 0 ? 0.0 : single, 'g', 7);
}

QString SalesDocument::listCaption() const
{
    return m_list == SalesList::Unapproved ? u"未核"_s : u"已核"_s;
}

void SalesDocument::load()
{
    // Rights are rebuilt on every load, including the one after an approval, so they follow the
    // current user name.
    m_rights = std::make_unique<CMSec>(m_app.db());
    m_rights->setUserName(m_app.Str_UserName);
    m_rights->setUserXtmc(m_spec.rightsName);
    m_bar.setRights(*m_rights);
    m_grid.model().setC_DB_UC(&m_app.db());
    m_grid.model().setC_Str_DJLX(m_spec.code);
    m_grid.IniFlexGrid();
    // The unapproved list is opened before the title changes and before toolbarChanged tells the
    // window.
    openList(SalesList::Unapproved);
    m_title = m_spec.loadTitle;
    emit toolbarChanged();
}

void SalesDocument::switchList(const QString &key)
{
    SalesList list;
    // Any key other than WHDJ or YHDJ returns before anything changes.
    if (key == u"WHDJ")
        list = SalesList::Unapproved;
    else if (key == u"YHDJ")
        list = SalesList::Approved;
    else
        return;
    // Only the database is set again; the document code from load is kept.
    m_grid.model().setC_DB_UC(&m_app.db());
    m_grid.IniFlexGrid();
    openList(list);
    m_title = m_spec.switchTitle;
    emit toolbarChanged();
}

void SalesDocument::openList(SalesList list)
{
    m_bar.Str_SelectFrom = SalesSpec::selectFrom();
    m_bar.Str_Where(list == SalesList::Unapproved ? m_spec.unapprovedWhere : m_spec.approvedWhere);
    m_bar.Str_Order = SalesSpec::order();
    m_bar.UC_BHMC = m_spec.code;
    m_bar.Str_Cxmc = m_spec.lookupName;
    m_bar.Str_Key = SalesSpec::key();
    // The approved list passes true here and the unapproved list passes false.
    m_bar.C_NOEDIT(list == SalesList::Approved);
    m_list = list;
    // Called last, after every selection property above is set.
    m_bar.C_IniConFrm();
}

QString SalesDocument::currentNumber()
{
    // Reads XSDH from the bar's current row. SaveFields sets it on a new row, and the line writes
    // depend on it.
    return m_bar.C_RS().text(u"XSDH"_s);
}

void SalesDocument::say(const SalesMessage &m)
{
    emit message(m.text, m.icon);
}

void SalesDocument::setEditing(bool editing)
{
    m_editing = editing;
    // The grid's edit state always follows the document's, and the window hears of it through
    // editingChanged.
    m_grid.setGridedit(editing);
    emit editingChanged(editing);
}

void SalesDocument::ShowFields()
{
    RecordSet &rs = m_bar.C_RS();
    const QString number = rs.text(u"XSDH"_s);
    form.DH = number;
    const QDate date = rs.date(u"KPRQ"_s);
    // A missing or invalid KPRQ shows today's date.
    form.KPRQ = date.isValid() ? DateText(date) : today();
    form.FPHM = rs.text(u"FPHM"_s);
    form.BZ = rs.text(u"BZ"_s);
    form.KHMC = rs.text(u"KHMC"_s);
    form.GZBH = rs.text(u"GZBH"_s);
    form.XSRY = rs.text(u"XSRY"_s);
    // Only the code is shown: no lookup, no pick, so the grid's price-memory customer stays
    // empty until the operator picks one.
    form.KHBH = rs.text(u"KHBH"_s);
    form.Kpryname = rs.text(u"CZRY"_s);
    form.Shryname = rs.text(u"SHRY"_s);
    m_pageCur = m_bar.UCPageCur();
    m_pageSum = m_bar.UCPageSum();
    // The lines are loaded by document code and number, then shown, then totalled. TotalsChanged
    // refills the totals, and SL is set again directly below.
    m_grid.model().setGridRs(DocumentLineRepository(m_app.db()).loadLines(m_spec.code, number));
    m_grid.GridBrsh();
    m_grid.model().JSRowHJ(); // TotalsChanged fills the total boxes
    form.SL = quantityText(m_grid.model().C_JsSL());
    emit formShown();
}

void SalesDocument::SHOWBANK()
{
    form.KPRQ = today();
    form.GZBH.clear();
    form.XSRY.clear();
    form.KHBH.clear();
    // A blank form shows the number from C_CurBH. The stored number is taken separately by C_BH in
    // SaveFields.
    form.DH = m_bar.C_CurBH();
    form.FPHM.clear();
    form.HKHJ.clear();
    form.SKHJ.clear();
    form.JSHJ.clear();
    form.SL.clear();
    form.BZ.clear();
    form.KHMC.clear();
    form.Kpryname = m_app.Str_UserName;
    form.Shryname.clear();
    m_grid.model().setGridRs({});
    m_grid.GridBank();
    // The counters show the blank record as one more than the bar's current position and count.
    m_pageCur = m_bar.UCPageCur() + 1;
    m_pageSum = m_bar.UCPageSum() + 1;
    emit formShown();
    emit totalsShown();
}

void SalesDocument::FsEdit()
{
    // Editing marks the current user as the maker and clears the approver shown.
    form.Kpryname = m_app.Str_UserName;
    form.Shryname.clear();
    setEditing(true);
    emit formShown();
}

void SalesDocument::FsCx()
{
    setEditing(false);
}

void SalesDocument::TotalsChanged()
{
    const LineGridModel &grid = m_grid.model();
    form.HKHJ = moneyText(grid.C_JsJe());
    form.SKHJ = moneyText(grid.C_JsSe());
    form.JSHJ = moneyText(grid.C_JsJs());
    form.SL = quantityText(grid.C_JsSL());
    emit totalsShown();
}

bool SalesDocument::fillHeader(bool adding)
{
    // Each refusal shows its message, calls C_EnvCancle(false) and returns false, so SaveFields
    // and UpdateEdit stop.
    const auto refuse = [this](const SalesMessage &m) {
        say(m);
        m_bar.C_EnvCancle(false);
        return false;
    };
    // The grid completes the pending cell and recomputes amounts first. ValidateLines and the
    // totals written below then see the final values.
    m_grid.JsAllRowJe();
    // Refusals come in order: empty customer code, invalid lines, an unreadable date, and for an
    // edit a document no longer editable.
    if (form.KHBH.trimmed().isEmpty())
        return refuse({u"客户编号不能为空"_s, MessageIcon::Exclamation});
    const QString invalid = m_grid.model().ValidateLines();
    if (!invalid.isEmpty())
        return refuse({invalid, MessageIcon::Exclamation});
    // An unreadable date is refused rather than stored as some other day; the boxes keep it.
    const QDate date = QDate::fromString(form.KPRQ, u"yyyy/MM/dd"_s);
    // Any text not in yyyy/MM/dd form is refused.
    if (!date.isValid())
        return refuse({u"日期不正确"_s, MessageIcon::Exclamation});
    if (!adding) {
        // Approved meanwhile by another window or workstation; read again inside the save too.
        if (const auto refusal = SalesDocumentStore(m_app.db()).editRefusal(currentNumber()))
            return refuse({*refusal, MessageIcon::Information});
    }

    const LineGridModel &grid = m_grid.model();
    RecordSet &rs = m_bar.C_RS();
    rs.setValue(u"KHBH"_s, form.KHBH);
    // An edit leaves XSZT to the save's transaction, which reads it again and refuses an
    // approved document; an unapproved one keeps its 0.
    if (adding)
        rs.setValue(u"XSZT"_s, 0);
    rs.setValue(u"XSLB"_s, m_spec.XSLB);
    rs.setValue(u"KPRQ"_s, date);
    // An empty field leaves the column as it is in the row, so clearing it on the form does not
    // clear the stored value.
    if (!form.GZBH.isEmpty())
        rs.setValue(u"GZBH"_s, form.GZBH);
    if (!form.XSRY.isEmpty())
        rs.setValue(u"XSRY"_s, form.XSRY);
    if (!form.FPHM.isEmpty()) {
        // The cut value is written back to the form, so the box shows what is stored.
        form.FPHM = cutFphm(form.FPHM);
        rs.setValue(u"FPHM"_s, form.FPHM);
    }
    rs.setValue(u"HKHJ"_s, grid.C_JsJe().toDb());
    rs.setValue(u"SKHJ"_s, grid.C_JsSe().toDb());
    rs.setValue(u"JSHJ"_s, grid.C_JsJs().toDb());
    if (!form.BZ.isEmpty())
        rs.setValue(u"BZ"_s, form.BZ);
    // The location always comes from SalesSpec and is given to the grid too, whatever the document
    // had.
    rs.setValue(u"HWMC"_s, SalesSpec::location());
    m_grid.model().setStr_Hwmc(SalesSpec::location());
    rs.setValue(u"CZRY"_s, form.Kpryname);
    return true;
}

void SalesDocument::SaveFields()
{
    if (!fillHeader(true))
        return;
    // Taken last, just before the bar stores the row; a number once taken stays spent.
    const QString number = m_bar.C_BH();
    m_bar.C_RS().setValue(u"XSDH"_s, number);
    form.DH = number;
    emit formShown();
}

void SalesDocument::SaveMX()
{
    // New lines are written under XSDH, which SaveFields has just set on the current row.
    SalesDocumentStore(m_app.db()).writeNewLines(m_spec.code, currentNumber(), m_grid.SaveGridRec());
}

void SalesDocument::UpdateEdit()
{
    if (fillHeader(false))
        emit formShown();
}

void SalesDocument::UpdateMx()
{
    // An edit replaces the stored lines with the grid's, rather than appending them.
    SalesDocumentStore(m_app.db()).replaceLines(m_spec.code, currentNumber(), m_grid.SaveGridRec());
}

void SalesDocument::DeleGridRc()
{
    // Only the lines are deleted here. The counters drop by one for the removed row.
    SalesDocumentStore(m_app.db()).deleteLines(currentNumber());
    m_pageCur = m_bar.UCPageCur() - 1;
    m_pageSum = m_bar.UCPageSum() - 1;
    emit formShown();
}

void SalesDocument::customerPicked(const QString &KHBH, const QVariant &KHMC)
{
    m_grid.model().setStr_Khbh(KHBH);
    // A null KHMC shows as an empty name.
    form.KHMC = KHMC.isNull() ? QString() : KHMC.toString();
    emit formShown();
}

void SalesDocument::DJ_SH()
{
    runApproval(&SalesApproval::DJ_SH, u"审核未完成："_s);
}

void SalesDocument::DJ_TD()
{
    runApproval(&SalesApproval::DJ_TD, u"退单未完成："_s);
}

void SalesDocument::runApproval(SalesApprovalOutcome (SalesApproval::*act)(const SalesApprovalRequest &),
                                const QString &failure)
{
    try {
        // An empty list sends an empty number, which both DJ_SH and DJ_TD refuse.
        const bool listEmpty = m_bar.C_RS().RecordCount() == 0;
        const SalesApprovalRequest request{m_rights->SecSH(), listEmpty ? QString() : currentNumber(),
                                           !m_grid.model().GridRs().isEmpty()};
        SalesApproval approval(m_app, m_spec);
        const SalesApprovalOutcome outcome = (approval.*act)(request);
        if (!outcome.done) {
            say(*outcome.refusal);
            return;
        }
        // On success the window reloads, which returns it to the unapproved list with the load
        // title.
        load();
    } catch (const DbError &e) {
        // A database error anywhere in the run is shown as critical, prefixed with the action's
        // failure text.
        say({failure + e.text(), MessageIcon::Critical});
    }
}

RecordSelection SalesDocument::printSelection()
{
    // The print selects the current document's row of Xs_xsd by XSDH.
    return RecordSelection{u"Xs_xsd"_s, u"XSDH"_s, currentNumber()};
}

} // namespace jxc
