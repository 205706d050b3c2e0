#pragma once

#include <QString>
#include <QStringList>

namespace jxc::test {

// The text of each page of a PDF file, read back through pdftotext in layout mode, one entry per
// page; empty when the file cannot be read.
QStringList readPdfPages(const QString &path);

// A text with its blanks taken out: pdftotext spaces the words of a line as it sees fit, so a
// text drawn on a page is looked for without them.
QString withoutBlanks(const QString &text);

} // namespace jxc::test
