/*
 * Tests the printed receipt: PrintLsd places shop texts, the lines of a TillSnapshot, the payment
 * texts and a date as texts at positions in millimetres, and TillReceiptPage draws them on a page
 * of the paper size given. It covers the full layout of a sale, what changes on a return, what
 * happens when texts are missing, a long receipt written to PDF and checked with pdftotext and
 * pdfinfo, and the conversion to twips in a face whose figures all have the width of a blank.
 */
#include "pos/tillreceiptpage.h"
#include "tillfixtures.h"

#include "output/recordingsurface.h"
#include "output/reportoutput.h"
#include "output/twipssurface.h"

#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

using namespace jxc;
using namespace jxc::test;

namespace {

// A fixed date, so the date line of the receipt can be compared exactly; Rule is the 53-dash
// separator line.
const QDate Today(2026, 12, 9);
const QString Rule(53, u'-');

TillSettings shopTexts()
{
    TillSettings s;
    // 问候语 ends in two blanks, which a sale prints and a return drops.
    s.texts = {{q("问候语"), q("欢迎光临  ")},  {q("分店名称"), q("一号店")},   {q("分店地址"), q("解放路1号")},
               {q("分店电话"), q("88886666")},  {q("结束语1"), q("谢谢惠顾")},  {q("结束语2"), q("欢迎再来")},
               {q("结束语3"), q("请保留小票")}, {q("结束语4"), q("七日内退换")}};
    return s;
}

TillSnapshot oneLine(const QString &flag)
{
    TillSnapshot r;
    r.lines = {{q("690001"), q("A01"), q("茶杯"), q("个 "), q("1"), q("1,234.50"), q("100"), q("1,234.50")}};
    r.Label_ZJJE = q("1,234.50");
    r.Label_Card = q("K01");
    // The flag, 销售 or 退货, decides between the layout of a sale and that of a return.
    r.Label_XSBZ = flag;
    r.Label_Xsdh = q("LS000000001");
    r.Label_GZBH = q("Z01");
    r.Label_Sky = q("System");
    return r;
}

// Writes each text as "x,y,points text" on its own line, so a failed comparison shows the whole
// layout.
QString show(const QList<ReceiptText> &texts)
{
    QString out;
    for (const ReceiptText &t : texts)
        out += QString::number(t.x) + u',' + QString::number(t.y, 'f', 2) + u',' + QString::number(t.points) + u' ' +
               t.text + u'\n';
    return out;
}

TEST(TillReceiptLayout, ASaleOfOneLine)
{
    const QList<ReceiptText> texts =
        PrintLsd(shopTexts(), oneLine(q("销售")), {q("1,234.50"), q("1,300.00"), q("65.50")}, Today);
    // A 10-point line is 10 × 25.4 / 72 ≈ 3.53 mm high, so the first rule lies at about 47.53 mm,
    // which the check below allows within 0.1.
    const double firstRule = 44 + 10 * 25.4 / 72; // one 10-point line below 44 mm
    // The greeting is at 18 points and the entries without a size take the type's default; numbers
    // are padded on the left, the quantity to 6 characters, the rate to 5 and the totals to 8.
    const QList<ReceiptText> expected{
        {q("欢迎光临  "), 20, 16, 18},
        {q("一号店"), 5, 28},
        {q("地址：解放路1号"), 5, 32},
        {q("电话：88886666"), 5, 36},
        {q("日期：2026/12/09"), 5, 40},
        {q("单号：LS000000001"), 50, 40},
        {q("贵宾卡号：K01"), 5, 44},
        {q("营业员：Z01"), 35, 44},
        {q("收银员：System"), 65, 44},
        {Rule, 5, firstRule},
        {q("商品编号"), 15, 52},
        {q("单位"), 45, 52},
        {q("数量"), 60, 52},
        {q("单价"), 75, 52},
        {q("折扣%"), 85, 52},
        {Rule, 5, 56},
        {q("A01"), 5, 60},
        {q("个 "), 45, 60},
        {q("     1"), 55, 60},
        {q("1,234.50"), 70, 60},
        {q("  100"), 85, 60},
        {Rule, 5, 64},
        {q("数量合计："), 5, 68},
        {q("     1"), 55, 68},
        {Rule, 5, 72},
        {q("实收："), 70, 77},
        {q("1,234.50"), 80, 77},
        {q("付款："), 5, 82},
        {q("1,300.00"), 15, 82},
        {q("找赎："), 70, 82},
        {q("   65.50"), 80, 82},
        {q("谢谢惠顾"), 10, 94},
        {q("欢迎再来"), 10, 98},
        {q("请保留小票"), 10, 102},
        {q("七日内退换"), 10, 106},
    };
    EXPECT_EQ(texts, expected) << show(texts).toStdString();
    EXPECT_NEAR(firstRule, 47.5, 0.1);
}

TEST(TillReceiptLayout, TheSameLineReturned)
{
    const QList<ReceiptText> texts =
        PrintLsd(shopTexts(), oneLine(q("退货")), {q("-1234.5"), q("-1300"), q("-65.50")}, Today);
    // Collects the texts printed at exactly one position, comparing y with a tolerance because
    // positions are computed.
    auto at = [&](double x, double y) {
        QStringList found;
        for (const ReceiptText &t : texts)
            if (t.x == x && std::abs(t.y - y) < 1e-9)
                found << t.text;
        return found;
    };
    EXPECT_EQ(at(20, 16), QStringList{q("欢迎光临 (退单)")}); // trailing blanks dropped
    EXPECT_EQ(at(55, 60), QStringList{q("    -1")});
    EXPECT_EQ(at(70, 60), QStringList{q("1,234.50")}); // the price keeps its sign
    EXPECT_EQ(at(55, 68), QStringList{q("    -1")});
    // On a return the totals move up: 实收 is at 76 rather than 77 and 付款 is at 80 rather than 82.
    EXPECT_EQ(at(70, 76), QStringList{q("实收：")});
    EXPECT_EQ(at(80, 76), QStringList{q(" -1234.5")});
    EXPECT_EQ(at(5, 80), QStringList{q("付款：")});
    EXPECT_EQ(at(15, 80), QStringList{q("-1,300.00")}); // longer than its width: whole
    EXPECT_EQ(at(80, 80), QStringList{q("  -65.50")});
    // A return prints this notice at 92 in place of the closing lines, and nothing is printed
    // lower.
    EXPECT_EQ(at(10, 92), QStringList{q("  *** 此单做退货处理，已退货款 ***")});
    for (const ReceiptText &t : texts) {
        EXPECT_LE(t.y, 92);
        EXPECT_FALSE(t.text.startsWith(q("谢谢"))) << "no closing line on a return";
    }
}

TEST(TillReceiptLayout, MissingTextsPrintNothingAndTheRestKeepsItsPlace)
{
    TillSettings none; // no rows at all, or NULL texts
    TillSnapshot r = oneLine(q("销售"));
    r.Label_Card.clear();
    r.Label_GZBH.clear();
    for (const char *flag : {"销售", "退货"}) {
        r.Label_XSBZ = q(flag);
        // Empty settings and an empty pay text still print every label, with nothing after it, at
        // its usual place.
        const QList<ReceiptText> texts = PrintLsd(none, r, {}, Today);
        QStringList head;
        for (const ReceiptText &t : texts)
            if (t.y <= 44)
                head << t.text;
        QStringList expected{q("地址："),     q("电话："),   q("日期：2026/12/09"), q("单号：LS000000001"),
                             q("贵宾卡号："), q("营业员："), q("收银员：System")};
        if (r.isReturn())
            expected.prepend(q(" (退单)"));
        EXPECT_EQ(head, expected) << flag;
        // The last text of a return is its notice at 92; a sale ends with its payment row at 82,
        // since there are no closing lines.
        EXPECT_EQ(texts.last().y, r.isReturn() ? 92 : 82) << flag;
    }
}

TEST(TillReceiptLayout, TwentyLinesPrintOnOnePageLongEnoughForThem)
{
    if (QStandardPaths::findExecutable(q("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    TillSnapshot r = oneLine(q("销售"));
    r.lines.clear();
    for (int i = 1; i <= 20; ++i)
        r.lines.append({QString(), q("G%1").arg(i, 2, 10, QChar(u'0')), q("货"), q("件 "), QString::number(i),
                        q("2.00"), q("100"), QString()});
    const TillSettings settings = shopTexts();
    // The paper length is 140, but twenty lines need more, so the page grows to fit its texts
    // instead of running onto a second page.
    TillReceiptPage page(PrintLsd(settings, r, {q("420.00"), q("500.00"), q("80.00")}, Today), settings.Sng_Dykd,
                         settings.Sng_Dycd);
    EXPECT_EQ(page.pageCount(), 1);
    EXPECT_EQ(page.paperSize().width(), 100);
    EXPECT_EQ(page.paperSize().height(), std::ceil(182 + 10 * 25.4 / 72)); // 七日内退换 at 102 + 80 mm

    QTemporaryDir dir;
    const QString pdf = dir.filePath(q("receipt.pdf"));
    writeReportPdf(page, pdf);
    QProcess text;
    text.start(q("pdftotext"), {q("-layout"), pdf, q("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // Each text, trimmed, has to appear in the extracted text, and pdfinfo has to report exactly
    // one page.
    for (const ReceiptText &t : page.texts())
        EXPECT_TRUE(out.contains(t.text.trimmed())) << t.text.toStdString();
    QProcess info;
    info.start(q("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(q("Pages:\\s+1\\n"))));
}

TEST(TillReceiptLayout, DrawnInMillimetresInAFaceWhoseFiguresShareOneWidth)
{
    TillReceiptPage page({{q("欢迎"), 20, 16, 18}, {q("A01"), 5, 60, 10}}, 80, 140);
    EXPECT_EQ(page.paperSize(), QSizeF(80, 140));
    RecordingSurface s;
    page.paintPage(s, 0);
    const QList<RecordingSurface::Item> texts = s.texts();
    ASSERT_EQ(texts.size(), 2);
    // One millimetre is 1440 / 25.4 ≈ 56.69 twips, so 20 mm is 1133.9, which gives 1134; 16 mm
    // gives 907, 5 mm gives 283 and 60 mm gives 3402.
    EXPECT_EQ(texts[0].x, 1134); // 20 mm in twips
    EXPECT_EQ(texts[0].y, 907);
    EXPECT_EQ(texts[0].font.pointSize(), 18);
    EXPECT_EQ(texts[1].x, 283);
    EXPECT_EQ(texts[1].y, 3402);
    EXPECT_EQ(texts[1].font.pointSize(), 10);

    // Padded numbers line up on their right edge only if blanks, digits and signs are as wide.
    const QFontMetricsF m(printFont(TillReceiptPage::font(10)));
    // Each digit, the point, the comma and the minus must have the advance of a blank in the
    // 10-point print font.
    for (QChar c : q("0123456789.,-"))
        EXPECT_DOUBLE_EQ(m.horizontalAdvance(c), m.horizontalAdvance(u' ')) << QString(c).toStdString();
}

} // namespace
