/*
 * Loads a picture with QImageReader, refusing blank paths, non-files and the open database's
 * files.
 */
#include "core/ui/picturefile.h"

#include "core/database.h"

#include <QFileInfo>
#include <QImageReader>

namespace jxc {

QImage readPictureFile(const QString &path)
{
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile() || Database::isOpenDatabaseFile(path))
        return QImage();
    QImageReader reader(path);
    // Applies the file's orientation tag.
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace jxc
