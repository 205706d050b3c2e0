/*
 * Helpers that shots programs use to choose an output folder, capture a shown widget as an image
 * file, and copy a folder's files.
 */
#include "shotsupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace jxc::test {

QString shotsDir(int argc, char **argv)
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
}

void saveShot(QWidget *w, const QString &dir, const QString &name)
{
    w->show();
    QApplication::processEvents();
    // QPixmap::save picks the image format from the name's suffix, such as .png.
    w->grab().save(QDir(dir).filePath(name));
}

void copyDir(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    // Only plain files are copied, not subfolders, and QFile::copy leaves any file already present
    // in `to` as it is.
    for (const QString &name : QDir(from).entryList(QDir::Files))
        QFile::copy(QDir(from).filePath(name), QDir(to).filePath(name));
}

} // namespace jxc::test
