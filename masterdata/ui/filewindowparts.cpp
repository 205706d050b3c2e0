#include "masterdata/ui/filewindowparts.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace jxc::filewindow {

QString wrappablePath(const QString &path)
{
    QString out = path;
    out.replace(u'/', QStringLiteral("/\u200b"));
    out.replace(u'\\', QStringLiteral("\\\u200b"));
    return out;
}

void showPhoto(QLabel *picture, QLabel *pathLabel, const QString &path)
{
    pathLabel->setText(wrappablePath(path));
    picture->clear();
    if (path.trimmed().isEmpty() || !QFileInfo(path).isFile())
        return;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return;
    const QSize room = picture->contentsRect().size();
    QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.width() > room.width() || pixmap.height() > room.height())
        pixmap = pixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picture->setPixmap(pixmap);
}

} // namespace jxc::filewindow
