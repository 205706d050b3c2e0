#pragma once

#include <QString>

namespace jxc {

class Database;

// The rights of one operator in one function (such as "销货单"). A window makes its own
// instance when it opens, sets the operator and then the function name, and reads the rights
// once: the first rights row, by SXH, of the operator's group for that function. Any value
// other than 0 grants (1 "可用", 2 "*"); no row, or a group without its FzUserGroup row, means
// no rights at all. Reading a right does not touch the database.
class CMSec {
public:
    explicit CMSec(Database &db);

    // Each setter stores its name and reads the rights when both names are then not empty.
    void setUserName(const QString &name);
    void setUserXtmc(const QString &xtmc);
    // Stores both names and reads the rights; when either is empty, clears names and rights.
    void UserQxsz(const QString &name, const QString &xtmc);

    QString UserName() const { return m_userName; }
    QString UserXtmc() const { return m_userXtmc; }
    QString UserGroup() const { return m_userGroup; }

    bool SecCX() const { return m_cx; }
    bool SecCZ() const { return m_cz; }
    bool SecAdd() const { return m_add; }
    bool SecEdit() const { return m_edit; }
    bool SecDel() const { return m_del; }
    bool SecPrint() const { return m_print; }
    bool SecSH() const { return m_sh; }
    bool SecCB() const { return m_cb; }

private:
    void readRights();
    void clear();

    Database &m_db;
    QString m_userName;
    QString m_userXtmc;
    QString m_userGroup;
    bool m_cx = false;
    bool m_cz = false;
    bool m_add = false;
    bool m_edit = false;
    bool m_del = false;
    bool m_print = false;
    bool m_sh = false;
    bool m_cb = false;
};

} // namespace jxc
