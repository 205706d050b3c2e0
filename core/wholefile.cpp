#include "core/wholefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio> // renameat2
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

QString makeTemporaryFileFor(const QString &path, QString *why)
{
    const QFileInfo target(path);
    for (int tries = 0;; ++tries) {
        const QString temp = QDir(target.absolutePath())
                                 .filePath(QStringLiteral(".%1.tmp-%2-%3")
                                               .arg(target.fileName())
                                               .arg(QCoreApplication::applicationPid())
                                               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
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
