#pragma once

#include "output/gridpagelayout.h"
#include "output/reportoutput.h"
#include "output/ui/reportwindow.h"
#include "output/ui/ucpageout.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace jxc::test {

// A report window's grid printed to PDF with the title and subtitle of its output bar, read back
// as the text of each page (empty when the PDF could not be read).
inline QStringList reportPdfPages(ReportWindow &w)
{
    const GridPageTexts texts{.title = w.UCPageOut1()->Str_BT,
                              .subtitle = w.UCPageOut1()->Str_Fbt,
                              .company = QStringLiteral("衡川商贸"),
                              .today = QDate(2004, 10, 8)};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    writeReportPdf(GridPageLayout(w.grid(), {}, texts), pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\f', Qt::SkipEmptyParts);
}

} // namespace jxc::test
