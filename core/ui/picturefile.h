#pragma once

#include <QImage>
#include <QString>

namespace jxc {

// The picture in the file `path` (a goods picture, a staff photo), turned upright as the file
// says. A null image for no path, a missing file, a file that holds no picture, and the open
// database's own files, which nothing but the database opens (Database::isOpenDatabaseFile).
QImage readPictureFile(const QString &path);

} // namespace jxc
