#include "shotsupport.h"

#include <QApplication>
#include <QDir>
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
    w->grab().save(QDir(dir).filePath(name));
}

} // namespace jxc::test
