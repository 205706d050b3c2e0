/*
 * Manages groups and operators from one tree. IniTree builds the tree from UserAdmin and tags each
 * node with its kind and name in item data. Whenever the current node changes, applyButtonRule
 * enables the six action buttons to fit it. Group commands open FrmFzUser, and adding an operator
 * or changing a password opens FrmFzUserSz. Deletions run through applyDeletion. After a
 * successful deletion, an added operator or a password dialog, Form_Load rebuilds the tree and
 * selects the first node. A new group is instead appended through the AddGroup signal, with no
 * rebuild.
 */
#include "core/ui/frmfzusergl.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/ui/frmfzuser.h"
#include "core/ui/frmfzusersz.h"
#include "core/ui/messagebox.h"
#include "core/useradmin.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace jxc {

namespace {

// Truncating twip-to-pixel conversion: 5775 gives 385 and 4965 gives 331.
constexpr int twips(int t)
{
    return t / 15;
}
// Each node stores its NodeKind as an int under KindRole and its name under NameRole. Lookups use
// these roles, not the displayed text.
constexpr int KindRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;

// A head and shoulders; a group shows two of them.
QIcon personIcon(bool group)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Draws one person with its left edge at x: a 5-pixel head and a rounded body. A group draws
    // the back figure at 5.5 first, so the front figure at 0.5 overlaps it.
    auto person = [&](qreal x, const QColor &color) {
        p.setPen(QPen(color.darker(150), 0.8));
        p.setBrush(color);
        p.drawEllipse(QRectF(x + 2.5, 1.5, 5, 5));
        QPainterPath body;
        body.moveTo(x + 0.5, 15);
        body.cubicTo(x + 0.5, 8, x + 9.5, 8, x + 9.5, 15);
        body.closeSubpath();
        p.drawPath(body);
    };
    if (group) {
        person(5.5, QColor(0x70, 0x9c, 0xd8));
        person(0.5, QColor(0xe0, 0xb0, 0x40));
    } else {
        person(3, QColor(0x50, 0xa0, 0x60));
    }
    return QIcon(pm);
}

// A message with no icon and an empty caption.
void plainMessage(QWidget *parent, const QString &text)
{
    MessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

FrmFzUserGL::FrmFzUserGL(AppState &state, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_state(state)
{
    setObjectName(QStringLiteral("FrmFzUserGL"));
    setWindowTitle(QStringLiteral("用户管理"));
    QFont normal(QStringLiteral("宋体"));
    normal.setPointSizeF(10.5);
    setFont(normal);
    // Buttons and frames use 9-point text; the tree keeps the dialog's 10.5 point.
    const QFont small(QStringLiteral("宋体"), 9); // frames and buttons

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setMinimumSize(twips(3420), twips(4965));
    m_tree->setIconSize(QSize(16, 16));

    // Index 0 is empty so that each index matches its Command number. The loop starts at 1, so
    // m_command[0] stays null.
    const char16_t *captions[] = {u"",         u"添加用户组", u"修改用户组", u"删除用户组",
                                  u"添加用户", u"删除用户",   u"更改密码",   u"关闭"};
    for (int i = 1; i <= 7; ++i) {
        m_command[i] = new QPushButton(QString::fromUtf16(captions[i]), this);
        m_command[i]->setObjectName(QStringLiteral("Command%1").arg(i));
        m_command[i]->setFont(small);
        m_command[i]->setAutoDefault(false);
        m_command[i]->setMinimumHeight(26);
    }
    // Wraps the buttons with the given indices in a titled frame, one under another.
    auto frame = [&](const QString &title, std::initializer_list<int> buttons) {
        auto *box = new QGroupBox(title, this);
        box->setFont(small);
        auto *layout = new QVBoxLayout(box);
        layout->setSpacing(6);
        for (int i : buttons)
            layout->addWidget(m_command[i]);
        return box;
    };
    auto *right = new QVBoxLayout;
    right->addWidget(m_command[7]);
    right->addSpacing(10);
    right->addWidget(frame(QStringLiteral("用户组"), {1, 2, 3}));
    right->addSpacing(6);
    right->addWidget(frame(QStringLiteral("用户"), {4, 5, 6}));
    right->addStretch();

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->setSpacing(10);
    outer->addWidget(m_tree, 1);
    outer->addLayout(right);

    // Every change of the current node, including to none, re-applies the button rule.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { applyButtonRule(); });
    connect(m_command[1], &QPushButton::clicked, this, &FrmFzUserGL::Command1_Click);
    connect(m_command[2], &QPushButton::clicked, this, &FrmFzUserGL::Command2_Click);
    connect(m_command[3], &QPushButton::clicked, this, &FrmFzUserGL::Command3_Click);
    connect(m_command[4], &QPushButton::clicked, this, &FrmFzUserGL::Command4_Click);
    connect(m_command[5], &QPushButton::clicked, this, &FrmFzUserGL::Command5_Click);
    connect(m_command[6], &QPushButton::clicked, this, &FrmFzUserGL::Command6_Click);
    // 关闭 simply accepts; nothing is stored by closing.
    connect(m_command[7], &QPushButton::clicked, this, &QDialog::accept);

    Form_Load();
    // Fixed at 385 by 356 pixels, or larger where the size hint needs it.
    setFixedSize(QSize(twips(5775), twips(5340)).expandedTo(sizeHint()));
}

FrmFzUserGL::NodeKind FrmFzUserGL::kindOf(const QTreeWidgetItem *node)
{
    // A null node, or one without a kind, gives 0, which matches neither GroupNode nor UserNode.
    return NodeKind(node ? node->data(0, KindRole).toInt() : 0);
}

QString FrmFzUserGL::nameOf(const QTreeWidgetItem *node)
{
    return node ? node->data(0, NameRole).toString() : QString();
}

QTreeWidgetItem *FrmFzUserGL::addGroupNode(const QString &name)
{
    // Groups are always top-level nodes, added after any already present.
    auto *node = new QTreeWidgetItem(m_tree, {name});
    node->setIcon(0, personIcon(true));
    node->setData(0, KindRole, int(GroupNode));
    node->setData(0, NameRole, name);
    node->setExpanded(true);
    return node;
}

QTreeWidgetItem *FrmFzUserGL::findNode(NodeKind kind, const QString &name) const
{
    // Walks every node depth-first and returns the first whose kind and name both match. An
    // operator and a group with the same name are therefore kept apart.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        if (kindOf(*it) == kind && nameOf(*it) == name)
            return *it;
    return nullptr;
}

void FrmFzUserGL::IniTree()
{
    m_tree->clear();
    UserAdmin admin(m_state.db(), m_state.Str_UserName);
    // Groups and users are told apart by kind, so an operator may share a group's name.
    QHash<QString, QTreeWidgetItem *> groups; // by name without regard to case, as the table keys it
    for (const QString &name : admin.groups())
        groups.insert(name.toCaseFolded(), addGroupNode(name));
    for (const UserEntry &user : admin.users()) {
        // value() gives nullptr when no group matches, which sends the operator to the top level.
        QTreeWidgetItem *parent = groups.value(user.GroupName.toCaseFolded());
        // An operator whose group has gone still shows, at the top level, so that it can be
        // deleted.
        auto *node = parent ? new QTreeWidgetItem(parent, {user.USENAME}) : new QTreeWidgetItem(m_tree, {user.USENAME});
        node->setIcon(0, personIcon(false));
        node->setData(0, KindRole, int(UserNode));
        node->setData(0, NameRole, user.USENAME);
        node->setExpanded(true);
    }
}

void FrmFzUserGL::Form_Load()
{
    IniTree();
    // On an empty tree topLevelItem(0) is null. No node is current then, and every action button
    // but 关闭 ends up disabled.
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
    applyButtonRule();
}

void FrmFzUserGL::applyButtonRule()
{
    const QTreeWidgetItem *node = m_tree->currentItem();
    const NodeKind kind = kindOf(node);
    // The administrator group can be chosen for 添加用户组 but not edited or deleted.
    const bool adminGroup = kind == GroupNode && nameOf(node) == UserAdmin::adminGroup();
    const bool group = kind == GroupNode;
    const bool user = kind == UserNode;
    m_command[1]->setEnabled(group);
    m_command[2]->setEnabled(group && !adminGroup);
    m_command[3]->setEnabled(group && !adminGroup);
    // 添加用户 works from a group, or from an operator under one. An operator at the top level, whose
    // group is gone, does not enable it.
    m_command[4]->setEnabled(group || (user && node->parent()));
    m_command[5]->setEnabled(user);
    m_command[6]->setEnabled(user);
}

void FrmFzUserGL::refuse()
{
    // Unlike plainMessage, the refusal carries the information icon.
    MessageBox(QMessageBox::Information, QString(), UserAdmin::noRightMessage(), QMessageBox::Ok, this).exec();
}

void FrmFzUserGL::FrmGroup_AddGroup(const QString &name)
{
    // The new group goes last; the selection stays where it was.
    addGroupNode(name);
}

void FrmFzUserGL::Command1_Click()
{
    // Only administrators get past this check; everyone else sees the refusal, and no dialog
    // opens.
    if (!UserAdmin(m_state.db(), m_state.Str_UserName).isAdministrator())
        return refuse();
    // Opened in add mode, where the rights come from the template. The administrator group's name
    // is passed along and shown in the title.
    FrmFzUser FrmGroup(m_state, true, UserAdmin::adminGroup(), this);
    FrmGroup.setWindowTitle(QStringLiteral("用户组名【%1】").arg(UserAdmin::adminGroup()));
    // The connection ends when the local dialog is destroyed at the end of this method.
    connect(&FrmGroup, &FrmFzUser::AddGroup, this, &FrmFzUserGL::FrmGroup_AddGroup);
    FrmGroup.exec();
}

void FrmFzUserGL::Command2_Click()
{
    const QTreeWidgetItem *node = m_tree->currentItem();
    if (kindOf(node) != GroupNode)
        return;
    if (!UserAdmin(m_state.db(), m_state.Str_UserName).isAdministrator())
        return refuse();
    FrmFzUser FrmGroup(m_state, false, nameOf(node), this);
    FrmGroup.setWindowTitle(QStringLiteral("用户组名【%1】").arg(nameOf(node)));
    // The tree shows no rights, so it is not rebuilt after editing a group.
    FrmGroup.exec();
}

void FrmFzUserGL::applyDeletion(const std::function<AdminOutcome(UserAdmin &)> &remove)
{
    AdminOutcome outcome;
    try {
        UserAdmin admin(m_state.db(), m_state.Str_UserName);
        outcome = remove(admin);
    } catch (const DbError &e) {
        outcome.message = e.text();
    }
    // A refusal is recognised by its message text and shown with the information icon.
    if (outcome.message == UserAdmin::noRightMessage())
        return refuse();
    if (!outcome.ok())
        return plainMessage(this, outcome.message);
    // The rebuild destroys every node and selects the first one again.
    Form_Load();
}

void FrmFzUserGL::Command3_Click()
{
    const QTreeWidgetItem *node = m_tree->currentItem();
    if (kindOf(node) != GroupNode)
        return;
    // The node is captured by reference and used only inside applyDeletion, before Form_Load
    // destroys it.
    applyDeletion([&](UserAdmin &admin) { return admin.deleteGroup(nameOf(node)); });
}

void FrmFzUserGL::Command4_Click()
{
    const QTreeWidgetItem *node = m_tree->currentItem();
    // Adding from an operator uses that operator's group. A top-level operator has no parent, so
    // the method returns.
    const QTreeWidgetItem *group = kindOf(node) == UserNode ? node->parent() : node;
    if (kindOf(group) != GroupNode)
        return;
    if (!UserAdmin(m_state.db(), m_state.Str_UserName).isAdministrator())
        return refuse();
    // The group name is passed with surrounding blanks trimmed.
    FrmFzUserSz dialog(m_state, true, nameOf(group).trimmed(), this);
    dialog.exec();
    // The tree is rebuilt whether the dialog was accepted or cancelled.
    Form_Load();
}

void FrmFzUserGL::Command5_Click()
{
    const QTreeWidgetItem *node = m_tree->currentItem();
    if (kindOf(node) != UserNode)
        return;
    applyDeletion([&](UserAdmin &admin) { return admin.deleteUser(nameOf(node)); });
}

void FrmFzUserGL::Command6_Click()
{
    const QTreeWidgetItem *node = m_tree->currentItem();
    if (kindOf(node) != UserNode)
        return;
    const QString name = nameOf(node);
    // Any operator may change their own password; changing anyone else's needs an administrator.
    if (name != m_state.Str_UserName && !UserAdmin(m_state.db(), m_state.Str_UserName).isAdministrator())
        return refuse();
    FrmFzUserSz dialog(m_state, false, name, this);
    dialog.exec();
    Form_Load();
}

} // namespace jxc
