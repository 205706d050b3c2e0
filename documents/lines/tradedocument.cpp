#include "documents/lines/tradedocument.h"

#include "core/appstate.h"
#include "core/failuretext.h"
#include "core/valuehelpers.h"
#include "documents/lines/documentlinegrid.h"
#include "documents/lines/documentlinerepository.h"
#include "documents/lines/linegridmodel.h"
#include "documents/lines/tradedocumentstore.h"

#include <QScopeGuard>

#include <charconv>
#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

QString today()
{
    return DateText(QDate::currentDate());
}

} // namespace

TradeDocument::TradeDocument(AppState &app, const DocumentKind &kind, ASDConFrmB &bar, DocumentLineGrid &grid,
                             QObject *parent)
    : QObject(parent), m_app(app), m_kind(kind), m_bar(bar), m_grid(grid), m_rights(std::make_unique<CMSec>(app.db()))
{
    connect(&m_bar, &ASDConFrmB::ShowFields, this, &TradeDocument::ShowFields);
    connect(&m_bar, &ASDConFrmB::SHOWBANK, this, &TradeDocument::SHOWBANK);
    connect(&m_bar, &ASDConFrmB::FsEdit, this, &TradeDocument::FsEdit);
    connect(&m_bar, &ASDConFrmB::FsCx, this, &TradeDocument::FsCx);
    connect(&m_bar, &ASDConFrmB::SaveFields, this, &TradeDocument::SaveFields);
    connect(&m_bar, &ASDConFrmB::SaveMX, this, &TradeDocument::SaveMX);
    connect(&m_bar, &ASDConFrmB::UpdateEdit, this, &TradeDocument::UpdateEdit);
    connect(&m_bar, &ASDConFrmB::UpdateMx, this, &TradeDocument::UpdateMx);
    connect(&m_bar, &ASDConFrmB::DeleGridRc, this, &TradeDocument::DeleGridRc);
    // A document window opened while the database could not be read reads again when used.
    m_bar.setReload([this] { load(); });
    connect(&m_bar, &ASDConFrmB::Printfrm, this, &TradeDocument::printRequested);
    // A save whose commit was cut is known again by its lines too, as they were written.
    m_bar.setSentBeside([this](const QVariant &key) -> SentRecord::Beside {
        // Values only: it is read on the bar's watch's thread too, maybe after the window is gone.
        const QString number = key.toString();
        const QList<DocumentLine> lines = DocumentLineRepository(m_app.db()).loadLines(m_kind.code, number);
        return [kind = m_kind, number, lines](Database &db) {
            return TradeDocumentStore(db, kind).linesAsShown(number, lines);
        };
    });
    connect(&m_grid.model(), &LineGridModel::TotalsChanged, this, &TradeDocument::TotalsChanged);
}

TradeDocument::~TradeDocument() = default;

QString TradeDocument::moneyText(const Currency &amount, int maxDecimals)
{
    return amount.format(2, maxDecimals);
}

QString TradeDocument::quantityText(double quantity, bool exact)
{
    if (exact) {
        // The lines' quantities are kept to four decimals: so is their sum, without the binary
        // noise of adding doubles (0.1 + 0.2 shows 0.3, 12345678 all its digits).
        QString text = QString::number(double(qRound64(quantity * 10000.0)) / 10000.0, 'f', 4);
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
        return text == u"-0" ? u"0"_s : text;
    }
    // A single-precision total shows the shortest decimal that is that single value (2.5 as 2.5,
    // 0.1 + 0.2 as 0.3), in plain digits however large (12345678, not 1.234568e+07).
    const float single = float(quantity);
    if (single == 0 || !std::isfinite(single))
        return u"0"_s;
    char digits[64];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), single, std::chars_format::fixed).ptr;
    return QString::fromLatin1(digits, end - digits);
}

QString TradeDocument::listCaption() const
{
    return m_list == DocumentList::Unapproved ? u"未核"_s : u"已核"_s;
}

void TradeDocument::load()
{
    m_rights = std::make_unique<CMSec>(m_app.db());
    m_rights->setUserName(m_app.Str_UserName);
    m_rights->setUserXtmc(m_kind.rightsName);
    m_bar.setRights(*m_rights);
    m_grid.model().setC_DB_UC(&m_app.db());
    m_grid.model().setC_Str_DJLX(m_kind.code);
    m_grid.IniFlexGrid();
    showFirstRecordAfterSetUp(DocumentList::Unapproved);
    m_title = m_kind.loadTitle;
    emit toolbarChanged();
}

void TradeDocument::switchList(const QString &key)
{
    DocumentList list;
    if (key == u"WHDJ")
        list = DocumentList::Unapproved;
    else if (key == u"YHDJ")
        list = DocumentList::Approved;
    else
        return;
    // Another list drops an add or edit: one whose save could not tell is read first.
    if (!m_bar.unsureSettled())
        return;
    m_grid.model().setC_DB_UC(&m_app.db());
    m_grid.IniFlexGrid();
    showFirstRecordAfterSetUp(list);
    m_title = m_kind.switchTitle;
    emit toolbarChanged();
}

void TradeDocument::showFirstRecordAfterSetUp(DocumentList list)
{
    // The grid's set-up has just read the defaults: the first record shown uses them.
    m_grid.model().keepDefaults(true);
    const auto release = qScopeGuard([this] { m_grid.model().keepDefaults(false); });
    openList(list);
}

void TradeDocument::openList(DocumentList list)
{
    m_bar.Str_SelectFrom = m_kind.selectFrom;
    m_bar.Str_Where(SqlFilter(list == DocumentList::Unapproved ? m_kind.unapprovedWhere : m_kind.approvedWhere));
    m_bar.Str_Order = m_kind.order;
    m_bar.UC_BHMC = m_kind.code;
    m_bar.Str_Cxmc = m_kind.lookupName;
    m_bar.Str_Key = m_kind.headerTable + u'.' + m_kind.key;
    m_bar.C_NOEDIT(list == DocumentList::Approved);
    m_list = list;
    m_bar.C_IniConFrm();
}

QString TradeDocument::currentNumber()
{
    return m_bar.C_RS().text(m_kind.key);
}

void TradeDocument::say(const DocumentMessage &m)
{
    emit message(m.text, m.icon);
}

void TradeDocument::setEditing(bool editing)
{
    m_editing = editing;
    m_grid.setGridedit(editing);
    emit editingChanged(editing);
}

void TradeDocument::ShowFields()
{
    RecordSet &rs = m_bar.C_RS();
    const QString number = rs.text(m_kind.key);
    form.DH = number;
    const QDate date = rs.date(u"KPRQ"_s);
    form.KPRQ = date.isValid() ? DateText(date) : today();
    form.FPHM = rs.text(u"FPHM"_s);
    form.BZ = rs.text(u"BZ"_s);
    form.partnerName = rs.text(m_kind.partnerName);
    form.GZBH = rs.text(u"GZBH"_s);
    form.staffName = rs.text(m_kind.staffName);
    // Only the code is shown: no lookup, no pick, so the grid's price-memory partner stays
    // empty until the operator picks one.
    form.partnerCode = rs.text(m_kind.partnerCode);
    form.Kpryname = rs.text(u"CZRY"_s);
    form.Shryname = rs.text(u"SHRY"_s);
    m_pageCur = m_bar.UCPageCur();
    m_pageSum = m_bar.UCPageSum();
    // Kept as shown: a save or an approval refuses lines stored elsewhere since.
    m_shownLines = DocumentLineRepository(m_app.db()).loadLines(m_kind.code, number);
    m_grid.model().setGridRs(m_shownLines);
    m_grid.GridBrsh();
    m_grid.model().JSRowHJ(); // TotalsChanged fills the total boxes
    form.SL = quantityText(m_grid.model().C_JsSL(), m_kind.exactQuantityTotal);
    emit formShown();
}

void TradeDocument::SHOWBANK()
{
    form.KPRQ = today();
    form.GZBH.clear();
    form.staffName.clear();
    form.partnerCode.clear();
    form.DH = m_bar.C_CurBH();
    form.FPHM.clear();
    form.HKHJ.clear();
    form.SKHJ.clear();
    form.JSHJ.clear();
    form.SL.clear();
    form.BZ.clear();
    form.partnerName.clear();
    form.Kpryname = m_app.Str_UserName;
    form.Shryname.clear();
    m_grid.model().setGridRs({});
    m_grid.GridBank();
    m_pageCur = m_bar.UCPageCur() + 1;
    m_pageSum = m_bar.UCPageSum() + 1;
    emit formShown();
    emit totalsShown();
}

void TradeDocument::FsEdit()
{
    // The sales windows show the operator as entered-by and clear the approver; the purchase
    // windows keep the stored entered-by of an edited document.
    if (m_kind.editTakesOperator) {
        form.Kpryname = m_app.Str_UserName;
        form.Shryname.clear();
    }
    setEditing(true);
    emit formShown();
}

void TradeDocument::FsCx()
{
    setEditing(false);
}

void TradeDocument::TotalsChanged()
{
    const LineGridModel &grid = m_grid.model();
    form.HKHJ = moneyText(grid.C_JsJe(), m_kind.totalsMaxDecimals);
    form.SKHJ = moneyText(grid.C_JsSe(), m_kind.totalsMaxDecimals);
    form.JSHJ = moneyText(grid.C_JsJs(), m_kind.totalsMaxDecimals);
    form.SL = quantityText(grid.C_JsSL(), m_kind.exactQuantityTotal);
    emit totalsShown();
}

bool TradeDocument::fillHeader(bool adding)
{
    const auto refuse = [this](const DocumentMessage &m) {
        say(m);
        m_bar.C_EnvCancle(false);
        return false;
    };
    m_grid.JsAllRowJe();
    if (form.partnerCode.trimmed().isEmpty())
        return refuse({m_kind.partnerMissing, m_kind.partnerMissingIcon});
    const QString invalid = m_grid.model().ValidateLines();
    if (!invalid.isEmpty())
        return refuse({invalid, MessageIcon::Exclamation});
    // An unreadable date is refused rather than stored as some other day; the boxes keep it.
    const QDate date = QDate::fromString(form.KPRQ, u"yyyy/MM/dd"_s);
    if (!date.isValid())
        return refuse({u"日期不正确"_s, MessageIcon::Exclamation});
    if (!adding) {
        // Approved meanwhile by another window or workstation; read again inside the save too.
        if (const auto refusal = TradeDocumentStore(m_app.db(), m_kind).editRefusal(currentNumber()))
            return refuse({*refusal, MessageIcon::Information});
    }

    const LineGridModel &grid = m_grid.model();
    RecordSet &rs = m_bar.C_RS();
    rs.setValue(m_kind.partnerCode, form.partnerCode);
    // An edit leaves the status to the save's transaction, which reads it again and refuses an
    // approved document; an unapproved one keeps its 0.
    if (adding)
        rs.setValue(m_kind.statusColumn, 0);
    rs.setValue(m_kind.kindColumn, m_kind.kindValue);
    rs.setValue(u"KPRQ"_s, date);
    if (!form.GZBH.isEmpty())
        rs.setValue(u"GZBH"_s, form.GZBH);
    if (!form.staffName.isEmpty())
        rs.setValue(m_kind.staffName, form.staffName);
    if (!form.FPHM.isEmpty()) {
        form.FPHM = cutFphm(form.FPHM);
        rs.setValue(u"FPHM"_s, form.FPHM);
    }
    rs.setValue(u"HKHJ"_s, grid.C_JsJe().toDb());
    rs.setValue(u"SKHJ"_s, grid.C_JsSe().toDb());
    rs.setValue(u"JSHJ"_s, grid.C_JsJs().toDb());
    if (!form.BZ.isEmpty())
        rs.setMemo(u"BZ"_s, form.BZ);
    // The windows' fixed location; a till document keeps the till's, on its header and so on its
    // lines, which take the header's on every save.
    if (adding || !TradeDocumentStore(m_app.db(), m_kind).isTillDocument(currentNumber())) {
        rs.setValue(u"HWMC"_s, DocumentKind::location());
        m_grid.model().setStr_Hwmc(DocumentKind::location());
    } else {
        m_grid.model().setStr_Hwmc(rs.text(u"HWMC"_s));
    }
    if (!m_kind.enteredByOnlyWhenSet || !form.Kpryname.isEmpty())
        rs.setValue(u"CZRY"_s, form.Kpryname);
    return true;
}

void TradeDocument::SaveFields()
{
    if (!fillHeader(true))
        return;
    // Taken last, just before the bar stores the row; a number once taken stays spent.
    const QString number = m_bar.C_BH();
    m_bar.C_RS().setValue(m_kind.key, number);
    form.DH = number;
    emit formShown();
}

void TradeDocument::SaveMX()
{
    TradeDocumentStore(m_app.db(), m_kind).writeNewLines(currentNumber(), m_grid.SaveGridRec());
}

void TradeDocument::UpdateEdit()
{
    if (fillHeader(false))
        emit formShown();
}

void TradeDocument::UpdateMx()
{
    TradeDocumentStore(m_app.db(), m_kind).replaceLines(currentNumber(), m_shownLines, m_grid.SaveGridRec());
}

void TradeDocument::DeleGridRc()
{
    try {
        TradeDocumentStore(m_app.db(), m_kind).deleteLines(currentNumber());
    } catch (const DocumentApproved &e) {
        // Approved meanwhile elsewhere: a refusal, said as a save says it.
        throw DeleteRefused(e.message(), MessageIcon::Information);
    }
    m_pageCur = m_bar.UCPageCur() - 1;
    m_pageSum = m_bar.UCPageSum() - 1;
    emit formShown();
}

void TradeDocument::partnerPicked(const QString &code, const QVariant &name)
{
    m_grid.model().setStr_Khbh(code);
    form.partnerName = name.isNull() ? QString() : name.toString();
    emit formShown();
}

void TradeDocument::DJ_SH()
{
    runApproval(&TradeApproval::DJ_SH, u"审核"_s);
}

void TradeDocument::DJ_TD()
{
    runApproval(&TradeApproval::DJ_TD, u"退单"_s);
}

void TradeDocument::runApproval(TradeApprovalOutcome (TradeApproval::*act)(const TradeApprovalRequest &),
                                const QString &step)
{
    // The list is opened again afterwards: a save that could not tell is read first.
    if (!m_bar.unsureSettled())
        return;
    try {
        const bool listEmpty = m_bar.C_RS().RecordCount() == 0;
        const QString number = listEmpty ? QString() : currentNumber();
        bool changed = false;
        const auto changedSinceShown = [this, number, &changed] {
            changed = m_bar.C_RS().changedSinceShown() ||
                      !TradeDocumentStore(m_app.db(), m_kind).linesAsShown(number, m_shownLines);
            return changed;
        };
        const TradeApprovalRequest request{m_rights->SecSH(), number, !m_grid.model().GridRs().isEmpty(),
                                           changedSinceShown};
        TradeApproval approval(m_app, m_kind);
        const TradeApprovalOutcome outcome = (approval.*act)(request);
        if (!outcome.done) {
            // Refused over figures stored elsewhere: the window shows them, and says so over them.
            const auto refuse = qScopeGuard([&] { say(*outcome.refusal); });
            if (changed)
                m_bar.showStored();
            return;
        }
    } catch (const DbError &e) {
        say({stepFailureText(step + u"未完成："_s, e), stepFailureIcon(e)});
        return;
    }
    // Committed: a reload that fails now does not undo the step.
    try {
        load();
    } catch (const DbError &e) {
        say({step + u"已完成，但窗口未能刷新，请关闭窗口后重新打开。\n"_s + e.text(), MessageIcon::Exclamation});
    }
}

RecordSelection TradeDocument::printSelection()
{
    return RecordSelection{m_kind.printTable, m_kind.key, currentNumber()};
}

} // namespace jxc
