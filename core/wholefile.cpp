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
#include <climits> // NAME_MAX, PATH_MAX
#include <cstdio>  // renameat2
#include <cstdlib> // realpath's free
#include <cstring>

namespace jxc {

namespace {

// `path` resolved by the system (realpath), empty where it cannot be.
QString resolvedBySystem(const QString &path)
{
    char *resolved = ::realpath(QFile::encodeName(path).constData(), nullptr);
    if (!resolved)
        return QString();
    const QString out = QFile::decodeName(resolved);
    std::free(resolved);
    return out;
}

// The text before the last "/" of the absolute `path`: its folder, as the system reads it when
// the last name is a name (neither "." nor "..").
QString beforeLastName(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

QString systemPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString name = path.mid(slash + 1);
    const QString current = QDir::currentPath();
    const QString asGiven = path.startsWith(u'/')    ? path
                            : current.endsWith(u'/') ? current + path
                                                     : current + u'/' + path;
    // A folder's own name: the whole of it resolved.
    if (name.isEmpty() || name == u"." || name == u"..") {
        const QString whole = resolvedBySystem(path);
        return whole.isEmpty() ? asGiven : whole;
    }
    const QString folder = resolvedBySystem(slash < 0 ? QStringLiteral(".") : path.left(qMax(slash, qsizetype(1))));
    if (folder.isEmpty())
        return asGiven;
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString systemFolder(const QString &path)
{
    return beforeLastName(systemPath(path));
}

QString fileIdentity(const QString &path)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    return QStringLiteral("%1:%2").arg(quint64(st.st_dev)).arg(quint64(st.st_ino));
}

QString linkedFile(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical;
    // A link leading to no file yet: followed as the system follows it, a relative target from
    // the link's own folder.
    QString named = systemPath(path);
    for (int hops = 0; hops < 32; ++hops) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(QFile::encodeName(named).constData(), target, sizeof target);
        if (length <= 0 || length >= qsizetype(sizeof target))
            break;
        const QString to = QFile::decodeName(QByteArray(target, length));
        named = systemPath(to.startsWith(u'/') ? to : beforeLastName(named) + u'/' + to);
    }
    return named;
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
    // In the folder the system places `path` in: the file is given its name there in one step.
    const QString folder = systemFolder(path);
    const QString name = QFileInfo(path).fileName();
    for (int tries = 0;; ++tries) {
        const QString temp = QDir(folder).filePath(temporaryName(folder, name));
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
