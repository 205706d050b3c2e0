#pragma once

#include <QString>

namespace jxc {

// The steps that make a file appear whole under its name or not at all: it is written under a
// temporary name in the same folder, written to the disk, and only then given its name, in one
// step of the file system. A run that stops on the way leaves the name as it was, and beside it
// at most the temporary file, which no program takes for anything and which may be deleted.
//
//     const QString temp = makeTemporaryFileFor(path, &why);    // empty: `why` says why
//     ... write temp ...
//     syncToDisk(temp);                                          // 0, else the error number
//     placeWithoutReplacing(temp, path);                         // EEXIST: the name was taken
//     syncToDisk(systemFolder(path), O_DIRECTORY);               // the new name on disk too

// `path` as the system reads it, absolute: a relative path taken from the current folder, and the
// folder before the last name resolved by the system (its links followed, "." and ".." taken
// where they stand). With `lnk` a link to a folder elsewhere, "lnk/../x.db" is x.db beside that
// folder; ".." taken out as text (QDir::cleanPath, QFileInfo::absoluteFilePath) would name x.db
// in the current folder, another file. The last name is kept as given, so a link stays the link.
// Where the folder is not there, the current folder is put before a relative path and nothing
// is taken out.
QString systemPath(const QString &path);

// The folder the system keeps `path` in: systemPath without its last name.
QString systemFolder(const QString &path);

// A file's identity under any name, a link's included: its device and inode. Empty for a file
// that is not there.
QString fileIdentity(const QString &path);

// The file `path` names, its links followed: where a write through it lands, and where SQLite
// keeps a database opened by that name. A file not there yet is the one the links lead to.
QString linkedFile(const QString &path);

// The longest file name, in bytes, the folder `folder` takes.
qsizetype longestFileName(const QString &folder);

// Makes the empty temporary file for `path`, beside it: hidden, and named so that nobody takes it
// for the file (".NAME.tmp-PID-XXXXXXXX"). Where that name, with room for the "-journal" SQLite
// may keep beside it, would pass the longest name the folder takes, NAME is cut short to fit.
// Made new, so no other run's file is ever taken. Empty, with `why` set to the system's reason,
// when the folder takes no new file.
QString makeTemporaryFileFor(const QString &path, QString *why);

// Gives the temporary file `temp` what the file `path` it is to replace has, so that the file
// keeps it: its permission bits, and where this account may give them, its owner and group.
// Done while `temp` is still empty, nothing of the new file is open to more accounts than the
// old one was. 0 when the permission bits were given, else the error number.
int takePermissionsOf(const QString &path, const QString &temp);

// Writes a file's (or with O_DIRECTORY a folder's) contents to the disk: 0 when done, else the
// error number.
int syncToDisk(const QString &path, int flags = 0);

// Gives the complete file `temp` the name `path` in one step that never replaces a file there:
// 0 when done, else the error number (EEXIST when the name was taken meanwhile).
int placeWithoutReplacing(const QString &temp, const QString &path);

// Gives the complete file `temp` the name `path` in one step, in place of the file there: 0 when
// done, else the error number.
int placeReplacing(const QString &temp, const QString &path);

// The system's words for an error number.
QString systemError(int error);

} // namespace jxc
