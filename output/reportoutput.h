#pragma once

#include <QImage>
#include <QString>

namespace jxc {

class PageSource;

// Writes every page to a PDF file, fonts embedded so that the text can be searched and
// copied. The file appears whole under `path` or not at all (OutputFile, which says what it
// refuses). Throws ReportError naming the file when it cannot be written, or when it is the open
// database's file or its log, which is left unopened.
void writeReportPdf(const PageSource &pages, const QString &path);

// One page as a picture at `dpi` dots per inch (the preview shows pages at the screen's
// resolution), white paper, its resolution recorded in the image.
QImage renderReportPage(const PageSource &pages, int index, double dpi);

} // namespace jxc
