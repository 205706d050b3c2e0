#pragma once

#include <QIcon>
#include <QString>

namespace jxc {

// The pictures of the output tool bars, drawn rather than shipped, by button key: "Prt"
// (printer), "Pdf" (page marked PDF), "P1" … "P4" (first, previous, next, last page), "Pview" (page under a lens), "CS"
// (page settings), "PExcel" and "PWord" (the two export targets), "CX" (lens) and "Exit"
// (close cross, also for any other key).
QIcon toolGlyph(const QString &key);

} // namespace jxc
