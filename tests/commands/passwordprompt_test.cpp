// The password prompt of jxc-cashier and jxc-initdb on a terminal: the password is typed twice
// without echo and reads as from standard input, and Ctrl-C at the prompt gives the terminal its
// echo back.
#include "commandrun.h"
#include "terminal.h"

#include "core/database.h"
#include "core/passwordhash.h"
#include "pos/tilllogin.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::StringLiterals;
using test::OnTerminal;

namespace {

// One of the commands that asks for a password, on its own database, and what it stored.
struct Asker {
    // The command's file name, used both to find it in the bin directory and to label the trace.
    QString name;
    QString prompt; // the first prompt
    // The command's arguments for a database in `dir` (or the fixture's).
    std::function<QStringList(const test::TempDb &, const QString &dir)> arguments;
    // Whether it stored `password`; nullopt when it stored nothing.
    std::function<std::optional<bool>(test::TempDb &, const QString &dir, const QString &password)> stored;
};

// Builds arguments against the fixture database; on the server engine "--server" is prepended last
// and so comes first, e.g. {"add","01","王五"} becomes {"--server", database argument,
// "add","01","王五"}.
QStringList onFixture(const test::TempDb &t, QStringList arguments)
{
    arguments.prepend(test::databaseArgument(t.path()));
    if (test::onServerEngine())
        arguments.prepend(u"--server"_s);
    return arguments;
}

const Asker Askers[] = {
    {.name = u"jxc-cashier"_s,
     .prompt = u"密码："_s,
     .arguments =
         [](const test::TempDb &t, const QString &) {
             return onFixture(t, {u"add"_s, u"01"_s, u"王五"_s});
         },
     .stored = [](test::TempDb &t, const QString &, const QString &password) -> std::optional<bool> {
         // An empty XSPOS_USER table means the add never got as far as writing a cashier.
         if (!t.db().scalar(u"SELECT count(*) FROM XSPOS_USER"_s).toInt())
             return std::nullopt;
         // Stored means a till login with the typed password succeeds for cashier "01".
         return TillLogin(t.db()).check(u"LS"_s, u"01"_s, password).Bo_Cx;
     }},
    {.name = u"jxc-initdb"_s,
     .prompt = u"System 的密码："_s,
     .arguments =
         [](const test::TempDb &, const QString &dir) {
             // jxc-initdb ignores the fixture and creates x.db inside the temporary directory, so
             // each run starts with no file.
             return QStringList{dir + u"/x.db"_s, u"--system-password"_s};
         },
     .stored = [](test::TempDb &, const QString &dir, const QString &password) -> std::optional<bool> {
         // No x.db file means initdb was stopped before it created anything.
         if (!QFileInfo::exists(dir + u"/x.db"_s))
             return std::nullopt;
         // Reads the stored KEY of the System user and checks it against the password with the
         // same hash verifier the program uses.
         return PasswordHash::verify(
             Database::open(dir + u"/x.db"_s)->scalar(u"SELECT \"KEY\" FROM FZUSE WHERE USENAME = 'System'"_s),
             password);
     }},
};

QString program(const QString &name)
{
    return QDir(test::binDir()).filePath(name);
}

} // namespace

TEST(PasswordPrompt, CtrlCAtThePromptGivesTheEchoBackAndStoresNothing)
{
    // Each command is interrupted once at each prompt, four runs in all.
    for (const Asker &asker : Askers)
        for (const bool atSecond : {false, true}) {
            SCOPED_TRACE(
                (asker.name + (atSecond ? u" at the second prompt"_s : u" at the first prompt"_s)).toStdString());
            // A fresh database and directory per run, so nothing stored by an earlier run can make
            // the nullopt check below fail.
            test::TempDb t;
            QTemporaryDir dir;
            OnTerminal term(program(asker.name), asker.arguments(t, dir.path()));
            ASSERT_TRUE(term.waitFor(asker.prompt)) << term.shown().toStdString();
            EXPECT_FALSE(term.echoes()) << "what is typed is not shown";
            if (atSecond) {
                // "\r" is the Enter key on a terminal; the first entry is complete, so only the
                // second prompt is pending.
                term.type("秘密\r");
                ASSERT_TRUE(term.waitFor(u"再输入一次密码："_s)) << term.shown().toStdString();
                EXPECT_FALSE(term.echoes());
            }
            // A half-typed password and then Ctrl-C (byte 0x03), which the terminal turns into
            // SIGINT for the program.
            term.type("秘\x03");
            // The test expects finish() to report death by SIGINT as the negated signal number,
            // not a normal exit code.
            EXPECT_EQ(term.finish(), -SIGINT) << term.shown().toStdString();
            EXPECT_TRUE(term.echoes());
            EXPECT_FALSE(term.shown().contains(u"秘"_s));
            // Even after a complete first entry, an interrupt at the confirmation stores nothing.
            EXPECT_EQ(asker.stored(t, dir.path(), u"秘密"_s), std::nullopt);
        }
}

// Typed at the terminal or given on standard input, the same UTF-8 text is the password.
TEST(PasswordPrompt, ThePasswordTypedIsThePasswordStored)
{
    for (const Asker &asker : Askers) {
        SCOPED_TRACE(asker.name.toStdString());
        // A space, CJK and a non-ASCII Latin letter check that the whole UTF-8 line, not just its
        // first word or ASCII bytes, becomes the password.
        const QString password = u"秘密 Grüße"_s;
        {
            test::TempDb t;
            QTemporaryDir dir;
            OnTerminal term(program(asker.name), asker.arguments(t, dir.path()));
            ASSERT_TRUE(term.waitFor(asker.prompt)) << term.shown().toStdString();
            term.type(password.toUtf8() + "\r");
            ASSERT_TRUE(term.waitFor(u"再输入一次密码："_s)) << term.shown().toStdString();
            term.type(password.toUtf8() + "\r");
            EXPECT_EQ(term.finish(), 0) << term.shown().toStdString();
            EXPECT_TRUE(term.echoes());
            EXPECT_FALSE(term.shown().contains(u"秘密"_s)) << "never echoed";
            EXPECT_EQ(asker.stored(t, dir.path(), password), true);
        }
        {
            test::TempDb t;
            QTemporaryDir dir;
            // Standard input gives the password only once, ending with "\n", and the same password
            // must still be stored.
            const test::CommandRun r =
                test::runCommand(asker.name, asker.arguments(t, dir.path()), QString(), password.toUtf8() + "\n");
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_EQ(asker.stored(t, dir.path(), password), true);
        }
        {
            test::TempDb t;
            QTemporaryDir dir;
            OnTerminal term(program(asker.name), asker.arguments(t, dir.path()));
            ASSERT_TRUE(term.waitFor(asker.prompt)) << term.shown().toStdString();
            term.type("one\r");
            ASSERT_TRUE(term.waitFor(u"再输入一次密码："_s)) << term.shown().toStdString();
            term.type("two\r");
            // Two different entries end with exit code 1 instead of 0.
            EXPECT_EQ(term.finish(), 1);
            EXPECT_TRUE(term.shown().contains(u"两次输入的密码不一致，未作改动"_s)) << term.shown().toStdString();
            // After the mismatch neither entry is stored.
            EXPECT_EQ(asker.stored(t, dir.path(), u"one"_s), std::nullopt);
        }
    }
}
