#include "outputfolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cerrno>

namespace jxc {

namespace {

// Enough tries for any folder a person keeps; past it something else is wrong.
constexpr int MaxNumber = 10000;

QString numbered(const QString &folder, const QString &name, const QString &suffix, int n)
{
    const QString file = n == 1 ? name + suffix : QStringLiteral("%1 (%2)%3").arg(name).arg(n).arg(suffix);
    return QDir(folder).filePath(file);
}

} // namespace

QString outputFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return QDir::homePath();
}

QString outputFileName(const QString &title)
{
    QString name = title;
    for (QChar &c : name)
        if (c.unicode() < 0x20 || QStringView(u"\\/:*?\"<>|").contains(c))
            c = u'_';
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("报表") : name;
}

QString unusedPath(const QString &folder, const QString &name, const QString &suffix)
{
    for (int n = 1; n < MaxNumber; ++n) {
        const QString path = numbered(folder, name, suffix, n);
        // A name held by anything, a link that leads nowhere included, is taken: a new file
        // cannot have it.
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 && errno == ENOENT)
            return path;
    }
    return numbered(folder, name, suffix, MaxNumber);
}

} // namespace jxc
