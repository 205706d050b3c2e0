/*
 * Tests the operator login dialog against a temporary application whose database gains the
 * operator 李四 in group 营业组, with the hash of "pw" stored as the password. LoginMessages answers
 * the message boxes the dialog raises, so each refusal can be checked by text, title and icon
 * while the dialog stays open. SetUp clears the current operator first, so only a login that
 * succeeds can set it again.
 */
#include "core/appstate.h"
#include "core/loginservice.h"
#include "core/passwordhash.h"
#include "core/ui/frmfzuselogin.h"

#include "support/testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace jxc;

namespace {

// Answers every message box that opens and remembers what it said.
class LoginMessages {
public:
    LoginMessages()
    {
        // Polls every 5 ms; the timer still fires inside the nested event loop of a modal box,
        // because the click that raised the box is still running.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                titles << box->windowTitle();
                icons << box->icon();
                // Pressing Ok ends the box's loop, which lets the click in the test return.
                box->button(QMessageBox::Ok)->click();
            }
        });
        m_timer.start();
    }
    QStringList texts, titles;
    QList<QMessageBox::Icon> icons;

private:
    QTimer m_timer;
};

class LoginDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.db().exec(QStringLiteral("INSERT INTO FZUSE (USENAME, KEY, GroupName) VALUES (?, ?, ?)"),
                      {QStringLiteral("李四"), PasswordHash::hash(QStringLiteral("pw")), QStringLiteral("营业组")});
        // Cleared so that a login can only be seen if the dialog writes the name and group back.
        app.state().Str_UserName.clear();
        app.state().Str_UserGroup.clear();
    }
    void choose(frmfzuseLogin &dlg, const QString &name)
    {
        // findText gives -1 for a name not listed, which leaves nothing chosen; the assertion
        // catches that.
        dlg.Combo1->setCurrentIndex(dlg.Combo1->findText(name));
        ASSERT_GE(dlg.Combo1->currentIndex(), 0);
    }
    test::TempApp app;
};

} // namespace

TEST_F(LoginDialog, ShowsTheDatabaseAndTheOperatorsWithNoneChosen)
{
    frmfzuseLogin dlg(app.state());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("登录 - (") + app.state().Str_DbPath + QStringLiteral(")"));
    // The operator SetUp adds counts as one of these two names.
    EXPECT_EQ(dlg.Combo1->count(), 2);
    EXPECT_EQ(dlg.Combo1->currentIndex(), -1);
    EXPECT_FALSE(dlg.Combo1->isEditable());
    EXPECT_EQ(dlg.txtPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg.cmdOK->text(), QStringLiteral("&O 确定"));
    EXPECT_EQ(dlg.cmdCancel->text(), QStringLiteral("&C 取消"));
    EXPECT_TRUE(dlg.cmdOK->isDefault());
    EXPECT_FALSE(dlg.OK);
}

TEST_F(LoginDialog, RefusalsKeepTheDialogOpenWithTitledMessages)
{
    frmfzuseLogin dlg(app.state());
    dlg.show();
    LoginMessages messages;
    // With nothing chosen the first message is the one asking for a user; the three wrong
    // passwords follow, four messages in all.
    dlg.cmdOK->click();
    choose(dlg, QStringLiteral("李四"));
    for (int i = 0; i < 3; ++i) {
        // Differs from "pw" only by case, so it is refused.
        dlg.txtPassword->setText(QStringLiteral("PW"));
        dlg.cmdOK->click();
        EXPECT_EQ(dlg.txtPassword->selectedText(), QStringLiteral("PW")) << "the wrong password is selected";
    }
    EXPECT_EQ(messages.texts,
              (QStringList{QStringLiteral("请选择用户！"), QStringLiteral("密码错误，再试一次！"),
                           QStringLiteral("密码错误，再试一次！"), QStringLiteral("密码错误，再试一次！")}));
    EXPECT_EQ(messages.titles, QStringList(4, QStringLiteral("登录")));
    for (auto icon : messages.icons)
        EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.OK);
    EXPECT_TRUE(app.state().Str_UserName.isEmpty());
}

TEST_F(LoginDialog, EnterWithTheRightPasswordLogsIn)
{
    frmfzuseLogin dlg(app.state());
    dlg.show();
    choose(dlg, QStringLiteral("李四"));
    // The spaces around the right password do not stop the login.
    dlg.txtPassword->setText(QStringLiteral(" pw "));
    QTest::keyClick(dlg.txtPassword, Qt::Key_Return);
    EXPECT_TRUE(dlg.OK);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(app.state().Str_UserName, QStringLiteral("李四"));
    EXPECT_EQ(app.state().Str_UserGroup, QStringLiteral("营业组"));
}

TEST_F(LoginDialog, CancelAndCloseLeaveTheOperatorAlone)
{
    // A marker that must survive both ways of leaving the dialog.
    app.state().Str_UserName = QStringLiteral("System");
    for (bool byCloseBox : {false, true}) {
        frmfzuseLogin dlg(app.state());
        dlg.show();
        choose(dlg, QStringLiteral("李四"));
        dlg.txtPassword->setText(QStringLiteral("pw"));
        if (byCloseBox)
            dlg.close();
        else
            dlg.cmdCancel->click();
        EXPECT_FALSE(dlg.OK);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(app.state().Str_UserName, QStringLiteral("System"));
    }
}
