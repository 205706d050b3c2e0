/*
 * Adds an operator to the group Ini_GroupName (Bo_Add), or changes a named operator's password.
 * The constructor builds four edit boxes and greys the one that does not apply: the old password
 * when adding, the fixed user name when changing. 确定 passes the typed texts to UserAdmin as the
 * current operator. Success accepts; failure shows the message and keeps the dialog open.
 */
#include "core/ui/frmfzusersz.h"

#include "core/appstate.h"
#include "core/database.h"
#include "core/ui/columnlimit.h"
#include "core/ui/messagebox.h"
#include "core/useradmin.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace jxc {

namespace {

// Truncating conversion: 4740 twips give 316 pixels and 1755 give 117.
constexpr int twips(int t)
{
    return t / 15;
}

// Disables the box and paints its base grey in both the normal and the disabled state.
void greyOut(QLineEdit *edit)
{
    edit->setEnabled(false);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
    // A name shown but not editable stays readable: dark text on the grey.
    p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    edit->setPalette(p);
}

} // namespace

FrmFzUserSz::FrmFzUserSz(AppState &state, bool add, const QString &nameOrGroup, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Bo_Add(add), Ini_GroupName(add ? nameOrGroup : QString()), m_state(state)
{
    setObjectName(QStringLiteral("FrmFzUserSz"));
    setWindowTitle(QStringLiteral("权限设置"));
    setFont(QFont(QStringLiteral("宋体"), 9));

    auto box = [&](const char *name, bool password) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        if (password) {
            // "*" for every character.
            edit->setEchoMode(QLineEdit::Password);
            edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
        }
        return edit;
    };
    m_user = box("Text4", false);
    m_old = box("Text1", true);
    m_new = box("Text2", true);
    m_repeat = box("Text3", true);
    limitToColumn(m_user, state.db(), QStringLiteral("FZUSE"), QStringLiteral("USENAME"));

    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(4);
    // Each caption labels its box, and setBuddy links them so the label's shortcut focuses the
    // box.
    const std::pair<const char16_t *, QLineEdit *> rows[] = {
        {u"    用户名：", m_user}, {u"输入旧密码：", m_old}, {u"输入新密码：", m_new}, {u"重复新密码：", m_repeat}};
    int r = 0;
    for (const auto &[caption, edit] : rows) {
        auto *label = new QLabel(QString::fromUtf16(caption), this);
        label->setBuddy(edit);
        grid->addWidget(label, r, 0, Qt::AlignRight);
        grid->addWidget(edit, r, 1);
        ++r;
    }

    m_ok = new QPushButton(QStringLiteral("确定"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    // Enter presses 确定.
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("Command2"));
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    buttons->addStretch();

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(10, 8, 10, 8);
    outer->addLayout(grid, 1);
    outer->addSpacing(8);
    outer->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &FrmFzUserSz::Command1_Click);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load: the box that does not apply is greyed.
    if (Bo_Add) {
        // Adding needs no old password; changing keeps the operator's name fixed.
        greyOut(m_old);
    } else {
        m_user->setText(nameOrGroup);
        greyOut(m_user);
    }
    const QSize wanted(twips(4740), twips(1755));
    // Fixed at 316 by 117 pixels, or larger where the size hint needs it.
    setFixedSize(wanted.expandedTo(sizeHint()));
}

void FrmFzUserSz::Command1_Click()
{
    UserAdmin admin(m_state.db(), m_state.Str_UserName);
    AdminOutcome outcome;
    try {
        // Adding passes the name, the new password, its repetition and the group. Changing passes
        // the name, the old password, the new one and its repetition. All texts go to UserAdmin
        // exactly as typed.
        outcome = Bo_Add ? admin.addUser(m_user->text(), m_new->text(), m_repeat->text(), Ini_GroupName)
                         : admin.changePassword(m_user->text(), m_old->text(), m_new->text(), m_repeat->text());
    } catch (const DbError &e) {
        outcome.message = e.text();
    }
    if (outcome.ok()) {
        accept();
        return;
    }
    // The dialog stays with its input.
    const bool refusal = outcome.message == UserAdmin::noRightMessage();
    MessageBox msg(refusal ? QMessageBox::Information : QMessageBox::NoIcon, QString(), outcome.message,
                   QMessageBox::Ok, this);
    msg.exec();
}

} // namespace jxc
