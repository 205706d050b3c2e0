#pragma once

#include <QString>

class QWidget;

namespace jxc::test {

// What the shots programs (pictures of windows for people to look at) share.

// The folder a shots program writes to: the first argument on its command line, or the
// current folder.
QString shotsDir(int argc, char **argv);

// Shows `w`, lets it lay itself out and writes a picture of it to dir/name.
void saveShot(QWidget *w, const QString &dir, const QString &name);

// Copies the files of folder `from` into folder `to` (made when missing), such as the print
// templates a shots program's documents print through.
void copyDir(const QString &from, const QString &to);

} // namespace jxc::test
