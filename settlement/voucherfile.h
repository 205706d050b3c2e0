#pragma once

#include "masterdata/recordfile.h"
#include "settlement/voucherkind.h"

#include <QDate>
#include <QString>

namespace jxc {

// What the receipt and payment windows show and the operator types, box by box.
struct VoucherForm {
    QString lblDH{};    // the number (SYH)
    QString Text2{};    // 单号 (YWDH)
    QDate RQ{};         // 日期
    QString GZBH{};     // 经办人: the staff code
    QString JBRY{};     // 经办人: the staff name the box shows
    QString KHBH{};     // the partner code
    QString Lkhmc{};    // the partner's name
    QString Text4{};    // 摘要 (PZZY)
    QString Text7{};    // 销售单号 / 进货单号 (JSPH)
    QString Tjsje{};    // 金额
    QString Kpryname{}; // 开票人员 (SRY)
    QString Shryname{}; // 审核人员

    friend bool operator==(const VoucherForm &, const VoucherForm &) = default;
};

// The two lists a window shows: the unapproved vouchers (editable) and the approved ones.
enum class VoucherList { Unapproved, Approved };

// The customer receipt FrmXs_Skd and the supplier payment FrmCg_Fkd without their window: one
// voucher row of FzCw_Pzk each, on a record bar over the window's list. It answers the bar's
// events between the form and the current row, approves and un-approves, and switches lists.
// The window binds its boxes to `form`, redraws on formShown() and sets its tool bar on
// toolbarChanged().
//
// An approved voucher is never changed or deleted: a save of an edit and a delete read the
// voucher again inside the bar's transaction and refuse when another workstation approved or
// deleted it meanwhile. Approval writes SH alone, by number; it is refused, and the voucher
// shown as stored, when another workstation stored the voucher since this window showed it.
class VoucherFile : public RecordFile {
    Q_OBJECT
public:
    VoucherFile(AppState &app, ASDConFrmB &bar, VoucherKind kind, QObject *parent = nullptr);

    const VoucherSpec &spec() const { return m_spec; }

    // The start-up: reads the operator's rights and opens the unapproved list on its last
    // voucher. Throws DbError.
    void load();
    // The list button's menu: "WHDJ" or "YHDJ" (any case); any other key does nothing.
    void switchList(const QString &key);
    // 审核 and 退单 on the voucher the bar stands on, whatever its mode; then the start-up again.
    // A failure before the commit says the step was not done ("审核未完成：…"); a start-up that
    // fails after it says the step was done and the window is to be opened again.
    void SHDj();
    void TDDj();

    // The partner picker found or picked a partner whose name is `name`.
    void partnerFound(const QString &name);

    VoucherForm form;

    VoucherList list() const { return m_list; }
    bool approveEnabled() const { return m_list == VoucherList::Unapproved; }
    bool reverseEnabled() const { return m_list == VoucherList::Approved; }
    QString listCaption() const;

    // The most a text box holds: the size of its column (YWDH, JSPH, PZZY).
    int fieldLimit(const QString &field) const;

signals:
    void toolbarChanged();

private:
    void showRecord() override;
    void showBlank() override;
    void saveNew() override;
    void saveEdit() override;
    void openList(VoucherList list);
    void setApproval(bool approve);
    void startEditing();
    // The checks and the writes of a save; false when refused (the bar keeps the input).
    bool save(bool adding);
    bool refuse(const QString &text, MessageIcon icon);
    // The number of the voucher the bar stands on.
    QString currentNumber();

    const VoucherSpec &m_spec;
    VoucherList m_list = VoucherList::Unapproved;
};

} // namespace jxc
