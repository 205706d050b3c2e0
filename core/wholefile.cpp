#include "core/wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits> // NAME_MAX
#include <cstdio>  // renameat2
#include <cstring>

namespace jxc {

QString linkedFile(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    QFileInfo named(path);
    for (int hops = 0; hops < 32 && named.isSymLink(); ++hops)
        named.setFile(named.symLinkTarget());
    return named.absoluteFilePath();
}

qsizetype longestFileName(const QString &folder)
{
    const long longest = ::pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return longest > 0 ? longest : NAME_MAX;
}

namespace {

// Room left after a temporary name for the longest ending SQLite gives a file it keeps beside a
// database ("-journal"), as it does beside the one jxc-initdb builds.
constexpr qsizetype SqliteEndingRoom = 8;

// ".NAME.tmp-PID-XXXXXXXX" for the file `name` in `folder`, NAME cut at a character's end where
// the whole would not fit.
QString temporaryName(const QString &folder, const QString &name)
{
    const QString marks = QStringLiteral(".tmp-%1-%2")
                              .arg(QCoreApplication::applicationPid())
                              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    const qsizetype room = longestFileName(folder) - SqliteEndingRoom - QFile::encodeName(marks).size() - 1;
    QString kept = name;
    while (kept.size() > 1 && QFile::encodeName(kept).size() > room)
        kept.chop(kept.size() >= 2 && kept.back().isLowSurrogate() ? 2 : 1);
    return u'.' + kept + marks;
}

} // namespace

QString makeTemporaryFileFor(const QString &path, QString *why)
{
    const QFileInfo target(path);
    for (int tries = 0;; ++tries) {
        const QString temp =
            QDir(target.absolutePath()).filePath(temporaryName(target.absolutePath(), target.fileName()));
        QFile file(temp);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return temp;
        if (!file.exists() || tries >= 100) {
            if (why)
                *why = file.errorString();
            return QString();
        }
    }
}

int takePermissionsOf(const QString &path, const QString &temp)
{
    const QByteArray from = QFile::encodeName(path), to = QFile::encodeName(temp);
    struct stat st {};
    if (::stat(from.constData(), &st) != 0)
        return errno;
    // Owner and group before the bits, as a new owner clears the set-id ones. Only the
    // administrator gives a file away; anyone may give it a group of their own.
    if (::chown(to.constData(), st.st_uid, st.st_gid) != 0 && ::chown(to.constData(), uid_t(-1), st.st_gid) != 0) {
        // The file is this account's, in its group: as any file it makes.
    }
    return ::chmod(to.constData(), st.st_mode & 07777) == 0 ? 0 : errno;
}

int syncToDisk(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
}

int placeWithoutReplacing(const QString &temp, const QString &path)
{
    const QByteArray from = QFile::encodeName(temp), to = QFile::encodeName(path);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // A file system without that kind of rename: a second name, which fails on a name taken,
    // then the temporary one taken away.
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    ::unlink(from.constData());
    return 0;
}

int placeReplacing(const QString &temp, const QString &path)
{
    return ::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) == 0 ? 0 : errno;
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace jxc
