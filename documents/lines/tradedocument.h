#pragma once

#include "controls/asdconfrmb.h"
#include "core/cmsec.h"
#include "core/currency.h"
#include "documents/lines/documentkind.h"
#include "documents/lines/documentline.h"
#include "documents/lines/documentmessage.h"
#include "documents/lines/tradeapproval.h"
#include "output/reportdata.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace jxc {

struct AppState;
class DocumentLineGrid;

// What a trade document window shows and the operator types, box by box, as the boxes hold it.
struct TradeForm {
    QString DH;          // the banner's number after "№:"
    QString partnerCode; // 客户编号 or 供应商号: the partner picker's code box (KHBH, CSBH)
    QString partnerName; // 客户名称 or 供应商名 (KHMC, CSMC)
    QString KPRQ;        // 开票日期, yyyy/mm/dd as the date field gives it
    QString GZBH;        // 销售人员 or 进货人员: the staff picker's code
    QString staffName;   // the staff picker's name (XSRY, JHRY)
    QString FPHM;        // 自编单号 or 发票号码
    QString BZ;          // 备    注
    QString HKHJ;        // 货款合计 as shown
    QString SKHJ;        // 税款合计 as shown
    QString JSHJ;        // 价税合计 as shown
    QString SL;          // 数量合计 as shown
    QString Kpryname;    // 开票人员
    QString Shryname;    // 审核人员

    friend bool operator==(const TradeForm &, const TradeForm &) = default;
};

enum class DocumentList { Unapproved, Approved };

// A trade document window without its window (the sales bill frmXs_xsd, the sales return
// FrmXs_Thd, the purchase receipt Frmcg_jhd, the purchase return FrmCg_Thd): the load step, the
// switch between the unapproved and the approved list, the answers to the record bar's events
// (header between the form and the current row, lines through the grid and the store), approval
// and reversal, the totals display and the partner pick. The kind names the columns and says
// where the kinds differ. The window binds its boxes to `form`, redraws on formShown() and
// shows message().
//
// A save writes the header and its lines in the record bar's one transaction, the lines under
// the document's own number, which is taken with GetNewBH just before (and stays spent when
// the save then fails). A save of an edit, or 审核, over a document whose header or lines another
// workstation stored since this window showed them is refused, and the document shown as stored.
class TradeDocument : public QObject {
    Q_OBJECT
public:
    static constexpr int FphmLength = 15; // Xs_xsd.FPHM, Cg_jhd.FPHM

    TradeDocument(AppState &app, const DocumentKind &kind, ASDConFrmB &bar, DocumentLineGrid &grid,
                  QObject *parent = nullptr);
    ~TradeDocument() override;

    // The load step (also re-run after every approval and reversal): the rights read again, the
    // grid set up, the unapproved list opened on its last document. Throws DbError.
    void load();
    // The list button's menu: "WHDJ" unapproved (editable), "YHDJ" approved (read-only); any
    // other key does nothing. Whatever the bar was doing is dropped. Throws DbError.
    void switchList(const QString &key);
    // 审核 ("SH") and 退单 ("TD"). Refusals and failures come out through message().
    void DJ_SH();
    void DJ_TD();
    // The partner picker found a typed code or the operator picked a customer or supplier.
    void partnerPicked(const QString &code, const QVariant &name);

    // The FPHM box when it loses the focus: its first 15 characters.
    static QString cutFphm(const QString &text) { return text.left(FphmLength); }
    // Grouped thousands, two to `maxDecimals` decimals ("#,#,#,#0.00" with 2, FmtMoney4 with 4),
    // a leading minus.
    static QString moneyText(const Currency &amount, int maxDecimals = 2);
    // A quantity total in general number form, no grouping, no fixed decimals: in single
    // precision (seven significant digits), or exactly as the lines add up to four decimals.
    static QString quantityText(double quantity, bool exact = false);

    TradeForm form;

    const DocumentKind &kind() const { return m_kind; }
    const CMSec &rights() const { return *m_rights; }
    ASDConFrmB &bar() { return m_bar; }
    DocumentList list() const { return m_list; }
    bool isEditing() const { return m_editing; }
    int pageCur() const { return m_pageCur; }
    int pageSum() const { return m_pageSum; }
    QString title() const { return m_title; }

    // The tool bar as the list decides it: 审核, 退单, 设置 (only with the see-costs right),
    // 税率, and the list button's caption ("未核"/"已核") and picture (2/1).
    bool approveEnabled() const { return m_list == DocumentList::Unapproved; }
    bool reverseEnabled() const { return m_list == DocumentList::Approved; }
    bool columnsEnabled() const { return m_list == DocumentList::Unapproved && m_rights && m_rights->SecCB(); }
    bool defaultsEnabled() const { return m_list == DocumentList::Unapproved; }
    QString listCaption() const;
    int listPicture() const { return m_list == DocumentList::Unapproved ? 2 : 1; }

    // The document a print shows: the current row by its stored number.
    RecordSelection printSelection();

signals:
    // The form holds another document (ShowFields), a blank one (SHOWBANK) or changed boxes.
    void formShown();
    // The four total boxes changed.
    void totalsShown();
    void editingChanged(bool editing);
    // The list, the tool bar states or the banner title changed.
    void toolbarChanged();
    // 打印 was pressed on a stored document.
    void printRequested();
    void message(const QString &text, MessageIcon icon);

private:
    // Opens the list right after the grid's set-up, which has just read the defaults.
    void showFirstRecordAfterSetUp(DocumentList list);
    void openList(DocumentList list);
    void ShowFields();
    void SHOWBANK();
    void FsEdit();
    void FsCx();
    void SaveFields();
    void SaveMX();
    void UpdateEdit();
    void UpdateMx();
    void DeleGridRc();
    void TotalsChanged();
    // Steps common to SaveFields and UpdateEdit: totals, refusals, the fields both write. False
    // when the save was refused (and vetoed).
    bool fillHeader(bool adding);
    QString currentNumber();
    void say(const DocumentMessage &m);
    // 审核 or 退单 (`step`) of the current document through TradeApproval; a refusal is said, a
    // failure said as "<step>未完成：…", and a done change reloads the list (a reload that fails
    // then says the step was done and the window could not be refreshed).
    void runApproval(TradeApprovalOutcome (TradeApproval::*act)(const TradeApprovalRequest &), const QString &step);
    void setEditing(bool editing);

    AppState &m_app;
    const DocumentKind &m_kind;
    ASDConFrmB &m_bar;
    DocumentLineGrid &m_grid;
    std::unique_ptr<CMSec> m_rights;
    // The stored lines of the document last shown, as read then.
    QList<DocumentLine> m_shownLines;
    DocumentList m_list = DocumentList::Unapproved;
    bool m_editing = false;
    int m_pageCur = 0;
    int m_pageSum = 0;
    QString m_title;
};

} // namespace jxc
