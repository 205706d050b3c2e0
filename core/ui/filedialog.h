#pragma once

#include <QFileDialog>

namespace jxc {

// The program's file dialogs. Qt's own dialog and a desktop's tell a listed file's kind and icon
// by reading the file when its name does not settle it (JxcDb.db-wal, JxcDb.db-shm …); reading
// the database file or its -shm through a descriptor of its own drops, as that descriptor is
// closed, the locks SQLite holds on them for the whole process, and other programs then take
// the file for unused and delete its log. These are Qt's widget dialogs, never the desktop's,
// and name every kind and icon from the file name alone, already for the file they open on.
// They only choose a file: Qt's dialog would rename, delete and make files and folders and move
// a file dropped onto a folder, the database's own files among them, which the program has open.
class FileDialog : public QFileDialog {
public:
    // `folder` is where the dialog opens; a file there is selected.
    FileDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);

    // As QFileDialog::getOpenFileName: the file chosen, empty when none was.
    static QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter);

    // Makes every file list below `within` name kinds and icons from file names alone and change
    // no file: those of the file dialogs Qt makes by itself too, and the lists Qt's other
    // dialogs keep, such as the print dialog's box for an output file.
    static void guardLists(QObject *within);
};

} // namespace jxc
