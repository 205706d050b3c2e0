#pragma once

#include <QString>

#include <optional>

namespace jxc {

// Where the program finds a PostgreSQL database instead of the SQLite file beside it. Read from
// the settings file "jxc-server.conf" beside the program: one "key = value" per line, "#" starts
// a comment line, keys host, port (5432 when left out), database and user. The file never holds
// a password: the PostgreSQL client library takes it from the user's password file (~/.pgpass,
// or the file PGPASSFILE names) or from PGPASSWORD.
struct ServerSettings {
    QString host; // a host name, an address, or the folder of a local socket
    int port = 5432;
    QString database;
    QString user;
    // The settings file as the operator knows it, for messages that tell which command to run
    // with it: the path readFile was given, as given, or "jxc-server.conf" for the file beside
    // the program. Empty for settings not read from a file.
    QString file;

    // The settings file beside the program.
    static QString fileName(const QString &programDir);
    // The server the file beside the program names; nothing when there is no file (the program
    // then uses its SQLite file). A file that cannot be read or names no database, an unknown
    // key, a password or a bad port throws DbError with the reason in Chinese.
    static std::optional<ServerSettings> read(const QString &programDir);
    // The same from a file given by its path.
    static ServerSettings readFile(const QString &path);
    // What an operator reads for this server: "数据库 jxc（服务器 db1:5432）".
    QString description() const;
};

} // namespace jxc
