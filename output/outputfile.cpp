#include "outputfile.h"

#include "outputfolder.h"
#include "reporterror.h"

#include "core/database.h"
#include "core/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace jxc {

// The temporary file, remembering any write that did not go through: the writers (Qt's PDF and
// text document writers) go on after a failed write, and a later write clears the file's error.
class CheckedFile : public QFile {
public:
    using QFile::QFile;
    bool failed() const { return m_failed; }

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        const qint64 written = QFile::writeData(data, length);
        m_failed = m_failed || written != length;
        return written;
    }

private:
    bool m_failed = false;
};

namespace {

// How often a numbered file looks for a free name again when other files took the one it found.
constexpr int MaxTries = 100;

QString cannotWrite(const QString &path)
{
    return QStringLiteral("不能写入文件：%1").arg(QDir::toNativeSeparators(path));
}

} // namespace

OutputFile::OutputFile(const QString &path) : m_path(path)
{
    if (path.trimmed().isEmpty())
        throw ReportError(cannotWrite(path));
    // Written over, the database would be lost; even opened, its locks.
    if (Database::isOpenDatabaseFile(path))
        throw ReportError(QStringLiteral("不能写入数据库文件：%1").arg(QDir::toNativeSeparators(path)));
    m_target = linkedFile(path);
    struct stat st {};
    const QByteArray target = QFile::encodeName(m_target);
    if (::stat(target.constData(), &st) == 0) {
        // Looked at without being opened: opening a pipe waits for a reader.
        if (!S_ISREG(st.st_mode) || ::access(target.constData(), W_OK) != 0)
            throw ReportError(cannotWrite(path));
        m_replace = true;
    }
    m_temp = makeTemporaryFileFor(m_target, nullptr);
    // Written in place, the file would be half old, half new when the writing stops on the way.
    if (m_temp.isEmpty() && m_replace)
        throw ReportError(cannotWrite(path) +
                          QStringLiteral("\n所在文件夹不能新建文件，无法完整地替换原文件，未作改动。"));
    if (m_temp.isEmpty())
        throw ReportError(cannotWrite(path));
    if (m_replace && takePermissionsOf(m_target, m_temp) != 0) {
        QFile::remove(m_temp);
        throw ReportError(cannotWrite(path));
    }
}

OutputFile::OutputFile(const QString &folder, const QString &name, const QString &suffix)
    : m_path(QDir(folder).filePath(name + suffix)), m_folder(folder), m_name(name), m_suffix(suffix)
{
    m_target = m_path;
    m_temp = makeTemporaryFileFor(m_target, nullptr);
    if (m_temp.isEmpty())
        throw ReportError(cannotWrite(m_path));
}

OutputFile::~OutputFile()
{
    if (m_device)
        m_device->close();
    if (!m_done && !m_temp.isEmpty())
        QFile::remove(m_temp);
}

QIODevice &OutputFile::device()
{
    if (!m_device) {
        m_device = std::make_unique<CheckedFile>(m_temp);
        if (!m_device->open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail();
    }
    return *m_device;
}

void OutputFile::fail(const QString &text)
{
    if (m_device)
        m_device->close();
    QFile::remove(m_temp);
    m_done = true;
    throw ReportError(text.isEmpty() ? cannotWrite(m_path) : text);
}

void OutputFile::commit()
{
    if (m_done)
        throw ReportError(cannotWrite(m_path));
    if (m_device) {
        bool whole = !m_device->failed();
        if (m_device->isOpen()) {
            whole = whole && m_device->flush() && ::fsync(m_device->handle()) == 0;
            m_device->close();
            whole = whole && m_device->error() == QFileDevice::NoError;
        } else {
            // Closed by its writer (the text document writer's zip does); a failed flush is kept.
            whole = whole && m_device->error() == QFileDevice::NoError && syncToDisk(m_temp) == 0;
        }
        if (!whole)
            fail();
    } else if (syncToDisk(m_temp) != 0) {
        fail();
    }
    place();
    m_done = true;
    // The new name on disk too. The file is in place and whole whatever this says.
    syncToDisk(systemFolder(m_target), O_DIRECTORY);
}

void OutputFile::place()
{
    if (m_folder.isEmpty()) {
        const int error = m_replace ? placeReplacing(m_temp, m_target) : placeWithoutReplacing(m_temp, m_target);
        if (error == EEXIST)
            fail(cannotWrite(m_path) + QStringLiteral("\n已有同名文件，未作改动。"));
        if (error != 0)
            fail();
        return;
    }
    // Another export may take the free name first: the next one is taken then.
    for (int tries = 0; tries < MaxTries; ++tries) {
        const QString path = unusedPath(m_folder, m_name, m_suffix);
        const int error = placeWithoutReplacing(m_temp, path);
        if (error == 0) {
            m_path = m_target = path;
            return;
        }
        if (error != EEXIST)
            fail();
    }
    fail();
}

} // namespace jxc
