/*
 * Tests Currency, a fixed-point money value whose raw() is a signed 64-bit count of
 * ten-thousandths. The tests check exact addition and subtraction, overflow errors at the int64
 * limits, rounding by mode, multiplying and dividing by a double read as its shortest decimal,
 * formatting, and reading from database values. Each expectation compares against a value parsed
 * from decimal text.
 */
#include "core/currency.h"
#include "core/valuehelpers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace jxc;

namespace {
Currency C(const char *text)
{
    // Dereferences the parse result unchecked, so the tests pass only text that fits the range.
    return *Currency::parse(QString::fromLatin1(text));
}
} // namespace

TEST(Currency, AddsExactly)
{
    EXPECT_EQ(C("0.1") + C("0.2"), C("0.3"));
    Currency sum;
    for (int i = 0; i < 1000000; ++i)
        sum += C("0.01");
    // One million steps of 0.01 sum with no drift to exactly 10000 units.
    EXPECT_EQ(sum, Currency::fromUnits(10000));
    // 922337203685477.5807 is INT64_MAX ten-thousandths, the largest value, so subtracting one
    // ten-thousandth gives a raw value of INT64_MAX - 1.
    EXPECT_EQ((C("922337203685477.5807") - C("0.0001")).raw(), std::numeric_limits<std::int64_t>::max() - 1);
}

TEST(Currency, OverflowIsReported)
{
    EXPECT_THROW(C("922337203685477.5807") + C("0.0001"), CurrencyOverflow);
    EXPECT_FALSE(Currency::parse(u"922337203685477.5808").has_value());
    EXPECT_THROW(ValCur(QStringLiteral("99999999999999999999")), CurrencyOverflow);
    // 100000000000000 × 10 = 1e15, which is past the largest value of about 9.22e14.
    EXPECT_THROW(C("100000000000000").times(10), CurrencyOverflow);
}

TEST(Currency, RoundingRules)
{
    struct Case {
        const char *in;
        Rounding mode;
        const char *out;
    };
    const Case cases[] = {
        {"1.00005", Rounding::HalfEven, "1"},
        {"1.00015", Rounding::HalfEven, "1.0002"},
        {"1.000051", Rounding::HalfEven, "1.0001"},
        {"-1.00015", Rounding::HalfEven, "-1.0002"},
        {"1.00005", Rounding::HalfAwayFromZero, "1.0001"},
        {"-1.00005", Rounding::HalfAwayFromZero, "-1.0001"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Currency::parse(QString::fromLatin1(c.in), c.mode)->toString(), QString::fromLatin1(c.out)) << c.in;
    // With no mode given, rounded() rounds half away from zero, in both signs.
    EXPECT_EQ(C("2.345").rounded(2), C("2.35"));
    EXPECT_EQ(C("-2.345").rounded(2), C("-2.35"));
    EXPECT_EQ(C("2.345").rounded(2, Rounding::HalfEven), C("2.34"));
}

TEST(Currency, MultipliesByQuantityExactly)
{
    EXPECT_EQ(C("123456.78").times(9), C("1111111.02"));
    EXPECT_EQ(C("0.3333").times(3), C("0.9999"));
    EXPECT_EQ(C("4250").times(1000), C("4250000"));
    // 0.1 counts as the decimal 0.1 and not as its binary value, so the product is exactly 1.
    EXPECT_EQ(C("10").times(0.1), C("1"));
    EXPECT_EQ(C("100").times(0.85), C("85"));
    EXPECT_EQ(C("117").dividedBy(1.17), C("100"));
    EXPECT_EQ(C("1").dividedBy(3), C("0.3333"));
}

// A double counts as the decimal it is written as: its shortest form, whether it has four
// decimals, more, or is too large for its last digits to be exact.
TEST(Currency, ReadsADoubleAsItsShortestDecimal)
{
    struct Case {
        double value;
        const char *fromDouble; // HalfAwayFromZero
        const char *timesTen;   // 10 × value
        const char *tenDividedBy;
    };
    const Case cases[] = {
        {0.1 + 0.2, "0.3", "3", "33.3333"}, // 0.30000000000000004: more decimals than four
        {0.3, "0.3", "3", "33.3333"},
        {-0.0, "0", "0", nullptr},
        {1.00005, "1.0001", "10.0005", "9.9995"},
        {-2.5, "-2.5", "-25", "-4"},
        {0.0001, "0.0001", "0.001", "100000"},
        {0.00005, "0.0001", "0.0005", "200000"},
        {274877906943.9999, "274877906943.9999", "2748779069439.999", "0"},
        {274877906944.5, "274877906944.5", "2748779069445", "0"},
        {123456789.123456, "123456789.1235", "1234567891.2346", "0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Currency::fromDouble(c.value, Rounding::HalfAwayFromZero), C(c.fromDouble)) << c.value;
        EXPECT_EQ(C("10").times(c.value, Rounding::HalfAwayFromZero), C(c.timesTen)) << c.value;
        // A null expectation skips the division, as for -0.0.
        if (c.tenDividedBy) {
            EXPECT_EQ(C("10").dividedBy(c.value, Rounding::HalfAwayFromZero), C(c.tenDividedBy)) << c.value;
        }
    }
}

TEST(Currency, Formats)
{
    EXPECT_EQ(C("1234567.5").format(2, 2), QStringLiteral("1,234,567.50"));
    // The arguments act as minimum and maximum decimals: trailing zeros are dropped only down to
    // the minimum, so 1234.5 shows two decimals.
    EXPECT_EQ(C("-1234.5").format(2, 4), QStringLiteral("-1,234.50"));
    EXPECT_EQ(C("0.001").format(2, 2), QStringLiteral("0.00"));
    EXPECT_EQ(C("12.5").toString(), QStringLiteral("12.5"));
    // An integer from the database is taken as the raw count, so 12345 reads as 1.2345.
    EXPECT_EQ(Currency::fromDb(QVariant(qlonglong(12345))), C("1.2345"));
    EXPECT_EQ(Currency::fromDb(QVariant()), Currency());
}

TEST(Currency, AStoredSumPastTheRangeIsNoSilentZero)
{
    // A server adds BIGINT columns into an exact decimal, which may not fit again.
    EXPECT_EQ(Currency::fromDb(QVariant(QStringLiteral("9223372036854775807"))).raw(), INT64_MAX);
    EXPECT_EQ(Currency::fromDb(QVariant(QStringLiteral("-42"))).raw(), -42);
    // 1e19 is past INT64_MAX (about 9.22e18), so it throws instead of wrapping or giving zero.
    EXPECT_THROW(Currency::fromDb(QVariant(QStringLiteral("10000000000000000000"))), CurrencyOverflow);
    EXPECT_THROW(Currency::fromDb(QVariant(QStringLiteral("-9223372036854775809"))), CurrencyOverflow);
    // A double past the range throws as well.
    EXPECT_THROW(Currency::fromDb(QVariant(1e19)), CurrencyOverflow);
    // Another type is still 0, as before.
    EXPECT_EQ(Currency::fromDb(QVariant(QStringLiteral("abc"))), Currency());
}
