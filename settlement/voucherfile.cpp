#include "settlement/voucherfile.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/failuretext.h"
#include "core/recordchanged.h"
#include "core/useradmin.h"
#include "core/valuehelpers.h"
#include "documents/lines/documentapproved.h"
#include "documents/lines/voucherstore.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace jxc {

VoucherFile::VoucherFile(AppState &app, ASDConFrmB &bar, VoucherKind kind, QObject *parent)
    : RecordFile(app, bar, SaveErrors::ReportedByFile, parent), m_spec(VoucherSpec::of(kind))
{
    connect(&m_bar, &ASDConFrmB::FsEdit, this, &VoucherFile::startEditing);
    // Inside the bar's transaction: the row just written stays only while the voucher is still
    // there and unapproved (a list opened before another workstation approved it is stale).
    connect(&m_bar, &ASDConFrmB::UpdateMx, this, [this] { VoucherStore(m_app.db()).refuseChange(currentNumber()); });
    connect(&m_bar, &ASDConFrmB::DeleGridRc, this, [this] {
        VoucherStore store(m_app.db());
        const QString number = currentNumber();
        // Approved or deleted meanwhile elsewhere: a refusal, said as a save says it.
        try {
            store.refuseChange(number);
        } catch (const DocumentApproved &e) {
            throw DeleteRefused(e.message(), MessageIcon::Information);
        } catch (const VoucherDeleted &e) {
            throw DeleteRefused(e.message(), MessageIcon::Information);
        }
        store.removeLines(number);
    });
}

void VoucherFile::load()
{
    openList(VoucherList::Unapproved);
}

void VoucherFile::openList(VoucherList list)
{
    m_list = list;
    const bool approved = list == VoucherList::Approved;
    openBar({.rightsName = m_spec.rightsName,
             .selectFrom = m_spec.selectFrom,
             .order = u"  ORDER BY FzCw_Pzk.SYH"_s,
             .numberingKey = m_spec.numberingKey,
             .lookupName = m_spec.lookupName,
             .key = u"FzCw_Pzk.SYH"_s,
             .where = SqlFilter(u"  WHERE (FzCw_Pzk.PZLX = ? AND FzCw_Pzk.SH = ?)"_s, {m_spec.PZLX, approved}),
             .readOnly = approved});
    emit toolbarChanged();
}

void VoucherFile::switchList(const QString &key)
{
    const QString k = key.toUpper();
    // Another list drops an add or edit: one whose save could not tell is read first.
    if ((k == u"WHDJ" || k == u"YHDJ") && !m_bar.unsureSettled())
        return;
    try {
        if (k == u"WHDJ")
            openList(VoucherList::Unapproved);
        else if (k == u"YHDJ")
            openList(VoucherList::Approved);
    } catch (const DbError &e) {
        emit message(e.text(), MessageIcon::Critical);
    }
}

QString VoucherFile::listCaption() const
{
    return m_list == VoucherList::Unapproved ? u"未核"_s : u"已核"_s;
}

int VoucherFile::fieldLimit(const QString &field) const
{
    return m_app.db().column(u"FzCw_Pzk"_s, field).width;
}

QString VoucherFile::currentNumber()
{
    return m_bar.C_RS().key().toString();
}

void VoucherFile::SHDj()
{
    setApproval(true);
}

void VoucherFile::TDDj()
{
    setApproval(false);
}

void VoucherFile::setApproval(bool approve)
{
    const QString step = approve ? u"审核"_s : u"退单"_s;
    // The list is opened again afterwards: a save that could not tell is read first.
    if (!m_bar.unsureSettled())
        return;
    try {
        m_rights.UserQxsz(m_app.Str_UserName, m_spec.rightsName);
        if (!m_rights.SecSH()) {
            emit message(UserAdmin::noRightMessage(), MessageIcon::Information);
            return;
        }
        if (m_bar.C_RS().RecordCount() == 0) {
            emit message(approve ? u"未核记录已空"_s : u"已核记录已空"_s, MessageIcon::Exclamation);
            return;
        }
        // Only the flag, by number: the rest of the row as this list read it may be stale.
        // But an amount stored elsewhere since this window showed the voucher would be approved
        // unseen: that approval is refused (one approved already is left as it is).
        bool changed = false;
        bool found = true;
        {
            Transaction tx(m_app.db());
            VoucherStore store(m_app.db());
            const QString number = currentNumber();
            changed = approve && store.approved(number) == false && m_bar.C_RS().changedSinceShown();
            if (!changed) {
                found = store.setApproved(number, approve);
                tx.commit();
            }
        }
        if (changed) {
            const auto refuse =
                qScopeGuard([this] { emit message(RecordChanged::approvalMessage(), MessageIcon::Exclamation); });
            m_bar.showStored();
            return;
        }
        if (!found)
            emit message(VoucherDeleted::message(), MessageIcon::Exclamation);
    } catch (const DbError &e) {
        emit message(stepFailureText(step + u"未完成："_s, e), stepFailureIcon(e));
        return;
    }
    // Committed: whatever happened to the voucher, the unapproved list opens afresh, and a list
    // that cannot be read now does not undo the step.
    try {
        load();
    } catch (const DbError &e) {
        emit message(step + u"已完成，但窗口未能刷新，请关闭窗口后重新打开。\n"_s + e.text(), MessageIcon::Exclamation);
    }
}

void VoucherFile::startEditing()
{
    form.Kpryname = m_app.Str_UserName;
    form.Shryname.clear();
    emit formShown();
}

void VoucherFile::partnerFound(const QString &name)
{
    // A partner without a name leaves the label empty rather than showing the previous one.
    form.Lkhmc = name;
    emit formShown();
}

void VoucherFile::showRecord()
{
    const RecordSet &rs = m_bar.C_RS();
    form.lblDH = rs.text(u"SYH"_s);
    form.Text7 = rs.text(u"JSPH"_s);
    form.Text4 = rs.text(u"PZZY"_s);
    form.Text2 = NzStr(rs.value(u"YWDH"_s));
    form.RQ = rs.date(u"RQ"_s);
    form.KHBH = rs.text(u"KHBH"_s);
    form.Lkhmc = NzStr(rs.value(m_spec.nameField));
    form.GZBH = rs.text(u"GZBH"_s);
    form.JBRY = rs.text(u"JBRY"_s);
    form.Tjsje = rs.money(m_spec.amountField).toString();
    form.Kpryname = rs.text(u"SRY"_s);
    countRecord();
    emit formShown();
}

void VoucherFile::showBlank()
{
    VoucherForm blank;
    blank.lblDH = m_bar.C_CurBH();
    blank.RQ = QDate::currentDate();
    // The operators' row is FsEdit's: a blank voucher leaves it.
    blank.Kpryname = form.Kpryname;
    blank.Shryname = form.Shryname;
    form = blank;
    countBlank();
    emit formShown();
}

void VoucherFile::saveNew()
{
    save(true);
}

void VoucherFile::saveEdit()
{
    save(false);
}

bool VoucherFile::refuse(const QString &text, MessageIcon icon)
{
    m_bar.C_EnvCancle(false);
    emit message(text, icon);
    return false;
}

bool VoucherFile::save(bool adding)
{
    if (form.KHBH.isEmpty())
        return refuse(u"请先输入客户编号"_s, MessageIcon::Information);
    // The amount is read as it begins ("99.5元" is 99.5), but a comma that separates no
    // thousands ("1,5") would leave only the digits before it.
    if (!withoutThousandsSeparators(form.Tjsje))
        return refuse(u"金额必须是数字"_s, MessageIcon::Information);
    std::optional<Currency> amount;
    try {
        amount = ValCur(form.Tjsje);
    } catch (const CurrencyOverflow &) {
    }
    if (amount && amount->isZero())
        return refuse(u"结算金额为零"_s, MessageIcon::Information);
    if (!amount)
        return refuse(u"金额超出范围"_s, MessageIcon::Information);
    if (!adding) {
        const QString number = currentNumber();
        if (number.isEmpty())
            return refuse(u"结算单号不能空白"_s, MessageIcon::None);
        // Read again here so that the operator hears why at once; the bar's transaction checks
        // once more (UpdateMx) for an approval in between.
        try {
            VoucherStore(m_app.db()).refuseChange(number);
        } catch (const DbError &e) {
            return refuse(e.text(), MessageIcon::Information);
        }
    }

    RecordSet &rs = m_bar.C_RS();
    auto text = [&](const QString &field, const QString &value, bool blankAsSpace) {
        const int limit = fieldLimit(field);
        const QString cut = limit > 0 ? value.left(limit) : value;
        rs.setValue(field, blankAsSpace ? NzStr(cut) : cut);
    };
    // The number is taken last of all checks, so a refused save takes none.
    if (adding)
        rs.setValue(u"SYH"_s, m_bar.C_BH());
    text(u"YWDH"_s, form.Text2, true);
    rs.setValue(u"PZLX"_s, m_spec.PZLX);
    rs.setValue(u"PZXZ"_s, m_spec.PZXZ);
    rs.setValue(u"RQ"_s, form.RQ.isValid() ? QVariant(form.RQ) : QVariant());
    rs.setValue(u"JSFS"_s, m_spec.JSFS);
    text(u"JSPH"_s, form.Text7, true);
    rs.setValue(u"KHBH"_s, form.KHBH);
    rs.setValue(u"GZBH"_s, form.GZBH);
    rs.setValue(u"JBRY"_s, form.JBRY);
    text(u"PZZY"_s, form.Text4, !m_spec.memoAsTyped);
    const bool receipt = m_spec.amountField == u"JFHJ";
    rs.setValue(u"JFHJ"_s, (receipt ? *amount : Currency()).toDb());
    rs.setValue(u"DFHJ"_s, (receipt ? Currency() : *amount).toDb());
    if (!form.Kpryname.isEmpty())
        rs.setValue(u"SRY"_s, form.Kpryname);
    return true;
}

} // namespace jxc
