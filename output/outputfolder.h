#pragma once

#include <QString>

namespace jxc {

// Where the files the operator asks for go (the Excel and Word exports, the PDF files): the
// user's documents folder, named after the report, never over an earlier file.

// The user's documents folder, made when it is missing; the home folder when it cannot be.
QString outputFolder();

// A file name from a report's title: the characters a file name cannot hold (\ / : * ? " < > |
// and control characters) become "_", blanks at either end go; "报表" when nothing is left.
QString outputFileName(const QString &title);

// folder/name + suffix, or the first of folder/name (2) + suffix, name (3) + suffix … that
// nothing holds yet (not even a link that leads nowhere).
QString unusedPath(const QString &folder, const QString &name, const QString &suffix);

} // namespace jxc
