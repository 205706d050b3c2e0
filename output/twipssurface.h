#pragma once

#include <QFont>
#include <QString>

class QPainter;

namespace jxc {

// Where a page is drawn, in twips (1/1440 inch) from the paper's top-left corner. The printer,
// a PDF file, the preview picture and the tests' recording surface all take the same calls, so
// every target shows the same page.
class TwipsSurface {
public:
    virtual ~TwipsSurface() = default;

    // The font of the texts that follow (sizes in points).
    virtual void setFont(const QFont &font) = 0;
    virtual QFont font() const = 0;
    // The width in twips of `text` set in `font`.
    virtual int textWidth(const QFont &font, const QString &text) const = 0;
    // Writes `text` with the top of its line at y (not its baseline).
    virtual void drawText(int x, int y, const QString &text) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    // Pages laid out in device units (the print templates) draw on this painter, its origin at
    // the paper's corner; null on a surface that only records.
    virtual QPainter *painter() { return nullptr; }
};

// A surface over a painter on a printer, a PDF writer or an image: twips are turned into the
// device's units by its logical resolution, fonts are mapped to ones that embed in PDF files.
class PainterSurface : public TwipsSurface {
public:
    explicit PainterSurface(QPainter &painter);

    void setFont(const QFont &font) override;
    QFont font() const override { return m_font; }
    int textWidth(const QFont &font, const QString &text) const override;
    void drawText(int x, int y, const QString &text) override;
    void drawLine(int x1, int y1, int x2, int y2) override;
    QPainter *painter() override { return &m_painter; }

private:
    QPainter &m_painter;
    double m_scale; // device units per twip
    QFont m_font;
    QFont m_drawn; // m_font as the device draws it
};

// The font as drawn on paper: the family list of the print templates (the name itself, then
// fonts that embed cleanly in PDF files), with the size, weight and styles of `font`.
QFont printFont(const QFont &font);

} // namespace jxc
