#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace jxc::test {

// Reads back the exported files (through the unzip program): every cell of the first sheet of
// a workbook, and every cell of the first table of a text document, as rows of texts; cells
// that hold nothing are empty texts. Empty lists when the file cannot be read.
QList<QStringList> readXlsxCells(const QString &path);

// One cell of a workbook's first sheet as the file holds it: a text cell (shared or inline) or a
// number, its value as written, and the number format its style gives ("General" without one).
struct XlsxCell {
    bool isText = false;
    QString value;
    QString format;
};
// The cells of the first sheet by reference ("B2"); cells not in the file are left out.
QMap<QString, XlsxCell> readXlsxTypedCells(const QString &path);
QList<QStringList> readOdtTable(const QString &path);

} // namespace jxc::test
