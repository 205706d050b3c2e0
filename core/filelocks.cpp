#include "core/filelocks.h"

#include "core/database.h"
#include "core/wholefile.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace jxc {

std::optional<QList<FileLock>> fileLocks(const QString &path)
{
    QFile list(QStringLiteral("/proc/locks"));
    if (!list.open(QIODevice::ReadOnly))
        return std::nullopt;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QList<FileLock>();
    QList<FileLock> out;
    // "1: POSIX  ADVISORY  READ 4711 fe:00:10952833 128 128": the kind, the process, the file as
    // its device's major and minor numbers in hexadecimal and its inode, then the first and the last
    // byte ("EOF": to the end). A lock waited for has "->" after the number.
    for (const QByteArray &line : list.readAll().split('\n')) {
        const QList<QByteArray> field = line.simplified().split(' ');
        if (field.size() < 8 || field[1] == "->")
            continue;
        const QList<QByteArray> file = field[5].split(':');
        bool ok[3] = {};
        if (file.size() != 3 || file[0].toUInt(&ok[0], 16) != major(st.st_dev) ||
            file[1].toUInt(&ok[1], 16) != minor(st.st_dev) || file[2].toULongLong(&ok[2]) != st.st_ino ||
            !(ok[0] && ok[1] && ok[2]))
            continue;
        out.append({.pid = field[4].toLongLong(),
                    .start = field[6].toLongLong(),
                    .end = field[7] == "EOF" ? -1 : field[7].toLongLong(),
                    .write = field[3] == "WRITE"});
    }
    return out;
}

bool openInAnotherProgram(const Database &db)
{
    if (db.engine() != DbEngine::SQLite)
        return false;
    // A connection that only reads may have the file as it stands, without the log and its locks.
    if (db.readOnly())
        return true;
    // SQLite keeps the shared memory beside the file a link leads to.
    const std::optional<QList<FileLock>> locks = fileLocks(linkedFile(db.path()) + QStringLiteral("-shm"));
    if (!locks)
        return true;
    const qint64 own = QCoreApplication::applicationPid();
    bool ownListed = false;
    for (const FileLock &lock : *locks) {
        if (lock.pid != own)
            return true;
        ownListed = true;
    }
    // This connection holds such a lock itself: where the list does not show it, it tells nothing.
    return !ownListed;
}

} // namespace jxc
