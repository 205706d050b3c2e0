/*
 * Builds a SQLite benchmark file, or reuses one from disk, named by a digest of the schema scripts
 * and a recipe. cacheFolder picks the folder and digest names the file. cachedBenchFile makes the
 * file under a .part name, fills and settles it, then renames it into place before opening it.
 */
#include "support/benchcache.h"

#include "core/schemainstaller.h"
#include "support/benchengine.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace jxc::bench {

namespace {

QString cacheFolder()
{
    // An empty JXC_BENCH_CACHE counts as unset, so the user's generic cache location is used
    // instead.
    const QString named = qEnvironmentVariable("JXC_BENCH_CACHE");
    if (!named.isEmpty())
        return named;
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/jxc-bench");
}

QString digest(const QString &recipe)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    for (const QString &script : SchemaInstaller::schemaScripts())
        h.addData(script.toUtf8());
    h.addData(recipe.toUtf8());
    // Only the first twelve hex digits (six bytes of the SHA-1) go into the file name.
    return QString::fromLatin1(h.result().toHex().left(12));
}

} // namespace

std::unique_ptr<Database> cachedBenchFile(const QString &name, const QString &recipe,
                                          const std::function<void(Database &)> &fill, bool statistics)
{
    QDir folder(cacheFolder());
    if (!folder.mkpath(QStringLiteral(".")))
        throw DbError(DbErrorKind::NotOpen, QStringLiteral("cannot make the cache folder ") + folder.path());
    const QString file =
        name + u'-' + digest(statistics ? recipe : recipe + QStringLiteral(", no statistics")) + QStringLiteral(".db");
    const QString path = folder.filePath(file);
    if (!QFile::exists(path)) {
        // Every file of this name with another digest is removed first, and so is any leftover
        // .part file, because it matches the same pattern.
        for (const QString &stale : folder.entryList({name + QStringLiteral("-*")}, QDir::Files))
            folder.remove(stale);
        const QString part = path + QStringLiteral(".part");
        SchemaInstaller::createDatabase(part, QString(), QDate(2026, 12, 1));
        {
            // The inner scope commits before settling. The outer scope closes the connection
            // before the WAL side files are removed and the file is renamed.
            auto db = Database::open(part);
            {
                Transaction tx(*db);
                fill(*db);
                tx.commit();
            }
            settleAfterLoad(*db, statistics);
        }
        for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(part + suffix);
        // The rename is the last step, so a file exists at path only once it has been filled and
        // settled.
        if (!QFile::rename(part, path))
            throw DbError(DbErrorKind::NotOpen, QStringLiteral("cannot move the cache file into place: ") + path);
    }
    return Database::open(path);
}

} // namespace jxc::bench
