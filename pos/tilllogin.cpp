/*
 * Builds the till's key help text and checks a cashier log-in. The constructor reads the machine
 * codes and cashiers once, and check works only on that copy, so a TillLogin does not see later
 * changes of the tables.
 */
#include "pos/tilllogin.h"

#include "core/database.h"
#include "core/passwordhash.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// Columns a text takes in the help's fixed-width list: a character beyond ASCII is double-width.
int columns(const QString &text)
{
    int n = 0;
    for (QChar c : text)
        n += c.unicode() < 0x80 ? 1 : 2;
    return n;
}

QString entry(const QString &key, const QString &description)
{
    // The key is padded to 17 columns, so "F10" gets 14 blanks and "回车" 13; a wider key gets none.
    return u' ' + key + QString(std::max(0, 17 - columns(key)), u' ') + description;
}

} // namespace

QStringList TillKeyHelpLines()
{
    const QString separator = u' ' + QString(35, u'-');
    return {entry(u"F1"_s, u"系统帮助    "_s),
            entry(u"F2"_s, u"进入此提示窗口"_s),
            entry(u"F3"_s, u"换班结算"_s),
            entry(u"F4"_s, u"提单/作废"_s),
            separator,
            entry(u"F5"_s, u"选择商品"_s),
            entry(u"F6"_s, u"选择贵宾卡"_s),
            entry(u"F7"_s, u"商品项删除"_s),
            entry(u"F8"_s, u"废除当前单据"_s),
            separator,
            entry(u"F9"_s, u"当前商品折扣输入"_s),
            entry(u"F10"_s, u"整单折扣"_s),
            entry(u"F11"_s, u"购货/退货"_s),
            entry(u"F12"_s, u"付款币种选择"_s),
            separator,
            entry(u"Esc"_s, u"退出"_s),
            entry(u"↑↓"_s, u"上下移动商品"_s),
            entry(u"PageUp"_s, QString()),
            entry(u"PageDown"_s, QString()),
            separator,
            entry(u"回车"_s, u"商品条码输入"_s),
            entry(u"+"_s, u"付款金额输入"_s),
            entry(u"*"_s, u"商品数量输入"_s),
            entry(u"/"_s, u"营业员编号输入"_s),
            separator,
            entry(u"-"_s, u"商品编号输入"_s)};
}

TillLogin::TillLogin(const Database &db)
{
    for (const Row &r : db.select(u"SELECT LSQZ FROM XSPOS_SZ ORDER BY LSQZ"_s))
        m_machines << r.value(0).toString();
    // Of rows with one number the first entered is the one compared, on either engine.
    for (const Row &r : db.select(u"SELECT ID, \"USER\", MM FROM XSPOS_USER ORDER BY ID, rowid"_s))
        m_cashiers << TillCashier{r.value(0).toString(), r.value(1).toString(), r.value(2)};
}

TillLoginResult TillLogin::check(const QString &machine, const QString &number, const QString &password) const
{
    TillLoginResult r;
    // Only a null machine is refused here; an empty but non-null one goes on.
    if (machine.isNull()) {
        r.message = u"请先选择机器代码"_s;
        return r;
    }
    // Recorded before the cashier checks, so every later refusal still carries the chosen machine.
    r.JQBH = machine;
    r.icon = MessageIcon::Information;
    // Checked before the number, so an empty table gives this message whatever was typed.
    if (m_cashiers.isEmpty()) {
        r.message = u" 系统没有设置收银人员"_s;
        return r;
    }
    // The first cashier of the number decides: a wrong password returns the refusal without trying
    // a later row of that number.
    for (const TillCashier &c : m_cashiers) {
        // The database compares ignoring case; the log-in compares exactly.
        if (c.ID != number)
            continue;
        if (PasswordHash::verify(c.MM, password)) {
            r.Bo_Cx = true;
            r.icon = MessageIcon::None;
        } else {
            r.message = u"密码错误,请重新输入"_s;
        }
        return r;
    }
    // Reached only when no cashier number equals the typed one.
    r.message = u"系统无此收银人员的编号"_s;
    return r;
}

} // namespace jxc
