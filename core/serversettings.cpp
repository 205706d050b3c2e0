/*
 * Reads the optional server settings file beside the program into a ServerSettings and formats
 * what was read for operators. read() builds the fixed file name under the program folder and
 * hands an existing file to readFile(), which parses it line by line and throws DbError on any
 * line or value it refuses; description() only formats fields already read.
 */
#include "core/serversettings.h"

#include "core/database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace jxc {

QString ServerSettings::fileName(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("jxc-server.conf"));
}

std::optional<ServerSettings> ServerSettings::read(const QString &programDir)
{
    const QString path = fileName(programDir);
    if (!QFileInfo::exists(path))
        return std::nullopt;
    ServerSettings settings = readFile(path);
    // Overwrites the full path that readFile stored with just its name part.
    settings.file = QFileInfo(path).fileName();
    return settings;
}

ServerSettings ServerSettings::readFile(const QString &path)
{
    const auto refuse = [&path](const QString &reason) {
        return DbError(DbErrorKind::NotOpen, QStringLiteral("数据库服务器设置有误（%1）：%2").arg(path, reason));
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw refuse(QStringLiteral("不能读取文件"));
    ServerSettings settings;
    settings.file = path;
    int lineNumber = 0;
    // Splits on line feeds only; trimmed() below also strips a trailing carriage return, so files
    // with CRLF endings read alike. lineNumber counts blank and comment lines too, so a message
    // points at the line as an editor shows it.
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        ++lineNumber;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            throw refuse(QStringLiteral("第 %1 行不是“名称 = 值”").arg(lineNumber));
        // Only the key is lower-cased, so "Host = db1" and "host = db1" name the same key while
        // the value keeps its case; a later line with the same key replaces the earlier value.
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == u"host") {
            settings.host = value;
        } else if (key == u"port") {
            bool ok = false;
            settings.port = value.toInt(&ok);
            // toInt fails on text such as "54x", leaving ok false; "0" or "70000" parse but fall
            // outside 1..65535. With no port line the default 5432 stays.
            if (!ok || settings.port <= 0 || settings.port > 65535)
                throw refuse(QStringLiteral("端口 %1 无效").arg(value));
        } else if (key == u"database") {
            settings.database = value;
        } else if (key == u"user") {
            settings.user = value;
        } else if (key == u"password") {
            // A password written here would lie in clear beside the program.
            throw refuse(QStringLiteral("密码不能写在设置文件中，请使用 PostgreSQL 的密码文件"));
        } else {
            throw refuse(QStringLiteral("第 %1 行的名称 %2 无效").arg(lineNumber).arg(key));
        }
    }
    // Checked only after the whole file, so the database line may come anywhere; host and user may
    // stay empty.
    if (settings.database.isEmpty())
        throw refuse(QStringLiteral("没有指定数据库（database）"));
    return settings;
}

QString ServerSettings::description() const
{
    // An empty host is shown as the local machine, e.g. host db1, port 5432, database jxc gives
    // the header's example text.
    const QString server = host.isEmpty() ? QStringLiteral("本机") : host;
    return QStringLiteral("数据库 %1（服务器 %2:%3）").arg(database, server).arg(port);
}

} // namespace jxc
