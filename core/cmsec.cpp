/*
 * Holds an operator name and a function name and, once both are set, reads that operator's rights
 * for the function in one query. It caches the group and the eight right flags. Each setter and
 * UserQxsz starts the read. A missing row, or an empty name given to UserQxsz, resets names and
 * flags to no rights.
 */
#include "core/cmsec.h"

#include "core/database.h"

namespace jxc {

CMSec::CMSec(Database &db) : m_db(db) {}

void CMSec::setUserName(const QString &name)
{
    m_userName = name;
    // Setting one name alone, or setting it to empty, leaves the rights read earlier in place;
    // only UserQxsz and a failed read clear them.
    if (!m_userName.isEmpty() && !m_userXtmc.isEmpty())
        readRights();
}

void CMSec::setUserXtmc(const QString &xtmc)
{
    m_userXtmc = xtmc;
    if (!m_userName.isEmpty() && !m_userXtmc.isEmpty())
        readRights();
}

void CMSec::UserQxsz(const QString &name, const QString &xtmc)
{
    m_userName = name;
    m_userXtmc = xtmc;
    if (!m_userName.isEmpty() && !m_userXtmc.isEmpty())
        readRights();
    else
        clear();
}

void CMSec::clear()
{
    m_userName.clear();
    m_userXtmc.clear();
    m_userGroup.clear();
    m_cx = m_cz = m_add = m_edit = m_del = m_print = m_sh = m_cb = false;
}

void CMSec::readRights()
{
    // The inner join to FzUserGroup (through the left joins and the XTMC condition) is what
    // makes an operator whose group row is missing have no rights.
    const std::optional<Row> row = m_db.selectOne(
        QStringLiteral("SELECT FZUSE.USENAME, FZUSE.GroupName, FzUserQx.XTMC, FzUserQx.SecCX, FzUserQx.SecCZ, "
                       "FzUserQx.SecAdd, FzUserQx.SecEdit, FzUserQx.SecDel, FzUserQx.SecPrint, FzUserQx.SecSH, "
                       "FzUserQx.SecCB "
                       "FROM (FZUSE LEFT JOIN FzUserGroup ON FZUSE.GroupName = FzUserGroup.GroupName) "
                       "LEFT JOIN FzUserQx ON FzUserGroup.GroupName = FzUserQx.GroupName "
                       "WHERE FZUSE.USENAME = ? AND FzUserQx.XTMC = ? ORDER BY FzUserQx.SXH"),
        {m_userName, m_userXtmc});
    if (!row) {
        clear();
        return;
    }
    // A NULL right and a zero both deny; any other value grants, so a stored 2 reads as true.
    const auto granted = [&](int i) { return !row->isNull(i) && row->value(i).toLongLong() != 0; };
    // The names are taken back from the row as stored.
    m_userName = row->value(0).toString();
    m_userGroup = row->isNull(1) ? QString() : row->value(1).toString();
    m_userXtmc = row->value(2).toString();
    m_cx = granted(3);
    m_cz = granted(4);
    m_add = granted(5);
    m_edit = granted(6);
    m_del = granted(7);
    m_print = granted(8);
    m_sh = granted(9);
    m_cb = granted(10);
}

} // namespace jxc
