#pragma once

#include <QDialog>

#include <functional>

class QGroupBox;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace jxc {

struct AdminOutcome;
struct AppState;
class UserAdmin;

// 用户管理: the tree of groups with their operators, and the buttons that add, edit and delete
// groups, add and delete operators and change passwords. Any operator may open it and change
// their own password; everything else is for the administrator group (the administration
// classes refuse it to others).
class FrmFzUserGL : public QDialog {
    Q_OBJECT
public:
    // Node kinds, by their picture number.
    enum NodeKind { GroupNode = 1, UserNode = 2 };

    explicit FrmFzUserGL(AppState &state, QWidget *parent = nullptr);

    QTreeWidget *TreeView1() const { return m_tree; }
    QPushButton *Command(int index) const { return m_command[index]; } // Command1 … Command7

    // Rebuilds the tree, selects the first node and applies the button rule.
    void Form_Load();
    // The node of a group or an operator, or nullptr.
    QTreeWidgetItem *findNode(NodeKind kind, const QString &name) const;
    static NodeKind kindOf(const QTreeWidgetItem *node);
    static QString nameOf(const QTreeWidgetItem *node);

private:
    void IniTree();
    void applyButtonRule();
    void FrmGroup_AddGroup(const QString &name);
    QTreeWidgetItem *addGroupNode(const QString &name);
    void refuse();
    // Runs a deletion as the current operator: a refusal for want of rights shows the refusal,
    // another failure its message; success rebuilds the tree.
    void applyDeletion(const std::function<AdminOutcome(UserAdmin &)> &remove);

    void Command1_Click(); // 添加用户组
    void Command2_Click(); // 修改用户组
    void Command3_Click(); // 删除用户组
    void Command4_Click(); // 添加用户
    void Command5_Click(); // 删除用户
    void Command6_Click(); // 更改密码

    AppState &m_state;
    QTreeWidget *m_tree = nullptr;
    QPushButton *m_command[8] = {};
};

} // namespace jxc
