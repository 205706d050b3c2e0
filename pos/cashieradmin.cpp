#include "pos/cashieradmin.h"

#include "core/database.h"
#include "core/passwordhash.h"
#include "core/valuehelpers.h"

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// The till's boxes drop control characters as they are typed: a number, name or password
// holding one could never be given at the log-in, and would reach a terminal as it is.
bool typeable(const QString &text)
{
    return withoutControlCharacters(text) == text;
}

// Why a name or password cannot be stored; empty when it can.
QString nameRefusal(const QString &name)
{
    if (!typeable(name))
        return u"收银员姓名不能含控制字符"_s;
    return name.size() > CashierAdmin::NameWidth ? u"收银员姓名最长 %1 个字"_s.arg(CashierAdmin::NameWidth) : QString();
}

QString passwordRefusal(const QString &password)
{
    return typeable(password) ? QString() : u"收银员密码不能含控制字符"_s;
}

} // namespace

QList<CashierEntry> CashierAdmin::cashiers() const
{
    QList<CashierEntry> out;
    for (const Row &r : m_db.select(u"SELECT ID, \"USER\" FROM XSPOS_USER ORDER BY ID, rowid"_s))
        out.append({.ID = r.value(0).toString(), .USER = r.value(1).toString()});
    return out;
}

QList<TillMachine> CashierAdmin::machines() const
{
    QList<TillMachine> out;
    for (const Row &r : m_db.select(u"SELECT LSQZ, LSDH FROM XSPOS_SZ ORDER BY LSQZ"_s))
        out.append({.LSQZ = r.value(0).toString(), .LSDH = r.value(1).toLongLong()});
    return out;
}

AdminOutcome CashierAdmin::changeRows(const QString &id, const QString &sql, const QVariantList &params)
{
    // One statement: it changes every row of the number or none.
    if (m_db.exec(sql, params) == 0)
        return {u"没有编号为 %1 的收银员"_s.arg(id)};
    return {};
}

AdminOutcome CashierAdmin::add(const QString &id, const QString &name, const QString &password)
{
    if (id.isEmpty())
        return {u"收银员编号不能为空"_s};
    if (!typeable(id))
        return {u"收银员编号不能含控制字符"_s};
    if (id.size() > IdWidth)
        return {u"收银员编号最长 %1 个字"_s.arg(IdWidth)};
    if (const QString refusal = nameRefusal(name); !refusal.isEmpty())
        return {refusal};
    if (const QString refusal = passwordRefusal(password); !refusal.isEmpty())
        return {refusal};
    // Hashed before the lock is taken: the hash is slow on purpose.
    const QString hash = PasswordHash::hash(password);
    Transaction tx(m_db);
    const QVariant taken = m_db.scalar(u"SELECT ID FROM XSPOS_USER WHERE ID = ?"_s, {id});
    if (taken.isValid() && taken.toString() == id)
        return {u"收银员编号 %1 已有，不能重复"_s.arg(id)};
    if (taken.isValid())
        return {u"收银员编号 %1 与已有的 %2 只差字母大小写，不能重复"_s.arg(id, taken.toString())};
    m_db.exec(u"INSERT INTO XSPOS_USER (ID, \"USER\", MM) VALUES (?, ?, ?)"_s, {id, name, hash});
    tx.commit();
    return {};
}

// The log-in compares numbers exactly, so these steps name a cashier the same way.

AdminOutcome CashierAdmin::rename(const QString &id, const QString &name)
{
    if (const QString refusal = nameRefusal(name); !refusal.isEmpty())
        return {refusal};
    return changeRows(id, u"UPDATE XSPOS_USER SET \"USER\" = ? WHERE ID = ? COLLATE BINARY"_s, {name, id});
}

AdminOutcome CashierAdmin::setPassword(const QString &id, const QString &password)
{
    if (const QString refusal = passwordRefusal(password); !refusal.isEmpty())
        return {refusal};
    return changeRows(id, u"UPDATE XSPOS_USER SET MM = ? WHERE ID = ? COLLATE BINARY"_s,
                      {PasswordHash::hash(password), id});
}

AdminOutcome CashierAdmin::remove(const QString &id)
{
    return changeRows(id, u"DELETE FROM XSPOS_USER WHERE ID = ? COLLATE BINARY"_s, {id});
}

} // namespace jxc
