#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace jxc {

class Database;
class ShownRows;

// The outcome of an administration step: empty message when it was done, else the text the
// window shows (and nothing was stored).
struct AdminOutcome {
    QString message;
    bool ok() const { return message.isEmpty(); }
};

// The seven rights of one function row in grid order: 查询, 添加, 修改, 删除, 打印, 审核, 成本
// (SecCX, SecAdd, SecEdit, SecDel, SecPrint, SecSH, SecCB).
using RightValues = std::array<int, 7>;

// One rights row of a group as the rights grid shows it.
struct RightsRow {
    QString XTMC;
    int SXH = 0;
    bool heading = false; // SecCZ = 1: shown as 【name】
    RightValues values{};
};

// One operator as the users-and-groups tree shows it. The stored password never leaves the
// data layer.
struct UserEntry {
    QString USENAME;
    QString GroupName;
};

// Users, groups and their rights (tables FZUSE, FzUserGroup, FzUserQx), for one operator.
//
// Every operator may change their own password (knowing the old one). Everything else that
// writes — groups, users, rights, another operator's password — is reserved to the members
// of "系统管理员组": otherwise anyone could put themselves into that group, and the rights of
// every window would mean nothing.
class UserAdmin {
public:
    UserAdmin(Database &db, const QString &operatorName);

    static const QString &adminGroup();     // "系统管理员组"
    static const QString &systemUser();     // "System"
    static const QString &noRightMessage(); // "当前操作员无此权限"

    // Cell text of a right: 0 "禁止", 1 "可用", 2 "*", anything else empty.
    static QString QxText(int value);
    // Value of a cell text: "禁止" 0, "可用" 1, "*" 2, anything else 0.
    static int QxValue(const QString &text);
    // A double-click on a right: granted and denied swap; "*" and unknown values stay.
    static int toggled(int value);
    // The name column of the grid: a heading row shows as 【name】.
    static QString rowCaption(const RightsRow &row);

    // True when the operator belongs to the administrator group (read afresh each time).
    bool isAdministrator() const;

    // Groups, the administrator group first, then by name.
    QStringList groups() const;
    // Operators with their group, by name.
    QList<UserEntry> users() const;
    // A group's rights rows in SXH order. With `shown` they are kept as read, for
    // saveGroupRights.
    QList<RightsRow> rightsOf(const QString &group, ShownRows *shown = nullptr) const;
    // The rows a new group starts from: those of the administrator group.
    QList<RightsRow> templateRights() const { return rightsOf(adminGroup()); }

    // Adds a group named `name` trimmed, with a copy of every rights row of the administrator
    // group whose values are then set from `grid` (matched by SXH). "用户组名重复，请重新输入"
    // when a group of that name exists, letter case aside. `name` must not be blank.
    AdminOutcome addGroup(const QString &name, const QList<RightsRow> &grid);
    // Writes the grid into an existing group's rows (matched by SXH). The administrator
    // group's own rights are never changed here. Throws RecordChanged, and writes nothing, when
    // the group's rows are no longer as `shown` (rightsOf) read them.
    AdminOutcome saveGroupRights(const QString &group, const QList<RightsRow> &grid, const ShownRows &shown);
    // Deletes the group with its users and rights rows, all or nothing.
    AdminOutcome deleteGroup(const QString &group);

    // Adds an operator to `group`. Tests in this order: the two passwords (trimmed) agree,
    // a name was given, the name is new. The name is stored as typed, the password trimmed
    // and hashed.
    AdminOutcome addUser(const QString &name, const QString &newPassword, const QString &repeatPassword,
                         const QString &group);
    // Deletes an operator; "System" is refused.
    AdminOutcome deleteUser(const QString &name);
    // Changes a password: the old one (trimmed) must match, then the two new ones must agree.
    // Operators may change their own; only administrators may change another operator's.
    AdminOutcome changePassword(const QString &name, const QString &oldPassword, const QString &newPassword,
                                const QString &repeatPassword);

private:
    bool isOperator(const QString &name) const;
    static int storedValue(int stored, int wanted);
    void writeGrid(const QString &group, const QList<RightsRow> &grid);

    Database &m_db;
    QString m_operator;
};

} // namespace jxc
