#pragma once

#include <QSizeF>
#include <QString>

namespace jxc {

class TwipsSurface;

// Pages to print, preview or write to PDF: filled print templates (ReportDocument), grid
// reports (GridPageLayout) and whatever else the program prints. The printer, the preview and
// the PDF writer are written once over this (reportoutput.h, ui/reportprinting.h).
class PageSource {
public:
    virtual ~PageSource() = default;

    virtual int pageCount() const = 0;
    // The paper, in millimetres; wider than high for landscape pages.
    virtual QSizeF paperSize() const = 0;
    // The print job's name.
    virtual QString title() const = 0;
    // Draws page `index` (from 0) with the paper's corner at the surface's origin.
    virtual void paintPage(TwipsSurface &surface, int index) const = 0;
    // How many pages make one row of pages across the report (the preview shows
    // "共计 ：down* across=total页"); 1 for pages that simply follow each other.
    virtual int pagesAcross() const { return 1; }
};

} // namespace jxc
