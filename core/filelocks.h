#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace jxc {

class Database;

// A lock a process holds on a file, as the system lists it.
struct FileLock {
    // The process holding it; 0 for one out of this program's sight (another container), -1 for a
    // lock that belongs to an open file rather than to a process.
    qint64 pid = 0;
    qint64 start = 0;
    qint64 end = -1; // the last byte it covers; -1 for the end of the file, however far
    bool write = false;
};

// The locks held on the file `path` (where its links lead), as Linux lists every process's locks
// in /proc/locks, a lock waited for left out. The list is read without opening the file: a program
// that opens and closes a file loses every lock it holds on it, SQLite's among them. Nothing where
// there is no such list; an empty list for a file that is not there.
std::optional<QList<FileLock>> fileLocks(const QString &path);

// Whether another program has the database file of `db` open. Every connection to a file in
// write-ahead-log mode holds a lock on the log's shared memory (-shm) for as long as it is open;
// this program's own connections never count. True where that cannot be told (no list of locks,
// a connection that only reads); false on a server.
bool openInAnotherProgram(const Database &db);

} // namespace jxc
