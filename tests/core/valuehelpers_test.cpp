/*
 * Checks the value helpers that read, round and show field and box values. Whole-text reads
 * (NzCur, NzCur2, NzSng, readNumber) give zero or nothing when the text is not one number.
 * Leading-number reads (ValCur, ValCur2, ValNumber, Val) take the number a text begins with and
 * stop where it cannot go on. Other tests cover money and date formats, padding, whole-price
 * rounding modes, plain decimal texts and the removal of control characters. C builds expected
 * Currency values from text, S wraps UTF-8 text in a QVariant, and Null is an invalid QVariant.
 */
#include "core/valuehelpers.h"

#include <gtest/gtest.h>

using namespace jxc;

namespace {
Currency C(const char *text)
{
    // The optional is dereferenced unchecked, so C takes only texts that parse accepts.
    return *Currency::parse(QString::fromLatin1(text));
}
QVariant S(const char *text)
{
    return QVariant(QString::fromUtf8(text));
}
const QVariant Null;
} // namespace

TEST(ValueHelpers, BlankTexts)
{
    // A null, empty or all-blank value gives one space. Anything else keeps its own spaces, and
    // the number 0 counts as a value, not a blank.
    EXPECT_EQ(NzStr(Null), QStringLiteral(" "));
    EXPECT_EQ(NzStr(S("")), QStringLiteral(" "));
    EXPECT_EQ(NzStr(S("   ")), QStringLiteral(" "));
    EXPECT_EQ(NzStr(S(" ab ")), QStringLiteral(" ab "));
    EXPECT_EQ(NzStr(QVariant(0)), QStringLiteral("0"));
    EXPECT_FALSE(IsNotBlank(S("   ")));
    EXPECT_TRUE(IsNotBlank(QVariant(0)));
    EXPECT_FALSE(IsNotBlank(Null));
}

TEST(ValueHelpers, Conversions)
{
    EXPECT_EQ(NzCur(S("")), Currency());
    EXPECT_EQ(NzCur(Null), Currency());
    EXPECT_EQ(NzCur(S("abc")), Currency());
    // A zero text equals a default Currency, so zero and unreadable input compare alike.
    EXPECT_EQ(NzCur(S("0.00")), Currency());
    EXPECT_EQ(NzCur(S("1,234.5")), C("1234.5"));
    // Four decimal places are kept: 2.34565 becomes 2.3456.
    EXPECT_EQ(NzCur(QVariant(2.34565)), C("2.3456"));
    // Two places, with halves going away from zero for either sign.
    EXPECT_EQ(NzCur2(QVariant(2.345)), C("2.35"));
    EXPECT_EQ(NzCur2(QVariant(-2.345)), C("-2.35"));
    // NzSng rounds to four places too: 1.23456 gives 1.2346, and "0.12345" gives 0.1235.
    EXPECT_DOUBLE_EQ(NzSng(QVariant(1.23456)), 1.2346);
    EXPECT_DOUBLE_EQ(NzSng(QVariant(3)), 3);
    EXPECT_DOUBLE_EQ(NzSng(S("")), 0);
    EXPECT_DOUBLE_EQ(NzSng(S("0.12345")), 0.1235);
    EXPECT_DOUBLE_EQ(NzSng(S("1,000")), 1000);
}

TEST(ValueHelpers, LeadingNumbers)
{
    EXPECT_EQ(ValCur(QStringLiteral("1,234.50")), C("1234.5"));
    EXPECT_EQ(ValCur(QString()), Currency());
    EXPECT_EQ(ValCur(QStringLiteral("12abc")), C("12"));
    EXPECT_EQ(ValCur(QStringLiteral("abc")), Currency());
    // Spaces between digits are skipped, an exponent is read, and whatever follows the number is
    // ignored.
    EXPECT_EQ(ValCur(QStringLiteral(" 1 2.5")), C("12.5"));
    EXPECT_EQ(ValCur(QStringLiteral("1.5e2x")), C("150"));
    // Four places, halves to even: 0.00005 goes down to 0, and 0.00015 goes up to 0.0002.
    EXPECT_EQ(ValCur(QStringLiteral("0.00005")), Currency());
    EXPECT_EQ(ValCur(QStringLiteral("0.00015")), C("0.0002"));
    EXPECT_EQ(ValCur2(QStringLiteral("2.345")), C("2.35"));
    // The expected 1 shows that the two places come from the text's own digits. Rounding first to
    // four places (1.0045) and then to two would give 1.01.
    EXPECT_EQ(ValCur2(QStringLiteral("1.00449")), C("1"));
    EXPECT_DOUBLE_EQ(ValNumber(QStringLiteral("12.5abc")), 12.5);
    // Reads back what the money formats write.
    EXPECT_EQ(ValCur(FmtMoney4(QVariant::fromValue(C("1234567.1234")))), C("1234567.1234"));
}

// A "," is a thousands separator only between the groups of a number's whole part: a first
// group of one to three digits, not beginning with 0, then groups of exactly three. Anywhere else
// a text read whole is not a number, and a leading-number read stops at it.
TEST(ValueHelpers, CommasSeparateThousandsOnlyInGroupsOfThree)
{
    struct Case {
        const char *text;
        std::optional<const char *> whole; // read whole (NzCur, the boxes): nothing when refused
        const char *leading;               // the number it begins with (ValCur)
    };
    // Traced: ",123" has no digits before its comma, so its leading number is 0. "01,234" reads 01
    // as 1 and stops, since no first group begins with 0. "1,234,56" keeps the complete groups of
    // 1,234 and stops before the short one.
    const Case cases[] = {
        {.text = "1,200", .whole = "1200", .leading = "1200"},
        {.text = "12,345.50", .whole = "12345.5", .leading = "12345.5"},
        {.text = "1,234,567.8", .whole = "1234567.8", .leading = "1234567.8"},
        {.text = "-1,234", .whole = "-1234", .leading = "-1234"},
        {.text = "+999,999", .whole = "999999", .leading = "999999"},
        {.text = " 1,234 ", .whole = "1234", .leading = "1234"},
        {.text = "1234", .whole = "1234", .leading = "1234"},
        {.text = "1,5", .whole = std::nullopt, .leading = "1"},
        {.text = "1,2,3", .whole = std::nullopt, .leading = "1"},
        {.text = ",123", .whole = std::nullopt, .leading = "0"},
        {.text = "1,,234", .whole = std::nullopt, .leading = "1"},
        {.text = "1234,567", .whole = std::nullopt, .leading = "1234"},
        {.text = "12,34", .whole = std::nullopt, .leading = "12"},
        {.text = "1,2345", .whole = std::nullopt, .leading = "1"},
        {.text = "1,234,56", .whole = std::nullopt, .leading = "1234"},
        {.text = "1,234,", .whole = std::nullopt, .leading = "1234"},
        {.text = "1,234.5,6", .whole = std::nullopt, .leading = "1234.5"},
        {.text = ".5,000", .whole = std::nullopt, .leading = "0.5"},
        // A decimal comma is not taken for a separator: 0,125 is not 125.
        {.text = "0,125", .whole = std::nullopt, .leading = "0"},
        {.text = "01,234", .whole = std::nullopt, .leading = "1"},
        {.text = "1,234元", .whole = std::nullopt, .leading = "1234"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // readNumber gives no value for a refused text; the amount is compared only when both
        // sides have one.
        const std::optional<Currency> whole = readNumber(text, Rounding::HalfEven);
        EXPECT_EQ(whole.has_value(), c.whole.has_value()) << c.text;
        if (whole && c.whole) {
            EXPECT_EQ(*whole, C(*c.whole)) << c.text;
        }
        // The whole-text reads give zero for a refused text, while the leading reads still take
        // its start.
        EXPECT_EQ(NzCur(text), c.whole ? C(*c.whole) : Currency()) << c.text;
        EXPECT_DOUBLE_EQ(NzSng(text), c.whole ? C(*c.whole).toDouble() : 0) << c.text;
        EXPECT_EQ(ValCur(text), C(c.leading)) << c.text;
        EXPECT_DOUBLE_EQ(ValNumber(text), C(c.leading).toDouble()) << c.text;
    }
}

TEST(ValueHelpers, TypedNumberStopsAtAComma)
{
    struct Case {
        const char *text;
        double value;
    };
    // Unlike ValCur, Val ends at every comma, so "1,300" is 1. Yet "1.5e2" is 150, and " 1 2.5"
    // still skips the inner space.
    const Case cases[] = {{"3*", 3},    {"100+", 100},   {"", 0},        {"abc", 0},     {" 1 2.5", 12.5},
                          {"1,300", 1}, {"-2.5x", -2.5}, {"1.5e2", 150}, {"85.5", 85.5}, {".5", 0.5}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(ValueHelpers, MoneyFormats)
{
    // Two places with thousands groups; anything unreadable or rounding to nothing shows as 0.00.
    EXPECT_EQ(FmtMoney(QVariant(1234.5)), QStringLiteral("1,234.50"));
    EXPECT_EQ(FmtMoney(QVariant(-1234.5)), QStringLiteral("-1,234.50"));
    EXPECT_EQ(FmtMoney(QVariant(0.001)), QStringLiteral("0.00"));
    EXPECT_EQ(FmtMoney(Null), QStringLiteral("0.00"));
    EXPECT_EQ(FmtMoney(S("abc")), QStringLiteral("0.00"));
    EXPECT_EQ(FmtMoney4(QVariant(1234.56789)), QStringLiteral("1,234.5679"));
    // At most four places, never fewer than two, and a value that shows as zero carries no minus
    // sign.
    EXPECT_EQ(FmtMoney4(QVariant(1234.5)), QStringLiteral("1,234.50"));
    EXPECT_EQ(FmtMoney4(QVariant::fromValue(C("-0.00005"))), QStringLiteral("0.00"));
}

TEST(ValueHelpers, DatesAndPadding)
{
    EXPECT_EQ(DateText(QDate(2004, 9, 23)), QStringLiteral("2004/09/23"));
    EXPECT_EQ(DateText(QDate(2004, 12, 5)), QStringLiteral("2004/12/05"));
    EXPECT_EQ(Pad2(9), QStringLiteral("09"));
    EXPECT_EQ(Pad2(12), QStringLiteral("12"));
    // Pads on the left with spaces to the width and never cuts a longer text.
    EXPECT_EQ(PadSpace(QStringLiteral("12.50"), 8), QStringLiteral("   12.50"));
    EXPECT_EQ(PadSpace(QStringLiteral("123456789"), 8), QStringLiteral("123456789"));
}

TEST(ValueHelpers, StoredDatesReadAsTheDateParserReadsThem)
{
    // The quick reading of "yyyy-MM-dd" gives what the general parser gives, and every other
    // text goes to it.
    for (const char *text :
         {"2026-09-23", "2024-02-29", "2026-02-29", "2026-13-01", "2026-00-10", "0000-01-01", "9999-12-31", "2026-9-23",
          "2026-09-23T10:00:00", "2026-09-23 10:00", " 2026-09-23", "2026/09/23", "abcd-ef-gh", "２０２６-09-23", ""}) {
        const QString t = QString::fromUtf8(text);
        // Each text, whether valid, out of range, differently shaped or empty, must give the same
        // date, or the same invalid date, as the general parser.
        EXPECT_EQ(isoDate(t), QDate::fromString(t, Qt::ISODate)) << text;
        EXPECT_EQ(storedDate(QVariant(t)), QVariant(t).toDate()) << text;
    }
    EXPECT_EQ(storedDate(QVariant(QDate(2026, 9, 23))), QDate(2026, 9, 23));
    // A date-time gives its date, whatever the time.
    EXPECT_EQ(storedDate(QVariant(QDateTime(QDate(2026, 9, 23), QTime(23, 59)))), QDate(2026, 9, 23));
    EXPECT_FALSE(storedDate(QVariant()).isValid());
}

TEST(ValueHelpers, WholePrices)
{
    struct Case {
        int mode;
        const char *in;
        const char *out;
    };
    // Modes as traced: 0 rounds halves away from zero (12.5 to 13, -12.5 to -13). 1 rounds up
    // toward positive infinity (12.01 to 13, -12.5 to -12). 2 rounds down (12.99 to 12, -12.01 to
    // -13). Any other mode, such as 7, gives 0.
    const Case cases[] = {
        {0, "12.5", "13"}, {0, "12.49", "12"},  {0, "-12.5", "-13"}, {1, "12.01", "13"},
        {1, "12", "12"},   {1, "-12.5", "-12"}, {2, "12.99", "12"},  {2, "-12.01", "-13"},
        {0, "2.4", "2"},   {1, "-2.3", "-2"},   {2, "-2.3", "-3"},   {7, "5", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QzBySetting(C(c.in), c.mode), C(c.out)) << c.mode << " " << c.in;
}

TEST(ValueHelpers, NumbersShowAsPlainDecimals)
{
    // No exponent is used, and each double shows with the fewest digits that read back to it. So
    // 0.1 + 0.2 keeps its 17 significant digits, and -0.0 shows as 0.
    const std::pair<double, const char *> cases[] = {
        {12345678, "12345678"},
        {1e20, "100000000000000000000"},
        {0.00001, "0.00001"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-0.0, "0"},
        {0, "0"},
        {1234567.125, "1234567.125"},
    };
    for (const auto &[value, shown] : cases) {
        EXPECT_EQ(PlainNumber(value), QString::fromLatin1(shown)) << value;
        // A box or field filled from a number shows the same text.
        EXPECT_EQ(NzStr(QVariant(value)), value == 0 ? QStringLiteral("0") : QString::fromLatin1(shown)) << value;
    }
}

TEST(ValueHelpers, ControlCharactersAreDropped)
{
    // NUL, ESC and DEL (0x7f) go in every mode; None also drops tab, CR and LF.
    const QChar nul(0);
    using K = ControlsKept;
    struct Case {
        QString text;
        ControlsKept kept;
        QString result;
    } cases[] = {
        {QStringLiteral("G00001") + nul + QStringLiteral("x"), K::None, QStringLiteral("G00001x")},
        {QStringLiteral("a\tb\r\nc") + QChar(0x1b) + QChar(0x7f), K::None, QStringLiteral("abc")},
        // A record's field keeps its line breaks (and only those).
        {QStringLiteral("a\tb\r\nc\n") + nul, K::LineBreaks, QStringLiteral("ab\r\nc\n")},
        // A memo, written in a box of several lines, keeps its tabs too.
        {QStringLiteral("a\tb\r\nc\n") + nul + QChar(0x1b) + QChar(0x7f), K::LineBreaksAndTabs,
         QStringLiteral("a\tb\r\nc\n")},
        {QStringLiteral("\t\t"), K::LineBreaksAndTabs, QStringLiteral("\t\t")},
        {QStringLiteral("预付款 (12%)"), K::None, QStringLiteral("预付款 (12%)")},
        {QString(), K::None, QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(withoutControlCharacters(c.text, c.kept), c.result) << c.text.toStdString();
}
