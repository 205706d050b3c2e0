/*
 * Tests how LoginService checks an operator's name and typed password against the FZUSE rows of a
 * temporary app, and how AppState changes after a login. The fixture adds three users with
 * different stored keys and groups. Each test makes a LoginService on the app's database, calls
 * login, and then passes the result to the static apply or checks its outcome.
 */
#include "core/appstate.h"
#include "core/loginservice.h"
#include "core/passwordhash.h"

#include "support/testsupport.h"

#include <gtest/gtest.h>

using namespace jxc;

namespace {

class Login : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stored as the administration window stores it: the hash of the trimmed password.
        addUser(QStringLiteral("李四"), PasswordHash::hash(LoginService::normalisePassword(QStringLiteral(" ab c "))),
                QStringLiteral("系统管理员组"));
        // A NULL KEY refuses even an empty password, while 无组's key is the hash of an empty string
        // and accepts one.
        addUser(QStringLiteral("无密码"), QVariant(), QStringLiteral("系统管理员组"));
        addUser(QStringLiteral("无组"), PasswordHash::hash(QString()), QVariant());
    }
    void addUser(const QString &name, const QVariant &key, const QVariant &group)
    {
        app.db().exec(QStringLiteral("INSERT INTO FZUSE (USENAME, KEY, GroupName) VALUES (?, ?, ?)"),
                      {name, key, group});
    }
    test::TempApp app;
};

} // namespace

// "   ab c  " is accepted because only the ends are trimmed, so it matches the stored "ab c". Case
// and inner spaces still count. Lowercase "system" is NotFound, so names must match exactly. For
// System, "   " trims to empty and is accepted.
TEST_F(Login, PasswordsCompareTrimmedAndCaseSensitive)
{
    LoginService login(app.db());
    struct Case {
        QString name;
        QString typed;
        LoginService::Outcome outcome;
    } cases[] = {
        {QStringLiteral("李四"), QStringLiteral("ab c"), LoginService::Outcome::Accepted},
        {QStringLiteral("李四"), QStringLiteral("   ab c  "), LoginService::Outcome::Accepted},
        {QStringLiteral("李四"), QStringLiteral("abc"), LoginService::Outcome::WrongPassword},
        {QStringLiteral("李四"), QStringLiteral("AB C"), LoginService::Outcome::WrongPassword},
        {QStringLiteral("李四"), QString(), LoginService::Outcome::WrongPassword},
        {QStringLiteral("System"), QString(), LoginService::Outcome::Accepted},
        {QStringLiteral("System"), QStringLiteral("   "), LoginService::Outcome::Accepted},
        {QStringLiteral("System"), QStringLiteral("x"), LoginService::Outcome::WrongPassword},
        {QStringLiteral("无密码"), QString(), LoginService::Outcome::WrongPassword},
        {QStringLiteral("system"), QString(), LoginService::Outcome::NotFound},
        {QString(), QString(), LoginService::Outcome::NoUserChosen},
    };
    // If a case fails, the message names its user and typed text, because the cases share one
    // loop.
    for (const auto &c : cases)
        EXPECT_EQ(login.login(c.name, c.typed).outcome, c.outcome)
            << c.name.toStdString() << " / '" << c.typed.toStdString() << "'";
}

TEST_F(Login, AcceptedOperatorBecomesCurrent)
{
    LoginService login(app.db());
    // System comes before the three users added in SetUp.
    EXPECT_EQ(login.operatorNames(), (QStringList{QStringLiteral("System"), QStringLiteral("李四"),
                                                  QStringLiteral("无密码"), QStringLiteral("无组")}));

    AppState &s = app.state();
    // A WrongPassword result passed to apply must leave the state's starting operator, System,
    // unchanged.
    LoginService::apply(s, login.login(QStringLiteral("李四"), QStringLiteral("x")));
    EXPECT_EQ(s.Str_UserName, QStringLiteral("System")) << "a refused login changes nothing";

    const auto r = login.login(QStringLiteral("无组"), QString());
    ASSERT_EQ(r.outcome, LoginService::Outcome::Accepted);
    LoginService::apply(s, r);
    EXPECT_EQ(s.Str_UserName, QStringLiteral("无组"));
    // A NULL GroupName becomes an empty Str_UserGroup.
    EXPECT_TRUE(s.Str_UserGroup.isEmpty());
}

TEST(LoginTexts, MessagesAndTitle)
{
    EXPECT_EQ(LoginService::message(LoginService::Outcome::NoUserChosen), QStringLiteral("请选择用户！"));
    EXPECT_EQ(LoginService::message(LoginService::Outcome::WrongPassword), QStringLiteral("密码错误，再试一次！"));
    EXPECT_TRUE(LoginService::message(LoginService::Outcome::Accepted).isEmpty());
    EXPECT_EQ(LoginService::Title(), QStringLiteral("登录"));
    // Only leading and trailing spaces are removed: "  a b  " becomes "a b".
    EXPECT_EQ(LoginService::normalisePassword(QStringLiteral("  a b  ")), QStringLiteral("a b"));
}
