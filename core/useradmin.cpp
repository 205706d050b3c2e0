#include "core/useradmin.h"

#include "core/database.h"
#include "core/loginservice.h"
#include "core/passwordhash.h"
#include "core/shownrows.h"

#include <QHash>

#include <stdexcept>

namespace jxc {

namespace {

const QString kRightsSelect =
    QStringLiteral("SELECT XTMC, SXH, SecCZ, SecCX, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB "
                   "FROM FzUserQx WHERE GroupName = ? ORDER BY SXH");

// Passwords are stored trimmed of blanks the way the login dialog trims what is typed.
QString pw(const QString &typed)
{
    return LoginService::normalisePassword(typed);
}

RightsRow rightsRow(const Row &r)
{
    RightsRow row;
    row.XTMC = r.value(0).toString();
    row.SXH = r.value(1).toInt();
    row.heading = r.value(2).toInt() == 1;
    for (int i = 0; i < 7; ++i)
        row.values[size_t(i)] = r.value(3 + i).toInt();
    return row;
}

} // namespace

UserAdmin::UserAdmin(Database &db, const QString &operatorName) : m_db(db), m_operator(operatorName) {}

const QString &UserAdmin::adminGroup()
{
    static const QString name = QStringLiteral("系统管理员组");
    return name;
}

const QString &UserAdmin::systemUser()
{
    static const QString name = QStringLiteral("System");
    return name;
}

const QString &UserAdmin::noRightMessage()
{
    static const QString text = QStringLiteral("当前操作员无此权限");
    return text;
}

QString UserAdmin::QxText(int value)
{
    switch (value) {
    case 0:
        return QStringLiteral("禁止");
    case 1:
        return QStringLiteral("可用");
    case 2:
        return QStringLiteral("*");
    default:
        return QString();
    }
}

int UserAdmin::QxValue(const QString &text)
{
    if (text == u"可用")
        return 1;
    if (text == u"*")
        return 2;
    return 0;
}

int UserAdmin::toggled(int value)
{
    if (value == 0)
        return 1;
    if (value == 1)
        return 0;
    return value;
}

QString UserAdmin::rowCaption(const RightsRow &row)
{
    return row.heading ? QStringLiteral("【%1】").arg(row.XTMC) : row.XTMC;
}

bool UserAdmin::isAdministrator() const
{
    const QVariant group = m_db.scalar(QStringLiteral("SELECT GroupName FROM FZUSE WHERE USENAME = ?"), {m_operator});
    return !group.isNull() && group.toString() == adminGroup();
}

bool UserAdmin::isOperator(const QString &name) const
{
    // Exact text: a name that only resembles the operator's is somebody else's.
    return !m_operator.isEmpty() && name == m_operator;
}

QStringList UserAdmin::groups() const
{
    const Rows rows = m_db.select(QStringLiteral("SELECT GroupName FROM FzUserGroup "
                                                 "ORDER BY CASE WHEN GroupName = ? THEN 0 ELSE 1 END, GroupName"),
                                  {adminGroup()});
    QStringList out;
    for (const Row &r : rows)
        out.append(r.value(0).toString());
    return out;
}

QList<UserEntry> UserAdmin::users() const
{
    const Rows rows = m_db.select(QStringLiteral("SELECT USENAME, GroupName FROM FZUSE ORDER BY USENAME"));
    QList<UserEntry> out;
    for (const Row &r : rows)
        out.append({r.value(0).toString(), r.value(1).toString()});
    return out;
}

QList<RightsRow> UserAdmin::rightsOf(const QString &group, ShownRows *shown) const
{
    QList<RightsRow> out;
    for (const Row &r : ShownRows::select(m_db, kRightsSelect, {group}, shown))
        out.append(rightsRow(r));
    return out;
}

int UserAdmin::storedValue(int stored, int wanted)
{
    // "*" is fixed: it stays whatever the grid says, and no grid makes one. Anything else is
    // granted or denied; an unknown value is written back as denied.
    if (stored == 2)
        return 2;
    return wanted == 1 ? 1 : 0;
}

void UserAdmin::writeGrid(const QString &group, const QList<RightsRow> &grid)
{
    QHash<int, RightValues> wanted;
    for (const RightsRow &row : grid)
        wanted.insert(row.SXH, row.values);
    // Rows are matched by SXH, which is unique within a group, so the grid and the stored rows
    // cannot slip against each other.
    for (const Row &r : m_db.select(kRightsSelect, {group})) {
        const RightsRow stored = rightsRow(r);
        const auto it = wanted.constFind(stored.SXH);
        if (it == wanted.constEnd())
            continue;
        QVariantList params;
        for (int i = 0; i < 7; ++i)
            params.append(storedValue(stored.values[size_t(i)], it.value()[size_t(i)]));
        params << group << stored.SXH;
        m_db.exec(QStringLiteral("UPDATE FzUserQx SET SecCX = ?, SecAdd = ?, SecEdit = ?, SecDel = ?, "
                                 "SecPrint = ?, SecSH = ?, SecCB = ? WHERE GroupName = ? AND SXH = ?"),
                  params);
    }
}

AdminOutcome UserAdmin::addGroup(const QString &name, const QList<RightsRow> &grid)
{
    const QString group = name.trimmed();
    if (group.isEmpty())
        throw std::invalid_argument("a group needs a name");

    Transaction tx(m_db);
    if (!isAdministrator())
        return {noRightMessage()};
    // The key ignores letter case, so "Abc" beside "abc" is a duplicate, not a database error.
    if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM FzUserGroup WHERE GroupName = ?"), {group}).toInt() > 0)
        return {QStringLiteral("用户组名重复，请重新输入")};

    m_db.exec(QStringLiteral("INSERT INTO FzUserGroup (GroupName) VALUES (?)"), {group});
    // Rights rows left behind under this name by an earlier group would clash with the copy.
    m_db.exec(QStringLiteral("DELETE FROM FzUserQx WHERE GroupName = ?"), {group});
    m_db.exec(QStringLiteral("INSERT INTO FzUserQx (GroupName, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, "
                             "SecPrint, SecSH, SecCB) "
                             "SELECT ?, XTMC, SXH, SecCX, SecCZ, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB "
                             "FROM FzUserQx WHERE GroupName = ?"),
              {group, adminGroup()});
    writeGrid(group, grid);
    tx.commit();
    return {};
}

AdminOutcome UserAdmin::saveGroupRights(const QString &group, const QList<RightsRow> &grid, const ShownRows &shown)
{
    Transaction tx(m_db);
    if (!isAdministrator() || group == adminGroup())
        return {noRightMessage()};
    shown.refuseChanged(m_db);
    writeGrid(group, grid);
    tx.commit();
    return {};
}

AdminOutcome UserAdmin::deleteGroup(const QString &group)
{
    Transaction tx(m_db);
    if (!isAdministrator())
        return {noRightMessage()};
    if (group == adminGroup())
        return {QStringLiteral("不能删除 '系统管理员组'")};
    m_db.exec(QStringLiteral("DELETE FROM FZUSE WHERE GroupName = ?"), {group});
    m_db.exec(QStringLiteral("DELETE FROM FzUserGroup WHERE GroupName = ?"), {group});
    m_db.exec(QStringLiteral("DELETE FROM FzUserQx WHERE GroupName = ?"), {group});
    tx.commit();
    return {};
}

AdminOutcome UserAdmin::addUser(const QString &name, const QString &newPassword, const QString &repeatPassword,
                                const QString &group)
{
    if (!isAdministrator())
        return {noRightMessage()};
    if (pw(newPassword) != pw(repeatPassword))
        return {QStringLiteral(" 请重新输入密码")};
    // A name of blanks alone could not be told apart in the login list.
    if (name.trimmed().isEmpty())
        return {QStringLiteral("请输入用户名")};

    // Hashing is slow on purpose; done before the write lock is taken.
    const QString hash = PasswordHash::hash(pw(newPassword));
    Transaction tx(m_db);
    if (!isAdministrator())
        return {noRightMessage()};
    if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM FZUSE WHERE USENAME = ?"), {name}).toInt() > 0)
        return {QStringLiteral("用户名重复，请重新输入")};
    // The group may have gone meanwhile (deleted at another workstation); an operator must
    // always name an existing group.
    if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM FzUserGroup WHERE GroupName = ?"), {group}).toInt() == 0)
        return {QStringLiteral("用户组不存在")};
    m_db.exec(QStringLiteral("INSERT INTO FZUSE (USENAME, \"KEY\", GroupName) VALUES (?, ?, ?)"), {name, hash, group});
    tx.commit();
    return {};
}

AdminOutcome UserAdmin::deleteUser(const QString &name)
{
    Transaction tx(m_db);
    if (!isAdministrator())
        return {noRightMessage()};
    if (name == systemUser())
        return {QStringLiteral("不能删除系统用户")};
    m_db.exec(QStringLiteral("DELETE FROM FZUSE WHERE USENAME = ?"), {name});
    tx.commit();
    return {};
}

AdminOutcome UserAdmin::changePassword(const QString &name, const QString &oldPassword, const QString &newPassword,
                                       const QString &repeatPassword)
{
    const QString wrongOld = QStringLiteral("原密码错误，不能更新密码，请重新输入");
    if (!isOperator(name) && !isAdministrator())
        return {noRightMessage()};
    const std::optional<Row> row =
        m_db.selectOne(QStringLiteral("SELECT \"KEY\" FROM FZUSE WHERE USENAME = ?"), {name});
    // A missing operator or a stored password without a value never matches.
    if (!row || !PasswordHash::verify(row->value(0), pw(oldPassword)))
        return {wrongOld};
    if (pw(newPassword) != pw(repeatPassword))
        return {QStringLiteral(" 请重新输入新密码")};

    const QString hash = PasswordHash::hash(pw(newPassword));
    Transaction tx(m_db);
    if (!isOperator(name) && !isAdministrator())
        return {noRightMessage()};
    // Checked again under the write lock: the old password must still be the stored one.
    const std::optional<Row> again =
        m_db.selectOne(QStringLiteral("SELECT \"KEY\" FROM FZUSE WHERE USENAME = ?"), {name});
    if (!again || again->value(0) != row->value(0))
        return {wrongOld};
    m_db.exec(QStringLiteral("UPDATE FZUSE SET \"KEY\" = ? WHERE USENAME = ?"), {hash, name});
    tx.commit();
    return {};
}

} // namespace jxc
