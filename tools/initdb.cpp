// jxc-initdb PATH [--system-password]
// jxc-initdb --server SETTINGS [--system-password]
// Creates a fresh database at PATH from the program's schema and seed rows. An existing file
// is never overwritten, nor is a database made where it would take in what an earlier one left
// beside the name (its log, shared memory or journal) or under a name that is such a file of a
// database beside it; the file appears whole or not at all. With --server, makes the schema
// and seed rows in the empty PostgreSQL database that the settings file names (the format of
// jxc-server.conf), refusing one that already holds the program's tables. The user "System" has
// an empty password unless --system-password asks for one (typed twice without echo, or the
// first line of standard input), stored only as a salted hash of the text the log-in compares
// (without the blanks around it). The books open on the current month.
#include "commandline.h"

#include "core/database.h"
#include "core/loginservice.h"
#include "core/schemainstaller.h"
#include "core/serversettings.h"
#include "core/valuehelpers.h"
#include "core/wholefile.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

const QString Usage = u"用法：jxc-initdb 数据库文件 [--system-password]\n"
                      u"      jxc-initdb --server 设置文件 [--system-password]\n"
                      u"新建本程序的数据库：在一个新的数据库文件中，或者（--server）在设置文件（格式同\n"
                      u"jxc-server.conf）所指的 PostgreSQL 服务器上一个空的数据库中，建立数据表和初始数据。\n"
                      u"已有的文件、已有本程序数据表的数据库不会被改动。管理员用户为 System，密码为空；\n"
                      u"给出 --system-password 时，随后输入其密码：从终端输入两次，不显示；标准输入不是\n"
                      u"终端时，读它的第一行。命令行上不能给密码。当前会计期为本月。\n"_s;

// What was made, in one line: the database, its administrator and the period the books open on.
QString madeLine(const QString &what, const QString &password, const QDate &today)
{
    return u"%1：管理员用户 System（%2），当前会计期 %3年%4月。"_s.arg(
        what, password.isEmpty() ? u"密码为空"_s : u"密码已设定"_s, QString::number(today.year()),
        QString::number(today.month()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString passwordOption = u"--system-password"_s, serverOption = u"--server"_s;
    const jxc::CommandLine args = jxc::CommandLine::parse(app.arguments().mid(1), {serverOption}, {passwordOption});
    if (args.help && args.error.isEmpty()) {
        out << Usage;
        return 0;
    }
    const bool onServer = args.has(serverOption);
    QString refusal = args.error;
    if (refusal.isEmpty() && args.positional.size() != (onServer ? 0 : 1))
        refusal = u"参数个数不对"_s;
    if (refusal.isEmpty() && !onServer && QFileInfo(args.positional.first()).fileName().isEmpty())
        refusal = u"数据库文件名不能为空"_s;
    if (!refusal.isEmpty()) {
        err << u"jxc-initdb："_s << refusal << "\n" << Usage;
        return 2;
    }
    const QDate today = QDate::currentDate();
    try {
        const QString path = onServer ? QString() : args.positional.first();
        const std::optional<jxc::ServerSettings> server =
            onServer ? std::optional(jxc::ServerSettings::readFile(args.values.value(serverOption))) : std::nullopt;
        // Refused before the password is asked for.
        if (!onServer)
            jxc::SchemaInstaller::checkNewFile(path);
        QString password;
        if (args.has(passwordOption)) {
            const auto typed = jxc::readNewPassword(u"System 的密码："_s, u"再输入一次密码："_s, refusal);
            if (!typed) {
                err << u"jxc-initdb："_s << refusal << "\n";
                return 1;
            }
            // The log-in box holds no control character: such a password could never be typed.
            if (jxc::withoutControlCharacters(*typed) != *typed) {
                err << u"jxc-initdb：密码不能含控制字符，未作改动"_s << "\n";
                return 1;
            }
            // As the log-in compares it.
            password = jxc::LoginService::normalisePassword(*typed);
        }
        if (server) {
            jxc::SchemaInstaller::createServerSchema(*server, password, today);
            out << madeLine(u"已在%1中建立本程序的数据表"_s.arg(server->description()), password, today) << "\n";
            return 0;
        }
        jxc::SchemaInstaller::createDatabase(path, password, today);
        // Named where the system put it, its folder resolved: "lnk/../x.db" is beside the folder
        // the link leads to.
        out << madeLine(u"已新建数据库文件 "_s + jxc::systemPath(path), password, today) << "\n";
    } catch (const jxc::DbError &e) {
        err << u"jxc-initdb："_s << e.text() << "\n";
        return 1;
    }
    return 0;
}
