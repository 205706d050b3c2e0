/*
 * Turns a PageSource into output: a whole PDF file written through OutputFile, or a single page as
 * a raster image. Both paths hand a PainterSurface over a QPainter to the source's paintPage, so
 * the source draws the same way on either target. The page size in both cases comes from
 * paperSize() in millimetres.
 */
#include "reportoutput.h"

#include "core/uilanguage.h"
#include "outputfile.h"
#include "pagesource.h"
#include "reporterror.h"
#include "twipssurface.h"

#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace jxc {

namespace {

QPageLayout layoutFor(const QSizeF &paper)
{
    // QPageSize wants the portrait size, so a sheet wider than tall is transposed and marked
    // Landscape instead; e.g. 297×210 becomes a 210×297 size laid out in landscape. FuzzyMatch
    // lets a near-standard size take its named size.
    const bool landscape = paper.width() > paper.height();
    const QSizeF portrait = landscape ? paper.transposed() : paper;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

} // namespace

void writeReportPdf(const PageSource &doc, const QString &path)
{
    OutputFile file(path);
    QPdfWriter writer(&file.device());
    writer.setResolution(1200);
    writer.setPageLayout(layoutFor(doc.paperSize()));
    writer.setTitle(doc.title());
    writer.setCreator(programCaption());
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("不能写入文件：%1").arg(QDir::toNativeSeparators(path)));
    PainterSurface surface(painter);
    for (int i = 0; i < doc.pageCount(); ++i) {
        // newPage is called only between pages, so n pages give n PDF pages with no trailing blank
        // one.
        if (i > 0)
            writer.newPage();
        doc.paintPage(surface, i);
    }
    // end() finishes the PDF; if it fails, the throw comes before commit, so the file never
    // appears under path.
    if (!painter.end())
        throw ReportError(QStringLiteral("不能写入文件：%1").arg(QDir::toNativeSeparators(path)));
    file.commit();
}

QImage renderReportPage(const PageSource &doc, int index, double dpi)
{
    const QSizeF mm = doc.paperSize();
    // Pixels from millimetres: e.g. 210 mm at 96 dpi is 210/25.4×96 ≈ 793.7, rounded to 794.
    QImage image(int(std::lround(mm.width() / 25.4 * dpi)), int(std::lround(mm.height() / 25.4 * dpi)),
                 QImage::Format_RGB32);
    // The same resolution in dots per metre: e.g. 96 dpi gives 96/0.0254 ≈ 3779.5, rounded to
    // 3780.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterSurface surface(painter);
    doc.paintPage(surface, index);
    painter.end();
    return image;
}

} // namespace jxc
