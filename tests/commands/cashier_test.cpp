// The till's cashiers kept with jxc-cashier, on the file and on a server: what each command
// does to XSPOS_USER, what it refuses, and that the till's log-in takes the cashier it made.
#include "commandrun.h"

#include "core/database.h"
#include "core/passwordhash.h"
#include "core/schemainstaller.h"
#include "pos/cashieradmin.h"
#include "pos/tilllogin.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace jxc;
using namespace Qt::StringLiterals;
using test::CommandRun;

namespace {

class Cashiers : public ::testing::Test {
protected:
    // jxc-cashier on the fixture's database (its file, or the settings file naming it).
    CommandRun cashier(QStringList arguments, const QByteArray &input = QByteArray())
    {
        const QString where = test::databaseArgument(t.path());
        arguments.prepend(where);
        if (test::onServerEngine())
            arguments.prepend(u"--server"_s);
        return test::runCommand(u"jxc-cashier"_s, arguments, QString(), input);
    }
    // The stored rows, by number then as entered: "ID|USER".
    QStringList rows()
    {
        QStringList out;
        for (const Row &r : t.db().select(u"SELECT ID, \"USER\" FROM XSPOS_USER ORDER BY ID, rowid"_s))
            out << r.value(0).toString() + u'|' + r.value(1).toString();
        return out;
    }
    TillLoginResult logIn(const QString &id, const QString &password)
    {
        return TillLogin(t.db()).check(u"LS"_s, id, password);
    }

    test::TempDb t;
};

} // namespace

TEST_F(Cashiers, AddedCashierLogsInAtTheTillWithThePasswordFromStandardInput)
{
    CommandRun r = cashier({u"add"_s, u"01"_s, u"王五"_s}, "秘密 1\n");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"已新增收银员 01（王五）。\n"_s);
    EXPECT_EQ(rows(), QStringList{u"01|王五"_s});
    const QVariant stored = t.db().scalar(u"SELECT MM FROM XSPOS_USER WHERE ID = '01'"_s);
    EXPECT_TRUE(stored.toString().startsWith(u"$argon2id$"_s)) << "only a salted hash is stored";
    EXPECT_TRUE(logIn(u"01"_s, u"秘密 1"_s).Bo_Cx);
    EXPECT_EQ(logIn(u"01"_s, u"秘密"_s).message, u"密码错误,请重新输入"_s);

    // A line ending of another system is not part of the password.
    r = cashier({u"add"_s, u"02"_s, u"赵六"_s}, "abc\r\n");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(logIn(u"02"_s, u"abc"_s).Bo_Cx);
}

TEST_F(Cashiers, RenamesChangesThePasswordAndRemoves)
{
    ASSERT_EQ(cashier({u"add"_s, u"01"_s, u"王五"_s}, "old\n").exitCode, 0);
    ASSERT_EQ(cashier({u"add"_s, u"02"_s, u"赵六"_s}, "two\n").exitCode, 0);

    CommandRun r = cashier({u"rename"_s, u"01"_s, u"王小五"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"已将收银员 01 的姓名改为 王小五。\n"_s);

    r = cashier({u"password"_s, u"01"_s}, "new\n");
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"已更改收银员 01 的密码。\n"_s);
    EXPECT_FALSE(logIn(u"01"_s, u"old"_s).Bo_Cx);
    EXPECT_TRUE(logIn(u"01"_s, u"new"_s).Bo_Cx);
    EXPECT_TRUE(logIn(u"02"_s, u"two"_s).Bo_Cx) << "another cashier's password stays";

    r = cashier({u"remove"_s, u"02"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"已删除收银员 02。\n"_s);
    EXPECT_EQ(rows(), QStringList{u"01|王小五"_s});
}

TEST_F(Cashiers, RefusalsChangeNothing)
{
    ASSERT_EQ(cashier({u"add"_s, u"A1"_s, u"王五"_s}, "pw\n").exitCode, 0);
    struct Case {
        QStringList arguments;
        QByteArray input;
        int exitCode;
        QString says; // the first line on standard error
    };
    const Case cases[] = {
        {.arguments = {u"add"_s, u"A1"_s, u"李四"_s},
         .input = "x\n",
         .exitCode = 1,
         .says = u"jxc-cashier：收银员编号 A1 已有，不能重复"_s},
        // The database's keys ignore letter case: "a1" would stand beside "A1" as a second key.
        {.arguments = {u"add"_s, u"a1"_s, u"李四"_s},
         .input = "x\n",
         .exitCode = 1,
         .says = u"jxc-cashier：收银员编号 a1 与已有的 A1 只差字母大小写，不能重复"_s},
        {.arguments = {u"add"_s, u""_s, u"李四"_s},
         .input = "x\n",
         .exitCode = 1,
         .says = u"jxc-cashier：收银员编号不能为空"_s},
        {.arguments = {u"add"_s, u"12345678901"_s, u"李四"_s},
         .input = "x\n",
         .exitCode = 1,
         .says = u"jxc-cashier：收银员编号最长 10 个字"_s},
        {.arguments = {u"add"_s, u"B1"_s, QString(31, u'名')},
         .input = "x\n",
         .exitCode = 1,
         .says = u"jxc-cashier：收银员姓名最长 30 个字"_s},
        {.arguments = {u"add"_s, u"B1"_s, u"李四"_s},
         .input = "",
         .exitCode = 1,
         .says = u"jxc-cashier：没有读到密码，未作改动"_s},
        // What the till's boxes keep out could never be typed at its log-in.
        {.arguments = {u"add"_s, u"B\x1b[31m1"_s, u"李四"_s},
         .input = "x\n",
         .exitCode = 1,
         .says = u"jxc-cashier：收银员编号不能含控制字符"_s},
        {.arguments = {u"add"_s, u"B1"_s, u"李\t四"_s},
         .input = "x\n",
         .exitCode = 1,
         .says = u"jxc-cashier：收银员姓名不能含控制字符"_s},
        {.arguments = {u"add"_s, u"B1"_s, u"李四"_s},
         .input = QByteArray("a\0b\n", 4),
         .exitCode = 1,
         .says = u"jxc-cashier：收银员密码不能含控制字符"_s},
        {.arguments = {u"rename"_s, u"A1"_s, u"王\x7f五"_s},
         .input = "",
         .exitCode = 1,
         .says = u"jxc-cashier：收银员姓名不能含控制字符"_s},
        {.arguments = {u"password"_s, u"A1"_s},
         .input = "p\x1bw\n",
         .exitCode = 1,
         .says = u"jxc-cashier：收银员密码不能含控制字符"_s},
        // A number named back is shown without what it would do to the terminal.
        {.arguments = {u"remove"_s, u"A\x1b[2J"_s},
         .input = "",
         .exitCode = 1,
         .says = u"jxc-cashier：没有编号为 A\\x1B[2J 的收银员"_s},
        // Numbers are named as the log-in compares them: exactly.
        {.arguments = {u"rename"_s, u"a1"_s, u"李四"_s},
         .input = "",
         .exitCode = 1,
         .says = u"jxc-cashier：没有编号为 a1 的收银员"_s},
        {.arguments = {u"password"_s, u"B1"_s},
         .input = "x\n",
         .exitCode = 1,
         .says = u"jxc-cashier：没有编号为 B1 的收银员"_s},
        {.arguments = {u"remove"_s, u"A1 "_s},
         .input = "",
         .exitCode = 1,
         .says = u"jxc-cashier：没有编号为 A1  的收银员"_s},
        // A password never comes from the command line.
        {.arguments = {u"add"_s, u"B1"_s, u"李四"_s, u"pw"_s},
         .input = "",
         .exitCode = 2,
         .says = u"jxc-cashier：命令 add 的参数个数不对"_s},
        {.arguments = {u"password"_s, u"A1"_s, u"--password"_s, u"pw"_s},
         .input = "",
         .exitCode = 2,
         .says = u"jxc-cashier：不认识的选项：--password"_s},
        {.arguments = {u"delete"_s, u"A1"_s},
         .input = "",
         .exitCode = 2,
         .says = u"jxc-cashier：不认识的命令：delete"_s},
        {.arguments = {}, .input = "", .exitCode = 2, .says = u"jxc-cashier：缺少命令"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CommandRun r = cashier(c.arguments, c.input);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_EQ(r.err.section(u'\n', 0, 0), c.says);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_EQ(rows(), QStringList{u"A1|王五"_s});
        EXPECT_TRUE(logIn(u"A1"_s, u"pw"_s).Bo_Cx);
    }
}

// A server user who may only read lists the cashiers, and every change is refused by the command
// itself, in the program's words alone, before anything reaches the server: nothing is written.
TEST_F(Cashiers, AServerUserWhoMayOnlyReadChangesNothing)
{
    if (!test::onServerEngine())
        GTEST_SKIP() << "a user who may only read is a server's; a read-only file is refused by SQLite";
    ASSERT_EQ(cashier({u"add"_s, u"01"_s, u"王五"_s}, "pw\n").exitCode, 0);
    test::ServerUser viewer(t.path(), {u"GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1"_s});
    QTemporaryDir desk;
    const QString conf = viewer.useIn(desk.path());
    const auto asViewer = [&conf](const QStringList &arguments, const QByteArray &input) {
        return test::runCommand(u"jxc-cashier"_s, QStringList{u"--server"_s, conf} + arguments, QString(), input);
    };
    CommandRun r = asViewer({u"list"_s}, QByteArray());
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(u"收银员（编号  姓名）：\n  01  王五\n"_s)) << r.out.toStdString();
    const struct {
        QStringList arguments;
        QByteArray input;
    } changes[] = {
        {{u"add"_s, u"09"_s, u"测试"_s}, "pw\n"},
        {{u"rename"_s, u"01"_s, u"王小五"_s}, ""},
        {{u"password"_s, u"01"_s}, "new\n"},
        {{u"remove"_s, u"01"_s}, ""},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.arguments.join(u' ').toStdString());
        r = asViewer(change.arguments, change.input);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.toStdString(), "jxc-cashier：数据库只读，不能保存\n");
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    EXPECT_EQ(rows(), QStringList{u"01|王五"_s});
    EXPECT_TRUE(logIn(u"01"_s, u"pw"_s).Bo_Cx);
}

TEST_F(Cashiers, ListsCashiersMachinesAndCurrencies)
{
    CommandRun r = cashier({u"list"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"收银员（编号  姓名）：无\n"
                     u"收银机（机器代码  末张小票号）：\n  LS  0\n"
                     u"付款币种（代码  名称  汇率）：\n  RMB  人民币  1\n"_s);

    t.db().exec(u"INSERT INTO XSPOS_SZ (LSQZ, LSDH) VALUES ('A2', 17)"_s);
    t.db().exec(u"INSERT INTO XSPOS_HB (HBDM, HBMC, HL) VALUES ('HKD', '港币', 0.92)"_s);
    ASSERT_EQ(cashier({u"add"_s, u"02"_s, u"赵六"_s}, "x\n").exitCode, 0);
    ASSERT_EQ(cashier({u"add"_s, u"01"_s, u"王五"_s}, "x\n").exitCode, 0);
    // A row stored before such texts were refused: its control characters are shown, not sent.
    t.db().exec(u"INSERT INTO XSPOS_USER (ID, \"USER\", MM) VALUES (?, ?, '')"_s, {u"03"_s, u"\x1b[2J孙\t七"_s});
    r = cashier({u"list"_s});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, u"收银员（编号  姓名）：\n  01  王五\n  02  赵六\n  03  \\x1B[2J孙\\x09七\n"
                     u"收银机（机器代码  末张小票号）：\n  A2  17\n  LS  0\n"
                     u"付款币种（代码  名称  汇率）：\n  HKD  港币  0.92\n  RMB  人民币  1\n"_s);
}

// Rows of one number written outside the program: a step on the number takes them all, so no
// stale row is left for the log-in to find first.
TEST_F(Cashiers, AStepOnANumberTakesEveryRowOfIt)
{
    for (const char *name : {"甲", "乙"})
        t.db().exec(u"INSERT INTO XSPOS_USER (ID, \"USER\", MM) VALUES ('07', ?, ?)"_s,
                    {QString::fromUtf8(name), PasswordHash::hash(u"old"_s)});
    CashierAdmin admin(t.db());
    EXPECT_TRUE(admin.setPassword(u"07"_s, u"new"_s).ok());
    EXPECT_TRUE(logIn(u"07"_s, u"new"_s).Bo_Cx);
    EXPECT_TRUE(admin.remove(u"07"_s).ok());
    EXPECT_TRUE(rows().isEmpty());
}

// A path through a link to a folder and "..", or a link to the file: the command works on the
// database where the system reads the path, and another book lying where the letters would lead
// with ".." taken out as text is never opened, its bytes as they were.
TEST(CashierPaths, WorksOnTheFileWhereTheSystemReadsThePath)
{
    if (test::onServerEngine())
        GTEST_SKIP() << "a file only";
    for (const test::PathShape &shape : test::pathShapes()) {
        SCOPED_TRACE(shape.name);
        const test::LinkedFolder folders;
        const QString book = shape.landsAt(folders, u"x.db"_s);
        SchemaInstaller::createDatabase(book, QString(), QDate(2026, 12, 1));
        const QString path = shape.pathTo(folders, u"x.db"_s);
        const QString byLetters = QDir(folders.work()).filePath(u"x.db"_s);
        const QByteArray other = book == byLetters ? QByteArray() : test::makeOtherBook(byLetters);

        CommandRun r = test::runCommand(u"jxc-cashier"_s, {path, u"add"_s, u"01"_s, u"王五"_s}, folders.work(), "pw\n");
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        r = test::runCommand(u"jxc-cashier"_s, {path, u"list"_s}, folders.work());
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.startsWith(u"收银员（编号  姓名）：\n  01  王五\n收银机"_s)) << r.out.toStdString();
        EXPECT_TRUE(TillLogin(*Database::open(book)).check(u"LS"_s, u"01"_s, u"pw"_s).Bo_Cx);
        if (!other.isEmpty()) {
            QFile f(byLetters);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll() == other) << "the other book is left as it was";
            EXPECT_FALSE(QFile::exists(byLetters + u"-wal"_s));
        }
    }
}
