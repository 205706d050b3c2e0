#pragma once

#include "output/pagesource.h"
#include "output/reportdata.h"
#include "output/reporttemplate.h"

#include <QDate>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>

class QPainter;

namespace jxc {

// What a page says besides the records.
struct ReportContext {
    QDate today;
    QString user;
};

// A template filled with its records and cut into pages. Every target (printer, PDF file,
// preview picture) draws its pages through paintPage, so they all show the same thing.
//
// Each selected record starts on a new page. A page carries the page header, then (when the
// template has lines) the column header and as many lines as fit above the page footer; the
// summary follows the last line, on a new page when it does not fit under it.
class ReportDocument : public PageSource {
public:
    ReportDocument();
    // Lays out the pages. Throws ReportError naming the template file when a band is too tall
    // for the page.
    ReportDocument(ReportTemplate tpl, ReportData data, ReportContext context);

    int pageCount() const override;
    QSizeF paperSize() const override; // millimetres
    QString title() const override;
    // Draws through the surface's painter; a surface without one (a recording) gets nothing.
    void paintPage(TwipsSurface &surface, int index) const override;
    // Draws page `index` (from 0) with the page's top-left corner at the device origin; one
    // millimetre is the device's logical resolution / 25.4 dots.
    void paintPage(QPainter &painter, int index) const;
    // The texts of a page in drawing order, as they are printed.
    QStringList pageTexts(int index) const;

private:
    struct State;
    std::shared_ptr<const State> d;
};

// The family list used to draw a template font: the name itself first (a machine that has 宋体
// uses it), then fonts known to embed cleanly in PDF files, then the program's substitutions.
QFont reportFont(const ReportFont &font);

} // namespace jxc
