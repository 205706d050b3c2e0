#pragma once

#include <QImage>
#include <QString>

namespace jxc {

class ReportDocument;

// Writes every page to a PDF file, fonts embedded so that the text can be searched and
// copied. Throws ReportError naming the file when it cannot be written.
void writeReportPdf(const ReportDocument &doc, const QString &path);

// One page as a picture at `dpi` dots per inch (the preview shows pages at the screen's
// resolution), white paper, its resolution recorded in the image.
QImage renderReportPage(const ReportDocument &doc, int index, double dpi);

} // namespace jxc
