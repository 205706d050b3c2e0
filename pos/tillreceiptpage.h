#pragma once

#include "output/pagesource.h"
#include "pos/tillconfiguration.h"
#include "pos/tillsettlement.h"

#include <QDate>
#include <QFont>
#include <QList>
#include <QString>

namespace jxc {

// One text of the printed receipt: left edge x and top y in millimetres from the paper's
// corner, in 宋体 of `points` size.
struct ReceiptText {
    QString text;
    double x = 0;
    double y = 0;
    int points = 10;
    friend bool operator==(const ReceiptText &, const ReceiptText &) = default;
};

// PrintLsd: the customer receipt of a settled sale, laid out as texts. A sale prints its
// closing lines, a return its notice instead; quantities and the quantity total are negated
// on a return. Paid and change are the amount window's texts. Empty texts are left out; the
// others keep their places.
QList<ReceiptText> PrintLsd(const TillSettings &settings, const TillSnapshot &receipt, const TillPayTexts &shown,
                            const QDate &today);

// The height of one 10-point text line, in millimetres: the first rule stands one line below
// the row above it.
double receiptLineHeight();

// The receipt as one page of Sng_Dykd × Sng_Dycd millimetres for the printer, the preview and
// PDF files. A receipt longer than that gets a page long enough for its last text, still one
// page, so that nothing is lost past the paper's end.
class TillReceiptPage : public PageSource {
public:
    TillReceiptPage(QList<ReceiptText> texts, double widthMm, double lengthMm);

    int pageCount() const override { return 1; }
    QSizeF paperSize() const override;
    QString title() const override;
    void paintPage(TwipsSurface &surface, int index) const override;

    const QList<ReceiptText> &texts() const { return m_texts; }
    // 宋体 at that size, as a face whose digits, blanks and signs share one width, so that
    // padded numbers line up on their right edge.
    static QFont font(int points);

private:
    QList<ReceiptText> m_texts;
    double m_width;
    double m_length;
};

} // namespace jxc
