#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace jxc::test {

// Reads back the exported files (through the unzip program): every cell of the first sheet of
// a workbook, and every cell of the first table of a text document, as rows of texts; cells
// that hold nothing are empty texts. Empty lists when the file cannot be read.
QList<QStringList> readXlsxCells(const QString &path);
QList<QStringList> readOdtTable(const QString &path);

} // namespace jxc::test
