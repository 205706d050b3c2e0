// jxc-cashier [PATH | --server SETTINGS] COMMAND [ARGUMENTS]
// Keeps the till's cashiers (XSPOS_USER), which no window of the program keeps, and lists the
// till machines and payment currencies the database holds. Passwords are read from the terminal
// without echo, or from the first line of standard input when that is no terminal; never from
// the command line, where other users of the machine could read them.
#include "commandline.h"

#include "core/database.h"
#include "core/serversettings.h"
#include "core/startup.h"
#include "pos/cashieradmin.h"
#include "pos/tillconfiguration.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

const QString Usage = u"用法：jxc-cashier [数据库文件 | --server 设置文件] 命令 [参数]\n"
                      u"命令：\n"
                      u"  list                列出收银员、收银机和付款币种\n"
                      u"  add 编号 姓名        新增收银员，随后输入其密码\n"
                      u"  rename 编号 新姓名    更改收银员的姓名\n"
                      u"  password 编号        更改收银员的密码\n"
                      u"  remove 编号          删除收银员\n"
                      u"不给数据库文件也不给 --server 时，用本程序旁边的 jxc-server.conf（有这个文件时）或 JxcDb.db。\n"
                      u"密码从终端输入，不显示；标准输入不是终端时，读它的第一行。命令行上不能给密码。\n"_s;

struct Command {
    QString name;
    int arguments = 0; // after the name
    bool asksPassword = false;
};

const Command Commands[] = {
    {.name = u"list"_s, .arguments = 0, .asksPassword = false},
    {.name = u"add"_s, .arguments = 2, .asksPassword = true},
    {.name = u"rename"_s, .arguments = 2, .asksPassword = false},
    {.name = u"password"_s, .arguments = 1, .asksPassword = true},
    {.name = u"remove"_s, .arguments = 1, .asksPassword = false},
};

const Command *findCommand(const QString &name)
{
    for (const Command &c : Commands)
        if (c.name == name)
            return &c;
    return nullptr;
}

// A number or name as a terminal may show it: a control character kept before such texts were
// refused (an escape sequence among them) is written as \xHH, the form a shell's $'…' takes.
QString shown(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            out += u"\\x"_s + QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        else
            out += c;
    }
    return out;
}

std::unique_ptr<jxc::Database> openDatabase(const jxc::CommandLine &args, const QString &serverOption,
                                            const QString &path)
{
    if (args.has(serverOption))
        return jxc::Database::openServer(jxc::ServerSettings::readFile(args.values.value(serverOption)));
    if (!path.isEmpty())
        return jxc::Database::open(path);
    // As the program finds its database: the server its settings file names, else its file.
    const QString programDir = QCoreApplication::applicationDirPath();
    if (const auto server = jxc::ServerSettings::read(programDir))
        return jxc::Database::openServer(*server);
    return jxc::Database::open(jxc::databasePath(programDir));
}

void list(jxc::Database &db, QTextStream &out)
{
    const jxc::CashierAdmin admin(db);
    const QList<jxc::CashierEntry> cashiers = admin.cashiers();
    out << u"收银员（编号  姓名）："_s << (cashiers.isEmpty() ? u"无"_s : QString()) << "\n";
    for (const jxc::CashierEntry &c : cashiers)
        out << "  " << shown(c.ID) << "  " << shown(c.USER) << "\n";
    const QList<jxc::TillMachine> machines = admin.machines();
    out << u"收银机（机器代码  末张小票号）："_s << (machines.isEmpty() ? u"无"_s : QString()) << "\n";
    for (const jxc::TillMachine &m : machines)
        out << "  " << shown(m.LSQZ) << "  " << m.LSDH << "\n";
    const QList<jxc::PaymentCurrency> currencies = jxc::TillConfiguration(db).currencies();
    out << u"付款币种（代码  名称  汇率）："_s << (currencies.isEmpty() ? u"无"_s : QString()) << "\n";
    for (const jxc::PaymentCurrency &c : currencies)
        out << "  " << shown(c.HBDM) << "  " << shown(c.HBMC) << "  " << QString::number(c.HL) << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString serverOption = u"--server"_s;
    const jxc::CommandLine args = jxc::CommandLine::parse(app.arguments().mid(1), {serverOption});
    if (args.help && args.error.isEmpty()) {
        out << Usage;
        return 0;
    }
    const auto refuse = [&err](const QString &why) {
        err << u"jxc-cashier："_s << why << "\n" << Usage;
        return 2;
    };
    if (!args.error.isEmpty())
        return refuse(args.error);
    // The database file, when one is given, comes before the command.
    QStringList words = args.positional;
    QString path;
    if (!words.isEmpty() && !findCommand(words.first()) && !args.has(serverOption))
        path = words.takeFirst();
    if (words.isEmpty())
        return refuse(u"缺少命令"_s);
    const Command *command = findCommand(words.first());
    if (!command)
        return refuse(u"不认识的命令：%1"_s.arg(words.first()));
    words.removeFirst();
    if (words.size() != command->arguments)
        return refuse(u"命令 %1 的参数个数不对"_s.arg(command->name));

    try {
        auto db = openDatabase(args, serverOption, path);
        if (command->name == u"list") {
            list(*db, out);
            return 0;
        }
        QString password;
        if (command->asksPassword) {
            QString refusal;
            const auto typed = jxc::readNewPassword(u"密码："_s, u"再输入一次密码："_s, refusal);
            if (!typed) {
                err << u"jxc-cashier："_s << refusal << "\n";
                return 1;
            }
            password = *typed;
        }
        jxc::CashierAdmin admin(*db);
        const QString id = words.value(0);
        jxc::AdminOutcome outcome;
        QString done;
        if (command->name == u"add") {
            outcome = admin.add(id, words.value(1), password);
            done = u"已新增收银员 %1（%2）。"_s.arg(id, words.value(1));
        } else if (command->name == u"rename") {
            outcome = admin.rename(id, words.value(1));
            done = u"已将收银员 %1 的姓名改为 %2。"_s.arg(id, words.value(1));
        } else if (command->name == u"password") {
            outcome = admin.setPassword(id, password);
            done = u"已更改收银员 %1 的密码。"_s.arg(id);
        } else {
            outcome = admin.remove(id);
            done = u"已删除收银员 %1。"_s.arg(id);
        }
        if (!outcome.ok()) {
            err << u"jxc-cashier："_s << shown(outcome.message) << "\n";
            return 1;
        }
        out << shown(done) << "\n";
    } catch (const jxc::DbError &e) {
        err << u"jxc-cashier："_s << e.text() << "\n";
        return 1;
    }
    return 0;
}
