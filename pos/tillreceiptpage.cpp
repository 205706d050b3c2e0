/*
 * Lays out the customer receipt as positioned texts and paints them as a single page. PrintLsd
 * places each text at millimetre coordinates, with fixed heads, one row every 4 mm per line, and
 * totals shifted down by the number of lines. TillReceiptPage keeps those texts, lengthens its
 * page to reach the lowest one, and paintPage converts millimetres to twips for the surface.
 */
#include "pos/tillreceiptpage.h"

#include "core/valuehelpers.h"
#include "documents/lines/linepricing.h"
#include "output/twipssurface.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace jxc {

namespace {

// Converts point sizes to millimetres: a 10-point text is about 3.53 mm tall.
constexpr double MmPerPoint = 25.4 / 72;
// 1440 twips per inch, divided by 25.4 mm per inch.
constexpr double TwipsPerMm = 1440 / 25.4;

const QString Rule = QString(53, u'-');

QString general(double value)
{
    return LinePricing::plainNumber(value);
}

// Quantities print to at most four decimals.
double quantity(const QString &text)
{
    return NzSng(text);
}

QString money(const QString &text)
{
    return FmtMoney4(QVariant(text));
}

// Only trailing blanks go, so the return mark follows the greeting's last visible character.
QString trimmedRight(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

} // namespace

double receiptLineHeight()
{
    return 10 * MmPerPoint;
}

QList<ReceiptText> PrintLsd(const TillSettings &settings, const TillSnapshot &receipt, const TillPayTexts &shown,
                            const QDate &today)
{
    QList<ReceiptText> out;
    // An empty text adds no entry, so a blank setting leaves a gap while every other text keeps
    // its place.
    auto put = [&out](const QString &text, double x, double y, int points = 10) {
        if (!text.isEmpty())
            out.append({text, x, y, points});
    };
    const bool returned = receipt.isReturn();

    // The head.
    const QString greeting = settings.text(u"问候语"_s);
    put(returned ? trimmedRight(greeting) + u" (退单)"_s : greeting, 20, 16, 18);
    put(settings.text(u"分店名称"_s), 5, 28);
    put(u"地址："_s + settings.text(u"分店地址"_s), 5, 32);
    put(u"电话："_s + settings.text(u"分店电话"_s), 5, 36);
    put(u"日期："_s + DateText(today), 5, 40);
    put(u"单号："_s + receipt.Label_Xsdh, 50, 40);
    put(u"贵宾卡号："_s + receipt.Label_Card, 5, 44);
    put(u"营业员："_s + receipt.Label_GZBH, 35, 44);
    put(u"收银员："_s + receipt.Label_Sky, 65, 44);
    // This rule sits at about 47.53 mm, one 10-point line below the names row.
    put(Rule, 5, 44 + receiptLineHeight());
    put(u"商品编号"_s, 15, 52);
    put(u"单位"_s, 45, 52);
    put(u"数量"_s, 60, 52);
    put(u"单价"_s, 75, 52);
    put(u"折扣%"_s, 85, 52);
    put(Rule, 5, 56);

    // The lines, 4 mm apart.
    double y = 56;
    double total = 0;
    for (const ReceiptLine &l : receipt.lines) {
        // The first line lands at 60 mm, and line n at 56 + 4n.
        y += 4;
        const double q = quantity(l.SL);
        put(l.PartNumber, 5, y);
        put(l.PartUnit, 45, y);
        put(PadSpace(general(returned ? NzSng(-q) : q), 6), 55, y);
        put(PadSpace(money(l.DJ), 8), 70, y);
        put(PadSpace(l.ZK, 5), 85, y);
        // The unnegated quantities are summed here; a return negates them only when printing.
        total += q;
    }
    const int n = int(receipt.lines.size());
    // Pushes everything below the lines down. With 3 lines, at is 12, so the rule is at 72 mm and
    // the total row at 76 mm.
    const double at = 4.0 * n;

    // The totals.
    put(Rule, 5, 60 + at);
    put(u"数量合计："_s, 5, 64 + at);
    put(PadSpace(general(NzSng(returned ? -total : total)), 6), 55, 64 + at);
    put(Rule, 5, 68 + at);

    if (!returned) {
        put(u"实收："_s, 70, 73 + at);
        put(PadSpace(money(receipt.Label_ZJJE), 8), 80, 73 + at);
        put(u"付款："_s, 5, 78 + at);
        put(PadSpace(money(shown.paid), 8), 15, 78 + at);
        put(u"找赎："_s, 70, 78 + at);
        put(PadSpace(money(shown.change), 8), 80, 78 + at);
        for (int i = 1; i <= 4; ++i)
            put(settings.text(u"结束语%1"_s.arg(i)), 10, 86 + 4 * i + at);
    } else {
        put(u"实收："_s, 70, 72 + at);
        // The amount is formatted first and then negated through ValCur.
        put(PadSpace((-ValCur(money(receipt.Label_ZJJE))).toString(), 8), 80, 72 + at);
        put(u"付款："_s, 5, 76 + at);
        put(PadSpace(money(shown.paid), 8), 15, 76 + at);
        put(u"找赎："_s, 70, 76 + at);
        put(PadSpace(money(shown.change), 8), 80, 76 + at);
        put(u"  *** 此单做退货处理，已退货款 ***"_s, 10, 88 + at);
    }
    return out;
}

TillReceiptPage::TillReceiptPage(QList<ReceiptText> texts, double widthMm, double lengthMm)
    : m_texts(std::move(texts)), m_width(widthMm), m_length(lengthMm)
{
}

QSizeF TillReceiptPage::paperSize() const
{
    // A text at y = 200 in 10 points ends at 203.53 mm, so the page becomes at least 204 mm long.
    double length = m_length;
    for (const ReceiptText &t : m_texts)
        length = std::max(length, std::ceil(t.y + t.points * MmPerPoint));
    return QSizeF(m_width, length);
}

QString TillReceiptPage::title() const
{
    return u"零售小票"_s;
}

QFont TillReceiptPage::font(int points)
{
    // The receipt's 宋体: a face whose Latin digits, blanks and signs are all half as wide as a
    // Chinese character, and whose text stays searchable in PDF files.
    QFont f(u"AR PL UMing CN"_s);
    f.setPointSize(points);
    return f;
}

void TillReceiptPage::paintPage(TwipsSurface &surface, int index) const
{
    // Only page 0 has content, matching pageCount of 1.
    if (index != 0)
        return;
    // Starting at 0 makes the first text set the font, unless its own size is 0.
    int points = 0;
    for (const ReceiptText &t : m_texts) {
        if (t.points != points) {
            points = t.points;
            surface.setFont(font(points));
        }
        // Rounds to the nearest twip: x = 5 mm gives 283.46, which becomes 283.
        surface.drawText(int(std::lround(t.x * TwipsPerMm)), int(std::lround(t.y * TwipsPerMm)), t.text);
    }
}

} // namespace jxc
